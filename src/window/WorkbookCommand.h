// The window's "Excel Export" command without the window: writes the loaded course's track
// points (the course as read), with the sheet "Climbs" when its climbs were found, to a new
// workbook in the export folder of the user's temporary location, opens it in the desktop's
// spreadsheet program, and says where it is when no program showed it or why it could not
// be written.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "convert/Load.h"
#include "course/Services.h"
#include "window/WindowServices.h"

namespace korvelin {

class WorkbookCommand {
  Q_DECLARE_TR_FUNCTIONS(korvelin::FormMain)

 public:
  // Window opens the workbook and shows the messages, Progress drives the bars while
  // writing; neither owned, both must outlive this object.
  WorkbookCommand(WindowServices& Window, Services& Progress) : services_(Window), progress_(Progress) {}

  // Writes Course (loaded: its Course is set) to a new workbook under ExportFolderName in
  // the temporary location and asks the desktop to open it; the messages wait for Report().
  void Write(const LoadedCourse& Course);
  // Nothing when the workbook was opened; when it could not be written, the reason
  // (ExportWriteFailedText, critical); when no program opened it, where it is
  // (ExportFailedText, information: nothing was lost).
  void Report() const;
  // The workbook written last, in the native form; empty when none was.
  const QString& Workbook() const noexcept { return workbook_; }

 private:
  WindowServices& services_;
  Services& progress_;
  QString workbook_, failure_;
  bool written_ = false, opened_ = false;
};

}  // namespace korvelin
