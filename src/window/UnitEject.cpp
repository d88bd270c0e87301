/*
 * Works out which programs eject a volume and runs them in turn. Desktop_Plan gathers the facts
 * from the system, and Plan_Eject turns them into steps from its arguments alone, so the choice
 * can be tested with made-up paths. Both methods of DesktopEjector build the plan afresh; Eject
 * then hands it to Run_EjectSteps. An empty plan means the volume cannot be ejected, while an
 * empty text means success.
 */
#include "window/UnitEject.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

namespace korvelin {
namespace {

// For messages only, as in "gio mount -e /media/x"; the program is started from the argument list.
QString Command_Of(const ProgramStart& Step) {
  return (QStringList{QFileInfo(Step.Program).fileName()} + Step.Arguments).join(QLatin1Char(' '));
}

// The steps for the volume mounted at Root, as this desktop can take them.
QList<ProgramStart> Desktop_Plan(const QString& Root) {
#ifdef _WIN32
  (void)Root;
  return {};
#else
  const QStorageInfo Volume(Root);
  if (!Volume.isValid() || !Volume.isReady()) return {};
  // Only a whole volume is ejected, not a folder that lies on one.
  if (QFileInfo(Volume.rootPath()).canonicalFilePath() != QFileInfo(Root).canonicalFilePath()) return {};
  return Plan_Eject(Volume.rootPath(), QString::fromLocal8Bit(Volume.device()),
                    QStandardPaths::findExecutable(QStringLiteral("gio")),
                    QStandardPaths::findExecutable(QStringLiteral("udisksctl")));
#endif
}

}  // namespace

QList<ProgramStart> Plan_Eject(const QString& Root, const QString& Device, const QString& Gio, const QString& Udisks) {
  if (Root.isEmpty()) return {};
  if (!Gio.isEmpty()) return {{Gio, {QStringLiteral("mount"), QStringLiteral("-e"), Root}}};
  // udisksctl is given a block device, so a volume whose device is not under /dev/, such as a
  // network share, gets no steps.
  if (Udisks.isEmpty() || !Device.startsWith(QLatin1String("/dev/"))) return {};
  // The unmount comes first because a drive still in use cannot be powered off; if it fails,
  // Run_EjectSteps stops before the second step.
  return {{Udisks, {QStringLiteral("unmount"), QStringLiteral("-b"), Device}},
          {Udisks, {QStringLiteral("power-off"), QStringLiteral("-b"), Device}}};
}

QString Run_EjectSteps(const QList<ProgramStart>& Steps, int TimeoutMs) {
  for (const ProgramStart& Step : Steps) {
    QProcess Program;
    // With no input to read, a program that asks a question gets end of file instead of waiting
    // for the user.
    Program.setStandardInputFile(QProcess::nullDevice());
    Program.setProcessChannelMode(QProcess::MergedChannels);
    Program.start(Step.Program, Step.Arguments);
    const QString Command = Command_Of(Step);
    if (!Program.waitForStarted(TimeoutMs))
      return QCoreApplication::translate("korvelin::UnitEject", "%1 could not be started.").arg(Command);
    // A second full wait: starting and finishing may each take up to TimeoutMs, for every step.
    if (!Program.waitForFinished(TimeoutMs)) {
      Program.kill();
      Program.waitForFinished(1000);
      return QCoreApplication::translate("korvelin::UnitEject", "%1 did not finish within %2 s.")
          .arg(Command)
          .arg(TimeoutMs / 1000);
    }
    const QString Said = QString::fromLocal8Bit(Program.readAll()).trimmed();
    if (Program.exitStatus() != QProcess::NormalExit)
      return QCoreApplication::translate("korvelin::UnitEject", "%1 crashed.").arg(Command);
    if (Program.exitCode() != 0)
      return Said.isEmpty() ? QCoreApplication::translate("korvelin::UnitEject", "%1 ended with exit status %2.")
                                  .arg(Command)
                                  .arg(Program.exitCode())
                            : Command + QStringLiteral(":\n") + Said;
  }
  return {};
}

bool DesktopEjector::Can_Eject(const QString& Root) { return !Desktop_Plan(Root).isEmpty(); }

QString DesktopEjector::Eject(const QString& Root) {
  const QList<ProgramStart> Steps = Desktop_Plan(Root);
  if (Steps.isEmpty())
    return QCoreApplication::translate("korvelin::UnitEject", "This desktop offers no way to eject %1.")
        .arg(QDir::toNativeSeparators(Root));
  return Run_EjectSteps(Steps);
}

}  // namespace korvelin
