// The names a converted course takes on a unit: the unit's ending, the characters a FAT
// volume refuses, and the next free name where one is taken in any case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/DeviceOutput.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "support/FakeUnits.h"

namespace korvelin::test {
namespace {

TEST(DeviceOutput, TheCourseTakesANameTheUnitsFileSystemTakes) {
  UnitTarget fit, tcx;
  fit.Extension = "fit";
  tcx.Extension = "tcx";
  struct Case {
    const char* Course;
    const UnitTarget* Unit;
    const char* Name;
  };
  const Case cases[] = {
      {"rides/Ride.crs", &fit, "Ride(conv).fit"},
      {"rides\\Ride.tcx", &tcx, "Ride(conv).tcx"},
      {"route.gpx", &fit, "route(conv).fit"},
      {"dir/what? a \"ride\" <1|2>*.crs", &fit, "what_ a _ride_ _1_2__(conv).fit"},
      {"dir/tab\there.crs", &fit, "tab_here(conv).fit"},
      {"dir/", &fit, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Unit_FileName(c.Course, *c.Unit), c.Name) << c.Course;
}

TEST(DeviceOutput, ATakenNameInAnyCaseGivesTheNextFreeOne) {
  TempFolder folder;
  const std::string path = folder.path().string();
  EXPECT_EQ(Free_Name(path, "Ride(conv).fit"), "Ride(conv).fit");
  EXPECT_EQ(Existing_Entry(path, "Ride(conv).fit"), "");
  folder.Write("RIDE(CONV).FIT", "x");
  EXPECT_EQ(Existing_Entry(path, "Ride(conv).fit"), "RIDE(CONV).FIT");
  EXPECT_EQ(Free_Name(path, "Ride(conv).fit"), "Ride(conv) 2.fit");
  folder.Write("ride(conv) 2.fit", "x");
  std::filesystem::create_directory(folder.path() / "Ride(conv) 3.fit");  // a folder takes the name too
  EXPECT_EQ(Free_Name(path, "Ride(conv).fit"), "Ride(conv) 4.fit");
  EXPECT_EQ(Free_Name(path, "Ride"), "Ride");
  // A folder not there yet holds nothing.
  EXPECT_EQ(Free_Name((folder.path() / "NEWFILES").string(), "Ride(conv).fit"), "Ride(conv).fit");
}

TEST(DeviceOutput, WritesNothingUnderANameThatIsNoBareName) {
  TempFolder root;
  const std::filesystem::path volume = Make_Unit(root.path(), "unit", Newer_UnitXml());
  const UnitTarget unit = Read_UnitTarget({volume.string(), (volume / "GARMIN" / "GarminDevice.xml").string()});
  EXPECT_EQ(unit.Folder, (volume / "GARMIN" / "NEWFILES").string());
  EXPECT_EQ(unit.Format, CourseFormat::Fit);
  EXPECT_EQ(unit.Model, "Edge 530");
  NullServices services;
  for (const char* name : {"", ".", "..", "../x.fit", "a/b.fit", "a\\b.fit"})
    EXPECT_THROW(static_cast<void>(Write_CourseToUnit(LoadedCourse(), unit, name, services)), CourseError) << name;
  EXPECT_FALSE(std::filesystem::exists(volume / "GARMIN" / "NEWFILES"));
}

TEST(DeviceOutput, WritesTheCourseInTheFormatOfTheUnit) {
  TempFolder root;
  NullServices services;
  const std::filesystem::path course = root.path() / "road.crs";
  std::filesystem::copy_file(Data_File("road-three-points.crs"), course);
  const LoadedCourse loaded = Load_Course(course.string(), services);
  ASSERT_TRUE(loaded.Loaded());

  // A FIT unit: the file reads back as a course of the records written.
  const std::filesystem::path newer = Make_Unit(root.path(), "newer", Newer_UnitXml());
  const UnitTarget fit = Read_UnitTarget({newer.string(), (newer / "GARMIN" / "GarminDevice.xml").string()});
  const ConversionResult onFit = Write_CourseToUnit(loaded, fit, Unit_FileName(course.string(), fit), services);
  EXPECT_EQ(onFit.OutputPath, (newer / "GARMIN" / "NEWFILES" / "road(conv).fit").string());
  const LoadedCourse back = Load_Course(onFit.OutputPath, services);
  ASSERT_TRUE(back.Loaded()) << (back.Refusal ? back.Refusal->what() : "");
  EXPECT_EQ(back.TrackPointCount, onFit.TrackPointCount);

  // A Training Center unit: the bytes "Convert course ..." writes, under the unit's ending.
  const std::filesystem::path old = Make_Unit(root.path(), "old", Edge705_UnitXml(), "Garmin");
  const UnitTarget tcx = Read_UnitTarget({old.string(), (old / "Garmin" / "GarminDevice.xml").string()});
  const ConversionResult onTcx = Write_CourseToUnit(loaded, tcx, Unit_FileName(course.string(), tcx), services);
  EXPECT_EQ(onTcx.OutputPath, (old / "Garmin" / "Courses" / "road(conv).tcx").string());
  EXPECT_EQ(Read_Bytes(onTcx.OutputPath), Read_Bytes(Reference_File("road-three-points.converted.crs")));
}

#if !defined(_WIN32)
// Each folder made on the unit is forced to disk in its parent, and the course with its
// folder, before the write returns (and the course is said to be sent).
TEST(DeviceOutput, TheCourseAndEachFolderMadeAreOnTheDiskWhenItReturns) {
  TempFolder root;
  NullServices services;
  const std::filesystem::path course = root.path() / "road.crs";
  std::filesystem::copy_file(Data_File("road-three-points.crs"), course);
  const LoadedCourse loaded = Load_Course(course.string(), services);
  ASSERT_TRUE(loaded.Loaded());
  const std::filesystem::path unit =
      Make_Unit(root.path(), "unit", Device_Xml("Edge", {{"FIT_TYPE_6", "GARMIN/Courses/New", "FIT", "InputToUnit"}}));
  const UnitTarget target = Read_UnitTarget({unit.string(), (unit / "GARMIN" / "GarminDevice.xml").string()});
  const SyncCounts before = Synced_SoFar();
  (void)Write_CourseToUnit(loaded, target, "road.fit", services);
  EXPECT_EQ(Synced_SoFar().Files, before.Files + 1);
  EXPECT_EQ(Synced_SoFar().Folders, before.Folders + 3);  // GARMIN for Courses, Courses for New, New
  // Written again: nothing to make, the course and its folder.
  (void)Write_CourseToUnit(loaded, target, "road.fit", services);
  EXPECT_EQ(Synced_SoFar().Files, before.Files + 2);
  EXPECT_EQ(Synced_SoFar().Folders, before.Folders + 4);
}
#endif

}  // namespace
}  // namespace korvelin::test
