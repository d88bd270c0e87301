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

std::optional<ProgramStart> Plan_TrainingCenterStart(const WineSetup& Wine) {
  const QString Program = QString::fromLatin1(TrainingCenterProgram);
#ifdef _WIN32
  (void)Wine;
  return ProgramStart{Program, {}};
#else
  if (Wine.Program.isEmpty() || Wine.Prefix.isEmpty()) return std::nullopt;
  QString InPrefix = Program.mid(3);  // without "C:\"
  InPrefix.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!QFileInfo(QDir(Wine.Prefix).filePath(QStringLiteral("drive_c/") + InPrefix)).isFile()) return std::nullopt;
  return ProgramStart{Wine.Program, {Program}};
#endif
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
