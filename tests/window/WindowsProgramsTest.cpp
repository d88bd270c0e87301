// The outside programs as Windows has them: Explorer at the result, the places Garmin
// Training Center is looked for (the registry's App Paths, the Program Files folders), the
// program associated with a file type. What does not need Windows runs everywhere; the rest
// runs in the Windows build (under Wine on Linux).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "window/OutsidePrograms.h"

namespace korvelin {
namespace {

// Makes an empty file (and its folders) at Path.
void Touch(const QString& Path) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Path).absolutePath()));
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
}

TEST(PlanExplorerStart, SelectsTheConvertedCourseOrOpensTheFolder) {
  QTemporaryDir Root;
  // "Zürich/日本": a folder name beyond ASCII reaches Explorer as it is.
  const QString Folder = Root.filePath(QString::fromUtf8("Z\xc3\xbcrich/\xe6\x97\xa5\xe6\x9c\xac"));
  ASSERT_TRUE(QDir().mkpath(Folder));
  const QString Windows = Root.filePath(QStringLiteral("Windows"));
  const QString Explorer = QDir::toNativeSeparators(Windows + QStringLiteral("/explorer.exe"));
  const auto Native = [](const QString& Path) { return QDir::toNativeSeparators(Path); };

  struct Case {
    const char* What;
    QString Course;
    QString Converted;  // made before the plan; empty for none
    std::optional<QStringList> Arguments;
  };
  const Case Cases[] = {
      {"converted", Folder + "/Tour.crs", Folder + "/Tour(conv).crs",
       QStringList{"/select,", Native(Folder + "/Tour(conv).crs")}},
      // The converted name comes from the course's name without its ending.
      {"converted from .tcx", Folder + "/Ride one.tcx", Folder + "/Ride one(conv).crs",
       QStringList{"/select,", Native(Folder + "/Ride one(conv).crs")}},
      {"not converted yet", Folder + "/Loop.crs", QString(), QStringList{Native(Folder)}},
      {"a folder of the converted name", Folder + "/Odd.crs", QString(), QStringList{Native(Folder)}},
      {"folder gone", Root.filePath("gone/Tour.crs"), QString(), std::nullopt},
      {"no course", QString(), QString(), std::nullopt},
  };
  ASSERT_TRUE(QDir().mkpath(Folder + "/Odd(conv).crs"));
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    if (!C.Converted.isEmpty()) Touch(C.Converted);
    const std::optional<ProgramStart> Start = Plan_ExplorerStart(C.Course, Windows);
    ASSERT_EQ(Start.has_value(), C.Arguments.has_value());
    if (!Start) continue;
    EXPECT_EQ(Start->Program, Explorer);
    EXPECT_EQ(Start->Arguments, *C.Arguments);
  }
  // Without the Windows folder (not Windows) there is no Explorer to start.
  EXPECT_FALSE(Plan_ExplorerStart(Folder + "/Tour.crs", QString()));
}

TEST(WindowsTrainingCenterPaths, RegisteredThenProgramFoldersThenTheFixedPath) {
  const QString Fixed = QString::fromLatin1(TrainingCenterProgram);
  struct Case {
    const char* What;
    QStringList Registered, Folders, Expected;
  };
  const Case Cases[] = {
      {"nothing known", {}, {}, {Fixed}},
      {"all of them",
       {"D:\\Tools\\GTC\\Training Center.exe"},
       {"C:\\Program Files", "C:\\Program Files (x86)"},
       {"D:\\Tools\\GTC\\Training Center.exe", "C:\\Program Files\\Garmin\\Training Center\\Training Center.exe",
        "C:\\Program Files (x86)\\Garmin\\Training Center\\Training Center.exe", Fixed}},
      // A variable that is not set, a folder ending in its separator, forward slashes.
      {"written otherwise",
       {},
       {"", "  ", "E:\\Apps\\", "C:/Program Files"},
       {"E:\\Apps\\Garmin\\Training Center\\Training Center.exe",
        "C:\\Program Files\\Garmin\\Training Center\\Training Center.exe", Fixed}},
      // The same place named twice (case ignored, as Windows does) is looked at once.
      {"twice",
       {"c:\\program files\\garmin\\training center\\training center.exe"},
       {"C:\\Program Files", "C:\\Programme"},
       {"c:\\program files\\garmin\\training center\\training center.exe", Fixed}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Windows_TrainingCenterPaths(C.Registered, C.Folders), C.Expected);
  }
}

#ifdef _WIN32

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* Name, const QString& Value)
      : name_(Name), had_(qEnvironmentVariableIsSet(Name)), old_(qEnvironmentVariable(Name)) {
    qputenv(Name, Value.toLocal8Bit());
  }
  ~ScopedVariable() {
    if (had_)
      qputenv(name_, old_.toLocal8Bit());
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QString old_;
};

const QString AppPathsKey =
    QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths");

// Gives the current user an App Paths entry for Training Center while it lives, then puts
// back what was there.
class ScopedAppPath {
 public:
  explicit ScopedAppPath(const QString& Value) {
    QSettings Entry(AppPathsKey + "\\" + TrainingCenterFileName, QSettings::NativeFormat);
    old_ = Entry.value("Default").toString();
    Entry.setValue("Default", Value);
  }
  ~ScopedAppPath() {
    if (!old_.isEmpty()) {
      QSettings(AppPathsKey + "\\" + TrainingCenterFileName, QSettings::NativeFormat).setValue("Default", old_);
    } else {
      QSettings(AppPathsKey, QSettings::NativeFormat).remove(TrainingCenterFileName);
    }
  }

 private:
  QString old_;
};

TEST(FindTrainingCenterOnWindows, TheRegistryComesFirstWithItsVariablesAndQuotes) {
  QTemporaryDir Root;
  const QString Program = QDir::toNativeSeparators(Root.filePath(QStringLiteral("GTC/Training Center.exe")));
  Touch(Program);
  const ScopedVariable Place("KORVELIN_TEST_GTC", QDir::toNativeSeparators(Root.filePath(QStringLiteral("GTC"))));
  {
    const ScopedAppPath Entry(QStringLiteral("\"%KORVELIN_TEST_GTC%\\Training Center.exe\""));
    ASSERT_FALSE(Registered_TrainingCenterPaths().isEmpty());
    EXPECT_EQ(Registered_TrainingCenterPaths().front(), Program);
    const TrainingCenterSearch Search = Find_TrainingCenter(WineSetup(), QString());
    ASSERT_TRUE(Search.Start);
    EXPECT_EQ(Search.Start->Program, Program);
    EXPECT_TRUE(Search.Start->Arguments.isEmpty());
    EXPECT_EQ(Search.Tried, QStringList{Program});
  }
  EXPECT_FALSE(Registered_TrainingCenterPaths().contains(Program, Qt::CaseInsensitive));
}

TEST(FindTrainingCenterOnWindows, LooksInBothProgramFilesFoldersAndNamesWhereItLooked) {
  QTemporaryDir Root;
  const QString Programs = QDir::toNativeSeparators(Root.filePath(QStringLiteral("Programs")));
  const QString Programs86 = QDir::toNativeSeparators(Root.filePath(QStringLiteral("Programs (x86)")));
  const QString Inside = QStringLiteral("\\Garmin\\Training Center\\Training Center.exe");
  const ScopedVariable First("ProgramFiles", Programs);
  const ScopedVariable Second("ProgramFiles(x86)", Programs86);
  // What a real installation registered comes before the folders; none is made here.
  const QStringList Registered = Registered_TrainingCenterPaths();

  TrainingCenterSearch Search = Find_TrainingCenter(WineSetup(), QString());
  if (Registered.isEmpty()) {
    EXPECT_FALSE(Search.Start);
    EXPECT_EQ(Search.Tried,
              (QStringList{Programs + Inside, Programs86 + Inside, QString::fromLatin1(TrainingCenterProgram)}));
  }

  Touch(Programs86 + Inside);
  Search = Find_TrainingCenter(WineSetup(), QString());
  if (Registered.isEmpty()) {
    ASSERT_TRUE(Search.Start);
    EXPECT_EQ(Search.Start->Program, Programs86 + Inside);
    EXPECT_EQ(Search.Tried, (QStringList{Programs + Inside, Programs86 + Inside}));
  }
  // The path the user gave comes before all of them.
  const QString Mine = QDir::toNativeSeparators(Root.filePath(QStringLiteral("mine/Training Center.exe")));
  Touch(Mine);
  Search = Find_TrainingCenter(WineSetup(), Mine);
  ASSERT_TRUE(Search.Start);
  EXPECT_EQ(Search.Start->Program, Mine);
}

// Gives the system a file type of its own, opened with Program, while it lives. It goes into
// HKEY_CLASSES_ROOT: Wine's has no part of the user's own, and Windows puts a new type there
// for an administrator.
class ScopedFileType {
 public:
  ScopedFileType(const QString& Extension, const QString& Program) : extension_(Extension) {
    QSettings Classes(ClassesKey, QSettings::NativeFormat);
    Classes.setValue(Extension + "/Default", TypeName);
    Classes.setValue(QString(TypeName) + "/shell/open/command/Default", "\"" + Program + "\" \"%1\"");
    Classes.sync();
    written_ = Classes.status() == QSettings::NoError;
  }
  ~ScopedFileType() {
    QSettings Classes(ClassesKey, QSettings::NativeFormat);
    Classes.remove(extension_);
    Classes.remove(TypeName);
  }
  bool Written() const { return written_; }

 private:
  static constexpr const char* ClassesKey = "HKEY_CLASSES_ROOT";
  static constexpr const char* TypeName = "Korvelin.TestType";
  QString extension_;
  bool written_ = false;
};

TEST(AssociatedProgram, IsTheProgramWindowsOpensTheTypeWith) {
  QTemporaryDir Root;
  const QString Program = QDir::toNativeSeparators(Root.filePath(QStringLiteral("Sheets/Sheet Viewer.exe")));
  Touch(Program);
  const QString Extension = QStringLiteral(".korvelin-test");
  {
    const ScopedFileType Type(Extension, Program);
    if (!Type.Written()) GTEST_SKIP() << "this user may not add file types to HKEY_CLASSES_ROOT";
    EXPECT_EQ(Associated_Program(Extension).toLower().toStdString(), Program.toLower().toStdString());
  }
  // Once the type is gone, no program opens it.
  EXPECT_EQ(Associated_Program(Extension), QString());
}

TEST(WindowsFolder, HoldsExplorer) {
  const QString Folder = Windows_Folder();
  ASSERT_FALSE(Folder.isEmpty());
  EXPECT_TRUE(QFileInfo(Folder + QStringLiteral("\\explorer.exe")).isFile()) << Folder.toStdString();
}

#endif  // _WIN32

}  // namespace
}  // namespace korvelin
