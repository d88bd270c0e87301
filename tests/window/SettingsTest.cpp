// The settings dialog: it shows the settings kept, writes what the user chose, and the window
// applies it: miles and feet in the summary, the map's scale, the profile and the course
// point list; the speed and start of made times for the next load (the loaded course is
// loaded again); the tile server; a cancelled dialog changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FakeWindowServices.h"
#include "support/ClimbingTurnsRoute.h"
#include "support/CourseFixtures.h"
#include "support/MadeUpTiles.h"
#include "window/CourseMapWidget.h"
#include "window/CoursePointList.h"
#include "window/FormMain.h"
#include "window/LoadCommand.h"
#include "window/MapTiles.h"
#include "window/ProfileWidget.h"
#include "window/SettingsDialog.h"

namespace korvelin {
namespace {

using test::FakeWindowServices;

// The dialog reads the kept settings when it is made and writes them back in Save. The test runs
// this once with nothing kept and once with a filled set, and asks Fit_Options and
// LoadCommand::Options as well, so that the text Save writes is also proved readable by the code
// that loads and converts.
TEST(SettingsDialogTest, ShowsTheKeptSettingsAndWritesTheChosenOnes) {
  FakeWindowServices Services;
  {
    // Nothing kept: the usual values.
    SettingsDialog Dialog(Services);
    EXPECT_EQ(Dialog.Units()->currentData().toString(), "Metric");
    EXPECT_NEAR(Dialog.Speed()->value(), 11.6, 1e-9);
    EXPECT_FALSE(Dialog.OwnStart()->isChecked());
    EXPECT_FALSE(Dialog.Start()->isEnabled());
    EXPECT_FALSE(Dialog.BasicTypes()->isChecked());
    EXPECT_EQ(Dialog.TileUrl()->text(), "");
    EXPECT_EQ(Dialog.Language()->currentData().toString(), "");
    // Saved untouched: units are written out as "Metric", while the other values checked below
    // come out empty. An empty entry therefore stands for the usual value, 11.6 km/h in the case
    // of the speed.
    Dialog.Save();
    // The usual speed and no start time are kept as nothing.
    EXPECT_EQ(Services.Settings["Conversion/SpeedKmh"], "");
    EXPECT_EQ(Services.Settings["Conversion/RouteStart"], "");
    EXPECT_EQ(Services.Settings["Window/Units"], "Metric");
    EXPECT_EQ(Services.Settings["Conversion/BasicFitTypes"], "");
    EXPECT_EQ(Services.Settings["Conversion/TerrainFolder"], "");
    EXPECT_EQ(Services.Settings["Conversion/TerrainReplace"], "");
    // The loader reads the same settings object, so an empty folder entry must reach it as no
    // terrain folder.
    EXPECT_EQ(LoadCommand::Options(Services).Terrain.Folder, "");
  }
  // This replaces the whole set, including what Save wrote above. Conversion/TerrainReplace is
  // left out on purpose of the check further down: a missing entry has to read as unticked.
  Services.Settings = {{"Window/Units", "Imperial"},
                       {"Conversion/SpeedKmh", "20"},
                       {"Conversion/RouteStart", "2025-06-01T08:00:00Z"},
                       {"TrainingCenter/Program", "/opt/tc/Training Center.exe"},
                       {"Map/TileUrl", "http://127.0.0.1:1/{z}/{x}/{y}.png"},
                       {"Window/Language", "de"},
                       {"Conversion/BasicFitTypes", "1"},
                       {"Conversion/TerrainFolder", "/maps/srtm"}};
  // Made after the settings are filled, because the fields are set from them at construction. The
  // dialog of the inner block is gone by now.
  SettingsDialog Dialog(Services);
  EXPECT_EQ(Dialog.Units()->currentData().toString(), "Imperial");
  EXPECT_EQ(Dialog.Speed()->value(), 20);
  EXPECT_TRUE(Dialog.OwnStart()->isChecked());
  // The kept text ends in Z, so it is compared as a moment in UTC; the result does not depend on
  // the time zone of the machine running the test.
  EXPECT_EQ(Dialog.Start()->dateTime().toUTC(), QDateTime(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC));
  EXPECT_EQ(Dialog.TrainingCenter()->text(), "/opt/tc/Training Center.exe");
  EXPECT_EQ(Dialog.TileUrl()->text(), "http://127.0.0.1:1/{z}/{x}/{y}.png");
  EXPECT_EQ(Dialog.Language()->currentData().toString(), "de");
  EXPECT_TRUE(Dialog.BasicTypes()->isChecked());
  // Fit_Options looks at the kept settings and not at the dialog. Unticking the box on the next
  // line changes nothing there until Save has run, which is why the same call is checked again
  // after it.
  EXPECT_TRUE(Fit_Options(Services).BasicTypes);
  Dialog.BasicTypes()->setChecked(false);
  EXPECT_EQ(Dialog.TerrainFolder()->text(), "/maps/srtm");
  EXPECT_FALSE(Dialog.TerrainReplace()->isChecked());
  EXPECT_EQ(LoadCommand::Options(Services).Terrain.Folder, "/maps/srtm");
  EXPECT_FALSE(LoadCommand::Options(Services).Terrain.Replace);
  Dialog.Speed()->setValue(15.5);
  // The spaces around the folder must be gone once it is kept: " /maps/tiles " becomes
  // "/maps/tiles". The tile address set to two spaces below follows the same rule and is kept as
  // empty.
  Dialog.TerrainFolder()->setText(" /maps/tiles ");
  Dialog.TerrainReplace()->setChecked(true);
  // OwnStart is already ticked from the kept start, so this time is written: 6:30 on 4 July 2026
  // in UTC becomes "2026-07-04T06:30:00Z".
  Dialog.Start()->setDateTime(QDateTime(QDate(2026, 7, 4), QTime(6, 30), Qt::UTC));
  Dialog.TileUrl()->setText("  ");
  // The entry is looked up by its code, so neither the order of the list nor its shown words
  // matter. A code that is not in the list gives index -1, which empties the choice, and the check
  // after Save would fail.
  Dialog.Language()->setCurrentIndex(Dialog.Language()->findData("en"));
  Dialog.Save();
  // A speed other than the usual one is written as a number with a decimal point: 15.5 gives
  // "15.5", where 11.6 gave an empty entry.
  EXPECT_EQ(Services.Settings["Conversion/SpeedKmh"], "15.5");
  EXPECT_EQ(Services.Settings["Conversion/RouteStart"], "2026-07-04T06:30:00Z");
  EXPECT_EQ(Services.Settings["Map/TileUrl"], "");
  EXPECT_EQ(Services.Settings["Window/Language"], "en");
  EXPECT_EQ(Services.Settings["Conversion/BasicFitTypes"], "");
  EXPECT_FALSE(Fit_Options(Services).BasicTypes);
  EXPECT_EQ(Services.Settings["Conversion/TerrainFolder"], "/maps/tiles");
  // A ticked box is written as "true" and an unticked one as empty. The loader has to take this
  // "true" as replace, which the last check of this group confirms.
  EXPECT_EQ(Services.Settings["Conversion/TerrainReplace"], "true");
  EXPECT_EQ(LoadCommand::Options(Services).Terrain.Folder, "/maps/tiles");
  EXPECT_TRUE(LoadCommand::Options(Services).Terrain.Replace);

  // A speed out of range reads as the usual one.
  Services.Settings["Conversion/SpeedKmh"] = "0";
  // A fresh dialog is needed, since the one above took its speed before the entry was changed. "0"
  // is a readable number but no usable speed, so the field falls back to 11.6.
  EXPECT_NEAR(SettingsDialog(Services).Speed()->value(), 11.6, 1e-9);
}

// A shown main window on fake services and a temporary folder of its own. A test queues the answer
// to the open dialog, loads a course, sets DialogAction to play the user in the settings dialog,
// and then reads the window's labels and views.
class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests may rely on a usable
    // folder and an exposed window.
    ASSERT_TRUE(Folder.isValid());
    Form = std::make_unique<FormMain>(Services);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }
  // Writes a file into the test's folder and returns its full path, ready to be queued as a dialog
  // answer. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value. File is closed when the function ends, so the text is on disk before a load reads it.
  QString Write(const QString& Name, const std::string& Text) {
    QFile File(Folder.filePath(Name));
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray::fromStdString(Text));
    return File.fileName();
  }
  // Labels are found by object name. The name has to belong to a QLabel of the window, because
  // findChild gives null otherwise and the result is used at once.
  QString Text(const char* Name) { return Form->findChild<QLabel*>(Name)->text(); }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // window goes before the services it was made with, and the folder with the course files goes
  // last.
  QTemporaryDir Folder;
  FakeWindowServices Services;
  std::unique_ptr<FormMain> Form;
};

// A GPX route without times: its times are made from the start and the speed of the settings.
const char* const Route =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<rte><name>River</name><rtept lat=\"47.370\" lon=\"8.540\"><ele>410</ele></rtept>"
    "<rtept lat=\"47.380\" lon=\"8.541\"><ele>415</ele></rtept><rtept lat=\"47.390\" lon=\"8.543\"><ele>420</ele>"
    "</rtept></rte>"
    "<wpt lat=\"47.380\" lon=\"8.541\"><name>Bridge</name></wpt></gpx>\n";

// Terrain tiles chosen in the settings: the loaded course is loaded again with their heights.
TEST_F(WindowSettingsTest, ChosenTerrainTilesGiveTheCourseItsHeights) {
  // The answer has to be queued before Load_Course asks for a file.
  Services.DialogAnswers << Write("route.gpx", Route);
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  // From the file's own heights: 410 to 415 to 420 m is a climb of 10 m. This is the figure the
  // tiles have to change.
  EXPECT_TRUE(Text("SummaryFigures").contains("climb: 10 m")) << Text("SummaryFigures").toStdString();
  // Ground rising 2000 m a degree northwards: the route's 0.02 degrees climb 40 m.
  const QString Tiles = Folder.filePath("tiles");
  ASSERT_TRUE(QDir().mkpath(Tiles));
  // The tile's name and the corner given to Tile_Bytes must agree, and the square from 47 north
  // and 8 east must hold the route, which runs from 47.37 to 47.39 north near 8.54 east. The
  // heights there are 740, 760 and 780 m.
  test::Write_Bytes(std::filesystem::path(Tiles.toStdString()) / "N47E008.hgt",
                    test::Tile_Bytes(47, 8, 1201, [](double Latitude, double) { return 2000 * (Latitude - 47); }));
  // The action plays the user: it receives the dialog, sets its fields, and returns true for
  // accepted or false for cancelled. Tiles is captured by value, so the action does not depend on
  // this scope.
  Services.DialogAction = [Tiles](QDialog& Shown) {
    // The cast is unchecked, so an action like this may be in place only while the settings dialog
    // is the one shown.
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.TerrainFolder()->setText(Tiles);
    // The route's points already have heights, and the test expects those of the tiles in their
    // place.
    Dialog.TerrainReplace()->setChecked(true);
    return true;
  };
  Form->Show_Settings();
  EXPECT_TRUE(Form->findChild<QLabel*>("Label3")->toolTip().contains("Heights from terrain tiles for 3 track points"))
      << Form->findChild<QLabel*>("Label3")->toolTip().toStdString();
  EXPECT_TRUE(Text("SummaryFigures").contains("climb: 40 m")) << Text("SummaryFigures").toStdString();
}

TEST_F(WindowSettingsTest, TheChosenSettingsApplyToTheWindowAndTheNextLoads) {
  Services.DialogAnswers << Write("route.gpx", Route);
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  // Each step is 0.01 degrees north, about 1.11 km, with a little east added: 1.114 km and 1.122
  // km make 2.24 km.
  EXPECT_TRUE(Text("SummaryFigures").startsWith("distance: 2.24 km")) << Text("SummaryFigures").toStdString();
  EXPECT_TRUE(
      Form->findChild<QLabel*>("Label3")->toolTip().contains("Times made from 2000-01-01T00:00:00Z at 11.6 km/h"));

  // Cancelled: nothing changes.
  Services.DialogAction = [](QDialog& Dialog) {
    static_cast<SettingsDialog&>(Dialog).Units()->setCurrentIndex(1);
    return false;
  };
  // Pressed through the button here, while the later calls use Show_Settings directly. The count
  // of dialogs run shows that the dialog really appeared, so the unchanged settings come from the
  // cancel.
  QTest::mouseClick(Form->findChild<QAbstractButton*>("SettingsButton"), Qt::LeftButton);
  EXPECT_EQ(Services.DialogsRun, 1);
  EXPECT_TRUE(Services.Settings["Window/Units"].isEmpty());
  EXPECT_TRUE(Text("SummaryFigures").startsWith("distance: 2.24 km"));

  // Miles and feet, 20 km/h from 8:00 on 1 June 2025, and a tile server.
  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.Units()->setCurrentIndex(Dialog.Units()->findData("Imperial"));
    Dialog.Speed()->setValue(20);
    // The tick decides whether a start is kept at all: with the box unticked Save leaves
    // Conversion/RouteStart empty, whatever the field shows.
    Dialog.OwnStart()->setChecked(true);
    Dialog.Start()->setDateTime(QDateTime(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC));
    Dialog.TileUrl()->setText("http://127.0.0.1:9/{z}/{x}/{y}.png");
    return true;
  };
  Form->Show_Settings();
  EXPECT_EQ(Services.Settings["Window/Units"], "Imperial");
  // The course was loaded again with the new times.
  EXPECT_TRUE(
      Form->findChild<QLabel*>("Label3")->toolTip().contains("Times made from 2025-06-01T08:00:00Z at 20.0 km/h"))
      << Form->findChild<QLabel*>("Label3")->toolTip().toStdString();
  // 2.24 km / 1.609344 is 1.39 miles.
  EXPECT_TRUE(Text("SummaryFigures").startsWith("distance: 1.39 mi")) << Text("SummaryFigures").toStdString();
  EXPECT_TRUE(Text("SummaryFigures").contains("climb: 33 ft")) << Text("SummaryFigures").toStdString();  // 10 m
  EXPECT_EQ(Form->Point_List()->headerItem()->text(2), "mi");
  // The route's one waypoint, Bridge, which lies on the second route point. ASSERT, because the
  // next check uses the item directly.
  ASSERT_EQ(Form->Point_List()->topLevelItemCount(), 1);
  EXPECT_EQ(Form->Point_List()->topLevelItem(0)->text(2), "0.69");  // 1.11 km
  EXPECT_EQ(Form->Profile_View()->Profile().DistanceUnit, "mi");
  EXPECT_EQ(Form->Profile_View()->Profile().AltitudeUnit, "ft");
  // With miles chosen, DistanceKm of the profile's points holds miles: 2.24 / 1.609344 is about
  // 1.39. DistanceUnit tells which unit applies. The tolerance covers the rounding of 2.24.
  EXPECT_NEAR(Form->Profile_View()->Profile().Converted.back().DistanceKm, 2.24 / 1.609344, 0.01);
  // An address given turns the tiles on just where MapTiles::Available() is true, so the check
  // holds either way.
  EXPECT_EQ(Form->Tiles()->Enabled(), MapTiles::Available());
  // The totals too, in feet.
  EXPECT_EQ(Text("Label7"), "Total increase [ft]:");
  EXPECT_EQ(Text("Label8"), "Total decrease [ft]:");
  // The course keeps its totals in metres; feet are worked out for the label and rounded to whole
  // numbers. The check that the increase is above 0 keeps this from being met by a plain zero.
  EXPECT_EQ(Text("Label9"), QString::number(std::lround(Form->Course().Totals.TotalIncrease / 0.3048)));
  EXPECT_EQ(Text("Label10"), QString::number(std::lround(Form->Course().Totals.TotalDecrease / 0.3048)));
  EXPECT_GT(Form->Course().Totals.TotalIncrease, 0);

  // The profile's mouse, in miles, marks the right place on the map (in km).
  Form->Profile_View()->Set_Marker(std::nullopt);
  // Choosing the list's item marks the place in both views. The profile's marker was cleared just
  // before, so the one found below comes from this choice. The same place is 1.11 on the map, in
  // km, and about 0.69 on the profile, in miles.
  Form->Point_List()->setCurrentItem(Form->Point_List()->topLevelItem(0));
  ASSERT_TRUE(Form->Map_View()->Marker());
  EXPECT_NEAR(*Form->Map_View()->Marker(), 1.11, 0.01);
  ASSERT_TRUE(Form->Profile_View()->Marker());
  EXPECT_NEAR(*Form->Profile_View()->Marker(), 1.11 / 1.609344, 0.01);

  // A new window starts with them.
  Form = std::make_unique<FormMain>(Services);
  Services.DialogAnswers << Folder.filePath("route.gpx");
  Form->Load_Course();
  EXPECT_TRUE(Text("SummaryFigures").startsWith("distance: 1.39 mi"));
  EXPECT_TRUE(Form->findChild<QLabel*>("Label3")->toolTip().contains("at 20.0 km/h"));
}

// A change of units alone shows the same course in the new units where the rider left the
// map: the totals, the list and the profile in feet and miles, the map's view kept.
TEST_F(WindowSettingsTest, AChangeOfUnitsKeepsTheMapWhereItWas) {
  Services.DialogAnswers << Write("route.gpx", Route);
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  // Kept to be compared at the end, after a change to feet and back.
  const QString Metres = Text("Label9");
  EXPECT_EQ(Metres, QString::number(Form->Course().Totals.TotalIncrease));
  // Moves the map away from the view the load left. A map set up anew by the settings would then
  // show other numbers than those kept in Seen, which is a copy.
  Form->Map_View()->Zoom_At(2, QPointF(10, 10));
  const MapView Seen = Form->Map_View()->View();

  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.Units()->setCurrentIndex(Dialog.Units()->findData("Imperial"));
    return true;
  };
  Form->Show_Settings();
  EXPECT_EQ(Text("Label7"), "Total increase [ft]:");
  EXPECT_EQ(Text("Label9"), QString::number(std::lround(Form->Course().Totals.TotalIncrease / 0.3048)));
  EXPECT_EQ(Form->Point_List()->headerItem()->text(2), "mi");
  EXPECT_EQ(Form->Profile_View()->Profile().AltitudeUnit, "ft");
  // Compared exactly and without a tolerance: a change of units has no reason to recompute the
  // view, so even a rounding difference would count as a change.
  EXPECT_EQ(Form->Map_View()->View().Metres_PerPixel(), Seen.Metres_PerPixel());
  EXPECT_EQ(Form->Map_View()->View().Centre().East, Seen.Centre().East);
  EXPECT_EQ(Form->Map_View()->View().Centre().North, Seen.Centre().North);

  // And back to metres.
  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.Units()->setCurrentIndex(Dialog.Units()->findData("Metric"));
    return true;
  };
  Form->Show_Settings();
  EXPECT_EQ(Text("Label7"), "Total increase [m]:");
  // The text must be the same as before. Since the feet label is worked out from the course's
  // metres, no rounding to feet may find its way back.
  EXPECT_EQ(Text("Label9"), Metres);
  EXPECT_EQ(Form->Map_View()->View().Metres_PerPixel(), Seen.Metres_PerPixel());
}

// A route 150 m east, 150 m north and 150 m east again: a left and a right turn.
const char* const TurningRoute =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
    "<trkpt lat=\"47.370000\" lon=\"8.540000\"/><trkpt lat=\"47.370000\" lon=\"8.541000\"/>"
    "<trkpt lat=\"47.370000\" lon=\"8.542000\"/><trkpt lat=\"47.370700\" lon=\"8.542000\"/>"
    "<trkpt lat=\"47.371400\" lon=\"8.542000\"/><trkpt lat=\"47.371400\" lon=\"8.543000\"/>"
    "<trkpt lat=\"47.371400\" lon=\"8.544000\"/></trkseg></trk></gpx>\n";

TEST_F(WindowSettingsTest, TurnCuesAreOffUntilTickedAndThenTheCourseIsLoadedWithThem) {
  {
    // With nothing kept, cues are off and the lead is 0 and cannot be edited. The block ends this
    // dialog before the window shows its own.
    SettingsDialog Dialog(Services);
    EXPECT_FALSE(Dialog.TurnCues()->isChecked());
    EXPECT_FALSE(Dialog.CueLead()->isEnabled());
    EXPECT_EQ(Dialog.CueLead()->value(), 0);
  }
  Services.DialogAnswers << Write("turns.gpx", TurningRoute);
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  // The route has no waypoints, so whatever the list holds later was made by the turn cues.
  EXPECT_EQ(Form->Point_List()->topLevelItemCount(), 0);

  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.TurnCues()->setChecked(true);
    Dialog.CueLead()->setValue(30);
    return true;
  };
  Form->Show_Settings();
  EXPECT_EQ(Services.Settings["Conversion/TurnCues"], "true");
  EXPECT_EQ(Services.Settings["Conversion/CueLeadMetres"], "30");
  // East to north is a turn to the left, north to east one to the right, listed in the order they
  // are ridden. The points on the straight parts give no cue.
  ASSERT_EQ(Form->Point_List()->topLevelItemCount(), 2);
  EXPECT_EQ(Form->Point_List()->topLevelItem(0)->text(0), "Left");
  EXPECT_EQ(Form->Point_List()->topLevelItem(1)->text(0), "Right");
  EXPECT_TRUE(Form->findChild<QLabel*>("Label3")->toolTip().contains("2 turn cues made from the track's shape"))
      << Form->findChild<QLabel*>("Label3")->toolTip().toStdString();

  // Unticked again: the course as before, and the lead kept for the next time.
  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    // This is a new dialog made from what was kept: the ticked cues enable the lead from the
    // start, where it was disabled in the first dialog.
    EXPECT_TRUE(Dialog.CueLead()->isEnabled());
    Dialog.TurnCues()->setChecked(false);
    return true;
  };
  Form->Show_Settings();
  // Unticked goes back to an empty entry, the same state as never chosen.
  EXPECT_EQ(Services.Settings["Conversion/TurnCues"], "");
  EXPECT_EQ(Form->Point_List()->topLevelItemCount(), 0);
}

// Climbs and turn cues ticked together: the course point list holds both sets.
TEST_F(WindowSettingsTest, ClimbsAndTurnCuesTogetherGiveBothSetsOfPoints) {
  Services.DialogAnswers << Write("col.gpx", test::Climbing_TurnsRoute());
  Form->Load_Course();
  ASSERT_TRUE(Services.Messages.empty());
  // The starting point for the count below: the file brings no points of its own.
  EXPECT_EQ(Form->Point_List()->topLevelItemCount(), 0);
  Services.DialogAction = [](QDialog& Shown) {
    auto& Dialog = static_cast<SettingsDialog&>(Shown);
    Dialog.Climbs()->setChecked(true);
    Dialog.TurnCues()->setChecked(true);
    return true;
  };
  Form->Show_Settings();
  // Two turn cues and one climb. The check is fatal because the items are used directly
  // afterwards.
  ASSERT_EQ(Form->Point_List()->topLevelItemCount(), 3);
  EXPECT_EQ(Form->Point_List()->topLevelItem(0)->text(0), "Left");
  EXPECT_EQ(Form->Point_List()->topLevelItem(1)->text(0), "Right");
  // Just the beginning of the climb's name is fixed; the rest may vary without failing the test.
  EXPECT_TRUE(Form->Point_List()->topLevelItem(2)->text(0).startsWith("Cat4"))
      << Form->Point_List()->topLevelItem(2)->text(0).toStdString();
  // Notes from both steps stand in one tooltip, so each is searched for inside it. Neither step
  // may push out the other's note.
  const QString Notes = Form->findChild<QLabel*>("Label3")->toolTip();
  EXPECT_TRUE(Notes.contains("2 turn cues made from the track's shape")) << Notes.toStdString();
  EXPECT_TRUE(Notes.contains("Course point made at the top of 1 climb")) << Notes.toStdString();
}

}  // namespace
}  // namespace korvelin
