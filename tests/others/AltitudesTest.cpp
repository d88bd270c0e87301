/*
 * Checks the step that gives track points their missing altitudes, working on a course held as a
 * list of text lines. Small hand-built blocks and whole courses go through Run_Step, which changes
 * the list in place and returns how many altitudes were added. The results are then read back
 * through a freshly built track point table, or compared line by line with a copy taken
 * beforehand. For whole courses the distances are computed first, because the expected altitudes
 * are proportions of distance.
 */
#include "convert/Altitudes.h"

#include <gtest/gtest.h>

#include <string>

#include "convert/Distances.h"
#include "course/TagAccess.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"
#include "format/tcx/Layout.h"
#include "others/StepOnLines.h"
#include "others/TestFiles.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

using test::Lines_Of;
using test::Read_Bytes;
using test::Run_Step;
using test::Shared_Course;
using test::Table_Of;

// One track point block in the layout of a course as read; Altitude or Distance empty = none,
// Latitude empty = no position.
void Add_Block(LineList& Lines, std::string Latitude, std::string Altitude, std::string Distance) {
  // The tests index into the list by number, so the layout here must stay fixed: a block with
  // everything is nine lines, with the altitude at offset 6 and the distance at offset 7.
  Lines.push_back("        <Trackpoint>");
  Lines.push_back("          <Time>2020-01-01T10:00:00Z</Time>");
  // Latitude stands for the whole position; the longitude is the same in every block that has one.
  if (!Latitude.empty()) {
    Lines.push_back("          <Position>");
    Lines.push_back("            <LatitudeDegrees>" + Latitude + "</LatitudeDegrees>");
    Lines.push_back("            <LongitudeDegrees>8.5</LongitudeDegrees>");
    Lines.push_back("          </Position>");
  }
  if (!Altitude.empty()) Lines.push_back("          <AltitudeMeters>" + Altitude + "</AltitudeMeters>");
  if (!Distance.empty()) Lines.push_back("          <DistanceMeters>" + Distance + "</DistanceMeters>");
  Lines.push_back("        </Trackpoint>");
}

// The altitudes of the blocks in order; -9999 for a block without one.
std::vector<double> Altitudes_Of(const LineList& Lines) {
  std::vector<double> out;
  // The table is built from the text again, so a value that was written wrongly or in the wrong
  // place shows up here.
  for (const TrackPointBlock& block : Table_Of(Lines))
    out.push_back(block.Has_Altitude() ? block.Point.AltitudeMeters : -9999);
  return out;
}

TEST(Altitudes, InterpolatedByDistanceBetweenTheNearestNeighbours) {
  LineList lines = {"<Track>"};
  Add_Block(lines, "47.1", "", "0");  // before the first altitude: takes it
  Add_Block(lines, "47.2", "100", "10");
  Add_Block(lines, "47.3", "", "35");  // a quarter of the way to 200 m
  Add_Block(lines, "", "", "50");      // no position: left alone, no neighbour either
  Add_Block(lines, "47.4", "", "85");  // three quarters
  Add_Block(lines, "47.5", "200", "110");
  Add_Block(lines, "47.6", "", "120");  // after the last altitude: takes it
  Add_Block(lines, "47.7", "", "130");
  lines.push_back("</Track>");
  const LineList before = lines;

  // Eight blocks, less the two that have an altitude and the one without a position, leave five to
  // fill.
  ASSERT_EQ(Run_Step(Fill_MissingAltitudes, lines), 5);
  // The point at 35 m lies (35 - 10) / (110 - 10) = 0.25 of the way from 100 to 200, giving 125;
  // the one at 85 m lies 0.75 of the way, giving 175.
  EXPECT_EQ(Altitudes_Of(lines), (std::vector<double>{100, 100, 125, -9999, 175, 200, 200, 200}));
  // The new line follows "</Position>", before the distance, indented like its siblings.
  EXPECT_EQ(lines[6], "          </Position>");
  EXPECT_EQ(lines[7], "          <AltitudeMeters>100</AltitudeMeters>");
  EXPECT_EQ(lines[8], "          <DistanceMeters>0</DistanceMeters>");
  // Everything else is as it was.
  const auto without_altitudes = [](const LineList& Lines) {
    // Dropping the altitude lines from both lists lets the rest be compared exactly, including its
    // order.
    LineList rest;
    for (const std::string& line : Lines)
      if (!Contains_NoCase(line, "<AltitudeMeters>")) rest.push_back(line);
    return rest;
  };
  EXPECT_EQ(without_altitudes(lines), without_altitudes(before));
  EXPECT_EQ(lines.size(), before.size() + 5);
  // A second run finds nothing to do: the filled points now count as having an altitude, and the
  // point without a position still does not qualify.
  EXPECT_EQ(Run_Step(Fill_MissingAltitudes, lines), 0);
}

TEST(Altitudes, OddDistancesNeverExtrapolate) {
  struct Case {
    const char* Name;
    const char* Distances[3];  // neighbour, point, neighbour; "" = none
    double Expected;
  };
  // The neighbours are at 100 and 300. Plain proportion would give 100 + 5 * 200 = 1100 in the
  // first case and 0 in the second, so the result must be held at the nearer end. By block order
  // the point is one step of two along, hence 200.
  const Case cases[] = {
      {"distance beyond the next neighbour", {"0", "500", "100"}, 300},
      {"distance before the previous neighbour", {"100", "50", "200"}, 100},
      {"neighbours at the same distance: by block order", {"100", "100", "100"}, 200},
      {"no distances: by block order", {"", "", ""}, 200},
      {"point without distance: by block order", {"0", "", "100"}, 200},
  };
  for (const Case& c : cases) {
    LineList lines;
    Add_Block(lines, "47.1", "100", c.Distances[0]);
    Add_Block(lines, "47.2", "", c.Distances[1]);
    Add_Block(lines, "47.3", "300", c.Distances[2]);
    ASSERT_EQ(Run_Step(Fill_MissingAltitudes, lines), 1) << c.Name;
    EXPECT_EQ(Altitudes_Of(lines)[1], c.Expected) << c.Name;
  }
}

TEST(Altitudes, WrittenWithTheCoursesNumberFormat) {
  LineList lines;
  Add_Block(lines, "47.1", "100.25", "0");
  Add_Block(lines, "47.2", "", "1");
  Add_Block(lines, "47.3", "100.5", "3");
  ASSERT_EQ(Run_Step(Fill_MissingAltitudes, lines), 1);
  EXPECT_EQ(lines[15], "          <AltitudeMeters>" + Write_Number(100.25 + 0.25 / 3) + "</AltitudeMeters>");
}

TEST(Altitudes, NothingWithoutAnyAltitudeOrWhenAllHaveOne) {
  LineList none;
  Add_Block(none, "47.1", "", "0");
  Add_Block(none, "47.2", "", "10");
  const LineList noneBefore = none;
  EXPECT_EQ(Run_Step(Fill_MissingAltitudes, none), 0);
  EXPECT_EQ(none, noneBefore);

  LineList ride = Lines_Of(test::Ride_Course());
  const LineList rideBefore = ride;
  EXPECT_EQ(Run_Step(Fill_MissingAltitudes, ride), 0);
  EXPECT_EQ(ride, rideBefore);

  KORVELIN_NEEDS_SHARED_COURSES();
  for (const char* name :
       {"gtc-course-thursride.tcx", "course-with-coursepoints-crlf.tcx", "alltrails-brighton-beach.tcx",
        "course-blumberg.tcx", "strava-route-lower-manhattan.tcx", "course-no-distance-stonehenge.tcx",
        "activity-forerunner110-crlf.tcx", "activity-forerunner410.tcx", "activity-treadmill-no-position.tcx",
        "not-tcx-computrainer.crs"}) {
    LineList lines = Lines_Of(Read_Bytes(Shared_Course(name)));
    const LineList before = lines;
    // A zero count alone would not reveal a line that was altered without being counted, so the
    // lines are compared as well.
    EXPECT_EQ(Run_Step(Fill_MissingAltitudes, lines), 0) << name;
    EXPECT_EQ(lines, before) << name;
  }
}

TEST(Altitudes, MinifiedActivityWithoutPositions) {
  // Its points without an altitude have no position either: they stay as they are.
  KORVELIN_NEEDS_SHARED_COURSES();
  const CourseLayout laidOut = Lay_OutCourse(Read_Bytes(Shared_Course("activity-edge705-minified-no-position.tcx")));
  ASSERT_EQ(laidOut.Result, CourseLayout::Outcome::LaidOut);
  // A working copy, so that the laid-out lines remain available for the comparison at the end.
  LineList lines = laidOut.Lines();
  EXPECT_EQ(Run_Step(Compute_TrackDistances, lines), 0);  // it has distances
  EXPECT_EQ(Run_Step(Fill_MissingAltitudes, lines), 0);
  EXPECT_EQ(lines, laidOut.Lines());
}

// Takes the altitude out of every third block of Lines, then fills them in again: each lies
// between its neighbours' altitudes in proportion to the distance.
void Expect_AltitudesFilledBack(const LineList& Lines, std::size_t Blocks) {
  // One entry per block, kept even for those whose line is dropped, so that an index here matches
  // the block's index in the table.
  std::vector<double> original;
  LineList thinned;
  std::size_t block = 0;
  for (const std::string& line : Lines) {
    if (Contains_NoCase(line, "<Trackpoint>")) ++block;
    if (Contains_NoCase(line, "<AltitudeMeters>")) {
      original.push_back(Read_Number(Get_TagValue(line, "<AltitudeMeters>", "</AltitudeMeters>")).value());
      // The count starts at 1, so blocks 2, 5, 8 and so on lose their altitude. The first block
      // keeps its own, and no two neighbours are thinned together.
      if (block % 3 == 2) continue;
    }
    thinned.push_back(line);
  }
  ASSERT_EQ(original.size(), Blocks);
  // Must come before the filling: without distances the altitudes would be shared out by block
  // order and miss the proportions checked below. The count is not checked, since some courses
  // already have distances.
  Run_Step(Compute_TrackDistances, thinned);
  // With 40 blocks, 2 to 38 in steps of three make 13, which is (40 + 1) / 3 in whole numbers.
  ASSERT_EQ(Run_Step(Fill_MissingAltitudes, thinned), static_cast<std::int32_t>((Blocks + 1) / 3));

  const TrackPointTable blocks = Table_Of(thinned);
  ASSERT_EQ(blocks.size(), Blocks);
  // Table indexes start at 0, so the thinned blocks are 1, 4, 7 and so on. The bound keeps b + 1
  // inside the table.
  for (std::size_t b = 1; b + 1 < blocks.size(); b += 3) {  // the filled ones
    const TrackPointBlock& p = blocks[b - 1];
    const TrackPointBlock& t = blocks[b];
    const TrackPointBlock& n = blocks[b + 1];
    ASSERT_EQ(t.AltitudeLine, t.PositionEnd + 1);
    // The two neighbours need different distances, or this divides by zero.
    const double fraction =
        (t.Point.DistanceMeters - p.Point.DistanceMeters) / (n.Point.DistanceMeters - p.Point.DistanceMeters);
    // The expected value comes from the original altitudes of the neighbours, not from the one
    // taken out, which need not lie on the line between them.
    EXPECT_NEAR(t.Point.AltitudeMeters, original[b - 1] + fraction * (original[b + 1] - original[b - 1]), 1e-7)
        << "block " << b;
  }
}

TEST(Altitudes, ARideWithAltitudesTakenOutGetsThemBackBetweenItsNeighbours) {
  Expect_AltitudesFilledBack(Lines_Of(test::Ride_Course()), 40);
  // The same ride without distances, so that the filling depends on the ones computed beforehand.
  test::RideOptions noDistances;
  noDistances.Distances = false;
  Expect_AltitudesFilledBack(Lines_Of(test::Ride_Course(noDistances)), 40);
}

TEST(Altitudes, StonehengeWithAltitudesTakenOutGetsThemBackBetweenItsNeighbours) {
  KORVELIN_NEEDS_SHARED_COURSES();
  Expect_AltitudesFilledBack(Lines_Of(Read_Bytes(Shared_Course("course-no-distance-stonehenge.tcx"))), 78);
}

}  // namespace
}  // namespace korvelin
