/*
 * Reverses a loaded course through the shared course operations and keeps the reason for a failure
 * in failure_ until the next attempt. Reverse shows nothing itself; the caller calls Report
 * afterwards.
 */
#include "window/ReverseCommand.h"

#include <exception>
#include <new>
#include <vector>

#include "convert/CourseOperations.h"
#include "window/LoadCommand.h"
#include "window/NoteText.h"

namespace korvelin {

std::optional<LoadedCourse> ReverseCommand::Reverse(const LoadedCourse& Course) {
  failure_.clear();
  CourseOperations Operations;
  Operations.Reverse = true;
  try {
    std::vector<LoadedCourse> Reversed =
        Apply_CourseOperations(Course, Operations, progress_, LoadCommand::Options(services_));
    // Moved out to avoid copying the course; relies on the result holding at least one.
    return std::move(Reversed.front());
  } catch (const std::bad_alloc&) {
    // This handler must precede the general one, since std::bad_alloc is itself a std::exception.
    failure_ = tr("There is not enough memory to reverse the course.");
  } catch (const std::exception& Error) {
    failure_ = Failure_Text(Error);
  }
  return std::nullopt;
}

void ReverseCommand::Report() const {
  if (failure_.isEmpty()) return;
  services_.Show_Message(tr("The course could not be reversed."), failure_, MessageIcon::Critical);
}

}  // namespace korvelin
