// Finding Garmin Training Center (in a Wine prefix, where the user said), the course's folder, and asking the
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
// Makes an empty file (and its folders) at Path, with the executable bit when asked.
void Touch(const QString& Path, bool Executable = false) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Path).absolutePath()));
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.close();
  if (Executable) {
    ASSERT_TRUE(File.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
}

TEST(FindTrainingCenter, LooksInTheWinePrefixAndNamesWhereItLooked) {
  QTemporaryDir Prefix;
  const QString Wine = QStringLiteral("/usr/bin/wine");
  const QStringList Usual = Usual_TrainingCenterPaths();
  ASSERT_EQ(Usual.front(), "C:\\Programme\\Garmin\\Training Center\\Training Center.exe");

  // Nowhere: every usual place is named, with where it lies in the prefix.
  TrainingCenterSearch Search = Find_TrainingCenter({Wine, Prefix.path()}, QString());
  EXPECT_FALSE(Search.Start);
  ASSERT_EQ(Search.Tried.size(), Usual.size());
  EXPECT_EQ(Search.Tried.front(), Usual.front() + " (" +
                                      Prefix.filePath("drive_c/Programme/Garmin/Training Center/"
                                                      "Training Center.exe") +
                                      ")");
  // Without Wine, nothing that needs it can start, and the message says why.
  Search = Find_TrainingCenter({QString(), Prefix.path()}, QString());
  EXPECT_FALSE(Search.Start);
  EXPECT_TRUE(Search.Tried.front().endsWith("(Wine is not installed)"));

  // A folder of the program's name is no program.
  ASSERT_TRUE(QDir().mkpath(Prefix.filePath("drive_c/Programme/Garmin/Training Center/Training Center.exe")));
  EXPECT_FALSE(Find_TrainingCenter({Wine, Prefix.path()}, QString()).Start);

  // The English installation is found in Program Files (x86).
  Touch(Prefix.filePath("drive_c/Program Files (x86)/Garmin/Training Center/Training Center.exe"));
  Search = Find_TrainingCenter({Wine, Prefix.path()}, QString());
  ASSERT_TRUE(Search.Start);
  EXPECT_EQ(Search.Start->Program, Wine);
  EXPECT_EQ(Search.Start->Arguments,
            QStringList{"C:\\Program Files (x86)\\Garmin\\Training Center\\Training Center.exe"});
  EXPECT_EQ(Search.Tried.size(), 2);
}

TEST(FindTrainingCenter, TheConfiguredPathComesFirst) {
  QTemporaryDir Prefix, Elsewhere;
  const QString Wine = QStringLiteral("/usr/bin/wine");
  Touch(Prefix.filePath("drive_c/Programme/Garmin/Training Center/Training Center.exe"));
  // On another drive of the prefix, written with forward slashes.
  Touch(Prefix.filePath("dosdevices/d:/Garmin/TC.exe"));
  TrainingCenterSearch Search = Find_TrainingCenter({Wine, Prefix.path()}, "d:/Garmin/TC.exe");
  ASSERT_TRUE(Search.Start);
  EXPECT_EQ(Search.Start->Arguments, QStringList{"d:\\Garmin\\TC.exe"});
  // A program file of this system ending in .exe runs through Wine.
  const QString Exe = Elsewhere.filePath("Training Center.exe");
  Touch(Exe);
  Search = Find_TrainingCenter({Wine, Prefix.path()}, Exe);
  ASSERT_TRUE(Search.Start);
  EXPECT_EQ(Search.Start->Program, Wine);
  EXPECT_EQ(Search.Start->Arguments, QStringList{Exe});
  // Any other executable (a script of the user's own) runs by itself, also without Wine.
  const QString Script = Elsewhere.filePath("start-training-center");
  Touch(Script, true);
  Search = Find_TrainingCenter({QString(), QString()}, Script);
  ASSERT_TRUE(Search.Start);
  EXPECT_EQ(Search.Start->Program, Script);
  EXPECT_TRUE(Search.Start->Arguments.isEmpty());
  // A configured path that is not there is named first, and the usual places follow.
  Search = Find_TrainingCenter({Wine, Prefix.path()}, Elsewhere.filePath("missing.exe"));
  ASSERT_TRUE(Search.Start);
  EXPECT_EQ(Search.Start->Arguments, QStringList{Usual_TrainingCenterPaths().front()});
  EXPECT_EQ(Search.Tried.front(), Elsewhere.filePath("missing.exe"));
  // A file that is neither a Windows program nor executable cannot be started.
  const QString Text = Elsewhere.filePath("notes.txt");
  Touch(Text);
  EXPECT_FALSE(Find_TrainingCenter({QString(), QString()}, Text).Start);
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

// The opener behind "Show result" and the export on freedesktop systems: its exit status
// says whether a program opened the folder or the file.
TEST(RunOpener, TrustsTheExitStatusAndAnOpenerThatKeepsRunning) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  struct Case {
    const char* Name;
    const char* Body;
    bool Opened;
  };
  const Case Cases[] = {
      {"opens", "exit 0", true},
      {"no-file-manager", "echo 'no method available for opening' >&2; exit 3", false},
      {"killed", "kill -9 $$", false},
      {"waits", "sleep 2", true},  // an opener that waits for the program it started
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString Program = Folder.filePath(C.Name);
    QFile Script(Program);
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    Script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n%1\n").arg(C.Body).toUtf8());
    Script.close();
    ASSERT_TRUE(Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A folder with a blank and a quote in its name is one argument, untouched.
    EXPECT_EQ(Run_Opener(Program, {Folder.filePath("my \"rides\"")}, 500), C.Opened);
    QFile Args(Program + ".args");
    ASSERT_TRUE(Args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(Args.readAll()), Folder.filePath("my \"rides\"") + "\n");
  }
  EXPECT_FALSE(Run_Opener(Folder.filePath("missing-opener"), {Folder.path()}, 500));
}
#endif

}  // namespace
}  // namespace korvelin
