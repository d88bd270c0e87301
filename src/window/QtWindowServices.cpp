/*
 * Carries out the window's requests to the desktop: message boxes, file dialogs, starting
 * programs, opening folders and workbooks, finding Wine, and settings. Boxes and the open dialog
 * use the parent held at the time of the call. The methods that start or open something check
 * their input first and answer with a bool instead of showing a message, so the caller decides
 * what to tell the user. Opening takes a different path on freedesktop systems than on Windows and
 * macOS.
 */
#include "window/QtWindowServices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "window/ModulCommonDialog.h"
#include "window/OutsidePrograms.h"

namespace korvelin {

void QtWindowServices::Show_Message(const QString& Text, const QString& Detail, MessageIcon Icon) {
  // A value other than Critical or Information gives a box without an icon.
  const QMessageBox::Icon Shown = Icon == MessageIcon::Critical      ? QMessageBox::Critical
                                  : Icon == MessageIcon::Information ? QMessageBox::Information
                                                                     : QMessageBox::NoIcon;
  QMessageBox Box(Shown, QStringLiteral("Korvelin"), Text, QMessageBox::Ok, parent_);
  if (!Detail.isEmpty()) Box.setInformativeText(Detail);
  Box.setWindowModality(Qt::ApplicationModal);
  // Blocks until the box is closed, while a nested event loop keeps running.
  Box.exec();
}

QString QtWindowServices::Show_OpenDialog(const QString& Filter, const QString& FileName, const QString& InitDir,
                                          const QStringList& MoreFilters) {
  // The qualified name is needed: unqualified, it would find this member, which hides the free
  // function.
  return korvelin::Show_OpenDialog(parent_, Filter, FileName, InitDir, MoreFilters);
}

bool QtWindowServices::Start_Program(const ProgramStart& Start) {
  if (Start.Program.isEmpty()) return false;
  // True means that the program was started, not that it succeeded; it runs on independently of
  // this process.
  return QProcess::startDetached(Start.Program, Start.Arguments);
}

bool QtWindowServices::Open_Folder(const QString& Folder) {
  // A missing folder, or a path that names a file, is refused before a desktop program is
  // involved.
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  // openUrl answers true once xdg-open has started, also when no file manager opens after.
  return Run_Opener(QStringLiteral("xdg-open"), {Folder});
#else
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Folder));
#endif
}

bool QtWindowServices::Open_Workbook(const QString& Path) {
  if (Path.isEmpty() || !QFileInfo(Path).isFile()) return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  // Without an application for workbooks, openUrl still answers true once xdg-open has
  // started, and the workbook never appears: ask the desktop's database first.
  if (Query_DefaultApplication(QStringLiteral("xdg-mime"), QString::fromLatin1(WorkbookMimeType)).isEmpty())
    return false;
  return Run_Opener(QStringLiteral("xdg-open"), {Path});
#elif defined(Q_OS_WIN)
  // openUrl is ShellExecute's "open": the program associated with .xlsx, when there is one.
  if (Associated_Program(QStringLiteral(".xlsx")).isEmpty()) return false;
#endif
  // Reached on Windows once an associated program is found, and on macOS without such a check.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
}

WineSetup QtWindowServices::Find_Wine() {
  WineSetup Wine;
  // Searches PATH; the result is empty when there is no wine there.
  Wine.Program = QStandardPaths::findExecutable(QStringLiteral("wine"));
  Wine.Prefix = qEnvironmentVariable("WINEPREFIX");
  // An unset and an empty WINEPREFIX are treated alike: with the home folder /home/rider the
  // prefix is /home/rider/.wine. Whether that folder exists is not checked.
  if (Wine.Prefix.isEmpty()) Wine.Prefix = QDir::homePath() + QStringLiteral("/.wine");
  return Wine;
}

bool QtWindowServices::Run_Dialog(QDialog& Dialog) { return Dialog.exec() == QDialog::Accepted; }

// A key that was never written reads as the empty text, the same as one stored empty.
QString QtWindowServices::Read_Setting(const QString& Key) { return QSettings().value(Key).toString(); }

void QtWindowServices::Write_Setting(const QString& Key, const QString& Value) { QSettings().setValue(Key, Value); }

}  // namespace korvelin
