// korvelin-convert --dem and --dem-replace as a rider runs them: a GPX route without
// elevations over made-up terrain tiles, a course off the tiles, and the usage errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/ProgramRun.h"
#include "course/Values.h"
#include "support/MadeUpTiles.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::Outcome;
using test::Output_Lines;
using test::Read_Bytes;
using test::Run_Program;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A GPX track from 46.3 N 7.95 E north-eastwards over the made-up ground, without elevations.
std::string Gpx_Track(double FromLongitude = 7.95) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"tests\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <trk><name>Up</name><trkseg>\n";
  for (int k = 0; k < 40; ++k)
    gpx += "    <trkpt lat=\"" + Write_Number(46.3 + 0.002 * k) + "\" lon=\"" +
           Write_Number(FromLongitude + 0.002 * k) + "\"></trkpt>\n";
  return gpx + "  </trkseg></trk>\n</gpx>\n";
}

// The altitudes of a converted course's track points.
std::vector<double> Converted_Altitudes(const std::string& Text) {
  std::vector<double> altitudes;
  for (std::size_t at = 0; (at = Text.find("<AltitudeMeters>", at)) != std::string::npos;) {
    at += 16;
    altitudes.push_back(*Read_Number(Text.substr(at, Text.find('<', at) - at)));
  }
  return altitudes;
}

TEST(TerrainProgram, ARouteWithoutElevationsTakesTheTilesHeights) {
  Folder dir;
  fs::create_directory(dir.path() / "tiles");
  test::Write_Bytes(dir.path() / "tiles" / "N46E007.hgt", test::Tile_Bytes(46, 7, 3601));
  test::Write_Zipped(dir.path() / "tiles" / "N46E008.hgt.zip", "N46E008.hgt", test::Tile_Bytes(46, 8, 1201));
  dir.Write("up.gpx", Gpx_Track());
  const Outcome run = Run_Program({"--dem", "tiles", "up.gpx"}, dir.path());
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(Output_Lines(run.Err), Contains("up.gpx: Heights from terrain tiles for 40 track points"));
  EXPECT_THAT(run.Err, Not(HasSubstr("no elevations")));
  const std::vector<double> altitudes = Converted_Altitudes(Read_Bytes(dir.path() / "up(conv).crs"));
  ASSERT_FALSE(altitudes.empty());
  // Smoothed from the ground's height at the start (the first point keeps it) upwards.
  EXPECT_NEAR(altitudes.front(), test::Made_UpGround(46.3, 7.95), 1.0);
  EXPECT_GT(altitudes.back(), altitudes.front() + 1000);

  // Off the tiles (east of 9 E): converted all the same, the missing tile named.
  dir.Write("east.gpx", Gpx_Track(9.2));
  const Outcome off = Run_Program({"--dem=tiles", "--dem-replace", "east.gpx"}, dir.path());
  ASSERT_EQ(off.Status, 0) << off.Err;
  EXPECT_THAT(Output_Lines(off.Err),
              Contains("east.gpx: No terrain tile for 40 track points, left unchanged (the folder lacks N46E009)"));
  EXPECT_TRUE(fs::exists(dir.path() / "east(conv).crs"));

  // A course whose points all have heights asks no tile: the same bytes as without --dem.
  const Outcome plain = Run_Program({"-q", "up(conv).crs"}, dir.path());
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  const std::string without = Read_Bytes(dir.path() / "up(conv)(conv).crs");
  const Outcome filled = Run_Program({"-q", "--dem", "tiles", "up(conv).crs"}, dir.path());
  ASSERT_EQ(filled.Status, 0) << filled.Err;
  EXPECT_EQ(Read_Bytes(dir.path() / "up(conv)(conv).crs"), without);
}

TEST(TerrainProgram, UsageErrorsOfTheTerrainOptions) {
  Folder dir;
  dir.Write("up.gpx", Gpx_Track());
  struct Case {
    std::vector<std::string> Args;
    const char* Error;
  };
  const Case cases[] = {
      {{"--dem-replace", "up.gpx"}, "--dem-replace takes the heights of --dem's tiles: give --dem"},
      {{"--dem", "a", "--dem", "b", "up.gpx"}, "--dem given twice"},
      {{"--dem=", "up.gpx"}, "--dem needs the folder of terrain tiles"},
      {{"up.gpx", "--dem"}, "--dem needs the folder of terrain tiles"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 2) << c.Error;
    EXPECT_EQ(run.Err, std::string("korvelin-convert: ") + c.Error + "\nTry \"korvelin-convert --help\".\n");
  }
  // A folder that is none: the course fails, named, nothing written.
  const Outcome none = Run_Program({"--dem", "nothing", "up.gpx"}, dir.path());
  EXPECT_EQ(none.Status, 1);
  EXPECT_THAT(none.Err, HasSubstr("the folder of terrain tiles \"nothing\" is not a folder"));
  EXPECT_FALSE(fs::exists(dir.path() / "up(conv).crs"));
}

}  // namespace
}  // namespace korvelin
