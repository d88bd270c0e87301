// Finding Garmin Training Center in a Wine prefix, and the course's folder.
#include <QDir>
#include <QFile>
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

}  // namespace
}  // namespace korvelin
