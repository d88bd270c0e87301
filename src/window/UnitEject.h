// Ejecting a unit after "Send to device", where the desktop can do it: `gio mount -e` on the
// unit's mount point, or else udisks (`udisksctl unmount -b` and `udisksctl power-off -b` on
// its block device), each found on PATH and started with an argument list, never a shell.
// SendToDevice asks through UnitEjector, so that tests eject nothing.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include "window/WindowServices.h"

namespace korvelin {

// The programs that eject the volume mounted at Root, in order: with Gio (the path of gio;
// may be empty) `gio mount -e Root`; else with Udisks (the path of udisksctl) and Device (the
// volume's block device, "/dev/..."), `udisksctl unmount -b Device` and then `udisksctl
// power-off -b Device`; none when neither can be done.
QList<ProgramStart> Plan_Eject(const QString& Root, const QString& Device, const QString& Gio, const QString& Udisks);

// Runs Steps one after another, each waited for up to TimeoutMs, until one fails. Returns the
// empty text when all exited with status 0, else what failed: the program's command (as one
// would type it) and its error output, or that it could not be started, crashed, gave another
// exit status or did not finish in time.
QString Run_EjectSteps(const QList<ProgramStart>& Steps, int TimeoutMs = 30000);

class UnitEjector {
 public:
  virtual ~UnitEjector() = default;
  // Whether the volume at Root (the unit's mount point) can be ejected from here.
  virtual bool Can_Eject(const QString& Root) = 0;
  // Ejects it; the empty text, or what failed.
  virtual QString Eject(const QString& Root) = 0;
};

// The desktop's ejector: Plan_Eject with gio and udisksctl as PATH has them, for a Root that
// is the mount point of a volume (a folder within one is not ejected). Never on Windows.
class DesktopEjector final : public UnitEjector {
 public:
  bool Can_Eject(const QString& Root) override;
  QString Eject(const QString& Root) override;
};

}  // namespace korvelin
