/*
 * Writes the loaded course to a new workbook and has the desktop open it, in two phases. Write
 * catches exceptions from the export and leaves the outcome in the members; Report, called after
 * it, turns them into at most one message. Write begins by clearing the last outcome.
 */
#include "window/WorkbookCommand.h"

#include <QDir>
#include <QStandardPaths>

#include <exception>
#include <string>
#include <vector>

#include "cli/ClimbsSheet.h"
#include "export/Workbook.h"
#include "export/WorkbookPath.h"
#include "window/CorePaths.h"
#include "window/FormMain.h"
#include "window/NoteText.h"

namespace korvelin {

void WorkbookCommand::Write(const LoadedCourse& Course) {
  workbook_.clear();
  failure_.clear();
  written_ = opened_ = false;
  try {
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QLatin1Char('/') +
                           QLatin1String(ExportFolderName);
    const std::string Path = New_WorkbookPath(Core_Path(Folder), Course.CoursePath);
    std::vector<ExtraSheet> Sheets;
    if (Course.Climbs) Sheets.push_back(cli::Climbs_Sheet(*Course.Climbs));
    Write_CourseWorkbook(*Course_WithBlockLines(Course), Path, progress_, Sheets);
    // Set before the opening is tried, so a failure from here on is reported as a workbook not
    // shown, not as one not written.
    written_ = true;
    workbook_ = QDir::toNativeSeparators(Window_Path(Path));
    opened_ = services_.Open_Workbook(Window_Path(Path));
  } catch (const std::exception& Error) {
    failure_ = Failure_Text(Error);
  } catch (...) {
    // Nothing is known about the error, and Show_Message shows no secondary text for an empty one.
    failure_ = QString();
  }
}

void WorkbookCommand::Report() const {
  if (opened_) return;
  if (!written_) {
    services_.Show_Message(tr(ExportWriteFailedText), failure_, MessageIcon::Critical);
    return;
  }
  // The workbook is there; only no program showed it.
  services_.Show_Message(tr(ExportFailedText), tr("The workbook was written to:\n%1").arg(workbook_),
                         MessageIcon::Information);
}

}  // namespace korvelin
