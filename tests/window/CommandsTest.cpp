// The window's commands driven alone, without the main window: the load, the conversion
// (next to the course, into another folder when the course's cannot be written, failing)
// and the workbook export (opened, written but not opened, not written), each with the
// recorded desktop services.
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FakeWindowServices.h"
#include "convert/Distances.h"
#include "convert/Load.h"
#include "convert/OperationCourses.h"
#include "course/Services.h"
#include "export/XlsxReader.h"
#include "format/fit/FitFixture.h"
#include "support/TestSupport.h"
#include "window/ConvertCommand.h"
#include "window/CorePaths.h"
#include "window/FormMain.h"
#include "window/JoinCommand.h"
#include "window/LoadCommand.h"
#include "window/ProfileCommand.h"
#include "window/ProfileWindow.h"
#include "window/ReverseCommand.h"
#include "window/SplitCommand.h"
#include "window/Translation.h"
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

  // Text (a made-up course) written to Name in the test's folder and loaded.
  LoadedCourse Made(const QString& Name, const std::string& Text) {
    test::Write_Bytes(Core_Path(Folder.filePath(Name)), Text);
    std::optional<LoadedCourse> Course = LoadCommand(Services, Progress).Load(Folder.filePath(Name));
    EXPECT_TRUE(Course.has_value());
    return Course ? std::move(*Course) : LoadedCourse();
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

TEST_F(CommandsTest, WorkbookOfAFitFileHoldsARowForEachOfItsRecords) {
  // Its course holds the records as values, not as lines of text.
  const QString Path = Folder.filePath(QStringLiteral("ride.fit"));
  test::Write_Bytes(Core_Path(Path), test::Fixture_Fit(test::FixtureOptions()));
  std::optional<LoadedCourse> Course = LoadCommand(Services, Progress).Load(Path);
  ASSERT_TRUE(Course.has_value());
  WorkbookCommand Exporting(Services, Progress);
  Exporting.Write(*Course);
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 1);
  const test::StoredWorkbook Book = test::Read_Workbook(QFile::encodeName(Services.OpenedWorkbooks[0]).toStdString());
  EXPECT_EQ(Book.Cells.at({13, 1}), test::Number("12"));
  EXPECT_EQ(Book.Cells.at({13, 5}), Book.Cells.at({2, 5}));  // north along one meridian
  EXPECT_EQ(Book.Cells.count({14, 1}), 0U);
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

  // In German the reason is the core's message in German, as for a join or a split.
  if (!Install_Translation(QStringLiteral("de"))) GTEST_SKIP() << "built without Qt's linguist tools: no German";
  Services.Messages.clear();
  ReverseCommand German(Services, Progress);
  EXPECT_FALSE(German.Reverse(LoadedCourse()).has_value());
  German.Report();
  Install_Translation(QStringLiteral("en"));
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_TRUE(Services.Messages.front().Detail.contains(QStringLiteral("hat keinen Trackpunkt mit einer Position")))
      << Services.Messages.front().Detail.toStdString();
}

TEST_F(CommandsTest, SplitGivesTheStagesByDistanceOrAtCoursePointsOrSaysWhyNot) {
  // Line.crs: 6 km with "Start", "Turn" (2 km), "Bridge" (3.5 km) and "End".
  const LoadedCourse Course = Made("Line.crs", test::Line_Course());
  EXPECT_EQ(SplitCommand::CoursePoint_Names(Course), (std::vector<std::string>{"Start", "Turn", "Bridge", "End"}));
  EXPECT_TRUE(SplitCommand::CoursePoint_Names(LoadedCourse()).empty());
  struct Case {
    const char* Name;
    SplitChoice Choice;
    std::vector<double> StageKm;
  };
  const Case Cases[] = {
      {"every 2.6 km: the last stage under 1 km joins the one before", {2.6, {}}, {2.6, 3.4}},
      {"every 2 km", {2.0, {}}, {2, 2, 2}},
      {"at one course point", {std::nullopt, {"Turn"}}, {2, 4}},
      {"at two, in any order", {std::nullopt, {"Bridge", "Turn"}}, {2, 1.5, 2.5}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    SplitCommand Splitting(Services, Progress);
    const std::optional<std::vector<LoadedCourse>> Stages = Splitting.Split(Course, C.Choice);
    ASSERT_TRUE(Stages.has_value());
    Splitting.Report();
    EXPECT_TRUE(Services.Messages.empty());
    ASSERT_EQ(Stages->size(), C.StageKm.size());
    for (std::size_t n = 0; n < Stages->size(); ++n) {
      const LoadedCourse& Stage = (*Stages)[n];
      test::Expect_SoundCourse(Stage, C.Name);
      EXPECT_EQ(Stage.CoursePath, Core_Path(Folder.filePath(QStringLiteral("Line %1.crs").arg(n + 1))));
      EXPECT_NEAR(Stage.Converted.Blocks().back().DistanceMeters, C.StageKm[n] * 1000, 5);
      // Consecutive stages meet at one point.
      if (n > 0) {
        EXPECT_LT(Ground_Meters((*Stages)[n - 1].Converted.Blocks().back(), Stage.Converted.Blocks().front()), 0.5);
      }
    }
  }

  // A course point the course does not have, a stage length of 0, a course never loaded:
  // nothing, and the message gives the core's reason.
  SplitCommand Unnamed(Services, Progress);
  EXPECT_FALSE(Unnamed.Split(Course, {std::nullopt, {"Nowhere"}}).has_value());
  Unnamed.Report();
  Expect_OneMessage("The course could not be split.", "has no course point named \"Nowhere\" to split at",
                    MessageIcon::Critical);
  SplitCommand Zero(Services, Progress);
  EXPECT_FALSE(Zero.Split(Course, {0.0, {}}).has_value());
  Zero.Report();
  Expect_OneMessage("The course could not be split.", "above 0 km", MessageIcon::Critical);
  SplitCommand Never(Services, Progress);
  EXPECT_FALSE(Never.Split(LoadedCourse(), {10.0, {}}).has_value());
  Never.Report();
  Expect_OneMessage("The course could not be split.", "has no track point with a position", MessageIcon::Critical);
}

TEST_F(CommandsTest, SplitDialogAsksForTheLengthOrTheCoursePointsTicked) {
  const LoadedCourse Course = Made("Line.crs", test::Line_Course());
  SplitCommand Splitting(Services, Progress);
  // By distance, as the dialog opens: every 100 km until the rider changes it.
  Services.DialogAction = [](QDialog& Shown) {
    EXPECT_EQ(Shown.objectName(), "SplitDialog");
    EXPECT_TRUE(Shown.findChild<QRadioButton*>("SplitEvery")->isChecked());
    Shown.findChild<QDoubleSpinBox*>("SplitKm")->setValue(2.5);
    return true;
  };
  std::optional<SplitChoice> Choice = Splitting.Ask(Course);
  ASSERT_TRUE(Choice.has_value());
  EXPECT_EQ(Choice->EveryKm, 2.5);
  // At the course points ticked, in the course's order.
  Services.DialogAction = [](QDialog& Shown) {
    auto* Points = Shown.findChild<QListWidget*>("SplitPoints");
    EXPECT_EQ(Points->count(), 4);
    Shown.findChild<QRadioButton*>("SplitAtPoints")->setChecked(true);
    EXPECT_TRUE(Points->isEnabled());
    Points->item(2)->setCheckState(Qt::Checked);
    Points->item(1)->setCheckState(Qt::Checked);
    return true;
  };
  Choice = Splitting.Ask(Course);
  ASSERT_TRUE(Choice.has_value());
  EXPECT_FALSE(Choice->EveryKm.has_value());
  EXPECT_EQ(Choice->At, (std::vector<std::string>{"Turn", "Bridge"}));
  // None ticked, or cancelled: no split.
  Services.DialogAction = [](QDialog& Shown) {
    Shown.findChild<QRadioButton*>("SplitAtPoints")->setChecked(true);
    return true;
  };
  EXPECT_FALSE(Splitting.Ask(Course).has_value());
  Services.DialogAction = [](QDialog&) { return false; };
  EXPECT_FALSE(Splitting.Ask(Course).has_value());
  EXPECT_TRUE(Services.Messages.empty());
}

TEST_F(CommandsTest, JoinPutsTheChosenFilesAfterTheCourseInOrderOrSaysWhyNot) {
  const LoadedCourse Line = Made("Line.crs", test::Line_Course());
  const LoadedCourse Loop = Made("Loop.crs", test::Loop_Course());
  Made("Out.crs", test::OutAndBack_Course());
  JoinCommand Joining(Services, Progress);
  // Line then the loop, then the out-and-back: one course named after the first, its
  // lengths and course points added up, the gaps bridged.
  std::optional<LoadedCourse> Joined = Joining.Join(Line, Folder.filePath("Loop.crs"));
  ASSERT_TRUE(Joined.has_value());
  test::Expect_SoundCourse(*Joined, "line and loop");
  EXPECT_EQ(Joined->CoursePath, Line.CoursePath);
  const double Both = Joined->Converted.Blocks().back().DistanceMeters;
  // The line ends 6 km east of the loop's start: the gap is bridged.
  EXPECT_NEAR(Both, 6000 + 6000 + 8000, 100);
  Joined = Joining.Join(*Joined, Folder.filePath("Out.crs"));
  ASSERT_TRUE(Joined.has_value());
  Joining.Report();
  EXPECT_TRUE(Services.Messages.empty());
  test::Expect_SoundCourse(*Joined, "line, loop and out-and-back");
  // The out-and-back starts where the loop ends: no gap.
  EXPECT_NEAR(Joined->Converted.Blocks().back().DistanceMeters, Both + 6000, 60);
  // The Training Center output writes the course points' names distinct: the second turn
  // is numbered.
  std::vector<std::string> Names;
  for (const auto& [Name, Type] : test::Cues_Of(*Joined)) Names.push_back(Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"Start", "Turn", "Bridge", "End", "Corner 1", "Corner 2", "Corner 3",
                                             "Water", "Turn 2", "Water 2"}));
  // In the order chosen: the loop first starts where the loop does.
  const std::optional<LoadedCourse> Other = Joining.Join(Loop, Folder.filePath("Line.crs"));
  ASSERT_TRUE(Other.has_value());
  EXPECT_LT(Ground_Meters(Other->Converted.Blocks().front(), Loop.Converted.Blocks().front()), 0.5);
  EXPECT_EQ(Other->CoursePath, Loop.CoursePath);

  // A file that does not load: nothing, the message gives its reason.
  JoinCommand Failing(Services, Progress);
  EXPECT_FALSE(Failing.Join(Line, Data + "/no-trackpoints.crs").has_value());
  Failing.Report();
  Expect_OneMessage("The courses could not be joined.", "cannot join", MessageIcon::Critical);
}

}  // namespace
}  // namespace korvelin
