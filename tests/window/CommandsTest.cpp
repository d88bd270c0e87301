// The window's commands driven alone, without the main window: the load, the conversion
// (next to the course, into another folder when the course's cannot be written, failing)
// and the workbook export (opened, written but not opened, not written), each with the
// recorded desktop services.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FakeWindowServices.h"
#include "convert/Distances.h"
#include "convert/Load.h"
#include "course/Services.h"
#include "export/XlsxReader.h"
#include "support/TestSupport.h"
#include "window/ConvertCommand.h"
#include "window/CorePaths.h"
#include "window/FormMain.h"
#include "window/LoadCommand.h"
#include "window/ProfileCommand.h"
#include "window/ProfileWindow.h"
#include "window/ReverseCommand.h"
#include "window/WorkbookCommand.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

const QString Data = QStringLiteral(KORVELIN_WINDOW_DATA);

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    OldTemp = qgetenv("TMPDIR");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("tmp"));
    qputenv("TMPDIR", QFile::encodeName(Folder.filePath("tmp")));
  }
  void TearDown() override {
    if (OldTemp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", OldTemp);
  }
  // three-points.crs copied to Name in the test's folder and loaded by the load command.
  LoadedCourse Loaded(const QString& Name = QStringLiteral("three-points.crs")) {
    const QString Path = Folder.filePath(Name);
    QDir().mkpath(QFileInfo(Path).absolutePath());
    EXPECT_TRUE(QFile::copy(Data + "/three-points.crs", Path));
    std::optional<LoadedCourse> Course = LoadCommand(Services, Progress).Load(Path);
    EXPECT_TRUE(Course.has_value());
    return Course ? std::move(*Course) : LoadedCourse();
  }
  void Expect_OneMessage(const QString& Text, const QString& DetailPart, MessageIcon Icon) {
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text, Text);
    EXPECT_TRUE(Services.Messages[0].Detail.contains(DetailPart)) << Services.Messages[0].Detail.toStdString();
    EXPECT_EQ(Services.Messages[0].Icon, Icon);
    Services.Messages.clear();
  }

  QTemporaryDir Folder;
  QByteArray OldTemp;
  FakeWindowServices Services;
  NullServices Progress;
};

TEST_F(CommandsTest, LoadRemembersTheFolderOrGivesTheReason) {
  const LoadedCourse Course = Loaded();
  EXPECT_EQ(Course.TrackPointCount, 3);
  EXPECT_EQ(Services.Settings["Courses/LastFolder"], Folder.path());
  EXPECT_TRUE(Services.Messages.empty());

  // The dialog opens in the remembered folder.
  Services.DialogAnswers << "chosen.crs";
  EXPECT_EQ(LoadCommand(Services, Progress).Ask_ForCourse(), "chosen.crs");
  ASSERT_EQ(Services.Dialogs.size(), 1u);
  EXPECT_EQ(Services.Dialogs[0].InitDir, Folder.path());

  const QString Bad = Folder.filePath("bad-time.crs");
  ASSERT_TRUE(QFile::copy(Data + "/bad-time.crs", Bad));
  LoadCommand Loading(Services, Progress);
  EXPECT_FALSE(Loading.Load(Bad).has_value());
  EXPECT_FALSE(Loading.Failure().isEmpty());
  EXPECT_TRUE(Services.Messages.empty());  // until it is asked to report
  Loading.Report(Bad);
  Expect_OneMessage("Error while reading course! Please check with Garmin Training Center!\nbad-time.crs",
                    Loading.Failure(), MessageIcon::Critical);

  EXPECT_FALSE(Loading.Check_StartPath(Folder.filePath("gone.crs")));
  Expect_OneMessage("Error while reading course! Please check with Garmin Training Center!\ngone.crs", "no such file",
                    MessageIcon::Critical);
  EXPECT_TRUE(Loading.Check_StartPath(Bad));
  EXPECT_TRUE(Services.Messages.empty());
}

TEST_F(CommandsTest, ConvertWritesEachFormatNextToTheCourse) {
  const LoadedCourse Course = Loaded();
  ConvertCommand Converting(Services, Progress);
  const std::optional<ConvertedFiles> Files =
      Converting.Write(Course, {CourseFormat::TrainingCenter, CourseFormat::Fit});
  ASSERT_TRUE(Files.has_value());
  EXPECT_EQ(Files->Names, (QStringList{"three-points(conv).crs", "three-points(conv).fit"}));
  EXPECT_EQ(Files->Paths.size(), 2);
  EXPECT_EQ(Files->TrackPoints, 7);  // of the first format
  EXPECT_EQ(Files->Folder, Folder.path());
  EXPECT_FALSE(Files->Elsewhere);
  EXPECT_EQ(test::Read_Bytes(Core_Path(Folder.filePath("three-points(conv).crs"))),
            test::Crlf_Text(Course.Converted.Lines()));
  EXPECT_TRUE(QFileInfo(Folder.filePath("three-points(conv).fit")).size() > 0);
  Converting.Report();
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Services.Settings.count("Convert/LastFolder"), 0u);
}

TEST_F(CommandsTest, ConvertSaysWhyItFailedOrWhereTheCourseWent) {
  // A folder in the way of the converted file, in a folder that can be written: it fails,
  // and nothing goes elsewhere.
  const LoadedCourse Here = Loaded();
  ASSERT_TRUE(QDir(Folder.path()).mkdir("three-points(conv).crs"));
  ConvertCommand Converting(Services, Progress);
  EXPECT_FALSE(Converting.Write(Here, {CourseFormat::TrainingCenter}).has_value());
  Converting.Report();
  Expect_OneMessage("Converting course failed!", "three-points(conv).crs", MessageIcon::Critical);
  EXPECT_EQ(Services.Settings.count("Convert/LastFolder"), 0u);

  // The course's folder is gone (a stick pulled): into the folder kept for that, which is
  // then said and remembered.
  const LoadedCourse Lost = Loaded("stick/three-points.crs");
  ASSERT_TRUE(QDir(Folder.filePath("stick")).removeRecursively());
  ASSERT_TRUE(QDir(Folder.path()).mkdir("out"));
  Services.Settings["Convert/LastFolder"] = Folder.filePath("out");
  const std::optional<ConvertedFiles> Files = Converting.Write(Lost, {CourseFormat::TrainingCenter});
  ASSERT_TRUE(Files.has_value());
  EXPECT_TRUE(Files->Elsewhere);
  const QString Written = QDir::toNativeSeparators(Folder.filePath("out/three-points(conv).crs"));
  EXPECT_EQ(Files->Paths, QStringList{Written});
  EXPECT_EQ(Files->Folder, Folder.filePath("out"));
  EXPECT_EQ(test::Read_Bytes(Core_Path(Written)), test::Crlf_Text(Lost.Converted.Lines()));
  EXPECT_EQ(Services.Settings["Convert/LastFolder"], Folder.filePath("out"));
  Converting.Report();
  Expect_OneMessage("The converted course was written to another folder.", Written, MessageIcon::Information);
}

TEST_F(CommandsTest, WorkbookIsOpenedOrNamedOrItsFailureGiven) {
  const LoadedCourse Course = Loaded();
  WorkbookCommand Exporting(Services, Progress);
  Exporting.Write(Course);
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 1);
  const QString First = Services.OpenedWorkbooks[0];
  EXPECT_EQ(QDir::toNativeSeparators(First), Exporting.Workbook());
  EXPECT_EQ(QFileInfo(First).absolutePath(), Folder.filePath("tmp/Korvelin"));
  const test::StoredWorkbook Book = test::Read_Workbook(QFile::encodeName(First).toStdString());
  EXPECT_EQ(Book.Cells.at({1, 1}), test::Text("Index"));
  EXPECT_EQ(Book.Cells.at({4, 1}), test::Number("3"));  // one row per track point of the course as read
  Exporting.Report();
  EXPECT_TRUE(Services.Messages.empty());

  // Written, but no program opened it: where it is, as information.
  Services.OpenWorkbookWorks = false;
  Exporting.Write(Course);
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 2);
  EXPECT_NE(Services.OpenedWorkbooks[1], First);
  Exporting.Report();
  Expect_OneMessage(QCoreApplication::translate("korvelin::FormMain", ExportFailedText),
                    "The workbook was written to:\n" + QDir::toNativeSeparators(Services.OpenedWorkbooks[1]),
                    MessageIcon::Information);

  // The export folder cannot be made (a file in its place): the reason, critical, and
  // nothing to open.
  ASSERT_TRUE(QDir(Folder.filePath("tmp/Korvelin")).removeRecursively());
  QFile Blocker(Folder.filePath("tmp/Korvelin"));
  ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
  Blocker.close();
  Exporting.Write(Course);
  EXPECT_TRUE(Exporting.Workbook().isEmpty());
  EXPECT_EQ(Services.OpenedWorkbooks.size(), 2);
  Exporting.Report();
  Expect_OneMessage("The workbook could not be written.", Folder.filePath("tmp/Korvelin"), MessageIcon::Critical);
}

TEST_F(CommandsTest, ProfileIsShownInTheWindowsUnitsInOneWindow) {
  const LoadedCourse Course = Loaded();
  const ProfileData Metric = ProfileCommand::In_Units(Course, UnitSystem::Metric);
  const ProfileData Imperial = ProfileCommand::In_Units(Course, UnitSystem::Imperial);
  ASSERT_FALSE(Metric.Converted.empty());
  ASSERT_EQ(Imperial.Converted.size(), Metric.Converted.size());
  EXPECT_EQ(Imperial.DistanceUnit, "mi");
  EXPECT_EQ(Imperial.AltitudeUnit, "ft");
  EXPECT_NEAR(Imperial.Converted.back().DistanceKm, Metric.Converted.back().DistanceKm / 1.609344, 1e-9);
  EXPECT_NEAR(Imperial.Converted.back().AltitudeMeters, Metric.Converted.back().AltitudeMeters / 0.3048, 1e-9);

  ProfileCommand Profile(Services, nullptr);
  EXPECT_EQ(Profile.Window(), nullptr);
  Profile.Show(Course, UnitSystem::Imperial);
  ASSERT_NE(Profile.Window(), nullptr);
  ProfileWindow* First = Profile.Window();
  EXPECT_TRUE(First->isVisible());
  EXPECT_EQ(First->Profile().DistanceUnit, "mi");
  Profile.Show(Course, UnitSystem::Metric);  // the same window, now in km
  EXPECT_EQ(Profile.Window(), First);
  EXPECT_EQ(First->Profile().DistanceUnit, "km");
  // Closed, it goes (it deletes itself); the next one is made anew.
  Profile.Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Profile.Window(), nullptr);
  EXPECT_TRUE(Services.Messages.empty());
}

TEST_F(CommandsTest, ReverseGivesTheCourseTheOtherWayRoundOrSaysWhyNot) {
  const LoadedCourse Course = Loaded();
  ReverseCommand Reversing(Services, Progress);
  const std::optional<LoadedCourse> Reversed = Reversing.Reverse(Course);
  ASSERT_TRUE(Reversed.has_value());
  Reversing.Report();
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Reversed->CoursePath, Course.CoursePath);
  EXPECT_LT(Ground_Meters(Reversed->Converted.Blocks().front(), Course.Converted.Blocks().back()), 0.01);
  EXPECT_LT(Ground_Meters(Reversed->Converted.Blocks().back(), Course.Converted.Blocks().front()), 0.01);
  EXPECT_NEAR(Reversed->Converted.Blocks().back().DistanceMeters, Course.Converted.Blocks().back().DistanceMeters, 0.5);
  EXPECT_NE(std::find(Reversed->Notes.begin(), Reversed->Notes.end(), "reversed: starts at its old end"),
            Reversed->Notes.end());

  // A course that was never loaded gives nothing, and the message says why.
  ReverseCommand Failing(Services, Progress);
  EXPECT_FALSE(Failing.Reverse(LoadedCourse()).has_value());
  Failing.Report();
  Expect_OneMessage("The course could not be reversed.", "has no track point with a position", MessageIcon::Critical);
}

}  // namespace
}  // namespace korvelin
