#include "window/OutsidePrograms.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef _WIN32
#include <direct.h>
#include <stdlib.h>
#endif

namespace korvelin {

QString Current_DirectoryOfDrive(const QString& Path) {
#ifdef _WIN32
  if (Path.isEmpty()) return QString();
  const QChar Letter = Path.front().toUpper();
  if (Letter < QLatin1Char('A') || Letter > QLatin1Char('Z')) return QString();
  wchar_t* Directory = _wgetdcwd(Letter.unicode() - 'A' + 1, nullptr, 0);
  if (Directory == nullptr) return QString();
  const QString Result = QString::fromWCharArray(Directory);
  free(Directory);
  return Result;
#else
  (void)Path;
  return QString();
#endif
}

QString Course_Folder(const QString& CoursePath) {
  if (CoursePath.isEmpty()) return QString();
  return QFileInfo(CoursePath).absolutePath();
}

QStringList Usual_TrainingCenterPaths() {
  return {QString::fromLatin1(TrainingCenterProgram),
          QStringLiteral("C:\\Program Files (x86)\\Garmin\\Training Center\\Training Center.exe"),
          QStringLiteral("C:\\Program Files\\Garmin\\Training Center\\Training Center.exe")};
}

namespace {

// "C:\..." or "c:/...": a path as Windows names it.
bool Is_WindowsPath(const QString& Path) {
  return Path.size() >= 3 && Path[0].isLetter() && Path[0].unicode() < 128 && Path[1] == QLatin1Char(':') &&
         (Path[2] == QLatin1Char('\\') || Path[2] == QLatin1Char('/'));
}

bool Is_ProgramFile(const QString& Path) { return QFileInfo(Path).isFile(); }

}  // namespace

TrainingCenterSearch Find_TrainingCenter(const WineSetup& Wine, const QString& Configured) {
  TrainingCenterSearch search;
  QStringList candidates = Usual_TrainingCenterPaths();
  if (!Configured.trimmed().isEmpty()) candidates.prepend(Configured.trimmed());
  for (const QString& candidate : candidates) {
#ifdef _WIN32
    (void)Wine;
    search.Tried << QDir::toNativeSeparators(candidate);
    if (Is_ProgramFile(candidate)) {
      search.Start = ProgramStart{QDir::toNativeSeparators(candidate), {}};
      return search;
    }
#else
    if (Is_WindowsPath(candidate)) {
      QString windows = candidate;
      windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
      if (Wine.Program.isEmpty() || Wine.Prefix.isEmpty()) {
        search.Tried << windows + QStringLiteral(" (Wine is not installed)");
        continue;
      }
      const QChar drive = windows[0].toLower();
      const QString root = drive == QLatin1Char('c') ? QStringLiteral("drive_c")
                                                     : QStringLiteral("dosdevices/") + drive + QLatin1Char(':');
      QString rest = windows.mid(3);
      rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
      const QString local = QDir(Wine.Prefix).filePath(root + QLatin1Char('/') + rest);
      search.Tried << windows + QStringLiteral(" (") + local + QLatin1Char(')');
      if (Is_ProgramFile(local)) {
        search.Start = ProgramStart{Wine.Program, {windows}};
        return search;
      }
      continue;
    }
    const QString local = QFileInfo(candidate).absoluteFilePath();
    const bool windowsProgram = local.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive);
    if (windowsProgram && Wine.Program.isEmpty()) {
      search.Tried << local + QStringLiteral(" (Wine is not installed)");
      continue;
    }
    search.Tried << local;
    if (!Is_ProgramFile(local)) continue;
    if (windowsProgram) {
      search.Start = ProgramStart{Wine.Program, {local}};
      return search;
    }
    if (QFileInfo(local).isExecutable()) {
      search.Start = ProgramStart{local, {}};
      return search;
    }
#endif
  }
  return search;
}

QString Query_DefaultApplication(const QString& XdgMime, const QString& MimeType, int TimeoutMs) {
  QProcess Query;
  Query.setProcessChannelMode(QProcess::SeparateChannels);
  Query.setStandardInputFile(QProcess::nullDevice());
  Query.start(XdgMime, {QStringLiteral("query"), QStringLiteral("default"), MimeType});
  if (!Query.waitForStarted(TimeoutMs)) return QString();
  if (!Query.waitForFinished(TimeoutMs)) {
    Query.kill();
    Query.waitForFinished(TimeoutMs);
    return QString();
  }
  if (Query.exitStatus() != QProcess::NormalExit || Query.exitCode() != 0) return QString();
  const QString Answer = QString::fromLocal8Bit(Query.readAllStandardOutput());
  return Answer.section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace korvelin
