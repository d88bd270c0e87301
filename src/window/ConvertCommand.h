// The window's "Convert course ..." command without the window: writes the loaded course
// in each chosen format next to it, or, when the course's folder cannot be written, into
// the folder kept for that (ConvertFolderSetting, else the documents or the home folder),
// and says why a conversion failed or where it went.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "course/Services.h"
#include "window/WindowServices.h"

namespace korvelin {

// What a conversion wrote: the files' names (for the label), their full paths in the
// native form, the first format's track points and the folder they went into.
struct ConvertedFiles {
  QStringList Names;
  QStringList Paths;
  long long TrackPoints = -1;
  QString Folder;
  // True when the course's own folder could not be written and another one took them.
  bool Elsewhere = false;
};

class ConvertCommand {
  Q_DECLARE_TR_FUNCTIONS(korvelin::FormMain)

 public:
  // Window shows the messages and keeps the folder, Progress drives the bars while
  // writing; neither owned, both must outlive this object.
  ConvertCommand(WindowServices& Window, Services& Progress) : services_(Window), progress_(Progress) {}

  // Writes Course (loaded and analysed) in each of Formats, first to last. The files
  // written, or nothing when it failed; the messages wait for Report().
  std::optional<ConvertedFiles> Write(const LoadedCourse& Course, const std::vector<CourseFormat>& Formats);
  // Shows what the last Write has to say: why it failed (ConvertFailedText, critical), or
  // where the course went when its own folder could not be written (ConvertedElsewhereText,
  // information); nothing after a plain success.
  void Report() const;

 private:
  ConvertedFiles Write_Into(const LoadedCourse& Course, const std::vector<CourseFormat>& Formats,
                            const QString& Folder);

  WindowServices& services_;
  Services& progress_;
  bool failed_ = false;
  QString detail_;     // the reason of a failure
  QString elsewhere_;  // where the course went instead of its own folder
};

}  // namespace korvelin
