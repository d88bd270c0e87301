// The window's "Split ..." command without the window: the dialog that asks where to split
// the loaded course (every so many kilometres, or at chosen course points) and the stages
// it makes (convert/CourseOperations.h), each named "Name n" and ready to convert or send.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/Services.h"
#include "window/WindowServices.h"

namespace korvelin {

// Where to split: every EveryKm kilometres (above 0) when set, else at the course points
// named At.
struct SplitChoice {
  std::optional<double> EveryKm;
  std::vector<std::string> At;
};

class SplitCommand {
  Q_DECLARE_TR_FUNCTIONS(korvelin::FormMain)

 public:
  // Window runs the dialog and shows the message, Progress drives the bars; neither owned,
  // both must outlive this object.
  SplitCommand(WindowServices& Window, Services& Progress) : services_(Window), progress_(Progress) {}

  // The names of Course's course points in the order of the course, each once (none for a
  // course that was never loaded).
  static std::vector<std::string> CoursePoint_Names(const LoadedCourse& Course);
  // The dialog "SplitDialog": "Every" so many km ("SplitEvery", "SplitKm"), or "At the
  // course points ticked" ("SplitAtPoints", the checkable list "SplitPoints"). The choice,
  // or nothing when it was cancelled or no course point was ticked. Parent (not owned; may
  // be null) is the window the dialog stands over.
  std::optional<SplitChoice> Ask(const LoadedCourse& Course, QWidget* Parent = nullptr);
  // The stages Choice makes of Course (loaded), in order: stage n's CoursePath is
  // Stage_CoursePath of Course's, so that it converts to "Name n(conv).crs" beside it. Or
  // nothing, with the reason kept for Report() (a course point the course does not have, a
  // stage that does not load, too little memory).
  std::optional<std::vector<LoadedCourse>> Split(const LoadedCourse& Course, const SplitChoice& Choice);
  // After a failed Split, the message with the reason; nothing after one that worked.
  void Report() const;

 private:
  WindowServices& services_;
  Services& progress_;
  QString failure_;
};

}  // namespace korvelin
