// The main window on the offscreen platform, driven through its buttons with recorded
// desktop services: the start state and layout, loading real and small courses (and what
// their preparation did), converting, cancelling, failing courses, blocked commands during
// a load and an export, the outside programs, the workbook export, the profile window and
// drag and drop.
#ifndef _WIN32
#include <unistd.h>
#endif

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "FakeWindowServices.h"
#include "GeneratedCourse.h"
#include "WindowChecks.h"
#include "convert/CourseSummary.h"
#include "convert/Distances.h"
#include "convert/Load.h"
#include "convert/OperationCourses.h"
#include "course/CourseText.h"
#include "export/XlsxReader.h"
#include "profile/ProfileRender.h"
#include "support/CourseFixtures.h"
#include "support/QtPrinting.h"
#include "support/TestSupport.h"
#include "window/CorePaths.h"
#include "window/ElidingLabel.h"
#include "window/FormMain.h"
#include "window/OutsidePrograms.h"
#include "window/ProfileWidget.h"
#include "window/ProfileWindow.h"
#include "window/SettingsDialog.h"
#include "window/WrappingButton.h"

namespace korvelin {
namespace {

using test::Expect_NoOverlap;
using test::Expect_NothingCutOff;
using test::FakeWindowServices;

const QString Shared = QStringLiteral(KORVELIN_SHARED_COURSES);
const QString Data = QStringLiteral(KORVELIN_WINDOW_DATA);

// What the user sees of the window, and the course it holds.
struct Seen {
  QString Label1, Label3, Label3Tip, Label5, Label6, Label9, Label10;
  bool Command1, Command3, Command4, Command5, Command6, Command7;
  std::string CoursePath;
  LineList ConvertedLines;
  bool operator==(const Seen&) const = default;
};

class FormMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    // Exports go under the temporary location: this test's own folder.
    OldTemp = qgetenv("TMPDIR");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("tmp"));
    qputenv("TMPDIR", QFile::encodeName(Folder.filePath("tmp")));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::TempLocation), Folder.filePath("tmp"));
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  void TearDown() override {
    Form.reset();
    if (OldTemp.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", OldTemp);
  }

  // The workbooks the exports wrote, by name.
  QStringList Exported() {
    return QDir(Folder.filePath("tmp/Korvelin")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  template <class T>
  T* Find(const char* Name) {
    T* Widget = Form->findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(Widget, nullptr) << Name;
    return Widget;
  }
  QString Text(const char* Name) { return Find<QLabel>(Name)->text(); }
  bool Enabled(const char* Name) { return Find<QPushButton>(Name)->isEnabled(); }
  void Click(const char* Name) { QTest::mouseClick(Find<QPushButton>(Name), Qt::LeftButton); }

  // Copies a course into the test's own folder (conversion writes next to it).
  QString Copy(const QString& Source, const QString& Name = QString()) {
    const QString Target = Folder.filePath(Name.isEmpty() ? QFileInfo(Source).fileName() : Name);
    EXPECT_TRUE(QFile::copy(Source, Target)) << Source.toStdString();
    return Target;
  }
  // Writes the made-up ride of these options into the test's folder as Name.
  QString Write_Ride(const QString& Name, const test::RideOptions& Options = test::RideOptions()) {
    return Write_Text(Name, test::Ride_Course(Options));
  }
  QString Write_Text(const QString& Name, const std::string& Text) {
    QFile File(Folder.filePath(Name));
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text.data(), qint64(Text.size()));
    return File.fileName();
  }
  // Load course, with the dialog answering Path.
  void Load(const QString& Path) {
    Services.DialogAnswers << Path;
    Click("Command1");
  }
  Seen Now() {
    return {Text("Label1"),
            Text("Label3"),
            Find<QLabel>("Label3")->toolTip(),
            Text("Label5"),
            Text("Label6"),
            Text("Label9"),
            Text("Label10"),
            Enabled("Command1"),
            Enabled("Command3"),
            Enabled("Command4"),
            Enabled("Command5"),
            Enabled("Command6"),
            Enabled("Command7"),
            Form->Course().CoursePath,
            Form->Course().Converted.Lines()};
  }

  void Expect_PreparedLoads(const std::vector<std::pair<QString, QStringList>>& Cases);

  QTemporaryDir Folder;
  QByteArray OldTemp;
  FakeWindowServices Services;
  std::unique_ptr<FormMain> Form;
};

// What the core's load gives for a course, to compare with what the window shows.
LoadedCourse Core_Load(const QString& Path) {
  NullServices None;
  return Load_Course(QFile::encodeName(Path).toStdString(), None);
}
ClimbTotals Core_Totals(const QString& Path) { return Core_Load(Path).Totals; }

// The reading-error message for the file at Path: the headline, then the file's name.
QString Reading_Error(const QString& Path) {
  return "Error while reading course! Please check with Garmin Training Center!\n" + QFileInfo(Path).fileName();
}

// The same for a GPX or FIT file: Training Center is no help with those.
QString Reading_Failed(const QString& Path) { return "Error while reading course!\n" + QFileInfo(Path).fileName(); }

// The file manager's and the spreadsheet program's names, as each system has them.
#ifdef _WIN32
const char* const ShowResultFailed = "Show result in Windows-Explorer failed!";
const char* const ShowResultTip = "Show result in Windows-Explorer ...";
const char* const ExportTip = "Export course to Microsoft Excel ...";
#else
const char* const ShowResultFailed = "Show result in the file manager failed!";
const char* const ShowResultTip = "Show result in the file manager ...";
const char* const ExportTip = "Export course to the spreadsheet program ...";
#endif

TEST_F(FormMainTest, StartsWithTheCaptionsTooltipsAndStates) {
  EXPECT_EQ(Form->windowTitle(), "Korvelin");
  EXPECT_EQ(Form->objectName(), "FormMain");
  EXPECT_FALSE(Form->windowIcon().isNull());
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "Load course");
  EXPECT_EQ(Find<QGroupBox>("Frame2")->title(), "Convert");
  EXPECT_EQ(Find<QGroupBox>("Frame3")->title(), "Analysis");
  // No course, no totals: dashes beside the captions and no "0" in the profile's title.
  EXPECT_EQ(Find<QLabel>("Label9")->text(), "- - -");
  EXPECT_EQ(Find<QLabel>("Label10")->text(), "- - -");
  EXPECT_EQ(Profile_Title(Form->Profile_View()->Profile()), "");

  struct ButtonCase {
    const char* Name;
    const char* Caption;
    const char* Tip;
    bool On;
    const char* Frame;
  };
  const ButtonCase Buttons[] = {
      {"Command1", "Load course ...", "Load course file ...", true, "Frame1"},
      {"Command7", "Profile ...", "Show altitude profile ...", false, "Frame1"},
      {"Command6", "Convert course ...", "", false, "Frame2"},
      {"Command3", "Show result", ShowResultTip, false, "Frame3"},
      {"Command4", "Garmin Training Center", "Open Garmin Training Center ...", true, "Frame3"},
      {"Command5", "Excel Export", ExportTip, false, "Frame3"},
  };
  for (const ButtonCase& B : Buttons) {
    QPushButton* Button = Find<QPushButton>(B.Name);
    EXPECT_EQ(Button->text(), B.Caption) << B.Name;
    EXPECT_EQ(Button->toolTip(), B.Tip) << B.Name;
    EXPECT_EQ(Button->isEnabled(), B.On) << B.Name;
    EXPECT_EQ(Button->parent()->objectName(), B.Frame) << B.Name;
  }
  struct LabelCase {
    const char* Name;
    const char* Text;
  };
  const LabelCase Labels[] = {
      {"Label2", "Course:"},
      {"Label1", "No course loaded !!!"},
      {"Label3", ""},
      {"Label7", "Total increase [m]:"},
      {"Label9", "- - -"},
      {"Label8", "Total decrease [m]:"},
      {"Label10", "- - -"},
      {"Label4", "Conversion:"},
      {"Label5", "File not converted !!!"},
      {"Label6", ""},
  };
  for (const LabelCase& L : Labels) EXPECT_EQ(Text(L.Name), L.Text) << L.Name;
  EXPECT_EQ(Find<QLabel>("Label3")->toolTip(), "");
  EXPECT_TRUE(Form->Course().CoursePath.empty());
}

TEST_F(FormMainTest, TheFramesKeepTheirTwipPlacesAndTheWindowGrows) {
  // The three frames and their controls as twips times the window's scale, in their panel.
  const double S = Form->Pixels_PerTwip();
  EXPECT_GE(S, Form->logicalDpiY() / 1440.0 - 1e-9);
  struct PlaceCase {
    const char* Name;
    int L, T, W, H;
  };
  const PlaceCase Places[] = {
      {"Frame1", 120, 120, 5575, 2175},
      {"Command1", 240, 360, 1575, 375},
      {"Label2", 240, 840, 615, 255},
      {"Label1", 960, 840, 4590, 255},
      {"Label3", 240, 1200, 3255, 255},
      {"StageChooser", 3600, 1140, 1815, 375},
      {"CommandReverse", 1920, 360, 1575, 375},
      {"CommandSplit", 3600, 360, 855, 375},
      {"CommandJoin", 4560, 360, 855, 375},
      {"Label7", 240, 1560, 1455, 255},
      {"Label9", 1920, 1560, 1575, 255},
      {"Label8", 240, 1800, 1455, 255},
      {"Label10", 1920, 1800, 1575, 255},
      {"Command7", 3600, 1560, 1415, 495},
      {"Frame2", 120, 2400, 5575, 1575},
      {"Command6", 240, 360, 1575, 375},
      {"Label4", 240, 840, 855, 255},
      {"Label5", 1200, 840, 4335, 255},
      {"Label6", 240, 1080, 3255, 255},
      {"Frame3", 120, 4080, 5575, 975},
      {"Command3", 240, 360, 1415, 495},
      {"Command4", 1920, 360, 1415, 495},
      {"Command5", 3600, 360, 1415, 495},
      {"CommandPanel", 0, 0, 5775, 5145},
      {"CommandSendToDevice", 3600, 1110, 1815, 375},
  };
  auto Expect_Places = [&] {
    for (const PlaceCase& P : Places) {
      const QRect G = Find<QWidget>(P.Name)->geometry();
      EXPECT_NEAR(G.x(), P.L * S, 1) << P.Name;
      EXPECT_NEAR(G.y(), P.T * S, 1) << P.Name;
      EXPECT_NEAR(G.width(), P.W * S, 1) << P.Name;
      EXPECT_NEAR(G.height(), P.H * S, 1) << P.Name;
    }
  };
  Expect_Places();
  // The summary beside the frames, the bars at the bottom edge across the window.
  EXPECT_NEAR(Find<QWidget>("FrameSummary")->width(), 4335 * S, 1);
  EXPECT_GT(Find<QWidget>("FrameSummary")->x(), Find<QWidget>("CommandPanel")->geometry().right());
  EXPECT_EQ(Find<QWidget>("ProgressBar1")->geometry().bottom(), Form->height() - 1);
  EXPECT_EQ(Find<QWidget>("ProgressBar1")->width(), Form->width());
  EXPECT_EQ(Find<QWidget>("ProgressBar2")->geometry().bottom() + 1, Find<QWidget>("ProgressBar1")->y());

  // It opens at its default size as far as the screen has room for it, never below its
  // least size, and can be made bigger (and minimised and maximised).
  const QSize Screen = Form->screen()->availableGeometry().size();
  EXPECT_LE(Form->width(), std::max(Screen.width(), Form->minimumWidth()));
  EXPECT_LE(Form->height(), std::max(Screen.height(), Form->minimumHeight()));
  EXPECT_GE(Form->width(), Form->minimumWidth());
  EXPECT_GE(Form->height(), Form->minimumHeight());
  // The least size fits a small laptop's screen (1366 x 768, less a panel).
  EXPECT_LE(Form->minimumWidth(), 1366);
  EXPECT_LE(Form->minimumHeight(), 700);
  EXPECT_GT(Form->maximumWidth(), Form->width());
  EXPECT_GT(Form->maximumHeight(), Form->height());
  const Qt::WindowFlags Flags = Form->windowFlags();
  EXPECT_FALSE(Flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
  EXPECT_TRUE(Flags.testFlag(Qt::WindowCloseButtonHint));
  {
    SCOPED_TRACE("default size");
    Expect_NothingCutOff(Form.get());
    Expect_NoOverlap(Form.get());
  }

  // Made bigger, the extra room goes to the pictures; the frames stay in their places.
  Load(Write_Ride("ride.tcx"));
  QWidget* Pictures = Find<QWidget>("Pictures");
  const QSize Before = Pictures->size();
  const QSize Summary = Find<QWidget>("FrameSummary")->size();
  Form->resize(Form->width() + 300, Form->height() + 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(Pictures->width(), Before.width() + 300);
  EXPECT_EQ(Pictures->height(), Before.height() + 200);
  EXPECT_EQ(Find<QWidget>("FrameSummary")->width(), Summary.width());
  Expect_Places();
  {
    SCOPED_TRACE("bigger");
    Expect_NothingCutOff(Form.get());
    Expect_NoOverlap(Form.get());
  }
  // Smaller than the least size it does not go, and there everything still shows in full.
  Form->resize(100, 100);
  EXPECT_EQ(Form->size(), Form->minimumSize());
  QCoreApplication::processEvents();
  Expect_Places();
  {
    SCOPED_TRACE("least size");
    Expect_NothingCutOff(Form.get());
    Expect_NoOverlap(Form.get());
  }

  // The size is kept for the next start.
  Form->resize(Form->minimumWidth() + 123, Form->minimumHeight() + 45);
  const QSize Kept = Form->size();
  Form->close();
  Form = std::make_unique<FormMain>(Services);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_EQ(Form->size(), Kept);
  // A kept size below the least one (a smaller font before) gives the least one.
  Services.Settings["Window/Size"] = "20x10";
  Form = std::make_unique<FormMain>(Services);
  EXPECT_EQ(Form->size(), Form->minimumSize());
}

TEST_F(FormMainTest, LoadsACourseAndShowsCountAndTotals) {
  const QString Path = Write_Ride("ride.tcx");
  Load(Path);
  ASSERT_EQ(Services.Dialogs.size(), 1u);
  EXPECT_EQ(Services.Dialogs[0].Filter, "Courses (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit");
  EXPECT_EQ(Services.Dialogs[0].FileName, "");
  EXPECT_EQ(Services.Dialogs[0].InitDir, "D:\\Allgemeines\\Fahrrad\\Courses");  // no course before
  EXPECT_EQ(Services.Dialogs[0].MoreFilters, QStringList({"All files (*)"}));

  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label1"), "ride.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 40");
  const ClimbTotals Expected = Core_Totals(Path);
  EXPECT_GT(Expected.TotalIncrease, 0);
  EXPECT_EQ(Text("Label9"), QString::number(Expected.TotalIncrease));
  EXPECT_EQ(Text("Label10"), QString::number(Expected.TotalDecrease));
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_EQ(Text("Label6"), "");
  for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6", "Command7"})
    EXPECT_TRUE(Enabled(Name)) << Name;
  EXPECT_EQ(Find<QLabel>("Label3")->toolTip(), "");  // a course in the usual layout
  EXPECT_EQ(Form->Course().CoursePath, QFile::encodeName(Path).toStdString());
  EXPECT_FALSE(Form->Is_Busy());
}

TEST_F(FormMainTest, ConvertsAndASecondLoadResetsTheConversionLabels) {
  const QString First = Copy(Data + "/three-points.crs");
  Load(First);
  Click("Command6");
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label5"), "three-points(conv).crs");
  // Three source points 0, 120 and 150 m: A, A, 40 m, 80 m, B, B, C.
  EXPECT_EQ(Text("Label6"), "Number of trackpoints: 7");
  const QString Written = Folder.filePath("three-points(conv).crs");
  ASSERT_TRUE(QFileInfo(Written).isFile());
  NullServices None;
  const CourseText Back = Read_CourseFile(QFile::encodeName(Written).toStdString(), None);
  EXPECT_EQ(Count_TrackPoints(Back), 7);
  EXPECT_EQ(Back.Lines(), Form->Course().Converted.Lines());
  // Written as the window holds it, every line ended by CR LF.
  EXPECT_EQ(std::string(Back.Bytes()), test::Crlf_Text(Form->Course().Converted.Lines()));

  Load(Write_Ride("ride.tcx"));
  EXPECT_EQ(Text("Label1"), "ride.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 40");
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_EQ(Text("Label6"), "");
  EXPECT_TRUE(Enabled("Command6"));

  Click("Command6");
  EXPECT_EQ(Text("Label5"), "ride(conv).crs");
  EXPECT_TRUE(Text("Label6").startsWith("Number of trackpoints: "));
  EXPECT_TRUE(Services.Messages.empty());
}

TEST_F(FormMainTest, CancelOrAMissingFileChangesNothing) {
  const Seen AtStart = Now();
  Load(QString());  // cancelled before any load
  EXPECT_EQ(Now(), AtStart);

  Load(Copy(Data + "/three-points.crs"));
  Click("Command6");
  const Seen Loaded = Now();
  ASSERT_NE(Loaded, AtStart);
  Load(QString());  // cancelled after a load
  EXPECT_EQ(Now(), Loaded);
  Load(Folder.filePath("gone.crs"));  // names no file
  EXPECT_EQ(Now(), Loaded);
  Load(Folder.path());  // a folder is no course file
  EXPECT_EQ(Now(), Loaded);
  EXPECT_TRUE(Services.Messages.empty());

  // The earlier course stays usable.
  QFile::remove(Folder.filePath("three-points(conv).crs"));
  Click("Command6");
  EXPECT_TRUE(QFileInfo::exists(Folder.filePath("three-points(conv).crs")));
  Click("Command3");
  EXPECT_EQ(Services.OpenedFolders, QStringList{QFileInfo(Folder.path()).absoluteFilePath()});
}

TEST_F(FormMainTest, ACourseThatFailsShowsTheMessageWithDetailAndBlocksConvert) {
  struct FailCase {
    QString Source;
    QString DetailHas;
  };
  const FailCase Cases[] = {
      {Data + "/bad-altitude.crs", "line 22"},
      {Data + "/broken-minified.tcx", "not well-formed XML at column"},
  };
  for (const FailCase& Case : Cases) {
    SCOPED_TRACE(Case.Source.toStdString());
    Load(Copy(Data + "/three-points.crs", "good.crs"));
    ASSERT_TRUE(Enabled("Command6"));
    Services.Messages.clear();

    const QString Bad = Copy(Case.Source);
    Load(Bad);
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text, Reading_Error(Bad));
    EXPECT_TRUE(Services.Messages[0].Detail.contains(Case.DetailHas)) << Services.Messages[0].Detail.toStdString();
    EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::Critical);
    EXPECT_EQ(Form->windowTitle(), "Korvelin");
    // Nothing of the good course stays on show: the failed file's name, no figures.
    EXPECT_EQ(Text("Label1"), QFileInfo(Bad).fileName());
    EXPECT_EQ(Text("Label3"), "");
    EXPECT_EQ(Text("Label9"), "- - -");
    EXPECT_EQ(Text("Label10"), "- - -");
    EXPECT_EQ(Text("Label5"), "File not converted !!!");
    EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_EQ(Find<QProgressBar>("ProgressBar2")->value(), 0);
    EXPECT_FALSE(Enabled("Command6"));
    EXPECT_FALSE(Enabled("Command7"));
    EXPECT_EQ(Find<QLabel>("Label3")->toolTip(), "");
    // Nothing to show, export or convert: those commands wait for the next course.
    EXPECT_FALSE(Enabled("Command3"));
    EXPECT_FALSE(Enabled("Command5"));
    EXPECT_TRUE(Enabled("Command1"));
    Form->Convert_Course();  // nor by a direct call
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath(QFileInfo(Bad).completeBaseName() + "(conv).crs")));

    // The next good load makes Convert available again.
    Load(Folder.filePath("good.crs"));
    EXPECT_TRUE(Enabled("Command6"));
    EXPECT_TRUE(Enabled("Command7"));
    QFile::remove(Folder.filePath("good.crs"));
    Services.Messages.clear();
  }
}

TEST_F(FormMainTest, AFirstLoadThatFailsLeavesBothButtonsDisabled) {
  Load(Copy(Data + "/bad-altitude.crs"));
  EXPECT_EQ(Services.Messages.size(), 1u);
  EXPECT_FALSE(Enabled("Command6"));
  EXPECT_FALSE(Enabled("Command7"));
  EXPECT_FALSE(Enabled("Command3"));
  Form->Show_Profile();  // nor opened by a direct call
  EXPECT_EQ(Form->Profile_Window(), nullptr);
}

TEST_F(FormMainTest, WhatIsNotACourseIsRefusedWithItsReason) {
  struct RefusedCase {
    QString Path;
    const char* Reason;
  };
  const RefusedCase Cases[] = {
      {Copy(Data + "/no-trackpoints.crs"), "has no track point with a position: not a course to convert"},
      {Write_Text("empty.crs", ""), "is empty: not a course to convert"},
      {Write_Text("page.crs", "<html><body><p>No route here</p></body></html>"),
       "is not Training Center XML: not a course to convert"},
      {Write_Text("waypoints.gpx",
                  "<gpx version=\"1.1\"><wpt lat=\"47.37\" lon=\"8.54\"><name>Bridge</name></wpt></gpx>"),
       "has no track point with a position: not a course to convert"},
  };
  for (const RefusedCase& Case : Cases) {
    SCOPED_TRACE(Case.Path.toStdString());
    Load(Copy(Data + "/three-points.crs", "good.crs"));
    ASSERT_TRUE(Enabled("Command6"));
    Services.Messages.clear();
    Load(Case.Path);
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text,
              Case.Path.endsWith(".gpx") ? Reading_Failed(Case.Path) : Reading_Error(Case.Path));
    EXPECT_EQ(Services.Messages[0].Detail, Case.Reason);
    EXPECT_EQ(Text("Label3"), "");
    EXPECT_EQ(Text("Label9"), "- - -");
    EXPECT_EQ(Text("Label10"), "- - -");
    EXPECT_FALSE(Enabled("Command6"));
    EXPECT_FALSE(Enabled("Command7"));
    QFile::remove(Folder.filePath("good.crs"));
    Services.Messages.clear();
  }
}

TEST_F(FormMainTest, AFailedConversionNamesThePathAndKeepsTheLabels) {
  Load(Copy(Data + "/three-points.crs"));
  // A folder where the converted file should go.
  ASSERT_TRUE(QDir(Folder.path()).mkdir("three-points(conv).crs"));
  Click("Command6");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Converting course failed!");
  EXPECT_TRUE(Services.Messages[0].Detail.contains("three-points(conv).crs"))
      << Services.Messages[0].Detail.toStdString();
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_EQ(Text("Label6"), "");
  EXPECT_TRUE(Enabled("Command6"));
}

// The environment variable Name set to Value (unset when Value is null) while this lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* Name, const QByteArray& Value)
      : name_(Name), old_(qgetenv(Name)), had_(qEnvironmentVariableIsSet(Name)) {
    if (Value.isNull())
      qunsetenv(Name);
    else
      qputenv(Name, Value);
  }
  ~ScopedVariable() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

// A course whose folder cannot be written (here: gone, as when a stick was pulled; or, for a
// user other than the administrator, without write permission): the converted course goes
// into the folder used for that the last time, else the documents folder; the window says
// where, and remembers it. A folder that can be written but takes no file (a folder in the
// way) fails as before and writes nothing elsewhere.
TEST_F(FormMainTest, ACourseWhoseFolderCannotBeWrittenIsConvertedIntoTheRememberedFolder) {
  QDir Top(Folder.path());
  ASSERT_TRUE(Top.mkpath("home/Documents"));
  ASSERT_TRUE(Top.mkpath("out"));
  const ScopedVariable Home("HOME", QFile::encodeName(Folder.filePath("home")));
  const ScopedVariable Config("XDG_CONFIG_HOME", QByteArray());
  const QString Documents = Folder.filePath("home/Documents");
  ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), Documents);

  // Loads three-points.crs from a folder of its own, then takes that folder away.
  const auto load_from_lost_stick = [&] {
    QDir(Folder.filePath("stick")).removeRecursively();
    EXPECT_TRUE(Top.mkdir("stick"));
    Load(Copy(Data + "/three-points.crs", "stick/three-points.crs"));
    EXPECT_TRUE(QDir(Folder.filePath("stick")).removeRecursively());
  };
  // Converts and checks that it wrote into Into, said so, and remembers Into.
  const auto expect_converted_into = [&](const QString& Into) {
    Services.Messages.clear();
    Click("Command6");
    const QString Written = QDir::toNativeSeparators(Into + "/three-points(conv).crs");
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text, "The converted course was written to another folder.");
    EXPECT_TRUE(Services.Messages[0].Detail.contains(Written)) << Services.Messages[0].Detail.toStdString();
    EXPECT_TRUE(Services.Messages[0].Detail.contains(QDir::toNativeSeparators(Folder.filePath("stick"))))
        << Services.Messages[0].Detail.toStdString();
    EXPECT_EQ(Text("Label5"), "three-points(conv).crs");
    EXPECT_EQ(Find<QLabel>("Label5")->toolTip(), Written);
    EXPECT_EQ(Text("Label6"), "Number of trackpoints: 7");
    EXPECT_EQ(test::Read_Bytes(Core_Path(Written)), test::Crlf_Text(Form->Course().Converted.Lines()));
    EXPECT_EQ(Services.Settings["Convert/LastFolder"], Into);
#ifndef _WIN32
    // "Show result" opens the folder the course went to (Explorer does so on Windows).
    Services.OpenedFolders.clear();
    Click("Command3");
    EXPECT_EQ(Services.OpenedFolders, QStringList{Into});
#endif
  };

  // No folder kept yet: the documents folder.
  load_from_lost_stick();
  expect_converted_into(Documents);
  // The folder kept (another the user took the last time) wins over the documents folder.
  Services.Settings["Convert/LastFolder"] = Folder.filePath("out");
  load_from_lost_stick();
  expect_converted_into(Folder.filePath("out"));
  // A kept folder that is gone: the documents folder again.
  ASSERT_TRUE(QDir(Folder.filePath("out")).removeRecursively());
  ASSERT_TRUE(QFile::remove(Documents + "/three-points(conv).crs"));
  load_from_lost_stick();
  expect_converted_into(Documents);

#ifndef _WIN32
  // A folder without write permission, for a user the system holds to it.
  if (geteuid() != 0) {
    ASSERT_TRUE(QFile::remove(Documents + "/three-points(conv).crs"));
    ASSERT_TRUE(Top.mkdir("stick"));
    Load(Copy(Data + "/three-points.crs", "stick/three-points.crs"));
    ASSERT_TRUE(QFile(Folder.filePath("stick")).setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    expect_converted_into(Documents);
    EXPECT_EQ(QDir(Folder.filePath("stick")).entryList(QDir::Files), QStringList{"three-points.crs"});
    QFile(Folder.filePath("stick")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
#endif

  // The course's folder can be written, but a folder is in the way: no conversion elsewhere.
  ASSERT_TRUE(QFile::remove(Documents + "/three-points(conv).crs"));
  Load(Copy(Data + "/three-points.crs", "here.crs"));
  ASSERT_TRUE(Top.mkdir("here(conv).crs"));
  Services.Messages.clear();
  Services.Settings.erase("Convert/LastFolder");
  Click("Command6");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Converting course failed!");
  EXPECT_TRUE(QDir(Documents).isEmpty());
  EXPECT_EQ(Services.Settings.count("Convert/LastFolder"), 0u);
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
}

TEST_F(FormMainTest, CommandsAreBlockedWhileALoadRuns) {
  // Events at every chance: the load is over too soon for the usual interval.
  Form->Progress().Set_Interval(std::chrono::milliseconds(0));
  Load(Copy(Data + "/three-points.crs"));
  ASSERT_TRUE(Enabled("Command6") && Enabled("Command3"));
  const QString Long = Folder.filePath("long.crs");
  ASSERT_TRUE(test::Write_GeneratedCourse(QFile::encodeName(Long).toStdString(), 20000));

  int Rounds = 0, BarMoved = 0, AnyEnabled = 0;
  QTimer During;
  QObject::connect(&During, &QTimer::timeout, [&] {
    if (!Form->Is_Busy()) return;
    ++Rounds;
    if (Find<QProgressBar>("ProgressBar2")->value() > 0) ++BarMoved;
    for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6", "Command7"}) {
      AnyEnabled += Enabled(Name);
      Click(Name);
    }
    Services.DialogAnswers << Folder.filePath("good.crs");
    Form->Load_Course();
    Form->Load_CourseFile(Folder.filePath("three-points.crs"));
    Form->Convert_Course();
    Form->Show_Result();
    Form->Start_TrainingCenter();
    Form->Export_Course();
    Form->Show_Profile();
    QMimeData Mime;
    Mime.setUrls({QUrl::fromLocalFile(Folder.filePath("three-points.crs"))});
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &Enter);
    EXPECT_FALSE(Enter.isAccepted());
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &Drop);
  });
  During.start(0);
  Load(Long);
  During.stop();
  QCoreApplication::processEvents();

  EXPECT_GT(Rounds, 0) << "the window processed no events during the load";
  EXPECT_GT(BarMoved, 0);
  EXPECT_EQ(AnyEnabled, 0);
  EXPECT_EQ(Services.Dialogs.size(), 2u);  // the two loads of this test only
  EXPECT_TRUE(Services.Starts.empty());
  EXPECT_TRUE(Services.OpenedFolders.empty());
  EXPECT_TRUE(Services.OpenedWorkbooks.empty());
  EXPECT_TRUE(Exported().isEmpty());
  EXPECT_EQ(Form->Profile_Window(), nullptr);
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_FALSE(QFileInfo::exists(Folder.filePath("three-points(conv).crs")));
  EXPECT_EQ(Text("Label1"), "long.crs");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 20000");
  for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6", "Command7"})
    EXPECT_TRUE(Enabled(Name)) << Name;
}

TEST_F(FormMainTest, CommandsAreBlockedWhileAnExportRuns) {
  Form->Progress().Set_Interval(std::chrono::milliseconds(0));
  const QString Long = Folder.filePath("long.crs");
  ASSERT_TRUE(test::Write_GeneratedCourse(QFile::encodeName(Long).toStdString(), 20000));
  Load(Long);
  ASSERT_TRUE(Services.Messages.empty());

  int Rounds = 0, AnyEnabled = 0;
  QTimer During;
  QObject::connect(&During, &QTimer::timeout, [&] {
    if (!Form->Is_Busy()) return;
    ++Rounds;
    for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6", "Command7"}) {
      AnyEnabled += Enabled(Name);
      Click(Name);
    }
    Form->Load_CourseFile(Folder.filePath("long.crs"));
    Form->Export_Course();
    Form->Convert_Course();
    Form->Show_Profile();
  });
  During.start(0);
  Click("Command5");
  During.stop();
  QCoreApplication::processEvents();

  EXPECT_GT(Rounds, 0) << "the window processed no events during the export";
  EXPECT_EQ(AnyEnabled, 0);
  EXPECT_EQ(Exported().size(), 1);
  EXPECT_EQ(Services.OpenedWorkbooks.size(), 1);
  EXPECT_EQ(Services.Dialogs.size(), 1u);
  EXPECT_TRUE(Services.Starts.empty());
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Form->Profile_Window(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(Folder.filePath("long(conv).crs")));
  for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6", "Command7"})
    EXPECT_TRUE(Enabled(Name)) << Name;
}

// Loads each file and checks that the window shows the core's count and, as Label3's
// tooltip, one line per thing the preparation did, starting as given.
void FormMainTest::Expect_PreparedLoads(const std::vector<std::pair<QString, QStringList>>& Cases) {
  for (const auto& [Path, Has] : Cases) {
    SCOPED_TRACE(Path.toStdString());
    Load(Path);
    EXPECT_TRUE(Services.Messages.empty());
    EXPECT_TRUE(Enabled("Command6"));

    // The count shown is the one after the preparation, as the conversion sees the course.
    const LoadedCourse Core = Core_Load(Path);
    ASSERT_TRUE(Core.Loaded());
    EXPECT_EQ(Text("Label3"), "Number of trackpoints: " + QString::number(Core.TrackPointCount));
    EXPECT_GT(Core.TrackPointCount, 0);

    // One line per thing done, as the load noted them.
    const QString Tip = Find<QLabel>("Label3")->toolTip();
    const QStringList Lines = Tip.isEmpty() ? QStringList() : Tip.split('\n');
    ASSERT_EQ(Lines.size(), Has.size()) << Tip.toStdString();
    for (qsizetype i = 0; i < Lines.size(); ++i) {
      EXPECT_TRUE(Lines[i].startsWith(Has[i])) << Tip.toStdString();
      EXPECT_EQ(Lines[i], QString::fromStdString(Core.Notes[std::size_t(i)]));
    }
    Click("Command6");
    EXPECT_TRUE(Services.Messages.empty());
  }
}

TEST_F(FormMainTest, CoursesFromOtherProgramsArePreparedAndSayWhatWasDone) {
  test::RideOptions NoDistances;
  NoDistances.Distances = false;
  test::RideOptions Lagging;
  Lagging.DistanceScale = 0.5;
  test::RideOptions Cues;
  Cues.Cues = {{"Bridge", 700}};
  Expect_PreparedLoads({
      {Write_Text("minified.tcx", test::Minified(test::Ride_Course())), {"Layout reformatted to one element per line"}},
      {Write_Ride("no-distances.tcx", NoDistances), {"Distances computed from positions for 40 "}},
      {Write_Ride("lagging.tcx", Lagging), {"Distances recomputed from positions for 40 "}},
      {Write_Ride("plain.tcx"), {}},
      {Write_Ride("cues.tcx", Cues), {"Course point times matched to the track for 1 course point"}},
      // A planner's GPX route, opened as a course.
      {Write_Text("route.gpx",
                  "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                  "<rte><name>River</name><rtept lat=\"47.370\" lon=\"8.540\"><ele>410</ele></rtept>"
                  "<rtept lat=\"47.372\" lon=\"8.541\"/><rtept lat=\"47.375\" lon=\"8.543\"><ele>420</ele>"
                  "</rtept></rte></gpx>\n"),
       {"Course made from the route \"River\" of a GPX 1.1 file: 3 track points",
        "Altitudes filled in for 1 track point", "Times made from 2000-01-01T00:00:00Z at 11.6 km/h"}},
  });
}

TEST_F(FormMainTest, RealCoursesFromOtherProgramsArePrepared) {
  KORVELIN_NEEDS_SHARED_COURSES();
  Expect_PreparedLoads({
      {Copy(Shared + "/activity-edge705-minified.tcx"),
       {"Layout reformatted to one element per line", "Recorded activity made into the course \"2014-08-11 Ride\"",
        "Lap totals set to the converted track: "}},
      {Copy(Shared + "/course-no-distance-stonehenge.tcx"),
       {"Distances computed from positions for ", "Lap totals set to the converted track: "}},
      {Copy(Shared + "/alltrails-brighton-beach.tcx"),
       {"Distances recomputed from positions for ", "Times made from ", "Lap totals set to the converted track: "}},
      {Copy(Shared + "/course-with-coursepoints-crlf.tcx"),
       {"Course point times matched to the track for ", "Lap totals set to the converted track: "}},
  });
}

TEST_F(FormMainTest, ShowResultOpensTheCourseFolderOrSaysItFailed) {
  Load(Copy(Data + "/three-points.crs"));
  Click("Command3");
  EXPECT_EQ(Services.OpenedFolders, QStringList{QFileInfo(Folder.path()).absoluteFilePath()});
  EXPECT_TRUE(Services.Messages.empty());

  // The opener fails (it reports a failure after it started): the message names the folder.
  Services.OpenFolderWorks = false;
  Click("Command3");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, ShowResultFailed);
  EXPECT_EQ(Services.Messages[0].Detail, "The folder could not be opened:\n" +
                                             QDir::toNativeSeparators(QFileInfo(Folder.path()).absoluteFilePath()));
  EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::Critical);
  EXPECT_EQ(Text("Label1"), "three-points.crs");
}

TEST_F(FormMainTest, TrainingCenterStartsThroughWineOrSaysItIsNotFound) {
  // No Wine at all.
  Click("Command4");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Garmin Training Center not found!");
  EXPECT_TRUE(Services.Starts.empty());

  // Wine, and the program in its drive C.
  const QString Prefix = Folder.filePath("wine");
  ASSERT_TRUE(QDir().mkpath(Prefix + "/drive_c/Programme/Garmin/Training Center"));
  QFile Exe(Prefix + "/drive_c/Programme/Garmin/Training Center/Training Center.exe");
  ASSERT_TRUE(Exe.open(QIODevice::WriteOnly));
  Exe.close();
  Services.Wine = {QStringLiteral("/usr/bin/wine"), Prefix};
  Services.Messages.clear();
  Click("Command4");
  ASSERT_EQ(Services.Starts.size(), 1u);
  EXPECT_EQ(Services.Starts[0].Program, "/usr/bin/wine");
  EXPECT_EQ(Services.Starts[0].Arguments, QStringList{"C:\\Programme\\Garmin\\Training Center\\Training Center.exe"});
  EXPECT_TRUE(Services.Messages.empty());

  // The start itself fails.
  Services.StartWorks = false;
  Click("Command4");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Garmin Training Center not found!");
}

// The message for a workbook that no program opened, exactly as the user sees it in English.
#ifdef _WIN32
const char* const ExportFailed =
    "The attempt to open Microsoft Excel failed!\n\rCheck whether the program is installed on your PC.";
#else
const char* const ExportFailed =
    "The attempt to open the spreadsheet program failed!\n\rCheck whether a spreadsheet program is installed on your "
    "PC.";
#endif

TEST_F(FormMainTest, ExportWritesANewWorkbookPerClickAndOpensIt) {
  Load(Copy(Data + "/three-points.crs"));
  const Seen Loaded = Now();
  Click("Command5");
  EXPECT_TRUE(Services.Messages.empty());
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 1);
  const QString First = Services.OpenedWorkbooks[0];
  EXPECT_EQ(QFileInfo(First).absolutePath(), Folder.filePath("tmp/Korvelin"));
  EXPECT_TRUE(QFileInfo(First).fileName().startsWith("three-points ")) << First.toStdString();
  EXPECT_TRUE(First.endsWith(".xlsx"));
  EXPECT_EQ(Exported(), QStringList{QFileInfo(First).fileName()});  // no temporary left

  // The course as read: one row per track point.
  const test::StoredWorkbook Book = test::Read_Workbook(QFile::encodeName(First).toStdString());
  EXPECT_EQ(Book.SheetNames, std::vector<std::string>{"Strecke"});
  EXPECT_EQ(Book.Cells.at({1, 1}), test::Text("Index"));
  EXPECT_EQ(Book.Cells.at({4, 1}), test::Number("3"));
  EXPECT_EQ(Book.Cells.at({3, 2}), test::Number("20"));
  EXPECT_EQ(Book.Cells.at({3, 3}), test::Number("120"));
  EXPECT_EQ(Book.Cells.count({5, 1}), 0u);

  Click("Command5");
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 2);
  EXPECT_NE(Services.OpenedWorkbooks[1], First);
  EXPECT_EQ(Exported().size(), 2);
  EXPECT_EQ(test::Read_Workbook(QFile::encodeName(Services.OpenedWorkbooks[1]).toStdString()).Cells, Book.Cells);
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Now(), Loaded);  // the export changes nothing in the window
}

TEST_F(FormMainTest, ExportWithoutACourseSaysSo) {
  EXPECT_FALSE(Enabled("Command5"));
  Form->Export_Course();  // as Ctrl+E would
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
  EXPECT_TRUE(Services.OpenedWorkbooks.isEmpty());
  EXPECT_TRUE(Exported().isEmpty());

  // Nor after a load that failed: its lines are not the course.
  Services.Messages.clear();
  Load(Copy(Data + "/bad-time.crs"));
  ASSERT_EQ(Services.Messages.size(), 1u);  // the reading error
  Services.Messages.clear();
  EXPECT_FALSE(Enabled("Command5"));
  Form->Export_Course();
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
  EXPECT_TRUE(Exported().isEmpty());
}

TEST_F(FormMainTest, AnUnopenedWorkbookIsNamedAndAFailedExportIsAnError) {
  Load(Copy(Data + "/three-points.crs"));
  const QString Expected = QString::fromUtf8(ExportFailed);
  ASSERT_EQ(Expected.count('\n'), 1);
  ASSERT_TRUE(Expected.contains("\n\r"));
  auto Expect_Message = [&](const QString& Text, const QString& Detail, MessageIcon Icon) {
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text, Text);
    EXPECT_TRUE(Services.Messages[0].Detail.contains(Detail)) << Services.Messages[0].Detail.toStdString();
    EXPECT_EQ(Services.Messages[0].Icon, Icon);
    Services.Messages.clear();
  };

  // Written, but no program opened it: nothing failed that matters, and it says where it is.
  Services.OpenWorkbookWorks = false;
  Click("Command5");
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 1);
  EXPECT_TRUE(QFileInfo(Services.OpenedWorkbooks[0]).isFile());
  Expect_Message(Expected, "The workbook was written to:\n" + QDir::toNativeSeparators(Services.OpenedWorkbooks[0]),
                 MessageIcon::Information);
  EXPECT_TRUE(Enabled("Command5"));
  Services.OpenWorkbookWorks = true;

  // The export folder cannot be made: a file stands in its place.
  ASSERT_TRUE(QDir(Folder.filePath("tmp/Korvelin")).removeRecursively());
  QFile Blocker(Folder.filePath("tmp/Korvelin"));
  ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
  Blocker.close();
  Click("Command5");
  // The reason names the folder.
  Expect_Message("The workbook could not be written.", Folder.filePath("tmp/Korvelin"), MessageIcon::Critical);
  EXPECT_EQ(Services.OpenedWorkbooks.size(), 1);
  ASSERT_TRUE(QFile::remove(Folder.filePath("tmp/Korvelin")));
}

TEST_F(FormMainTest, ProfileShowsTheLoadedCourseAndFollowsNewLoads) {
  const QString First = Write_Ride("ride.tcx");
  Load(First);
  ASSERT_TRUE(Enabled("Command7"));
  Click("Command7");
  QPointer<ProfileWindow> Window = Form->Profile_Window();
  ASSERT_NE(Window, nullptr);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_TRUE(Window->isWindow());
  EXPECT_EQ(Window->windowTitle(), "Korvelin - Profile");
  const ClimbTotals Totals = Core_Totals(First);
  EXPECT_EQ(Profile_Title(Window->Profile()),
            QStringLiteral("ride.tcx - Total increase [m]: %1 - Total decrease [m]: %2")
                .arg(Totals.TotalIncrease)
                .arg(Totals.TotalDecrease));
  EXPECT_EQ(Window->Profile().Source.size(), 40u);
  EXPECT_GT(Window->Profile().Converted.size(), Window->Profile().Source.size());
  EXPECT_TRUE(Services.Messages.empty());

  // A second click shows the same window; a new load updates it.
  Click("Command7");
  EXPECT_EQ(Form->Profile_Window(), Window);
  const QString Second = Copy(Data + "/three-points.crs");
  Load(Second);
  ASSERT_EQ(Form->Profile_Window(), Window);
  EXPECT_EQ(Window->Profile().CourseName, "three-points.crs");
  EXPECT_EQ(Window->Profile().Source.size(), 3u);
  const ClimbTotals Small = Core_Totals(Second);
  EXPECT_EQ(Window->Profile().TotalIncrease, Small.TotalIncrease);
  EXPECT_EQ(Window->Profile().TotalDecrease, Small.TotalDecrease);

  // A failed load closes the profile with the rest of the course; it is made anew.
  Load(Copy(Data + "/bad-altitude.crs"));
  Services.Messages.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Window, nullptr);
  EXPECT_EQ(Form->Profile_Window(), nullptr);
  Load(Second);
  Click("Command7");
  ASSERT_NE(Form->Profile_Window(), nullptr);
  EXPECT_EQ(Form->Profile_Window()->Profile().CourseName, "three-points.crs");
  EXPECT_TRUE(Services.Messages.empty());
}

// Sends a drag with these URLs over the window and drops it; true when the drag was taken.
bool Drop_On(QWidget* Form, const QList<QUrl>& Urls) {
  QMimeData Mime;
  Mime.setUrls(Urls);
  QDragEnterEvent Enter(QPoint(20, 20), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form, &Enter);
  QDropEvent Drop(QPointF(20, 20), Qt::CopyAction, &Mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form, &Drop);
  QCoreApplication::processEvents();
  return Enter.isAccepted() && Drop.isAccepted();
}

TEST_F(FormMainTest, DroppingOneCourseLoadsItAsTheLoadButtonDoes) {
  const QString Path = Write_Ride("ride.tcx");
  const QString Other = Copy(Data + "/three-points.crs");
  const Seen AtStart = Now();
  EXPECT_FALSE(Drop_On(Form.get(), {QUrl::fromLocalFile(Path), QUrl::fromLocalFile(Other)}));
  EXPECT_FALSE(Drop_On(Form.get(), {QUrl(QStringLiteral("https://example.org/a.crs"))}));
  EXPECT_EQ(Now(), AtStart);

  ASSERT_TRUE(Drop_On(Form.get(), {QUrl::fromLocalFile(Path)}));
  EXPECT_EQ(Text("Label1"), "ride.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 40");
  EXPECT_TRUE(Enabled("Command6"));
  EXPECT_TRUE(Services.Dialogs.empty());
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(Folder.path()).canonicalFilePath());

  // A dropped file that fails gives the same message as a loaded one.
  EXPECT_TRUE(Drop_On(Form.get(), {QUrl::fromLocalFile(Copy(Data + "/bad-altitude.crs"))}));
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, Reading_Error("bad-altitude.crs"));
  EXPECT_FALSE(Enabled("Command6"));
}

TEST_F(FormMainTest, TheSummaryShowsBothCoursesAndWhatWasDone) {
  auto Expected = [](const QString& Path) {
    const CourseSummary Summary = Summarize_Course(Core_Load(Path));
    QStringList Figures, Notes;
    for (const std::string& Line : Summary_Lines(Summary)) Figures << QString::fromStdString(Line);
    for (const std::string& Note : Summary.Notes) Notes << QString::fromStdString(Note);
    return std::pair{Figures.join('\n'), Notes.join('\n')};
  };
  EXPECT_EQ(Text("SummaryFigures"), "");
  EXPECT_EQ(Text("SummaryNotes"), "");

  // A planner's course without distances, with two cues: both courses' figures, and the note.
  test::RideOptions Planned;
  Planned.Distances = false;
  Planned.Cues = {{"Left", 700}, {"Right", 2100}};
  const QString Path = Write_Ride("planned.tcx", Planned);
  Load(Path);
  const auto [Figures, Notes] = Expected(Path);
  EXPECT_EQ(Text("SummaryFigures"), Figures);
  EXPECT_TRUE(Text("SummaryFigures").startsWith("distance: 2.73 km\nduration: 0:09:06\ntrack points: 40 \u2192 "));
  EXPECT_TRUE(Text("SummaryFigures").contains("\ncourse points: 2\n"));
  EXPECT_EQ(Text("SummaryNotes"), Notes);
  EXPECT_TRUE(Notes.contains("Distances computed from positions")) << Notes.toStdString();

  // Re-timed by the conversion: the summary says how the duration changed.
  test::RideOptions Slow;
  Slow.SecondsPerStep = 60;
  const QString SlowPath = Write_Ride("slow.tcx", Slow);
  Load(SlowPath);
  EXPECT_EQ(Text("SummaryFigures"), Expected(SlowPath).first);
  EXPECT_TRUE(Text("SummaryFigures").contains("\nduration 0:39 \u2192 0:")) << Text("SummaryFigures").toStdString();

  // A refusal clears the figures and leaves its reason in view.
  Load(Write_Text("empty.crs", ""));
  EXPECT_EQ(Text("SummaryFigures"), "");
  EXPECT_EQ(Text("SummaryNotes"), "is empty: not a course to convert");
}

// Each command without a course, after a refused file and with a good course: it does its
// work or says why not.
TEST_F(FormMainTest, EveryCommandDoesItsWorkOrSaysWhyNot) {
  enum class State { NoCourse, Refused, Good };
  for (const State Now : {State::NoCourse, State::Refused, State::Good}) {
    SCOPED_TRACE(int(Now));
    Services = FakeWindowServices();
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    if (Now == State::Refused) Load(Write_Text("page.crs", "<html></html>"));
    if (Now == State::Good) Load(Copy(Data + "/three-points.crs", "good.crs"));
    Services.Messages.clear();
    const bool Good = Now == State::Good;

    Form->Convert_Course();
    EXPECT_EQ(QFileInfo::exists(Folder.filePath("good(conv).crs")), Good);
    EXPECT_EQ(Text("Label5"), Good ? "good(conv).crs" : "File not converted !!!");
    ASSERT_EQ(Services.Messages.size(), Good ? 0u : 1u);
    if (!Good) {
      EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
    }
    Services.Messages.clear();

    Form->Show_Result();
    if (!Good) {  // a file refused at the first load gave no course whose folder to show
      ASSERT_EQ(Services.Messages.size(), 1u);
      EXPECT_EQ(Services.Messages[0].Text, ShowResultFailed);
      EXPECT_EQ(Services.Messages[0].Detail, "No course loaded !!!");
      EXPECT_TRUE(Services.OpenedFolders.isEmpty());
    } else {
      EXPECT_TRUE(Services.Messages.empty());
      EXPECT_EQ(Services.OpenedFolders, QStringList{QFileInfo(Folder.path()).absoluteFilePath()});
    }
    Services.Messages.clear();

    Form->Export_Course();
    EXPECT_EQ(Services.OpenedWorkbooks.size(), Good ? 1 : 0);
    ASSERT_EQ(Services.Messages.size(), Good ? 0u : 1u);
    if (!Good) {
      EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
    }
    Services.Messages.clear();

    Form->Show_Profile();
    EXPECT_EQ(Form->Profile_Window() != nullptr, Good);
    ASSERT_EQ(Services.Messages.size(), Good ? 0u : 1u);
    if (!Good) {
      EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
    }
    Services.Messages.clear();
    if (Form->Profile_Window() != nullptr) Form->Profile_Window()->close();
    QFile::remove(Folder.filePath("good(conv).crs"));
  }
}

TEST_F(FormMainTest, ReverseShowsTheCourseTheOtherWayRoundReadyToConvert) {
  EXPECT_FALSE(Enabled("CommandReverse"));
  Form->Reverse_Course();
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
  Services.Messages.clear();

  const QString Path = Write_Ride("ride.tcx");
  Load(Path);
  EXPECT_TRUE(Enabled("CommandReverse"));
  EXPECT_EQ(Find<QPushButton>("CommandReverse")->text(), "Reverse");
  Click("Command6");
  EXPECT_EQ(Text("Label5"), "ride(conv).crs");
  const TrackPointData Start = Form->Course().Converted.Blocks().front();
  const TrackPointData End = Form->Course().Converted.Blocks().back();

  Click("CommandReverse");
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label1"), "ride.tcx");
  EXPECT_EQ(Text("Label5"), "File not converted !!!");  // a course of its own, not converted yet
  EXPECT_EQ(Text("Label9"), QString::number(Form->Course().Totals.TotalIncrease));
  EXPECT_EQ(Text("Label10"), QString::number(Form->Course().Totals.TotalDecrease));
  EXPECT_TRUE(Find<QLabel>("Label3")->toolTip().contains("reversed: starts at its old end"));
  EXPECT_LT(Ground_Meters(Form->Course().Converted.Blocks().front(), End), 0.01);
  EXPECT_LT(Ground_Meters(Form->Course().Converted.Blocks().back(), Start), 0.01);
  EXPECT_FALSE(Form->Is_Busy());

  // Converted as any course: next to the course, starting at the old end.
  Click("Command6");
  EXPECT_EQ(Text("Label5"), "ride(conv).crs");
  NullServices None;
  const LoadedCourse Written = Load_Course(QFile::encodeName(Folder.filePath("ride(conv).crs")).toStdString(), None);
  ASSERT_TRUE(Written.Loaded());
  EXPECT_LT(Ground_Meters(Written.Converted.Blocks().front(), End), 0.01);
}

TEST_F(FormMainTest, SplitOffersTheStagesAndConvertsThemAllInBothFormats) {
  EXPECT_FALSE(Enabled("CommandSplit"));
  Form->Split_Course();
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
  Services.Messages.clear();

  Load(Write_Text("Line.crs", test::Line_Course()));
  EXPECT_TRUE(Enabled("CommandSplit"));
  EXPECT_EQ(Find<QPushButton>("CommandSplit")->text(), "Split ...");
  auto* Stages = Find<QComboBox>("StageChooser");
  EXPECT_TRUE(Stages->isHidden());
  Find<QComboBox>("ComboFormat")->setCurrentIndex(2);  // Training Center and FIT
  Services.DialogAction = [](QDialog& Shown) {
    Shown.findChild<QDoubleSpinBox*>("SplitKm")->setValue(2);
    return true;
  };
  Click("CommandSplit");
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_FALSE(Stages->isHidden());
  ASSERT_EQ(Stages->count(), 3);
  EXPECT_EQ(Stages->itemText(0), "Stage 1 of 3");
  EXPECT_EQ(Text("Label1"), "Line 1.crs");
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_NEAR(Form->Course().Converted.Blocks().back().DistanceMeters, 2000, 5);
  EXPECT_FALSE(Form->Is_Busy());

  // Another stage chosen is the window's course.
  emit Stages->activated(1);
  EXPECT_EQ(Stages->currentIndex(), 1);
  EXPECT_EQ(Text("Label1"), "Line 2.crs");
  const TrackPointData SecondStart = Form->Course().Converted.Blocks().front();

  // "Convert course ..." writes every stage in both formats, each a sound course.
  Click("Command6");
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label5"),
            "Line 1(conv).crs, Line 1(conv).fit, Line 2(conv).crs, Line 2(conv).fit, "
            "Line 3(conv).crs, Line 3(conv).fit");
  NullServices None;
  for (const char* Name : {"Line 2(conv).crs", "Line 2(conv).fit"}) {
    const LoadedCourse Written = Load_Course(Core_Path(Folder.filePath(Name)), None);
    test::Expect_SoundCourse(Written, Name);
    // Within 1 %: a FIT course read back measures its distances again.
    EXPECT_NEAR(Written.Converted.Blocks().back().DistanceMeters, 2000, 20) << Name;
    EXPECT_LT(Ground_Meters(Written.Converted.Blocks().front(), SecondStart), 0.5) << Name;
  }
  for (const char* Name : {"Line 1(conv).fit", "Line 3(conv).crs"})
    EXPECT_TRUE(QFileInfo::exists(Folder.filePath(Name))) << Name;

  // A stage has no file of its own: a change of the settings' times leaves it shown, and
  // never loads a file that happens to bear its name.
  Write_Text("Line 2.crs", test::Loop_Course());
  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.Climbs()->setChecked(!Dialog.Climbs()->isChecked());
    return true;
  };
  Form->Show_Settings();
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label1"), "Line 2.crs");
  EXPECT_NEAR(Form->Course().Converted.Blocks().back().DistanceMeters, 2000, 5);
  EXPECT_FALSE(Stages->isHidden());

  // A course loaded again has no stages.
  Load(Folder.filePath("Line.crs"));
  EXPECT_TRUE(Stages->isHidden());
  EXPECT_EQ(Text("Label1"), "Line.crs");
}

TEST_F(FormMainTest, JoinShowsTheFilesChosenJoinedInOrderReadyToConvert) {
  EXPECT_FALSE(Enabled("CommandJoin"));
  const QString Line = Write_Text("Line.crs", test::Line_Course());
  const QString Loop = Write_Text("Loop.crs", test::Loop_Course());
  const QString Out = Write_Text("Out.crs", test::OutAndBack_Course());
  Load(Line);
  EXPECT_EQ(Find<QPushButton>("CommandJoin")->text(), "Join ...");
  Find<QComboBox>("ComboFormat")->setCurrentIndex(2);

  // Cancelled: nothing joined.
  Click("CommandJoin");
  EXPECT_NEAR(Form->Course().Converted.Blocks().back().DistanceMeters, 6000, 5);
  // The loop, then the out-and-back: one course named after the first.
  Services.DialogAnswers << Loop;
  Click("CommandJoin");
  Services.DialogAnswers << Out;
  Click("CommandJoin");
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label1"), "Line.crs");
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_NEAR(Form->Course().Converted.Blocks().back().DistanceMeters, 6000 + 6000 + 8000 + 6000, 150);
  EXPECT_EQ(test::Cues_Of(Form->Course()).size(), 10u);

  Click("Command6");
  EXPECT_EQ(Text("Label5"), "Line(conv).crs, Line(conv).fit");
  NullServices None;
  for (const char* Name : {"Line(conv).crs", "Line(conv).fit"}) {
    const LoadedCourse Written = Load_Course(Core_Path(Folder.filePath(Name)), None);
    test::Expect_SoundCourse(Written, Name);
    EXPECT_NEAR(Written.Converted.Blocks().back().DistanceMeters, 26000, 260) << Name;
  }

  // A file that does not load: the message says why, the course stays as it was.
  Services.DialogAnswers << Copy(Data + "/no-trackpoints.crs");
  Click("CommandJoin");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "The courses could not be joined.");
  EXPECT_TRUE(Services.Messages[0].Detail.contains("cannot join")) << Services.Messages[0].Detail.toStdString();
  EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::Critical);
  EXPECT_NEAR(Form->Course().Converted.Blocks().back().DistanceMeters, 26000, 150);
  EXPECT_EQ(Text("Label5"), "Line(conv).crs, Line(conv).fit");
}

TEST_F(FormMainTest, TheDialogOpensInTheFolderOfTheLastCourse) {
  ASSERT_TRUE(QDir(Folder.path()).mkdir("rides"));
  const QString Path = Write_Ride("rides/ride.tcx");
  Load(Path);
  const QString RideFolder = QFileInfo(Path).absolutePath();
  EXPECT_EQ(Services.Settings["Courses/LastFolder"], RideFolder);
  Load(QString());  // cancelled: the folder stays
  ASSERT_EQ(Services.Dialogs.size(), 2u);
  EXPECT_EQ(Services.Dialogs[1].InitDir, RideFolder);
  EXPECT_EQ(Services.Settings["Courses/LastFolder"], RideFolder);
  // A remembered folder that is gone gives the usual start folder.
  ASSERT_TRUE(QDir(RideFolder).removeRecursively());
  Load(QString());
  EXPECT_EQ(Services.Dialogs[2].InitDir, "D:\\Allgemeines\\Fahrrad\\Courses");
}

TEST_F(FormMainTest, ANameTooLongForItsLabelIsItsTooltip) {
  Load(Write_Ride("short.tcx"));
  EXPECT_EQ(Find<QLabel>("Label1")->toolTip(), "");
  const QString Long = QString("Tour de Suisse, stage %1 ").repeated(6).arg(4) + ".tcx";
  Load(Write_Ride(Long));
  ASSERT_EQ(Text("Label1"), Long);
  EXPECT_GT(Find<QLabel>("Label1")->fontMetrics().horizontalAdvance(Long), Find<QLabel>("Label1")->width());
  EXPECT_EQ(Find<QLabel>("Label1")->toolTip(), Long);
  // Drawn cut with "...", and nothing else in the window is cut off.
  EXPECT_TRUE(Find<ElidingLabel>("Label1")->Shown_Text().endsWith(QChar(0x2026)));
  EXPECT_TRUE(Long.startsWith(Find<ElidingLabel>("Label1")->Shown_Text().chopped(1)));
  Expect_NothingCutOff(Form.get());
  Click("Command6");
  const QString Converted = QFileInfo(Long).completeBaseName() + "(conv).crs";
  EXPECT_EQ(Text("Label5"), Converted);
  EXPECT_EQ(Find<QLabel>("Label5")->toolTip(), Converted);
  Load(Write_Ride("short.tcx"));
  EXPECT_EQ(Find<QLabel>("Label1")->toolTip(), "");
  EXPECT_EQ(Find<QLabel>("Label5")->toolTip(), "");
}

TEST_F(FormMainTest, ACourseNamedAtStartLoadsOrSaysItIsMissing) {
  Write_Ride("ride.tcx");
  ASSERT_TRUE(QDir::setCurrent(Folder.path()));
  Form->Open_CourseAtStart("ride.tcx");  // relative, as a shell passes it
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label1"), "ride.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 40");
  EXPECT_EQ(Window_Path(Form->Course().CoursePath), Folder.filePath("ride.tcx"));

  const Seen Loaded = Now();
  Form->Open_CourseAtStart("missing.tcx");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, Reading_Error("missing.tcx"));
  EXPECT_EQ(Services.Messages[0].Detail, "\"missing.tcx\": no such file");
  EXPECT_EQ(Now(), Loaded);
  // A missing GPX or FIT file is not Training Center's business either.
  for (const char* Missing : {"missing.gpx", "missing.FIT"}) {
    Services.Messages.clear();
    Form->Open_CourseAtStart(Missing);
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text, Reading_Failed(Missing));
  }
}

TEST_F(FormMainTest, TrainingCenterNamesWhereItLookedAndHowToSay) {
  qunsetenv("KORVELIN_TRAINING_CENTER");
  Click("Command4");
  ASSERT_EQ(Services.Messages.size(), 1u);
  const QString Detail = Services.Messages[0].Detail;
  for (const QString& Usual : Usual_TrainingCenterPaths()) EXPECT_TRUE(Detail.contains(Usual)) << Usual.toStdString();
  EXPECT_TRUE(Detail.contains("KORVELIN_TRAINING_CENTER"));
  EXPECT_TRUE(Detail.contains("TrainingCenter/Program"));
  Services.Messages.clear();

  // The setting names a program of the user's own; the environment variable goes first.
  auto Script = [&](const char* Name) {
    const QString Path = Write_Text(Name, "#!/bin/sh\n");
    EXPECT_TRUE(QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    return Path;
  };
  Services.Settings["TrainingCenter/Program"] = Script("from-setting");
  Click("Command4");
  ASSERT_EQ(Services.Starts.size(), 1u);
  EXPECT_EQ(Services.Starts[0].Program, Folder.filePath("from-setting"));
  qputenv("KORVELIN_TRAINING_CENTER", QFile::encodeName(Script("from-variable")));
  Click("Command4");
  qunsetenv("KORVELIN_TRAINING_CENTER");
  ASSERT_EQ(Services.Starts.size(), 2u);
  EXPECT_EQ(Services.Starts[1].Program, Folder.filePath("from-variable"));
  EXPECT_TRUE(Services.Messages.empty());
}

TEST_F(FormMainTest, TheTitleNamesTheCourse) {
  EXPECT_EQ(Form->windowTitle(), "Korvelin");
  Load(Write_Ride("ride.tcx"));
  EXPECT_EQ(Form->windowTitle(), "ride.tcx - Korvelin");
  Load(QString());  // cancelled: the course stays, and so does its name
  EXPECT_EQ(Form->windowTitle(), "ride.tcx - Korvelin");
  Load(Copy(Data + "/bad-altitude.crs"));
  EXPECT_EQ(Form->windowTitle(), "Korvelin");
}

TEST_F(FormMainTest, KeysRunTheCommands) {
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  auto Press = [&](QWidget* Where, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyClick(Where, Key, Modifiers);
    QCoreApplication::processEvents();
  };
  // Without a course, Ctrl+S, Ctrl+E and Ctrl+P say why they cannot work.
  for (Qt::Key Key : {Qt::Key_S, Qt::Key_E, Qt::Key_P}) {
    Services.Messages.clear();
    Press(Form.get(), Key, Qt::ControlModifier);
    ASSERT_EQ(Services.Messages.size(), 1u) << Key;
    EXPECT_EQ(Services.Messages[0].Text, "No course loaded !!!");
  }
  Services.Messages.clear();

  // Ctrl+O opens the dialog and loads what it answers.
  const QString Path = Copy(Data + "/three-points.crs");
  Services.DialogAnswers << Path;
  Press(Form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(Services.Dialogs.size(), 1u);
  EXPECT_EQ(Text("Label1"), "three-points.crs");
  Press(Form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Text("Label5"), "three-points(conv).crs");
  Press(Form.get(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Services.OpenedWorkbooks.size(), 1);
  Press(Form.get(), Qt::Key_P, Qt::ControlModifier);
  QPointer<ProfileWindow> Profile = Form->Profile_Window();
  ASSERT_NE(Profile, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Profile.data()));
  EXPECT_TRUE(Services.Messages.empty());
  // Escape closes the profile.
  Profile->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Profile.data()));
  Press(Profile.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Profile, nullptr);

  // F1: the program, its version and the keys.
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  Press(Form.get(), Qt::Key_F1);
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Korvelin " KORVELIN_VERSION);
  EXPECT_TRUE(Services.Messages[0].Detail.contains("Ctrl+O")) << Services.Messages[0].Detail.toStdString();
  EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::Information);
}

TEST_F(FormMainTest, OfSeveralCoursesAtStartTheFirstLoadsAndTheOthersAreNamed) {
  const QString First = Write_Ride("first.tcx");
  const QString Second = Write_Ride("second.tcx");
  Form->Open_CoursesAtStart({First, Second, Folder.filePath("third.gpx")});
  EXPECT_EQ(Text("Label1"), "first.tcx");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_TRUE(Services.Messages[0].Text.contains(QDir::toNativeSeparators(First)))
      << Services.Messages[0].Text.toStdString();
  EXPECT_TRUE(Services.Messages[0].Detail.startsWith("Not loaded:\n" + QDir::toNativeSeparators(Second) + "\n" +
                                                     QDir::toNativeSeparators(Folder.filePath("third.gpx")) + "\n"))
      << Services.Messages[0].Detail.toStdString();
  EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::Information);
  // One course: no such note.
  Services.Messages.clear();
  Form->Open_CoursesAtStart({Second});
  EXPECT_EQ(Text("Label1"), "second.tcx");
  EXPECT_TRUE(Services.Messages.empty());
}

}  // namespace
}  // namespace korvelin
