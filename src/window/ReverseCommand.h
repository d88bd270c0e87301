// The window's "Reverse" command without the window: the loaded course ridden the other way
// round (convert/CourseOperations.h), loaded again through the one load path with the
// settings that time the course, ready to convert or send; the message when it cannot be.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

#include "convert/Load.h"
#include "course/Services.h"
#include "window/WindowServices.h"

namespace korvelin {

class ReverseCommand {
  Q_DECLARE_TR_FUNCTIONS(korvelin::FormMain)

 public:
  // Window shows the message, Progress drives the bars; neither owned, both must outlive
  // this object.
  ReverseCommand(WindowServices& Window, Services& Progress) : services_(Window), progress_(Progress) {}

  // Course (loaded) ridden the other way round, with the same path, its notes saying what
  // was done; or nothing, with the reason kept for Report() (a course that does not load
  // again, too little memory).
  std::optional<LoadedCourse> Reverse(const LoadedCourse& Course);
  // After a failed Reverse, the message with the reason; nothing after one that worked.
  void Report() const;

 private:
  WindowServices& services_;
  Services& progress_;
  QString failure_;
};

}  // namespace korvelin
