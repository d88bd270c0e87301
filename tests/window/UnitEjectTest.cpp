// Ejecting a unit: which programs the desktop's ejector runs, and what it says when one fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinting.h"
#include "window/UnitEject.h"

namespace korvelin {
namespace {

TEST(PlanEject, GioFirstElseUdisksWithTheBlockDeviceElseNothing) {
  const QString Root = QStringLiteral("/media/rider/GARMIN");
  const QList<ProgramStart> gio = Plan_Eject(Root, QStringLiteral("/dev/sdb1"), "/usr/bin/gio", "/usr/bin/udisksctl");
  ASSERT_EQ(gio.size(), 1);
  EXPECT_EQ(gio[0].Program, "/usr/bin/gio");
  EXPECT_EQ(gio[0].Arguments, (QStringList{"mount", "-e", Root}));

  const QList<ProgramStart> udisks = Plan_Eject(Root, QStringLiteral("/dev/sdb1"), "", "/usr/bin/udisksctl");
  ASSERT_EQ(udisks.size(), 2);
  EXPECT_EQ(udisks[0].Program, "/usr/bin/udisksctl");
  EXPECT_EQ(udisks[0].Arguments, (QStringList{"unmount", "-b", "/dev/sdb1"}));
  EXPECT_EQ(udisks[1].Arguments, (QStringList{"power-off", "-b", "/dev/sdb1"}));

  // udisks needs a block device; without either program, or without a root, nothing.
  EXPECT_TRUE(Plan_Eject(Root, QStringLiteral("gvfsd-fuse"), "", "/usr/bin/udisksctl").isEmpty());
  EXPECT_TRUE(Plan_Eject(Root, QStringLiteral("/dev/sdb1"), "", "").isEmpty());
  EXPECT_TRUE(Plan_Eject("", QStringLiteral("/dev/sdb1"), "/usr/bin/gio", "").isEmpty());
}

#ifndef _WIN32
// An executable stand-in that appends its arguments to "calls" next to itself, prints Output
// and exits with Status.
QString Write_Program(const QTemporaryDir& Folder, const char* Name, const char* Output, int Status) {
  const QString Path = Folder.filePath(QString::fromLatin1(Name));
  QFile Script(Path);
  EXPECT_TRUE(Script.open(QIODevice::WriteOnly));
  Script.write(QStringLiteral("#!/bin/sh\necho \"$0 $*\" >> \"$(dirname \"$0\")/calls\"\nprintf '%s' '%1'\nexit %2\n")
                   .arg(QString::fromLatin1(Output))
                   .arg(Status)
                   .toUtf8());
  Script.close();
  EXPECT_TRUE(Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  return Path;
}

QString Calls(const QTemporaryDir& Folder) {
  QFile File(Folder.filePath(QStringLiteral("calls")));
  if (!File.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(File.readAll());
}

TEST(RunEjectSteps, RunsEachStepWithItsArgumentsAndSaysWhatFailed) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Done = Write_Program(Folder, "done", "", 0);
  const QString Refusing = Write_Program(Folder, "refusing", "Error unmounting /dev/sdb1: target is busy", 1);
  const QString Silent = Write_Program(Folder, "silent", "", 3);
  const QString Root = QStringLiteral("/media/rider/GAR MIN; rm -rf x");

  EXPECT_EQ(Run_EjectSteps({{Done, {"mount", "-e", Root}}, {Done, {"power-off"}}}), "");
  EXPECT_EQ(Calls(Folder), Done + " mount -e " + Root + "\n" + Done + " power-off\n");

  // The first failure ends it, with what the program said.
  EXPECT_EQ(Run_EjectSteps({{Refusing, {"unmount", "-b", "/dev/sdb1"}}, {Done, {"power-off"}}}),
            "refusing unmount -b /dev/sdb1:\nError unmounting /dev/sdb1: target is busy");
  EXPECT_FALSE(Calls(Folder).contains(Done + " power-off\n" + Done));
  EXPECT_EQ(Run_EjectSteps({{Silent, {"mount", "-e", Root}}}),
            "silent mount -e " + Root + " ended with exit status 3.");
  EXPECT_EQ(Run_EjectSteps({{Folder.filePath(QStringLiteral("missing")), {"mount"}}}),
            "missing mount could not be started.");
}

TEST(DesktopEjector, EjectsOnlyAWholeVolume) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  DesktopEjector Ejector;
  // A folder that is no mount point is never ejected, whatever the desktop offers.
  EXPECT_FALSE(Ejector.Can_Eject(Folder.path()));
  EXPECT_THAT(Ejector.Eject(Folder.path()).toStdString(), ::testing::HasSubstr("no way to eject"));
}
#endif

}  // namespace
}  // namespace korvelin
