/*
 * Runs a join as a course operation on a course already in memory. A thrown failure becomes text
 * in failure_, which stays until the next Join clears it, so Report can show it later.
 */
#include "window/JoinCommand.h"

#include <exception>
#include <new>
#include <vector>

#include "convert/CourseOperations.h"
#include "window/CorePaths.h"
#include "window/LoadCommand.h"
#include "window/NoteText.h"

namespace korvelin {

std::optional<LoadedCourse> JoinCommand::Join(const LoadedCourse& Course, const QString& Path) {
  failure_.clear();
  CourseOperations Operations;
  Operations.JoinWith.push_back(Core_Path(Path));
  try {
    std::vector<LoadedCourse> Joined =
        Apply_CourseOperations(Course, Operations, progress_, LoadCommand::Options(services_));
    return std::move(Joined.front());
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler has to come first for this wording to
    // be used.
    failure_ = tr("There is not enough memory to join the courses.");
  } catch (const std::exception& Error) {
    failure_ = Failure_Text(Error);
  }
  return std::nullopt;
}

void JoinCommand::Report() const {
  if (failure_.isEmpty()) return;
  services_.Show_Message(tr("The courses could not be joined."), failure_, MessageIcon::Critical);
}

}  // namespace korvelin
