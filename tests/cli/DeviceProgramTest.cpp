// korvelin-convert --device on fake units (folders with a GarminDevice.xml of each kind):
// where each kind of unit takes its course and in which format, a new name for a name
// already there, the refusals that write nothing, and --device auto with none, one and
// several units found under the folders KORVELIN_DEVICE_ROOTS names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/JsonReader.h"
#include "cli/ProgramRun.h"
#include "format/FileKind.h"
#include "format/garmin/MountedUnits.h"
#include "support/FakeUnits.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Device_Xml;
using test::Edge705_UnitXml;
using test::EnvironmentValue;
using test::Files_Below;
using test::Folder;
using test::Make_Unit;
using test::Newer_UnitXml;
using test::Outcome;
using test::Output_Lines;
using test::Read_Bytes;
using test::Run_Program;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

bool Is_Fit(const std::string& Bytes) { return Identify_FileKind(Bytes) == FileKind::Fit; }

// The lines of standard output that are about the unit.
std::vector<std::string> Unit_Lines(const std::string& Out) {
  std::vector<std::string> lines;
  // Picks lines by their wording. The closing line about ejecting the unit has neither phrase and
  // is left out, so tests that need it look at the whole output.
  for (const std::string& line : Output_Lines(Out))
    if (line.find("on the unit") != std::string::npos || line.find("to the unit") != std::string::npos)
      lines.push_back(line);
  return lines;
}

// Each row builds a unit from its description and the folders it already has, converts one course
// to it, and checks the place, the format and what is printed. The description decides the format:
// no row passes --format.
TEST(DeviceProgram, WritesWhereAndInTheFormatEachKindOfUnitSays) {
  struct Case {
    const char* What;
    std::string Xml;
    // Make_Unit puts the description in this folder, and the course must land below the same
    // spelling, whatever case the description uses.
    const char* GarminFolder;              // as the unit spells it
    std::vector<std::string> MoreFolders;  // already on the unit
    const char* Written;                   // relative to the unit
    // Also picks the number of trackpoints expected below: 5 for the FIT course, 7 for the
    // Training Center one.
    bool Fit;
  };
  // Where a folder is there already, its own spelling wins: the description of the newer unit is
  // the same in the first three rows, yet the third writes to garmin/NewFiles. Where it is
  // missing, it is made. The last row's description separates folders with a backslash, which must
  // still become two levels.
  const std::vector<Case> cases = {
      {"newer unit",
       Newer_UnitXml(),
       "GARMIN",
       {"GARMIN/NEWFILES"},
       "GARMIN/NEWFILES/road-three-points(conv).fit",
       true},
      {"newer unit without its NEWFILES folder yet",
       Newer_UnitXml(),
       "GARMIN",
       {},
       "GARMIN/NEWFILES/road-three-points(conv).fit",
       true},
      {"folders in another case than the file names them",
       Newer_UnitXml(),
       "garmin",
       {"garmin/NewFiles"},
       "garmin/NewFiles/road-three-points(conv).fit",
       true},
      {"Edge 705",
       Edge705_UnitXml(),
       "Garmin",
       {"Garmin/Courses"},
       "Garmin/Courses/road-three-points(conv).tcx",
       false},
      {"Edge 705 in upper case",
       Edge705_UnitXml(),
       "GARMIN",
       {"GARMIN/COURSES"},
       "GARMIN/COURSES/road-three-points(conv).tcx",
       false},
      {"prefixed namespace",
       Device_Xml("Edge 1030", {{"FIT_TYPE_6", "Garmin\\NewFiles", "FIT", "InputToUnit"}}, "g"),
       "Garmin",
       {},
       "Garmin/NewFiles/road-three-points(conv).fit",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Folder dir;
    dir.Copy("road-three-points.crs");
    const fs::path unit = Make_Unit(dir.path(), "unit", c.Xml, c.GarminFolder);
    // Rows with no folders listed here leave it to the program to make the course folder.
    for (const std::string& folder : c.MoreFolders) fs::create_directories(unit / folder);

    const Outcome run = Run_Program({"--device", "unit", "road-three-points.crs"}, dir.path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // The list is complete: the description and the one course. A temporary file left behind on
    // the unit would fail here.
    EXPECT_THAT(Files_Below(unit), ::testing::UnorderedElementsAre(std::string(c.GarminFolder) + "/GarminDevice.xml",
                                                                   std::string(c.Written)));
    const std::string written = Read_Bytes(unit / c.Written);
    // The two formats are checked differently: for FIT only the kind of file, for the Training
    // Center course every byte against the reference.
    if (c.Fit)
      EXPECT_TRUE(Is_Fit(written));
    else  // the same course as next to it, under the unit's ending
      EXPECT_EQ(written, Read_Bytes(test::Reference_File("road-three-points.converted.crs")));
    // Written to the unit instead of next to the course.
    EXPECT_THAT(dir.Names(), ElementsAre("road-three-points.crs", "unit"));
    const fs::path name = fs::path(c.Written).filename();
    EXPECT_THAT(Output_Lines(run.Out),
                ::testing::Contains(name.string() + ": Number of trackpoints: " + (c.Fit ? "5" : "7")));
    // The path is printed as --device gave it, here relative, with the platform's own separators;
    // hence make_preferred, which matters on Windows.
    EXPECT_THAT(Unit_Lines(run.Out), ElementsAre("road-three-points.crs: written to the unit: " +
                                                 (fs::path("unit") / c.Written).make_preferred().string()));
    // Said last, once the course is synced with its folder.
    EXPECT_EQ(Output_Lines(run.Out).back(),
              "the unit \"unit\" may now be ejected: the courses written are on its disk");
  }
}

// The runs build on each other in one unit: the first writes number 3, the next 4 and 5, the quiet
// one 6. Changing the files of one step shifts the numbers of all later ones.
TEST(DeviceProgram, ANameAlreadyOnTheUnitIsKeptAndTheCourseGetsTheNextFreeOne) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const fs::path unit = Make_Unit(dir.path(), "unit", Newer_UnitXml());
  const fs::path newFiles = unit / "GARMIN" / "NEWFILES";
  fs::create_directories(newFiles);
  // A FAT volume takes names in any case as one file.
  test::Write_Bytes(newFiles / "ROAD-THREE-POINTS(CONV).FIT", "the rider's own");
  // Takes the first numbered name as well, so the search has to go on past 2 and ends at 3.
  test::Write_Bytes(newFiles / "road-three-points(conv) 2.fit", "another of the rider's");

  const Outcome run = Run_Program({"--device", "unit", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(Read_Bytes(newFiles / "ROAD-THREE-POINTS(CONV).FIT"), "the rider's own");
  EXPECT_EQ(Read_Bytes(newFiles / "road-three-points(conv) 2.fit"), "another of the rider's");
  EXPECT_TRUE(Is_Fit(Read_Bytes(newFiles / "road-three-points(conv) 3.fit")));
  // Two lines in this order: first that the wanted name is taken and which one is used instead,
  // then the full path. The wanted name is shown as the program would have written it, not in the
  // upper case of the file found.
  EXPECT_THAT(Unit_Lines(run.Out),
              ElementsAre("road-three-points.crs: \"road-three-points(conv).fit\" is already on the unit; written as "
                          "\"road-three-points(conv) 3.fit\" instead",
                          "road-three-points.crs: written to the unit: " +
                              (fs::path("unit") / "GARMIN" / "NEWFILES" / "road-three-points(conv) 3.fit").string()));

  // Two courses that would give one file next to them take two names on the unit.
  fs::copy_file(dir.path() / "road-three-points.crs", dir.path() / "road-three-points.tcx");
  // The sources differ only in their ending, which the output name drops, so both ask for
  // road-three-points(conv).fit. Names up to 3 are taken by now, which leaves 4 and 5.
  const Outcome both = Run_Program({"--device", "unit", "road-three-points.crs", "road-three-points.tcx"}, dir.path());
  EXPECT_EQ(both.Status, 0) << both.Err;
  EXPECT_TRUE(Is_Fit(Read_Bytes(newFiles / "road-three-points(conv) 4.fit")));
  EXPECT_TRUE(Is_Fit(Read_Bytes(newFiles / "road-three-points(conv) 5.fit")));

  // Quiet: the same new name, nothing printed.
  const Outcome quiet = Run_Program({"--quiet", "--device", "unit", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(quiet.Status, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_TRUE(fs::exists(newFiles / "road-three-points(conv) 6.fit"));
}

// Names must not depend on which job finishes first: with one job or three, a/, b/ and c/ get the
// plain name, 2 and 3. The broken course stands second on purpose: it is refused and uses up no
// number.
TEST(DeviceProgram, CoursesOfOneNameTakeTheirNamesInTheOrderGiven) {
  Folder dir;
  for (const char* sub : {"a", "b", "c"}) {
    fs::create_directory(dir.path() / sub);
    fs::copy_file(test::Data_File("road-three-points.crs"), dir.path() / sub / "road.crs");
  }
  dir.Write("broken.crs", "not a course");
  const fs::path unit = Make_Unit(dir.path(), "unit", Newer_UnitXml());
  const fs::path newFiles = unit / "GARMIN" / "NEWFILES";
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(std::string("-j ") + jobs);
    // Frees the names again for the second round; without this the run with three jobs would start
    // at number 4. The program makes the folder anew.
    fs::remove_all(newFiles);
    const Outcome run = Run_Program({"-j", jobs, "--summary", "json", "--report", "run.json", "--device", "unit",
                                     "a/road.crs", "broken.crs", "b/road.crs", "c/road.crs"},
                                    dir.path());
    // One course refused is enough for exit 1, though the other three are written.
    EXPECT_EQ(run.Status, 1);
    const std::vector<std::string> lines = Output_Lines(run.Out);
    // Must stop the test when it fails: the loop below uses the same index for the expected names,
    // of which there are four.
    ASSERT_EQ(lines.size(), 4u) << run.Out;
    // In the order of the command line; the null entry stands for the broken course, whose line
    // must say that it was refused.
    const char* expected[] = {"road(conv).fit", nullptr, "road(conv) 2.fit", "road(conv) 3.fit"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string error;
      const std::optional<test::JsonValue> outcome = test::Parse_Json(lines[i], error);
      ASSERT_TRUE(outcome.has_value()) << error;
      if (expected[i] == nullptr) {
        EXPECT_EQ((*outcome)["status"].String, "refused");
        continue;
      }
      EXPECT_EQ((*outcome)["output"].String, (fs::path("unit") / "GARMIN" / "NEWFILES" / expected[i]).string());
      EXPECT_TRUE(Is_Fit(Read_Bytes(newFiles / expected[i])));
    }
    EXPECT_THAT(Read_Bytes(dir.path() / "run.json"), HasSubstr("road(conv) 3.fit"));
    EXPECT_THAT(Output_Lines(run.Err), ElementsAre(StartsWith("broken.crs: ")));
  }
}

// All these are found out from the unit alone, so the one line starts with the program's name and
// not with a course's, and nothing is printed on standard output.
TEST(DeviceProgram, WhatIsNoUsableUnitIsRefusedWithNothingWritten) {
  struct Case {
    const char* What;
    const char* Device;
    // Compared as a part of the line, so a row may give the whole reason or only the words that
    // tell it from the others.
    const char* Reason;  // the one line on standard error, after "korvelin-convert: "
  };
  const std::vector<Case> cases = {
      {"a USB stick", "stick",
       "no Garmin unit at \"stick\" (it holds no Garmin/GarminDevice.xml): connect it by USB in mass storage "
       "mode, or give its folder with --device MOUNT"},
      {"no such folder", "missing",
       "no Garmin unit at \"missing\", which is no folder: connect it by USB in mass storage mode, or give its "
       "folder with --device MOUNT"},
      {"a file", "road-three-points.crs", "which is no folder"},
      {"a folder that climbs out", "climbing", "climbs out of the unit's folders"},
      {"an absolute folder", "absolute", "absolute"},
      {"a unit that takes no courses", "watch", "takes no courses"},
      {"a broken description", "broken", "is not a device description"},
  };
  Folder dir;
  dir.Copy("road-three-points.crs");
  fs::create_directories(dir.path() / "stick" / "Music");
  test::Write_Bytes(dir.path() / "stick" / "GarminDevice.xml", Newer_UnitXml());  // not in a Garmin folder
  // From climbing/, GARMIN/../../outside leads to the folder outside next to the unit. The
  // absolute folder in the next unit names the same place, so one check at the end serves both.
  Make_Unit(dir.path(), "climbing", Device_Xml("Edge", {{"FIT_TYPE_6", "GARMIN/../../outside", "FIT", "InputToUnit"}}));
  Make_Unit(dir.path(), "absolute",
            Device_Xml("Edge", {{"FIT_TYPE_6", (dir.path() / "outside").string(), "FIT", "InputToUnit"}}));
  // Its only folder is one the unit writes from, not one it takes files into, so there is nowhere
  // to put a course.
  Make_Unit(dir.path(), "watch", Device_Xml("Watch", {{"FIT_TYPE_4", "GARMIN/ACTIVITY", "FIT", "OutputFromUnit"}}));
  Make_Unit(dir.path(), "broken", "<Device><MassStorageMode>", "Garmin");
  // Taken once, after all units are made; since no row may write, each run is compared with the
  // same list.
  const std::vector<std::string> before = Files_Below(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const Outcome run = Run_Program({"--device", c.Device, "road-three-points.crs"}, dir.path());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> errors = Output_Lines(run.Err);
    ASSERT_EQ(errors.size(), 1u) << run.Err;
    EXPECT_THAT(errors[0], StartsWith("korvelin-convert: "));
    EXPECT_THAT(errors[0], HasSubstr(c.Reason));
    EXPECT_EQ(Files_Below(dir.path()), before);
  }
  // The lists above hold files only, so an empty folder made outside the unit would not show in
  // them.
  EXPECT_FALSE(fs::exists(dir.path() / "outside"));
}

#if !defined(_WIN32)
// Here the folder's text looks harmless: it has no "..", and only following the link shows that
// GARMIN/Linked/NEWFILES would be outside/NEWFILES. The refusal therefore comes with the course,
// whose name begins the line, and not with the unit as in the test before.
TEST(DeviceProgram, ACourseFolderLinkedOutOfTheVolumeIsRefused) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const fs::path unit = Make_Unit(dir.path(), "unit",
                                  Device_Xml("Edge", {{"FIT_TYPE_6", "GARMIN/Linked/NEWFILES", "FIT", "InputToUnit"}}));
  fs::create_directory(dir.path() / "outside");
  fs::create_directory_symlink(dir.path() / "outside", unit / "GARMIN" / "Linked");
  const Outcome run = Run_Program({"--device", "unit", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(Output_Lines(run.Err),
              ElementsAre("road-three-points.crs: the course folder lies outside the unit's volume \"unit\""));
  // NEWFILES does not exist behind the link, so this also fails if the program makes the folder
  // first and checks where it lies afterwards.
  EXPECT_TRUE(fs::is_empty(dir.path() / "outside"));
}
#endif

#if !defined(_WIN32)
// A folder name past what the unit's file system takes is named as such, not as a folder
// outside the unit.
TEST(DeviceProgram, ACourseFolderNameTooLongForTheFileSystemSaysSo) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  // 300 bytes, past the limit of 255. The message shows the first 40 and then three dots.
  const std::string longName(300, 'x');
  Make_Unit(dir.path(), "unit", Device_Xml("Edge", {{"FIT_TYPE_6", "GARMIN/" + longName, "FIT", "InputToUnit"}}));
  const std::vector<std::string> before = Files_Below(dir.path());
  const Outcome run = Run_Program({"--device", "unit", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(Output_Lines(run.Err),
              ElementsAre("road-three-points.crs: the course folder's name \"" + longName.substr(0, 40) +
                          "...\" is longer than the unit's file system allows (255 bytes at most)"));
  EXPECT_EQ(Files_Below(dir.path()), before);

  // A name of two-byte characters is shown up to the last whole one within its first 40 bytes.
  std::string umlauts = "x";
  // The single x shifts the two-byte characters to odd places: 1 + 19 * 2 = 39 bytes hold whole
  // ones, and the 20th would span bytes 40 and 41. A plain cut at 40 would split it, so 39 bytes
  // are expected.
  for (int k = 0; k < 200; ++k) umlauts += "\u00e4";
  Make_Unit(dir.path(), "unit2", Device_Xml("Edge", {{"FIT_TYPE_6", "GARMIN/" + umlauts, "FIT", "InputToUnit"}}));
  const Outcome cut = Run_Program({"--device", "unit2", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(cut.Status, 1);
  EXPECT_THAT(Output_Lines(cut.Err),
              ElementsAre("road-three-points.crs: the course folder's name \"" + umlauts.substr(0, 39) +
                          "...\" is longer than the unit's file system allows (255 bytes at most)"));
}
#endif

// Goes through no unit, one unit and two units in the same media folder, so the order of the steps
// matters: each adds to what the one before left.
TEST(DeviceProgram, AutoWritesToTheOneUnitFoundAndAsksForMountOtherwise) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const fs::path media = dir.path() / "media";
  // A volume without a description: it must not be counted as a unit, or the first run would not
  // say that none was found.
  fs::create_directories(media / "STICK" / "Music");
  // Limits the search to the media folder, so that a real unit connected to the machine running
  // the tests does not change the count.
  const EnvironmentValue roots(DeviceRootsVariable, media.string());
  const std::vector<std::string> args = {"--device", "auto", "road-three-points.crs"};

  const Outcome none = Run_Program(args, dir.path());
  EXPECT_EQ(none.Status, 1);
  EXPECT_EQ(none.Out, "");
  EXPECT_EQ(none.Err,
            "korvelin-convert: no Garmin unit found: connect it by USB in mass storage mode, or give its folder "
            "with --device MOUNT\n");

  const fs::path edge = Make_Unit(media, "EDGE", Newer_UnitXml());
  const Outcome one = Run_Program(args, dir.path());
  EXPECT_EQ(one.Status, 0) << one.Err;
  EXPECT_TRUE(Is_Fit(Read_Bytes(edge / "GARMIN" / "NEWFILES" / "road-three-points(conv).fit")));

  Make_Unit(media, "OLD", Edge705_UnitXml(), "Garmin");
  // Taken after the run that wrote a course, so that course belongs to the list and only a new
  // file would differ.
  const std::vector<std::string> before = Files_Below(dir.path());
  const Outcome two = Run_Program(args, dir.path());
  EXPECT_EQ(two.Status, 1);
  EXPECT_EQ(two.Out, "");
  // Each unit is listed with its folder and, in brackets, the model its description gives, so that
  // the reader can choose what to pass to --device.
  EXPECT_EQ(two.Err, "korvelin-convert: several Garmin units found: \"" + edge.string() + "\" (Edge 530), \"" +
                         (media / "OLD").string() + "\" (EDGE705); give the one to write to with --device MOUNT\n");
  EXPECT_EQ(Files_Below(dir.path()), before);

  // Naming one of them writes there.
  const Outcome named = Run_Program({"--device", (media / "OLD").string(), "road-three-points.crs"}, dir.path());
  EXPECT_EQ(named.Status, 0) << named.Err;
  // The Edge 705 takes Training Center courses, so the ending is .tcx here. Its Courses folder was
  // not there before and is made by this run.
  EXPECT_TRUE(fs::exists(media / "OLD" / "Garmin" / "Courses" / "road-three-points(conv).tcx"));
}

// These are errors of the command line itself and exit with 2, unlike an unusable unit, which
// exits with 1.
TEST(DeviceProgram, DeviceUsageErrors) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  Make_Unit(dir.path(), "unit", Newer_UnitXml());
  // In turn: no value, given twice, an empty value, together with --format, together with -o, and
  // no course. The unit's description settles format and folder, so neither option can be combined
  // with --device.
  const std::vector<std::vector<std::string>> cases = {
      {"road-three-points.crs", "--device"},
      {"--device", "unit", "--device", "auto", "road-three-points.crs"},
      {"--device=", "road-three-points.crs"},
      {"--device", "unit", "--format", "fit", "road-three-points.crs"},
      {"--device", "unit", "-o", "out", "road-three-points.crs"},
      {"--device", "unit"},
  };
  for (const std::vector<std::string>& args : cases) {
    const Outcome run = Run_Program(args, dir.path());
    EXPECT_EQ(run.Status, 2) << args.back();
    EXPECT_THAT(run.Err, StartsWith("korvelin-convert: ")) << args.back();
    EXPECT_EQ(run.Out, "");
  }
  // One check after all rows is enough, as they share the folder: no course on the unit, and no
  // file below out.
  EXPECT_THAT(Files_Below(dir.path()), ElementsAre("road-three-points.crs", "unit/GARMIN/GarminDevice.xml"));
}

}  // namespace
}  // namespace korvelin
