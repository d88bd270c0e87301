// The window's "Load course ..." command without the window: the open dialog in the folder
// of the last course, the settings that time GPX routes, the core's load, and the
// reading-error message that names the file and the reason.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

#include "convert/Load.h"
#include "convert/LoadOptions.h"
#include "course/Services.h"
#include "window/SalvageQuestion.h"
#include "window/WindowServices.h"

namespace korvelin {

class LoadCommand {
  Q_DECLARE_TR_FUNCTIONS(korvelin::FormMain)

 public:
  // Window asks and remembers, Progress drives the bars while reading; neither owned,
  // both must outlive this object.
  LoadCommand(WindowServices& Window, Services& Progress) : services_(Window), progress_(Progress) {}

  // The open dialog, in the folder of the last course (LastFolderSetting) or else
  // CourseFolder; the chosen path, or the empty text when cancelled.
  QString Ask_ForCourse();
  // What the settings say about making the times of GPX routes (SpeedSetting, StartSetting;
  // values out of range or unreadable are left out), about climbs (ClimbsSetting) and about
  // turn cues (TurnCuesSetting, CueLeadSetting; a lead out of range or unreadable is 0).
  static LoadOptions Options(WindowServices& Services);
  // Reads and analyses the course at Path (an existing file, in the window's form) and
  // remembers its folder as LastFolderSetting. A file cut short is refused, unless Salvage
  // (not owned; may be null) is asked and says to convert what can be read of it. The
  // loaded course, or nothing, with Failure() then holding the reason (a refusal, a read
  // error, too little memory).
  std::optional<LoadedCourse> Load(const QString& Path, SalvageQuestion* Salvage = nullptr);
  // Why the last Load failed, in the window's language; empty when it did not (or gave no
  // reason).
  const QString& Failure() const noexcept { return failure_; }
  // The reading-error message for the file at Path after a failed Load: the headline (for
  // the kind of file its bytes told) and the file's name, the reason as its detail.
  void Report(const QString& Path) const;
  // A path named on the command line: true when it names a file; else the reading-error
  // message (for the kind of file its name's ending tells) says that it is missing or not a
  // file, and false.
  bool Check_StartPath(const QString& Path) const;
  // The reading-error message's text for the file at Path, of Kind: the headline, with the
  // advice to check with Training Center only for its own files, then its name.
  static QString Reading_Error(const QString& Path, FileKind Kind = FileKind::TrainingCenter);

 private:
  WindowServices& services_;
  Services& progress_;
  QString failure_;
  FileKind kind_ = FileKind::TrainingCenter;  // of the file the last Load read
};

}  // namespace korvelin
