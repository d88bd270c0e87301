/*
 * Finds and starts the programs outside this one: Explorer, Garmin Training Center, the program
 * for a file type and the desktop's opener. The planning functions only build a ProgramStart from
 * files that exist and leave starting it to the caller, whereas Query_DefaultApplication and
 * Run_Opener run a process themselves and block while they wait for it. Training Center candidates
 * are collected in order of preference, and Find_TrainingCenter takes the first that can be
 * started, noting each place it tried.
 */
#include "window/OutsidePrograms.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <string>

#include "convert/ConvertedOutput.h"
#include "window/CorePaths.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shlwapi.h>
#endif

namespace korvelin {

QString Course_Folder(const QString& CoursePath) {
  if (CoursePath.isEmpty()) return QString();
  return QFileInfo(CoursePath).absolutePath();
}

QString Windows_Folder() {
#ifdef _WIN32
  wchar_t Folder[MAX_PATH + 1];
  const UINT Length = GetWindowsDirectoryW(Folder, MAX_PATH + 1);
  // With too small a buffer the call returns the size it needs, not the length written, so a value
  // above MAX_PATH means that Folder holds no usable path.
  if (Length == 0 || Length > MAX_PATH) return QString();
  return QString::fromWCharArray(Folder, static_cast<qsizetype>(Length));
#else
  return QString();
#endif
}

std::optional<ProgramStart> Plan_ExplorerStart(const QString& CoursePath, const QString& WindowsFolder) {
  if (CoursePath.isEmpty() || WindowsFolder.isEmpty()) return std::nullopt;
  const QString Explorer = QDir::toNativeSeparators(QDir(WindowsFolder).filePath(QStringLiteral("explorer.exe")));
  const QFileInfo Converted(Window_Path(Converted_Path(Core_Path(CoursePath))));
  if (Converted.isFile())
    return ProgramStart{Explorer, {QStringLiteral("/select,"), QDir::toNativeSeparators(Converted.absoluteFilePath())}};
  const QString Folder = Course_Folder(CoursePath);
  if (!QFileInfo(Folder).isDir()) return std::nullopt;
  return ProgramStart{Explorer, {QDir::toNativeSeparators(Folder)}};
}

QStringList Registered_TrainingCenterPaths() {
  QStringList Paths;
#ifdef _WIN32
  const QString Key = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") +
                      QLatin1String(TrainingCenterFileName);
  const struct {
    const char* Root;
    QSettings::Format View;
  } Places[] = {{"HKEY_CURRENT_USER", QSettings::NativeFormat},
                {"HKEY_LOCAL_MACHINE", QSettings::Registry64Format},
                {"HKEY_LOCAL_MACHINE", QSettings::Registry32Format}};
  for (const auto& Place : Places) {
    const QSettings Entry(QLatin1String(Place.Root) + Key, Place.View);
    // QSettings gives a registry key's unnamed default value under the name "Default".
    QString Path = Entry.value(QStringLiteral("Default")).toString().trimmed();
    if (Path.size() >= 2 && Path.startsWith(QLatin1Char('"')) && Path.endsWith(QLatin1Char('"')))
      Path = Path.mid(1, Path.size() - 2);
    if (Path.isEmpty()) continue;
    // The value may name environment variables (%ProgramFiles%...).
    const std::wstring Wide = Path.toStdWString();
    // The first call, without a buffer, returns the size needed including the closing null. The
    // second must return the same size; otherwise the path is kept unexpanded.
    std::wstring Expanded(ExpandEnvironmentStringsW(Wide.c_str(), nullptr, 0), L'\0');
    if (!Expanded.empty() && ExpandEnvironmentStringsW(Wide.c_str(), Expanded.data(),
                                                       static_cast<DWORD>(Expanded.size())) == Expanded.size())
      Path = QString::fromWCharArray(Expanded.c_str());
    Path = QDir::toNativeSeparators(Path);
    // Compared only after expansion, so that an entry with %ProgramFiles% and one with the folder
    // written out count as the same path.
    if (!Paths.contains(Path, Qt::CaseInsensitive)) Paths << Path;
  }
#endif
  return Paths;
}

QStringList Windows_TrainingCenterPaths(const QStringList& Registered, const QStringList& ProgramFolders) {
  QStringList Candidates = Registered;
  for (QString Folder : ProgramFolders) {
    Folder = Folder.trimmed();
    if (Folder.isEmpty()) continue;
    // "C:\Program Files" and "C:\Program Files\" must give the same candidate, without a doubled
    // backslash.
    if (!Folder.endsWith(QLatin1Char('\\')) && !Folder.endsWith(QLatin1Char('/'))) Folder += QLatin1Char('\\');
    Candidates << Folder + QStringLiteral("Garmin\\Training Center\\") + QLatin1String(TrainingCenterFileName);
  }
  Candidates << QString::fromLatin1(TrainingCenterProgram);
  QStringList Paths;
  for (QString Path : Candidates) {
    // Slashes are unified before the comparison, or two spellings of one path would both stay in
    // the list.
    Path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!Path.isEmpty() && !Paths.contains(Path, Qt::CaseInsensitive)) Paths << Path;
  }
  return Paths;
}

QStringList Usual_TrainingCenterPaths() {
#ifdef _WIN32
  return Windows_TrainingCenterPaths(Registered_TrainingCenterPaths(),
                                     {qEnvironmentVariable("ProgramFiles"), qEnvironmentVariable("ProgramFiles(x86)")});
#else
  return {QString::fromLatin1(TrainingCenterProgram),
          QStringLiteral("C:\\Program Files (x86)\\Garmin\\Training Center\\Training Center.exe"),
          QStringLiteral("C:\\Program Files\\Garmin\\Training Center\\Training Center.exe")};
#endif
}

QString Associated_Program(const QString& Extension) {
#ifdef _WIN32
  const std::wstring Wide = Extension.toStdWString();
  wchar_t Program[MAX_PATH * 4];
  DWORD Size = MAX_PATH * 4;
  // ASSOCF_NOTRUNCATE makes a path too long for the buffer an error instead of cutting it short.
  // ASSOCF_INIT_IGNOREUNKNOWN keeps Windows from answering with its handler for unknown types when
  // nothing is associated.
  if (AssocQueryStringW(ASSOCF_NOTRUNCATE | ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE, Wide.c_str(), L"open",
                        Program, &Size) != S_OK)
    return QString();
  return QString::fromWCharArray(Program).trimmed();
#else
  (void)Extension;
  return QString();
#endif
}

namespace {

#ifndef _WIN32
// "C:\..." or "c:/...": a path as Windows names it.
bool Is_WindowsPath(const QString& Path) {
  return Path.size() >= 3 && Path[0].isLetter() && Path[0].unicode() < 128 && Path[1] == QLatin1Char(':') &&
         (Path[2] == QLatin1Char('\\') || Path[2] == QLatin1Char('/'));
}

#endif

bool Is_ProgramFile(const QString& Path) { return QFileInfo(Path).isFile(); }

}  // namespace

TrainingCenterSearch Find_TrainingCenter(const WineSetup& Wine, const QString& Configured) {
  TrainingCenterSearch search;
  QStringList candidates = Usual_TrainingCenterPaths();
  // The configured place only goes first; if no program is found there, the usual places are still
  // tried.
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
    // Windows paths have to be handled before the code below, because on this system QFileInfo
    // would take "C:\..." for a relative path and put the current directory in front of it.
    if (Is_WindowsPath(candidate)) {
      QString windows = candidate;
      windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
      if (Wine.Program.isEmpty() || Wine.Prefix.isEmpty()) {
        search.Tried << windows + QStringLiteral(" (Wine is not installed)");
        continue;
      }
      // With the prefix /p, "C:\Garmin\a.exe" is looked for at /p/drive_c/Garmin/a.exe and
      // "D:\a.exe" at /p/dosdevices/d:/a.exe. The letter is lowered because Wine names its drive
      // links in lower case.
      const QChar drive = windows[0].toLower();
      const QString root = drive == QLatin1Char('c') ? QStringLiteral("drive_c")
                                                     : QStringLiteral("dosdevices/") + drive + QLatin1Char(':');
      QString rest = windows.mid(3);
      rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
      const QString local = QDir(Wine.Prefix).filePath(root + QLatin1Char('/') + rest);
      search.Tried << windows + QStringLiteral(" (") + local + QLatin1Char(')');
      if (Is_ProgramFile(local)) {
        // The local path served only to check that the file exists; Wine is given the Windows
        // path.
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
    // A file without execute permission stays in Tried, and the search goes on with the next
    // candidate.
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
  // Warnings on the error channel must not mix with the answer, which is read from standard output
  // alone.
  Query.setProcessChannelMode(QProcess::SeparateChannels);
  Query.setStandardInputFile(QProcess::nullDevice());
  Query.start(XdgMime, {QStringLiteral("query"), QStringLiteral("default"), MimeType});
  if (!Query.waitForStarted(TimeoutMs)) return QString();
  // TimeoutMs applies to each wait separately, so a tool that hangs can hold the caller longer
  // than one TimeoutMs.
  if (!Query.waitForFinished(TimeoutMs)) {
    Query.kill();
    Query.waitForFinished(TimeoutMs);
    return QString();
  }
  if (Query.exitStatus() != QProcess::NormalExit || Query.exitCode() != 0) return QString();
  const QString Answer = QString::fromLocal8Bit(Query.readAllStandardOutput());
  return Answer.section(QLatin1Char('\n'), 0, 0).trimmed();
}

namespace {

// Openers still running once Run_Opener returned, each until it ends. They are never deleted
// while they run (that would kill the program they wait for), not even when Korvelin ends.
QList<QProcess*>& Running_Openers() {
  // Allocated and never freed, so the list has no destructor that runs at exit.
  static auto* Running = new QList<QProcess*>;
  return *Running;
}

}  // namespace

bool Run_Opener(const QString& Program, const QStringList& Arguments, int TimeoutMs) {
  auto* Opener = new QProcess;
  Opener->setProcessChannelMode(QProcess::ForwardedChannels);
  Opener->setStandardInputFile(QProcess::nullDevice());
  Opener->start(Program, Arguments);
  if (!Opener->waitForStarted(TimeoutMs)) {
    delete Opener;
    return false;
  }
  if (!Opener->waitForFinished(TimeoutMs)) {
    // Still running: it is working. It goes once it is done.
    Running_Openers().append(Opener);
    // A finish just after the wait is not lost: this thread's event loop reports it, and the
    // connection is made before control returns there. The loop must keep running for this
    // clean-up. The object is emitting the signal at that moment, hence deleteLater and not
    // delete.
    QObject::connect(Opener, &QProcess::finished, Opener, [Opener] {
      Running_Openers().removeOne(Opener);
      Opener->deleteLater();
    });
    return true;
  }
  // A crash can leave any exit code, so the exit status is checked as well.
  const bool Opened = Opener->exitStatus() == QProcess::NormalExit && Opener->exitCode() == 0;
  delete Opener;
  return Opened;
}

}  // namespace korvelin
