// The window's climbs: the setting "Climbs" kept and shown again, off as the command line is;
// turned on, the loaded course is loaded again with its climbs in the summary, the profile,
// the map and the course point list, and turned off, as before.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include "FakeWindowServices.h"
#include "convert/CourseSummary.h"
#include "course/Services.h"
#include "export/XlsxReader.h"
#include "support/ClimbingCourse.h"
#include "window/CourseMapWidget.h"
#include "window/CoursePointList.h"
#include "window/FormMain.h"
#include "window/LoadCommand.h"
#include "window/NoteText.h"
#include "window/ProfileWidget.h"
#include "window/SettingsDialog.h"
#include "window/SummaryText.h"
#include "window/Translation.h"
#include "window/WorkbookCommand.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

TEST(ClimbsSetting, IsOffUntilTickedAndIsShownAgainAsKept) {
  FakeWindowServices Services;
  {
    SettingsDialog Dialog(Services);
    EXPECT_FALSE(Dialog.Climbs()->isChecked());
    Dialog.Save();
    EXPECT_EQ(Services.Settings["Conversion/Climbs"], "");
    EXPECT_FALSE(LoadCommand::Options(Services).Climbs);
    Dialog.Climbs()->setChecked(true);
    Dialog.Save();
    EXPECT_EQ(Services.Settings["Conversion/Climbs"], "1");
    EXPECT_TRUE(LoadCommand::Options(Services).Climbs);
  }
  EXPECT_TRUE(SettingsDialog(Services).Climbs()->isChecked());
  Services.Settings["Conversion/Climbs"] = "yes";  // not what the dialog writes: off
  EXPECT_FALSE(SettingsDialog(Services).Climbs()->isChecked());
  EXPECT_FALSE(LoadCommand::Options(Services).Climbs);
}

TEST(ClimbsWindow, TheSettingLoadsTheCourseAgainWithItsClimbsShown) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  // The export writes into the test's own folder.
  const QByteArray OldTemp = qgetenv("TMPDIR");
  const bool HadTemp = qEnvironmentVariableIsSet("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(Folder.filePath("tmp")));
  const auto Restore = qScopeGuard([&] {
    if (HadTemp)
      qputenv("TMPDIR", OldTemp);
    else
      qunsetenv("TMPDIR");
  });
  QFile File(Folder.filePath("climbs.crs"));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(QByteArray::fromStdString(test::Climbing_Course()));
  File.close();
  FakeWindowServices Services;
  NullServices Quiet;
  auto Form = std::make_unique<FormMain>(Services);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  const auto Summary = [&] { return Form->findChild<QLabel*>("SummaryFigures")->text(); };

  Services.DialogAnswers << File.fileName();
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  EXPECT_FALSE(Summary().contains("climbs:")) << Summary().toStdString();
  EXPECT_TRUE(Form->Profile_View()->Profile().Climbs.empty());
  EXPECT_EQ(Form->Point_List()->topLevelItemCount(), 2);
  const QString Plain = Summary();

  const auto Tick = [&](bool On) {
    Services.DialogAction = [On](QDialog& Shown) {
      static_cast<SettingsDialog&>(Shown).Climbs()->setChecked(On);
      return true;
    };
    Form->Show_Settings();
  };
  Tick(true);
  EXPECT_EQ(Services.Settings["Conversion/Climbs"], "1");
  ASSERT_TRUE(Form->Course().Climbs);
  EXPECT_TRUE(Summary().endsWith("\nclimbs: 2 (1 2nd Category, 1 4th Category)")) << Summary().toStdString();
  EXPECT_TRUE(Summary().contains("course points: 2 \u2192 3")) << Summary().toStdString();
  ASSERT_EQ(Form->Profile_View()->Profile().Climbs.size(), 2U);
  EXPECT_EQ(Form->Profile_View()->Profile().Climbs[0].Category, ClimbCategory::Second);
  // The list and the map hold the tops: the planner's col typed by its climb, and a point
  // made at the second top.
  ASSERT_EQ(Form->Point_List()->topLevelItemCount(), 3);
  EXPECT_EQ(Form->Point_List()->topLevelItem(1)->text(0), "Col de Braus");
  EXPECT_EQ(Form->Point_List()->topLevelItem(2)->text(0).left(5), "Cat4 ");
  ASSERT_EQ(Form->Map_View()->Map().CoursePoints.size(), 3U);
  EXPECT_EQ(Form->Map_View()->Map().CoursePoints[1].Type, "2nd Category");
  EXPECT_EQ(Form->Map_View()->Map().CoursePoints[2].Type, "4th Category");

  // The export has the climbs' sheet beside the track points'.
  WorkbookCommand Exporting(Services, Quiet);
  Exporting.Write(Form->Course());
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 1);
  EXPECT_EQ(test::Read_Workbook(QFile::encodeName(Services.OpenedWorkbooks[0]).toStdString()).SheetNames,
            (std::vector<std::string>{"Strecke", "Climbs"}));

  // Off again: as it was, and so is the export.
  Tick(false);
  EXPECT_FALSE(Form->Course().Climbs);
  EXPECT_EQ(Summary(), Plain);
  EXPECT_TRUE(Form->Profile_View()->Profile().Climbs.empty());
  EXPECT_EQ(Form->Point_List()->topLevelItemCount(), 2);
  Exporting.Write(Form->Course());
  ASSERT_EQ(Services.OpenedWorkbooks.size(), 2);
  EXPECT_EQ(test::Read_Workbook(QFile::encodeName(Services.OpenedWorkbooks[1]).toStdString()).SheetNames,
            std::vector<std::string>{"Strecke"});
}

// The climbs' notes and the summary's count in German.
TEST(ClimbsWindow, NotesAndCountReadInGerman) {
  if (!Install_Translation(QStringLiteral("de")))
    GTEST_SKIP() << "built without Qt's linguist tools: the window has no German";
  NullServices Quiet;
  LoadOptions Options;
  Options.Climbs = true;
  const LoadedCourse Loaded = Load_CourseBytes(test::Climbing_Course(), "climbs.crs", Quiet, Options);
  ASSERT_TRUE(Loaded.Loaded());
  const QString Notes = Notes_Text(Loaded.Notes);
  const QStringList Summary = Summary_Texts(Summarize_Course(Loaded), UnitSystem::Metric);
  Install_Translation(QStringLiteral("en"));
  EXPECT_TRUE(Notes.contains(QString::fromUtf8("Streckenpunkt am Gipfel von 1 Steigung gesetzt")))
      << Notes.toStdString();
  EXPECT_TRUE(Notes.contains(QString::fromUtf8("Steigungsart an 1 eigenen Streckenpunkt der Strecke")))
      << Notes.toStdString();
  EXPECT_EQ(Summary.back(), "Steigungen: 2 (1 2. Kategorie, 1 4. Kategorie)");
}

}  // namespace
}  // namespace korvelin
