// The window's "Join ..." command without the window: the loaded course with another course
// file joined after it (convert/CourseOperations.h), loaded again through the one load path,
// ready to convert or send; the message when it cannot be. Joining again adds the next file.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

#include "convert/Load.h"
#include "course/Services.h"
#include "window/WindowServices.h"

namespace korvelin {

class JoinCommand {
  Q_DECLARE_TR_FUNCTIONS(korvelin::FormMain)

 public:
  // Window shows the message, Progress drives the bars; neither owned, both must outlive
  // this object.
  JoinCommand(WindowServices& Window, Services& Progress) : services_(Window), progress_(Progress) {}

  // Course (loaded) with the course file at Path (in the window's form) joined after it,
  // with Course's path and notes saying what was done (a gap bridged); or nothing, with the
  // reason kept for Report() (Path does not load, the result does not load, too little
  // memory).
  std::optional<LoadedCourse> Join(const LoadedCourse& Course, const QString& Path);
  // After a failed Join, the message with the reason; nothing after one that worked.
  void Report() const;

 private:
  WindowServices& services_;
  Services& progress_;
  QString failure_;
};

}  // namespace korvelin
