/*
 * Asks the user for an existing file and turns the answer into a checked path. The filter text and
 * start folder are first put into a form Qt accepts, then the dialog runs, and its outcome goes
 * through Accept_ChosenPath. That last step also changes the process's current directory, so
 * relative paths used afterwards resolve differently.
 */
#include "window/ModulCommonDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace korvelin {

QStringList Convert_FilterText(const QString& Filter) {
  QStringList Result;
  const QStringList Parts = Filter.split(QLatin1Char('|'));
  // Pieces are read in pairs, so a last piece without a partner is dropped: "A|*.a|B" gives only
  // "A (*.a)".
  for (qsizetype i = 0; i + 1 < Parts.size(); i += 2) {
    const QString Description = Parts[i].trimmed();
    QString Patterns = Parts[i + 1].trimmed();
    if (Patterns.isEmpty()) continue;
    Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Patterns written as "*.crs; *.tcx" now have two blanks between them; one is left, or the
    // comparison with the description's bracketed ending could fail.
    Patterns = Patterns.simplified();
    const QString Bracketed = QLatin1Char('(') + Patterns + QLatin1Char(')');
    if (Description.endsWith(Bracketed))
      Result << Description;
    else if (Description.isEmpty())
      Result << Bracketed;
    else
      Result << Description + QLatin1Char(' ') + Bracketed;
  }
  return Result;
}

QString Choose_InitialFolder(const QString& InitDir) {
  const QString Folder = QDir::fromNativeSeparators(InitDir);
  if (!Folder.isEmpty() && QFileInfo(Folder).isDir()) return Folder;
  return QDir::homePath();
}

bool Is_FullPath(const QString& Path) {
#ifdef _WIN32
  const QString Native = QString(Path).replace(QLatin1Char('/'), QLatin1Char('\\'));
  return Native.contains(QStringLiteral(":\\")) || Native.contains(QStringLiteral("\\\\"));
#else
  return !Path.isEmpty() && QDir::isAbsolutePath(Path);
#endif
}

QString Accept_ChosenPath(const QString& Path) {
  if (!Is_FullPath(Path)) return QString();
  QDir::setCurrent(QFileInfo(Path).absolutePath());
  return QDir::toNativeSeparators(Path);
}

QString Show_OpenDialog(QWidget* Parent, const QString& Filter, const QString& FileName, const QString& InitDir,
                        const QStringList& MoreFilters) {
  QFileDialog Dialog(Parent);
  Dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
  // "Öffnen" in German.
  Dialog.setWindowTitle(QCoreApplication::translate("korvelin::ModulCommonDialog", "Open"));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
  Dialog.setOption(QFileDialog::ReadOnly, false);
  Dialog.setDirectory(Choose_InitialFolder(InitDir));
  const QStringList Filters = Convert_FilterText(Filter);
  Dialog.setNameFilters(Filters + MoreFilters);
  if (!Filters.isEmpty()) Dialog.selectNameFilter(Filters.front());
  if (!FileName.isEmpty()) Dialog.selectFile(FileName);

  // Cancelling leaves the initial name here, so a full FileName is still returned then and its
  // folder becomes current.
  QString Chosen = FileName;
  if (Dialog.exec() == QDialog::Accepted && !Dialog.selectedFiles().isEmpty()) Chosen = Dialog.selectedFiles().front();
  return Accept_ChosenPath(Chosen);
}

}  // namespace korvelin
