#include "window/QtWindowServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "window/ModulCommonDialog.h"

namespace korvelin {

void QtWindowServices::Show_Message(const QString& Text, const QString& Detail, MessageIcon Icon) {
  QMessageBox Box(Icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QStringLiteral("Korvelin"), Text, QMessageBox::Ok, parent_);
  if (!Detail.isEmpty()) Box.setInformativeText(Detail);
  Box.setWindowModality(Qt::ApplicationModal);
  Box.exec();
}

QString QtWindowServices::Show_OpenDialog(const QString& Filter, const QString& FileName,
                                          const QString& InitDir, const QStringList& MoreFilters) {
  return korvelin::Show_OpenDialog(parent_, Filter, FileName, InitDir, MoreFilters);
}

bool QtWindowServices::Start_Program(const ProgramStart& Start) {
  if (Start.Program.isEmpty()) return false;
  return QProcess::startDetached(Start.Program, Start.Arguments);
}

bool QtWindowServices::Open_Folder(const QString& Folder) {
  if (Folder.isEmpty() || !QDir(Folder).exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Folder));
}

WineSetup QtWindowServices::Find_Wine() {
  WineSetup Wine;
  Wine.Program = QStandardPaths::findExecutable(QStringLiteral("wine"));
  Wine.Prefix = qEnvironmentVariable("WINEPREFIX");
  if (Wine.Prefix.isEmpty()) Wine.Prefix = QDir::homePath() + QStringLiteral("/.wine");
  return Wine;
}

}  // namespace korvelin
