// The main window on the offscreen platform, driven through its buttons with recorded
// desktop services: the start state and layout, loading real and small courses, converting,
// cancelling, failing courses, blocked commands during a load, the outside programs and
// drag and drop.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FakeWindowServices.h"
#include "GeneratedCourse.h"
#include "convert/Analysis.h"
#include "course/CourseFile.h"
#include "window/FormMain.h"
#include "window/WrappingButton.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

const QString Shared = QStringLiteral(KORVELIN_SHARED_COURSES);
const QString Data = QStringLiteral(KORVELIN_WINDOW_DATA);

// What the user sees of the window, and the course it holds.
struct Seen {
  QString Label1, Label3, Label5, Label6, Label9, Label10;
  bool Command1, Command3, Command4, Command5, Command6;
  std::string CoursePath;
  LineList ConvertedLines;
  bool operator==(const Seen&) const = default;
};

class FormMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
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
  // Load course, with the dialog answering Path.
  void Load(const QString& Path) {
    Services.DialogAnswers << Path;
    Click("Command1");
  }
  Seen Now() {
    return {Text("Label1"),     Text("Label3"),     Text("Label5"),     Text("Label6"),
            Text("Label9"),     Text("Label10"),    Enabled("Command1"), Enabled("Command3"),
            Enabled("Command4"), Enabled("Command5"), Enabled("Command6"), Form->Course().CoursePath,
            Form->Course().ConvertedLines};
  }

  QTemporaryDir Folder;
  FakeWindowServices Services;
  std::unique_ptr<FormMain> Form;
};

// The totals the core computes for a course, to compare with what the window shows.
ClimbTotals Core_Totals(const QString& Path) {
  Variables Course;
  NullServices None;
  Read_CourseFile(QFile::encodeName(Path).toStdString(), Course, None);
  ClimbTotals Totals;
  Run_CourseAnalysis(Course, None, Totals);
  return Totals;
}

TEST_F(FormMainTest, StartsWithTheCaptionsTooltipsAndStates) {
  EXPECT_EQ(Form->windowTitle(), "Korvelin");
  EXPECT_EQ(Form->objectName(), "FormMain");
  EXPECT_FALSE(Form->windowIcon().isNull());
  EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "Load course");
  EXPECT_EQ(Find<QGroupBox>("Frame2")->title(), "Convert");
  EXPECT_EQ(Find<QGroupBox>("Frame3")->title(), "Analysis");

  struct ButtonCase { const char* Name; const char* Caption; const char* Tip; bool On; const char* Frame; };
  const ButtonCase Buttons[] = {
      {"Command1", "Load course ...", "Load course file ...", true, "Frame1"},
      {"Command6", "Convert course ...", "", false, "Frame2"},
      {"Command3", "Show result", "Show result in Windows-Explorer ...", false, "Frame3"},
      {"Command4", "Garmin Training Center", "Open Garmin Training Center ...", true, "Frame3"},
      {"Command5", "Excel Export", "Export course to Microsoft Excel ...", true, "Frame3"},
  };
  for (const ButtonCase& B : Buttons) {
    QPushButton* Button = Find<QPushButton>(B.Name);
    EXPECT_EQ(Button->text(), B.Caption) << B.Name;
    EXPECT_EQ(Button->toolTip(), B.Tip) << B.Name;
    EXPECT_EQ(Button->isEnabled(), B.On) << B.Name;
    EXPECT_EQ(Button->parent()->objectName(), B.Frame) << B.Name;
  }
  struct LabelCase { const char* Name; const char* Text; };
  const LabelCase Labels[] = {
      {"Label2", "Course:"}, {"Label1", "No course loaded !!!"}, {"Label3", ""},
      {"Label7", "Total increase [m]:"}, {"Label9", "- - -"}, {"Label8", "Total decrease [m]:"},
      {"Label10", "- - -"}, {"Label4", "Conversion:"}, {"Label5", "File not converted !!!"},
      {"Label6", ""},
  };
  for (const LabelCase& L : Labels) EXPECT_EQ(Text(L.Name), L.Text) << L.Name;
  EXPECT_TRUE(Form->Course().CoursePath.empty());
}

TEST_F(FormMainTest, IsLaidOutInTwipsWithFixedSizeAndEveryCaptionFits) {
  // The client area and every control as twips times the window's scale.
  const double S = Form->Pixels_PerTwip();
  EXPECT_GE(S, Form->logicalDpiY() / 1440.0 - 1e-9);
  struct PlaceCase { const char* Name; int L, T, W, H; };
  const PlaceCase Places[] = {
      {"Frame1", 120, 120, 5575, 2175}, {"Command1", 240, 360, 1575, 375},
      {"Label2", 240, 840, 615, 255},   {"Label1", 960, 840, 4590, 255},
      {"Label3", 240, 1200, 5295, 255}, {"Label7", 240, 1560, 1455, 255},
      {"Label9", 1920, 1560, 1575, 255}, {"Label8", 240, 1800, 1455, 255},
      {"Label10", 1920, 1800, 1575, 255}, {"Frame2", 120, 2400, 5575, 1575},
      {"Command6", 240, 360, 1575, 375}, {"Label4", 240, 840, 855, 255},
      {"Label5", 1200, 840, 4335, 255}, {"Label6", 240, 1080, 5295, 255},
      {"Frame3", 120, 4080, 5575, 975}, {"Command3", 240, 360, 1415, 495},
      {"Command4", 1920, 360, 1415, 495}, {"Command5", 3600, 360, 1415, 495},
      {"ProgressBar2", 0, 5145, 5775, 180}, {"ProgressBar1", 0, 5325, 5775, 180},
  };
  for (const PlaceCase& P : Places) {
    const QRect G = Find<QWidget>(P.Name)->geometry();
    EXPECT_NEAR(G.x(), P.L * S, 1) << P.Name;
    EXPECT_NEAR(G.y(), P.T * S, 1) << P.Name;
    EXPECT_NEAR(G.width(), P.W * S, 1) << P.Name;
    EXPECT_NEAR(G.height(), P.H * S, 1) << P.Name;
  }
  EXPECT_NEAR(Form->width(), 5775 * S, 1);
  EXPECT_NEAR(Form->height(), 5505 * S, 1);
  EXPECT_EQ(Form->minimumSize(), Form->maximumSize());
  EXPECT_EQ(Find<QWidget>("ProgressBar1")->geometry().bottom(), Form->height() - 1);

  const Qt::WindowFlags Flags = Form->windowFlags();
  EXPECT_FALSE(Flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(Flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(Flags.testFlag(Qt::WindowCloseButtonHint));

  for (QLabel* Label : Form->findChildren<QLabel*>()) {
    EXPECT_LE(Label->fontMetrics().horizontalAdvance(Label->text()), Label->width()) << Label->objectName().toStdString();
    EXPECT_LE(Label->fontMetrics().height(), Label->height()) << Label->objectName().toStdString();
  }
  for (WrappingButton* Button : Form->findChildren<WrappingButton*>())
    EXPECT_TRUE(Button->Caption_Fits(Button->size())) << Button->objectName().toStdString();
}

TEST_F(FormMainTest, LoadsARealCourseAndShowsCountAndTotals) {
  const QString Path = Copy(Shared + "/alltrails-brighton-beach.tcx");
  Load(Path);
  ASSERT_EQ(Services.Dialogs.size(), 1u);
  EXPECT_EQ(Services.Dialogs[0].Filter, "Course (*.crs)|*.crs");
  EXPECT_EQ(Services.Dialogs[0].FileName, "");
  EXPECT_EQ(Services.Dialogs[0].InitDir, "D:\\Allgemeines\\Fahrrad\\Courses");
  EXPECT_EQ(Services.Dialogs[0].MoreFilters,
            QStringList({"Training Center files (*.tcx)", "All files (*)"}));

  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label1"), "alltrails-brighton-beach.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 2402");
  const ClimbTotals Expected = Core_Totals(Path);
  EXPECT_GT(Expected.TotalIncrease, 0);
  EXPECT_EQ(Text("Label9"), QString::number(Expected.TotalIncrease));
  EXPECT_EQ(Text("Label10"), QString::number(Expected.TotalDecrease));
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_EQ(Text("Label6"), "");
  for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6"})
    EXPECT_TRUE(Enabled(Name)) << Name;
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
  Variables Back;
  NullServices None;
  Read_CourseFile(QFile::encodeName(Written).toStdString(), Back, None);
  EXPECT_EQ(Back.TrackPointCount, 7);
  EXPECT_EQ(Back.CourseLines, Form->Course().ConvertedLines);

  Load(Copy(Shared + "/course-from-activity-2022-08-21.tcx"));
  EXPECT_EQ(Text("Label1"), "course-from-activity-2022-08-21.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 43");
  EXPECT_EQ(Text("Label5"), "File not converted !!!");
  EXPECT_EQ(Text("Label6"), "");
  EXPECT_TRUE(Enabled("Command6"));

  Click("Command6");
  EXPECT_EQ(Text("Label5"), "course-from-activity-2022-08-21(conv).crs");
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
  struct FailCase { QString Source; QString DetailHas; };
  const FailCase Cases[] = {
      {Data + "/bad-altitude.crs", "line 22"},
      {Shared + "/activity-edge705-minified.tcx", "line "},
  };
  for (const FailCase& Case : Cases) {
    SCOPED_TRACE(Case.Source.toStdString());
    Load(Copy(Data + "/three-points.crs", "good.crs"));
    ASSERT_TRUE(Enabled("Command6"));
    Services.Messages.clear();

    const QString Bad = Copy(Case.Source);
    Load(Bad);
    ASSERT_EQ(Services.Messages.size(), 1u);
    EXPECT_EQ(Services.Messages[0].Text,
              "Error while reading course! Please check with Garmin Training Center!");
    EXPECT_TRUE(Services.Messages[0].Detail.contains(Case.DetailHas))
        << Services.Messages[0].Detail.toStdString();
    EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::None);
    EXPECT_EQ(Text("Label1"), QFileInfo(Bad).fileName());
    EXPECT_EQ(Text("Label5"), "File not converted !!!");
    EXPECT_FALSE(Enabled("Command6"));
    EXPECT_TRUE(Enabled("Command3"));  // never disabled again once a course was loaded
    EXPECT_TRUE(Enabled("Command1"));
    Form->Convert_Course();  // nor by a direct call
    EXPECT_FALSE(QFileInfo::exists(Folder.filePath(QFileInfo(Bad).completeBaseName() + "(conv).crs")));

    // The next good load makes Convert available again.
    Load(Folder.filePath("good.crs"));
    EXPECT_TRUE(Enabled("Command6"));
    QFile::remove(Folder.filePath("good.crs"));
    Services.Messages.clear();
  }
}

TEST_F(FormMainTest, AFirstLoadThatFailsLeavesBothButtonsDisabled) {
  Load(Copy(Data + "/bad-altitude.crs"));
  EXPECT_EQ(Services.Messages.size(), 1u);
  EXPECT_FALSE(Enabled("Command6"));
  EXPECT_FALSE(Enabled("Command3"));
}

TEST_F(FormMainTest, ACourseWithoutTrackPointsLoads) {
  Load(Copy(Data + "/no-trackpoints.crs"));
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 0");
  EXPECT_EQ(Text("Label9"), "0");
  EXPECT_EQ(Text("Label10"), "0");
  EXPECT_TRUE(Enabled("Command6"));
  EXPECT_TRUE(Enabled("Command3"));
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

TEST_F(FormMainTest, CommandsAreBlockedWhileALoadRuns) {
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
    for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6"}) {
      AnyEnabled += Enabled(Name);
      Click(Name);
    }
    Services.DialogAnswers << Folder.filePath("good.crs");
    Form->Load_Course();
    Form->Load_CourseFile(Folder.filePath("three-points.crs"));
    Form->Convert_Course();
    Form->Show_Result();
    Form->Start_TrainingCenter();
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
  EXPECT_TRUE(Services.Messages.empty());
  EXPECT_FALSE(QFileInfo::exists(Folder.filePath("three-points(conv).crs")));
  EXPECT_EQ(Text("Label1"), "long.crs");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 20000");
  for (const char* Name : {"Command1", "Command3", "Command4", "Command5", "Command6"})
    EXPECT_TRUE(Enabled(Name)) << Name;
}

TEST_F(FormMainTest, ShowResultOpensTheCourseFolderOrSaysItFailed) {
  Load(Copy(Data + "/three-points.crs"));
  Click("Command3");
  EXPECT_EQ(Services.OpenedFolders, QStringList{QFileInfo(Folder.path()).absoluteFilePath()});
  EXPECT_TRUE(Services.Messages.empty());

  Services.OpenFolderWorks = false;
  Click("Command3");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Show result in Windows-Explorer failed!");
  EXPECT_EQ(Services.Messages[0].Icon, MessageIcon::None);
  EXPECT_EQ(Text("Label1"), "three-points.crs");
}

TEST_F(FormMainTest, TrainingCenterStartsThroughWineOrSaysItIsNotFound) {
  // No Wine at all.
  Click("Command4");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Garmin Tarining Center not found!");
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
  EXPECT_EQ(Services.Starts[0].Arguments,
            QStringList{"C:\\Programme\\Garmin\\Training Center\\Training Center.exe"});
  EXPECT_TRUE(Services.Messages.empty());

  // The start itself fails.
  Services.StartWorks = false;
  Click("Command4");
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text, "Garmin Tarining Center not found!");
}

TEST_F(FormMainTest, ExcelExportDoesNothingYet) {
  const Seen Before = Now();
  Click("Command5");
  EXPECT_EQ(Now(), Before);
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
  const QString Path = Copy(Shared + "/course-from-activity-2022-08-21.tcx");
  const QString Other = Copy(Data + "/three-points.crs");
  const Seen AtStart = Now();
  EXPECT_FALSE(Drop_On(Form.get(), {QUrl::fromLocalFile(Path), QUrl::fromLocalFile(Other)}));
  EXPECT_FALSE(Drop_On(Form.get(), {QUrl(QStringLiteral("https://example.org/a.crs"))}));
  EXPECT_EQ(Now(), AtStart);

  ASSERT_TRUE(Drop_On(Form.get(), {QUrl::fromLocalFile(Path)}));
  EXPECT_EQ(Text("Label1"), "course-from-activity-2022-08-21.tcx");
  EXPECT_EQ(Text("Label3"), "Number of trackpoints: 43");
  EXPECT_TRUE(Enabled("Command6"));
  EXPECT_TRUE(Services.Dialogs.empty());
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(Folder.path()).canonicalFilePath());

  // A dropped file that fails gives the same message as a loaded one.
  EXPECT_TRUE(Drop_On(Form.get(), {QUrl::fromLocalFile(Copy(Data + "/bad-altitude.crs"))}));
  ASSERT_EQ(Services.Messages.size(), 1u);
  EXPECT_EQ(Services.Messages[0].Text,
            "Error while reading course! Please check with Garmin Training Center!");
  EXPECT_FALSE(Enabled("Command6"));
}

}  // namespace
}  // namespace korvelin
