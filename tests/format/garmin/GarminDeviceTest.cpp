// A unit's GarminDevice.xml read for where its courses go: each kind of unit, namespaces and
// separators, the order of preference, and the folders that would lead out of the unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/CourseError.h"
#include "format/garmin/GarminDevice.h"
#include "support/FakeUnits.h"

namespace korvelin::test {
namespace {

// One row of the reading table. Folder and Extension are expected in tidied form: forward slashes
// only, no leading or trailing separator and the letter case kept for the folder; lower case and
// no dot for the ending.
struct ReadCase {
  const char* What;
  std::string Xml;
  UnitCourseKind Kind;
  const char* Folder;
  const char* Extension;
};

// The rows fix how one entry is chosen: FIT before Training Center whatever the order listed, then
// InputToUnit before InputOutput, while OutputFromUnit does not count as a way in. So the Edge 605
// row, whose FIT entry only leads out, falls to its "crs" folder.
TEST(GarminDeviceFile, NamesTheFolderAndFormatEachKindOfUnitTakes) {
  // A worked row: "  ./GARMIN//NEWFILES/ " loses its blanks, the "." part and the empty parts,
  // leaving "GARMIN/NEWFILES", and ".Fit" becomes "fit". In the last row "../outside" belongs to
  // the entry that is not chosen, so it must not make the read throw.
  const std::vector<ReadCase> cases = {
      {"newer unit", Newer_UnitXml(), UnitCourseKind::Fit, "GARMIN/NEWFILES", "fit"},
      {"Edge 705", Edge705_UnitXml(), UnitCourseKind::TrainingCenter, "Garmin/Courses", "tcx"},
      {"prefixed namespace, backslashes",
       Device_Xml("Edge 1030", {{"FIT_TYPE_6", "Garmin\\NewFiles", "FIT", "InputToUnit"}}, "g"), UnitCourseKind::Fit,
       "Garmin/NewFiles", "fit"},
      {"FIT preferred over a Training Center folder listed first",
       Device_Xml("Edge 800", {{"FitnessCourses", "Garmin/Courses", "tcx", "InputOutput"},
                               {"FIT_TYPE_6", "Garmin/NewFiles", "fit", "InputToUnit"}}),
       UnitCourseKind::Fit, "Garmin/NewFiles", "fit"},
      {"InputToUnit preferred over InputOutput",
       Device_Xml("Edge 810", {{"FIT_TYPE_6", "Garmin/Courses", "FIT", "InputOutput"},
                               {"FIT_TYPE_6", "Garmin/NewFiles", "FIT", "InputToUnit"}}),
       UnitCourseKind::Fit, "Garmin/NewFiles", "fit"},
      {"FIT only as InputOutput", Device_Xml("Edge 500", {{"FIT_TYPE_6", "Garmin/Courses", "FIT", "InputOutput"}}),
       UnitCourseKind::Fit, "Garmin/Courses", "fit"},
      {"FIT only out of the unit, so Training Center",
       Device_Xml("Edge 605", {{"FIT_TYPE_6", "Garmin/Courses", "FIT", "OutputFromUnit"},
                               {"FitnessCourses", "Garmin/Courses", "crs", "InputToUnit"}}),
       UnitCourseKind::TrainingCenter, "Garmin/Courses", "crs"},
      {"blanks, dots and doubled separators in the path, a dotted ending",
       Device_Xml("Edge 520", {{"FIT_TYPE_6", "  ./GARMIN//NEWFILES/ ", ".Fit", "InputToUnit"}}), UnitCourseKind::Fit,
       "GARMIN/NEWFILES", "fit"},
      {"no ending named", Device_Xml("Edge 705", {{"FitnessCourses", "Garmin/Courses", "", "InputOutput"}}),
       UnitCourseKind::TrainingCenter, "Garmin/Courses", "tcx"},
      {"a bad folder in the entry not used",
       Device_Xml("Edge 800", {{"FitnessCourses", "../outside", "tcx", "InputOutput"},
                               {"FIT_TYPE_6", "Garmin/NewFiles", "fit", "InputToUnit"}}),
       UnitCourseKind::Fit, "Garmin/NewFiles", "fit"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.What);
    const GarminDeviceFile read = Read_GarminDeviceFile(c.Xml, "GarminDevice.xml");
    // Courses is dereferenced below, so an empty one has to end the test here; the rows after it
    // then do not run.
    ASSERT_TRUE(read.Courses.has_value());
    EXPECT_EQ(read.Courses->Kind, c.Kind);
    EXPECT_EQ(read.Courses->Folder, c.Folder);
    EXPECT_EQ(read.Courses->Extension, c.Extension);
  }
  EXPECT_EQ(Read_GarminDeviceFile(Newer_UnitXml(), "x").Model, "Edge 530");
}

// Taking no courses is an ordinary answer, an empty Courses, and not a CourseError; a throw here
// would fail the test.
TEST(GarminDeviceFile, AUnitThatTakesNoCoursesSaysSo) {
  // Three ways to have none: FIT entries that only lead out of the unit, an input folder for GPX
  // alone, and no entries.
  for (const std::string& xml :
       {Device_Xml("Forerunner", {{"FIT_TYPE_6", "GARMIN/COURSES", "FIT", "OutputFromUnit"},
                                  {"FIT_TYPE_4", "GARMIN/ACTIVITY", "FIT", "OutputFromUnit"}}),
        Device_Xml("Watch", {{"GPSData", "Garmin/GPX", "gpx", "InputOutput"}}), Device_Xml("Bare", {})}) {
    const GarminDeviceFile read = Read_GarminDeviceFile(xml, "GarminDevice.xml");
    EXPECT_FALSE(read.Courses.has_value()) << xml;
  }
}

struct RefusalCase {
  const char* What;
  std::string Xml;
  const char* Reason;  // a part of the reason
  // Where Device_Xml puts the first entry's path (15) and its ending (16); a change to that
  // helper's layout moves these numbers.
  long long Line;      // 0: any
};

TEST(GarminDeviceFile, RefusesWhatIsNoDescriptionOrLeadsOutOfTheUnit) {
  // All but the path and the ending is acceptable, so a refusal can only come from the argument
  // under test.
  const auto fit = [](const char* Path, const char* Extension = "FIT") {
    return Device_Xml("Edge", {{"FIT_TYPE_6", Path, Extension, "InputToUnit"}});
  };
  // "GARMIN/../../outside" goes one folder down, then two up, ending above the volume.
  // "GARMIN/NEWFILES/.." would still end inside, at GARMIN, yet is refused too. "./." has no part
  // left once its dots are dropped, so it counts as naming no folder.
  const std::vector<RefusalCase> cases = {
      {"climbs out", fit("GARMIN/../../outside"), "climbs out of the unit's folders", 15},
      {"climbs out with backslashes", fit("GARMIN\\..\\..\\outside"), "climbs out", 15},
      {"the volume's parent", fit(".."), "climbs out", 15},
      {"climbs out at its end", fit("GARMIN/NEWFILES/.."), "climbs out", 15},
      {"absolute", fit("/etc/cron.d"), "absolute", 15},
      {"absolute with a backslash", fit("\\Windows"), "absolute", 15},
      {"a drive letter", fit("C:\\Garmin"), "absolute", 15},
      {"a drive inside", fit("GARMIN/D:x"), "drive", 15},
      {"empty", fit(""), "names no folder", 15},
      {"only dots", fit("./."), "names no folder", 15},
      {"an ending with a separator", fit("GARMIN/NEWFILES", "../fit"), "is not a file ending", 16},
      {"not XML", "<Device><Model>", "is not a device description", 0},
      {"another document", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"/>\n", "root element is not <Device>", 0},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      static_cast<void>(Read_GarminDeviceFile(c.Xml, "unit/GARMIN/GarminDevice.xml"));
      // Without this a row that does not throw would pass unnoticed; the loop still goes on to the
      // next row.
      ADD_FAILURE() << "read without complaint";
    } catch (const CourseError& error) {
      EXPECT_NE(error.reason().find(c.Reason), std::string::npos) << error.reason();
      // The name handed in with the text must come back unchanged, so the message can point to the
      // unit's file.
      EXPECT_EQ(error.path(), "unit/GARMIN/GarminDevice.xml");
      if (c.Line != 0) {
        EXPECT_EQ(error.line(), c.Line);
      }
    }
  }
}

}  // namespace
}  // namespace korvelin::test
