// Finding Garmin Training Center in a Wine prefix, the course's folder, and asking the
// desktop for its workbook application (with stand-in xdg-mime programs).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "window/OutsidePrograms.h"

namespace korvelin {
namespace {

#ifndef _WIN32
TEST(PlanTrainingCenterStart, NeedsWineAndTheProgramInDriveC) {
  QTemporaryDir Prefix;
  const QString Wine = QStringLiteral("/usr/bin/wine");
  EXPECT_FALSE(Plan_TrainingCenterStart({QString(), Prefix.path()}));
  EXPECT_FALSE(Plan_TrainingCenterStart({Wine, QString()}));
  EXPECT_FALSE(Plan_TrainingCenterStart({Wine, Prefix.path()}));  // not installed there

  const QString Folder = Prefix.filePath("drive_c/Programme/Garmin/Training Center");
  ASSERT_TRUE(QDir().mkpath(Folder + "/Training Center.exe"));  // a folder of that name
  EXPECT_FALSE(Plan_TrainingCenterStart({Wine, Prefix.path()}));
  ASSERT_TRUE(QDir().rmdir(Folder + "/Training Center.exe"));

  QFile Exe(Folder + "/Training Center.exe");
  ASSERT_TRUE(Exe.open(QIODevice::WriteOnly));
  Exe.close();
  const auto Start = Plan_TrainingCenterStart({Wine, Prefix.path()});
  ASSERT_TRUE(Start);
  EXPECT_EQ(Start->Program, Wine);
  EXPECT_EQ(Start->Arguments, QStringList{"C:\\Programme\\Garmin\\Training Center\\Training Center.exe"});
}
#endif

TEST(CourseFolder, IsTheFolderOfTheCourse) {
  EXPECT_EQ(Course_Folder(""), "");
  QTemporaryDir Folder;
  EXPECT_EQ(Course_Folder(Folder.filePath("Tour.crs")), QFileInfo(Folder.path()).absoluteFilePath());
}

#ifndef _WIN32
// Writes an executable stand-in for xdg-mime that prints Output, saves its arguments next
// to itself and exits with Status.
QString Write_XdgMime(const QTemporaryDir& Folder, const char* Name, const char* Output, int Status) {
  const QString Path = Folder.filePath(QString::fromLatin1(Name));
  QFile Script(Path);
  EXPECT_TRUE(Script.open(QIODevice::WriteOnly));
  Script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nprintf '%s' '%1'\nexit %2\n")
                   .arg(QString::fromLatin1(Output))
                   .arg(Status)
                   .toUtf8());
  Script.close();
  EXPECT_TRUE(Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  return Path;
}

TEST(QueryDefaultApplication, TakesTheAnswerOrFindsNoApplication) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Mime = QString::fromLatin1(WorkbookMimeType);
  struct Case {
    const char* Name;
    const char* Output;
    int Status;
    const char* Expected;
  };
  const Case Cases[] = {
      {"registered", "libreoffice-calc.desktop\n", 0, "libreoffice-calc.desktop"},
      {"two-lines", "  calc.desktop  \nother.desktop\n", 0, "calc.desktop"},
      {"nothing", "", 0, ""},
      {"blank", "  \n", 0, ""},
      {"fails", "libreoffice-calc.desktop\n", 1, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString Program = Write_XdgMime(Folder, C.Name, C.Output, C.Status);
    EXPECT_EQ(Query_DefaultApplication(Program, Mime), QString::fromLatin1(C.Expected));
    QFile Args(Program + ".args");
    ASSERT_TRUE(Args.open(QIODevice::ReadOnly));
    EXPECT_EQ(Args.readAll(), QByteArray("query\ndefault\n") + WorkbookMimeType + "\n");
  }
  EXPECT_EQ(Query_DefaultApplication(Folder.filePath("missing-xdg-mime"), Mime), "");
  // A program that never answers counts as no application once the time is up.
  QFile Sleeper(Folder.filePath("hangs"));
  ASSERT_TRUE(Sleeper.open(QIODevice::WriteOnly));
  Sleeper.write("#!/bin/sh\nexec sleep 30\n");
  Sleeper.close();
  ASSERT_TRUE(Sleeper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  EXPECT_EQ(Query_DefaultApplication(Sleeper.fileName(), Mime, 200), "");
}
#endif

}  // namespace
}  // namespace korvelin
