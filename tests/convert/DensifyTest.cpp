/*
 * Tests the step that fills a course with extra track points: a source course is built as lines,
 * its track points are read into a table, and the converted course is compared field by field and
 * line by line. A segment between two positioned points is cut into floor(step / 50) + 1 equal
 * parts, and time, position, altitude and distance are interpolated with the same weights. In the
 * default mode the first point of a segment is written again before the inserted ones. Further
 * tests cover points without a position, tracks left empty, source blocks of unusual length, error
 * positions, long courses and progress counts. The report's OwnBlocks links each positioned source
 * point to its block in the output.
 */
#include "convert/Densify.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConvertSupport.h"
#include "course/CourseError.h"
#include "course/TrackPointTable.h"

namespace korvelin {
namespace {

using test::CountingServices;
using test::Course_Of;
using test::Distances;
using test::SourcePoint;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The converted lines of a source course given as lines.
LineList Densified(const LineList& Source, Services& Services, DensifyReport* Report = nullptr) {
  // Tests that go through this helper get the read-back check on the blocks as well, so they only
  // need to compare the lines. Report may stay null when the counts do not matter.
  const ConvertedCourse converted = test::Densify_Lines(Source, Services, Report);
  test::Expect_BlocksReadBack(converted);
  return converted.Lines();
}

// Position and altitude are fixed and the time has a default, so courses built from these points
// differ only in what the test passes in. Latitude and longitude are non-zero on purpose: a zero
// in either makes the point count as having no position.
SourcePoint At(std::string Distance, std::string Time = "2024-05-01T10:00:00Z") {
  return {std::move(Time), "47.5", "8.5", "400", std::move(Distance)};
}

// The road of three points A 0 m, B 120 m, C 150 m.
std::vector<SourcePoint> Road() {
  // A to B is 120 m, so floor(120 / 50) = 2 points are inserted and the segment has three parts of
  // 40 m, 10 s, 4 m of altitude and 0.0004 degrees of latitude. B to C is 30 m and gets none. All
  // parts come out even, so the expected values are exact.
  return {
      {"2024-05-01T10:00:00Z", "47.0", "8.0", "400", "0"},
      {"2024-05-01T10:00:30Z", "47.0012", "8.0003", "412", "120"},
      {"2024-05-01T10:00:40Z", "47.0015", "8.0004", "415", "150"},
  };
}

// The seven blocks are A, A again, 40 m, 80 m, B, B again and C. C is not repeated because no
// segment starts there.
TEST(Densify, RoadOfThreePointsGivesSevenBlocks) {
  NullServices services;
  const LineList source = Course_Of(Road());
  DensifyReport report;
  const ConvertedCourse converted = test::Densify_Lines(source, services, &report);
  test::Expect_BlocksReadBack(converted);
  const LineList out = converted.Lines();
  ASSERT_EQ(converted.Block_Count(), 7u);
  ASSERT_EQ(converted.Line_Count(), out.size());
  // A, B and C end their segments at blocks 0, 4 and 6; A and B are repeated after them.
  EXPECT_EQ(report.OwnBlocks, (std::vector<std::uint32_t>{0, 4, 6}));
  EXPECT_EQ(report.LeftOut, 0);
  EXPECT_EQ(report.EmptyTracks, 0);
  // With no other lines between the track points, block b starts exactly b * BlockLines after the
  // head.
  for (std::size_t b = 0; b < converted.Block_Count(); ++b)
    EXPECT_EQ(converted.Block_Line(b), test::Course_Head().size() + b * BlockLines) << b;

  // The doubled 0 and 120 are the repeated A and B. A repeated point keeps every field of the
  // first writing, its time included, as the lists below show.
  EXPECT_THAT(Distances(out), ElementsAre("0", "0", "40", "80", "120", "120", "150"));
  EXPECT_THAT(test::Times(out), ElementsAre("2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z", "2024-05-01T10:00:10Z",
                                            "2024-05-01T10:00:20Z", "2024-05-01T10:00:30Z", "2024-05-01T10:00:30Z",
                                            "2024-05-01T10:00:40Z"));
  EXPECT_THAT(test::Field_Values(out, "<LatitudeDegrees>", "</LatitudeDegrees>"),
              ElementsAre("47", "47", "47.0004", "47.0008", "47.0012", "47.0012", "47.0015"));
  EXPECT_THAT(test::Field_Values(out, "<LongitudeDegrees>", "</LongitudeDegrees>"),
              ElementsAre("8", "8", "8.0001", "8.0002", "8.0003", "8.0003", "8.0004"));
  EXPECT_THAT(test::Altitudes(out), ElementsAre("400", "400", "404", "408", "412", "412", "415"));

  // Head and tail in their places, the closing root element included; 7 blocks of 9 lines.
  const LineList& head = test::Course_Head();
  const LineList& tail = test::Course_Tail();
  ASSERT_EQ(out.size(), head.size() + 7 * BlockLines + tail.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), out.begin()));
  // The size is cast because an iterator offset is signed.
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), out.end() - static_cast<long>(tail.size())));
  // Every block in the fixed layout.
  const std::size_t second = head.size() + 2 * BlockLines;  // the point at 40 m
  // Block 2 is the first inserted point, after A and its repetition. Comparing its whole text pins
  // the indentation, the order of the fields and the number format, where 404 has no decimals.
  EXPECT_THAT(LineList(out.begin() + second, out.begin() + second + BlockLines),
              ElementsAre("          <Trackpoint>", "            <Time>2024-05-01T10:00:10Z</Time>",
                          "            <Position>", "              <LatitudeDegrees>47.0004</LatitudeDegrees>",
                          "              <LongitudeDegrees>8.0001</LongitudeDegrees>", "            </Position>",
                          "            <AltitudeMeters>404</AltitudeMeters>",
                          "            <DistanceMeters>40</DistanceMeters>", "          </Trackpoint>"));
}

// A course converted before has its copies already: each point is written once, and only a
// step of 50 m or more gets points inserted after it.
TEST(Densify, PointsThatAreThereTwiceAlreadyAreWrittenOnce) {
  NullServices services;
  const LineList source = Course_Of(Road());
  // The table is read from the same text that is handed on with it, because its blocks are line
  // positions in that text. The pair must stay matched.
  const SharedCourseText text = test::Shared_Text(source);
  DensifyReport report;
  const ConvertedCourse converted =
      Insert_TrackPoints(text, Read_TrackPointTable(*text, services), services, &report, RepeatedPoints::AlreadyThere);
  test::Expect_BlocksReadBack(converted);
  EXPECT_FALSE(report.Repeated);
  // Without repetition A is block 0, the two inserted points are 1 and 2, B is 3, and C follows
  // directly as 4.
  EXPECT_EQ(report.OwnBlocks, (std::vector<std::uint32_t>{0, 3, 4}));
  EXPECT_THAT(Distances(converted.Lines()), ElementsAre("0", "40", "80", "120", "150"));
}

// Each expected list is the first point, then for each segment its start again, the inserted
// points and its end. With 0 and 150, n = 3, so the parts are 150 / 4 = 37.5 m. Distances that do
// not come out even are written with eight decimals.
TEST(Densify, InsertsFloorOfStepOverFiftyPoints) {
  struct Case {
    const char* Name;
    std::vector<std::string> Source;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"exactly 50 m: one point in the middle", {"0", "50"}, {"0", "0", "25", "50"}},
      {"49.9 m: none", {"0", "49.9"}, {"0", "0", "49.9"}},
      {"just under 100 m: one", {"0", "99.99"}, {"0", "0", "49.995", "99.99"}},
      {"100 m: two, in thirds", {"1000", "1100"}, {"1000", "1000", "1033.33333333", "1066.66666667", "1100"}},
      {"150 m: three", {"0", "150"}, {"0", "0", "37.5", "75", "112.5", "150"}},
      {"negative step: none, the point is still repeated",
       {"0", "100", "80", "120"},
       {"0", "0", "33.33333333", "66.66666667", "100", "100", "80", "80", "120"}},
      {"zero step: none", {"10", "10"}, {"10", "10", "10"}},
      {"one point: written once", {"70"}, {"70"}},
  };
  NullServices services;
  for (const Case& c : cases) {
    // All points of a case share one time and position, so only the distances can differ. A point
    // is therefore still repeated when nothing but its distance, or not even that, changes.
    std::vector<SourcePoint> points;
    for (const std::string& d : c.Source) points.push_back(At(d));
    EXPECT_THAT(Distances(Densified(Course_Of(points), services)), ElementsAreArray(c.Expected)) << c.Name;
  }
}

// The one rule for a step's parts, which the GPX times and the distance check rely on too.
TEST(Densify, StepPartsFollowTheFiftyMetreRule) {
  // Parts is one more than the number of inserted points, so it is never below 1 and can be
  // divided by. Negative steps and NaN give 1. The result is a double, as 2e298 fits no integer
  // type; at that size the added 1 is lost in rounding.
  const struct {
    double Step;
    double Parts;
  } cases[] = {{0, 1},   {49.999, 1}, {50, 2},          {99.99, 2},        {100, 3},      {150, 4},
               {-80, 1}, {-1e300, 1}, {1e12, 2e10 + 1}, {std::nan(""), 1}, {1e300, 2e298}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Step_Parts(c.Step), c.Parts) << c.Step;
}

// 149.7 m gives n = 2 and three parts of 49.9 m. The 30 s between the points become 10 s each and
// carry the time over midnight into the next date, while the altitude climbs by 10 from below zero
// and the negative latitude falls by 0.0003.
TEST(Densify, InterpolatesEveryFieldWithTheSameWeights) {
  // Values chosen so that the written digits show the formula prev + j * ((cur - prev) / (n + 1)).
  NullServices services;
  const LineList out = Densified(Course_Of({{"2024-05-01T23:59:50Z", "-33.9", "151.2", "-5", "0"},
                                            {"2024-05-02T00:00:20Z", "-33.9009", "151.2012", "25", "149.7"}}),
                                 services);
  EXPECT_THAT(Distances(out), ElementsAre("0", "0", "49.9", "99.8", "149.7"));
  EXPECT_THAT(test::Times(out), ElementsAre("2024-05-01T23:59:50Z", "2024-05-01T23:59:50Z", "2024-05-02T00:00:00Z",
                                            "2024-05-02T00:00:10Z", "2024-05-02T00:00:20Z"));
  EXPECT_THAT(test::Field_Values(out, "<LatitudeDegrees>", "</LatitudeDegrees>"),
              ElementsAre("-33.9", "-33.9", "-33.9003", "-33.9006", "-33.9009"));
  EXPECT_THAT(test::Altitudes(out), ElementsAre("-5", "-5", "5", "15", "25"));
}

TEST(Densify, PointsWithoutPositionAreLeftOut) {
  NullServices services;
  // A time-only point (as written at a pause) and one with latitude 0 between A and B: the
  // segment A-B is repeated and densified across them.
  DensifyReport across;
  // A zero longitude counts as no position just as a zero latitude does. The last left-out point
  // carries altitude 1000 and distance 60, so either value would show in the output if the point
  // were used.
  const LineList out = Densified(Course_Of({At("0", "2024-05-01T10:00:00Z"),
                                            {"2024-05-01T10:00:05Z", "", "", "", ""},
                                            {"2024-05-01T10:00:06Z", "0", "8.5", "0", "0"},
                                            {"2024-05-01T10:00:07Z", "47.5", "0", "1000", "60"},
                                            At("120", "2024-05-01T10:00:30Z")}),
                                 services, &across);
  // The step is measured from A to B, 120 m, so the result is the same as if the three points
  // between them did not exist.
  EXPECT_THAT(Distances(out), ElementsAre("0", "0", "40", "80", "120"));
  EXPECT_THAT(test::Altitudes(out), ElementsAre("400", "400", "400", "400", "400"));
  EXPECT_THAT(test::Times(out), ElementsAre("2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z", "2024-05-01T10:00:10Z",
                                            "2024-05-01T10:00:20Z", "2024-05-01T10:00:30Z"));
  EXPECT_EQ(out.size(), test::Course_Head().size() + 5 * BlockLines + test::Course_Tail().size());
  EXPECT_EQ(across.LeftOut, 3);
  // Left-out points get no entry, so OwnBlocks is indexed by positioned points and not by source
  // points.
  EXPECT_EQ(across.OwnBlocks, (std::vector<std::uint32_t>{0, 4}));

  // Leading points without position: the first positioned point starts the track.
  const LineList leading =
      Densified(Course_Of({{"2024-05-01T10:00:00Z", "", "", "", "500"}, At("30"), At("130")}), services);
  // The distance 500 of the left-out point must not appear. The step is counted from 30 m: 100 m
  // in three parts of 33.33333333 m.
  EXPECT_THAT(Distances(leading), ElementsAre("30", "30", "63.33333333", "96.66666667", "130"));

  // No point with a position: no block at all, and the track that is left empty goes too
  // (a track holds at least one track point); every other line is kept.
  DensifyReport report;
  const ConvertedCourse noBlocks =
      test::Densify_Lines(Course_Of({{"2024-05-01T10:00:00Z", "", "", "", "5"}}), services, &report);
  const LineList none = noBlocks.Lines();
  LineList expected = test::Course_Head();
  expected.pop_back();  // "<Track>"
  // The tail's first line closes the track, so it is skipped together with the opening line
  // removed above. Both must go, or the output would hold an unpaired tag.
  expected.insert(expected.end(), test::Course_Tail().begin() + 1, test::Course_Tail().end());
  EXPECT_EQ(none, expected);
  EXPECT_EQ(report.EmptyTracks, 1);
  EXPECT_EQ(report.LeftOut, 1);
  EXPECT_EQ(noBlocks.Block_Count(), 0u);
  EXPECT_TRUE(report.OwnBlocks.empty());
}

// The middle track also holds a blank line, which does not save it from being taken out. The third
// keeps its tags because of the comment, although it ends without a block as well.
TEST(Densify, OnlyATrackLeftWithoutBlocksAndWithNothingElseIsTakenOut) {
  NullServices services;
  const test::SourcePoint a{"2024-05-01T10:00:00Z", "47.1", "8.5", "500", "0"};
  const test::SourcePoint noPosition{"2024-05-01T10:00:05Z", "", "", "", "5"};
  // Three tracks: one with a point with a position, one with only a point without one,
  // one with only such a point and a comment.
  LineList source = test::Course_Head();
  // Appends to source in place, so the calls must come in file order. The head already ends with
  // an opened track for the first one.
  const auto add = [&source](const test::SourcePoint& P) {
    const LineList block = test::Source_Block(P);
    source.insert(source.end(), block.begin(), block.end());
  };
  add(a);
  source.insert(source.end(), {"      </Track>", "      <Track>", ""});
  add(noPosition);
  source.insert(source.end(), {"      </Track>", "      <Track>", "      <!-- kept -->"});
  add(noPosition);
  source.insert(source.end(), test::Course_Tail().begin(), test::Course_Tail().end());

  DensifyReport report;
  const ConvertedCourse converted = test::Densify_Lines(source, services, &report);
  const LineList out = converted.Lines();
  EXPECT_EQ(report.EmptyTracks, 1);
  EXPECT_EQ(report.LeftOut, 2);
  ASSERT_EQ(converted.Block_Count(), 1u);
  // The lines that are taken out lie behind this block, so its position is not shifted.
  EXPECT_EQ(converted.Block_Line(0), test::Course_Head().size());
  test::Expect_BlocksReadBack(converted);
  ASSERT_EQ(report.OwnBlocks, std::vector<std::uint32_t>{0});
  std::vector<std::string> tracks;
  // "Track>" matches the opening and closing tags of a track but not those of a Trackpoint, where
  // the word goes on before the bracket.
  for (const std::string& line : out)
    if (Contains_NoCase(line, "Track>") || Contains_NoCase(line, "<!--")) tracks.push_back(line);
  EXPECT_THAT(tracks,
              ElementsAre("      <Track>", "      </Track>", "      <Track>", "      <!-- kept -->", "      </Track>"));
}

TEST(Densify, ACourseOfNothingButAnEmptyTrackLeavesNoLine) {
  NullServices services;
  LineList source{"      <Track>"};
  const LineList block = test::Source_Block({"2024-05-01T10:00:05Z", "", "", "", "5"});
  source.insert(source.end(), block.begin(), block.end());
  source.emplace_back("      </Track>");
  DensifyReport report;
  const ConvertedCourse converted = test::Densify_Lines(source, services, &report);
  EXPECT_EQ(report.EmptyTracks, 1);
  // Nothing left means zero lines, not one empty line. A source of one empty line, by contrast,
  // comes back as that one line.
  EXPECT_EQ(converted.Line_Count(), 0u);
  EXPECT_EQ(converted.Block_Count(), 0u);
  EXPECT_TRUE(converted.Lines().empty());
}

// The source blocks have 13, 7 and 9 lines, so the code must go by where each block ends and not
// by a fixed length. Each written block has the fixed layout whatever the length of its source.
TEST(Densify, BlocksOfOtherLengthsNeitherLeaveStrayLinesNorSwallowTheNext) {
  NullServices services;
  LineList source = test::Course_Head();
  // A 13-line block with extensions, a short block without altitude, a normal block.
  const LineList longBlock{
      "        <Trackpoint>",
      "          <Time>2024-05-01T10:00:00Z</Time>",
      "          <Position>",
      "            <LatitudeDegrees>47.5</LatitudeDegrees>",
      "            <LongitudeDegrees>8.5</LongitudeDegrees>",
      "          </Position>",
      "          <AltitudeMeters>400</AltitudeMeters>",
      "          <DistanceMeters>0</DistanceMeters>",
      "          <HeartRateBpm>",
      "            <Value>120</Value>",
      "          </HeartRateBpm>",
      "          <SensorState>Absent</SensorState>",
      "        </Trackpoint>",
  };
  const LineList shortBlock{
      "        <Trackpoint>",
      "          <Position>",
      "            <LatitudeDegrees>47.5</LatitudeDegrees>",
      "            <LongitudeDegrees>8.5</LongitudeDegrees>",
      "          </Position>",
      "          <DistanceMeters>20</DistanceMeters>",
      "        </Trackpoint>",
  };
  source.insert(source.end(), longBlock.begin(), longBlock.end());
  source.insert(source.end(), shortBlock.begin(), shortBlock.end());
  const LineList third = test::Source_Block(At("70"));
  source.insert(source.end(), third.begin(), third.end());
  source.insert(source.end(), test::Course_Tail().begin(), test::Course_Tail().end());

  const LineList out = Densified(source, services);
  // The step from 0 to 20 gets no point, and the one from 20 to 70 is exactly 50 m and gets one at
  // 45.
  EXPECT_THAT(Distances(out), ElementsAre("0", "0", "20", "20", "45", "70"));
  // The missing altitude of the short block is taken as 0 and takes part in the interpolation,
  // which gives 200 halfway to 400.
  EXPECT_THAT(test::Altitudes(out), ElementsAre("400", "400", "0", "0", "200", "400"));
  // Only the fields of the fixed layout are written, so the extensions of the long block are
  // dropped, also from the repeated copy of its point.
  for (const std::string& line : out) {
    EXPECT_THAT(line, ::testing::Not(HasSubstr("HeartRate")));
    EXPECT_THAT(line, ::testing::Not(HasSubstr("SensorState")));
  }
  EXPECT_EQ(out.size(), test::Course_Head().size() + 6 * BlockLines + test::Course_Tail().size());
}

// A track boundary does not end a segment: the step from 0 to 60 m is densified across it. The
// repeated start and the inserted point go into the second track, after the boundary lines.
TEST(Densify, LinesBetweenTracksAreKeptInTheirPlaces) {
  NullServices services;
  LineList source = test::Course_Head();
  for (const LineList& part :
       {test::Source_Block(At("0")), LineList{"      </Track>", "", "      <Track>"}, test::Source_Block(At("60"))})
    source.insert(source.end(), part.begin(), part.end());
  source.insert(source.end(), test::Course_Tail().begin(), test::Course_Tail().end());

  const ConvertedCourse converted = test::Densify_Lines(source, services);
  test::Expect_BlocksReadBack(converted);
  const LineList out = converted.Lines();
  // The first point, then the boundary lines, then the segment across the boundary.
  const std::size_t h = test::Course_Head().size();
  ASSERT_EQ(out.size(), h + BlockLines + 3 + 3 * BlockLines + test::Course_Tail().size());
  EXPECT_EQ(out[h + BlockLines], "      </Track>");
  EXPECT_EQ(out[h + BlockLines + 1], "");
  EXPECT_EQ(out[h + BlockLines + 2], "      <Track>");
  EXPECT_THAT(Distances(out), ElementsAre("0", "0", "30", "60"));
  // The blocks after the boundary start three lines later than the first one ends.
  ASSERT_EQ(converted.Block_Count(), 4u);
  EXPECT_EQ(converted.Block_Line(0), h);
  EXPECT_EQ(converted.Block_Line(1), h + BlockLines + 3);
  // One block before the boundary, three boundary lines and two blocks after it come first: h + 9
  // + 3 + 18.
  EXPECT_EQ(converted.Block_Line(3), h + 3 * BlockLines + 3);
}

TEST(Densify, CourseWithoutTrackPointsIsCopied) {
  NullServices services;
  const LineList plain{"first", "  <Author>", "    <Time>May 20 2008, 16:58:11</Time>", "last"};
  // The time in this text stands outside any track point and is in another form. It must be copied
  // as it is and not be read as a track point's time.
  EXPECT_EQ(Densified(plain, services), plain);
  EXPECT_EQ(Densified(LineList{""}, services), LineList{""});
  EXPECT_EQ(test::Densify_Lines(plain, services).Block_Count(), 0u);
}

TEST(Densify, FailuresNameTheSourceLine) {
  struct Case {
    const char* Name;
    LineList Lines;
    long long Line;
    const char* Fragment;
  };
  const LineList head = test::Course_Head();  // 6 lines, so the first block opens at line 7
  // Puts the faulty lines between a complete head and tail, so the expected line is 7 plus the
  // offset within Middle.
  const auto with = [&](const LineList& Middle) {
    LineList lines = head;
    lines.insert(lines.end(), Middle.begin(), Middle.end());
    lines.insert(lines.end(), test::Course_Tail().begin(), test::Course_Tail().end());
    return lines;
  };
  LineList twoBlocks = test::Source_Block(At("0"));
  const LineList bad = test::Source_Block(At("12,5"));
  twoBlocks.insert(twoBlocks.end(), bad.begin(), bad.end());
  // Lines are counted from 1. In a source block the time is one line below the opening tag and the
  // distance seven, so the bad distance in the second block is at 7 + 9 + 7 = 23. Faults of the
  // block as a whole, such as a missing end, are reported at its opening line.
  const Case cases[] = {
      {"a bad distance", twoBlocks, 7 + 9 + 7, "\"12,5\""},
      {"a bad time", test::Source_Block(At("0", "2024-13-01T10:00:00Z")), 8, "<Time>"},
      {"an empty latitude", LineList{"<Trackpoint>", "<LatitudeDegrees></LatitudeDegrees>", "</Trackpoint>"}, 8,
       "empty"},
      {"a block on one line",
       LineList{"<Trackpoint><Time>2024-05-01T10:00:00Z</Time><DistanceMeters>0</DistanceMeters></Trackpoint>"}, 7,
       "one line"},
      {"a block never closed", LineList{"<Trackpoint>", "<DistanceMeters>5</DistanceMeters>"}, 7,
       "not closed by </Trackpoint>"},
      {"a block that runs into the next",
       LineList{"<Trackpoint>", "<DistanceMeters>5</DistanceMeters>", "<Trackpoint>",
                "<DistanceMeters>6</DistanceMeters>", "</Trackpoint>"},
       7, "not closed by </Trackpoint>"},
      {"the first of two faults",
       [] {
         LineList lines = test::Source_Block(At("x"));
         lines.push_back("<Trackpoint><DistanceMeters>0</DistanceMeters></Trackpoint>");
         return lines;
       }(),
       7 + 7, "\"x\""},
  };
  NullServices services;
  for (const Case& c : cases) {
    // The table is read before anything is converted: the faults are found there, and
    // densifying the course fails with the same error.
    const CourseText text = test::Text_Of(with(c.Lines));
    for (const bool densify : {false, true}) {
      try {
        if (densify)
          test::Densify_Lines(with(c.Lines), services);
        else
          (void)Read_TrackPointTable(text, services);
        // Does not leave the test, so the remaining cases still run.
        ADD_FAILURE() << c.Name << ": no failure";
      } catch (const CourseError& error) {
        EXPECT_EQ(error.line(), c.Line) << c.Name << ": " << error.what();
        EXPECT_THAT(error.what(), HasSubstr(c.Fragment)) << c.Name;
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the line number.
        EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.Line) + ": ", 0), 0u) << error.what();
      }
    }
  }
}

// A course long enough that its blocks are filled by several tasks, some points without a
// position where one task ends and the next begins: each segment must come out as the course
// of its two points alone does, whichever task fills it and wherever its first point lies.
TEST(Densify, ALongCourseGivesEverySegmentAsItsTwoPointsAlone) {
  constexpr std::size_t Count = 9000;
  // These sit on both sides of index 4096 and just before 8192. The segment from point 4094 to
  // 4097 thus spans two left-out points, with steps of 0 + 23 + 46 = 69 m, and still gets one
  // inserted point.
  const auto unpositioned = [](std::size_t K) { return K == 4095 || K == 4096 || K == 8191; };
  std::vector<SourcePoint> points;
  double metres = 0;
  for (std::size_t k = 0; k < Count; ++k) {
    // The seven steps in turn give 0, 0, 0, 1, 1, 2 and 2 inserted points, so the number of blocks
    // per segment varies and a wrong offset cannot go unnoticed for long.
    metres += static_cast<double>(k % 7) * 23;  // steps of 0 to 138 m
    // Five seconds per point ends at 22:29:55, so the fixed date in the format stays valid. A much
    // larger Count would run past midnight.
    const std::size_t seconds = 10 * 3600 + 5 * k;
    char time[32];
    std::snprintf(time, sizeof time, "2024-05-01T%02zu:%02zu:%02zuZ", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // The zero latitude alone marks the point as unpositioned. to_string writes six decimals,
    // enough to keep the 0.00001 degree steps apart.
    points.push_back({time, unpositioned(k) ? "0" : std::to_string(47 + static_cast<double>(k) * 1e-5),
                      std::to_string(8 + static_cast<double>(k) * 1e-5), std::to_string(400 + k % 50),
                      std::to_string(metres)});
  }
  NullServices services;
  for (const RepeatedPoints repeat : {RepeatedPoints::Written, RepeatedPoints::AlreadyThere}) {
    const SharedCourseText text = test::Shared_Text(Course_Of(points));
    DensifyReport report;
    const ConvertedCourse whole =
        Insert_TrackPoints(text, Read_TrackPointTable(*text, services), services, &report, repeat);
    ASSERT_EQ(report.LeftOut, 3);
    ASSERT_EQ(report.OwnBlocks.size(), Count - 3);
    // The last positioned point is the last block in both modes, as nothing is inserted or
    // repeated after it.
    ASSERT_EQ(report.OwnBlocks.back() + 1, whole.Block_Count());
    // Holds pointers into points, which must not grow from here on. Its indices match those of
    // OwnBlocks, since both skip the left-out points.
    std::vector<const SourcePoint*> positioned;
    for (std::size_t k = 0; k < Count; ++k)
      if (!unpositioned(k)) positioned.push_back(&points[k]);
    for (std::size_t k = 1; k < positioned.size(); ++k) {
      const SharedCourseText pair = test::Shared_Text(Course_Of({*positioned[k - 1], *positioned[k]}));
      const ConvertedCourse alone =
          Insert_TrackPoints(pair, Read_TrackPointTable(*pair, services), services, nullptr, repeat);
      const std::size_t first = report.OwnBlocks[k - 1];
      // Both ends are counted, so neighbouring segments share the block of their common point. For
      // the road's A and B, own blocks 0 and 4 give 5 blocks: A, A, 40 m, 80 m, B.
      ASSERT_EQ(report.OwnBlocks[k] - first + 1, alone.Block_Count()) << "segment " << k;
      for (std::size_t b = 0; b < alone.Block_Count(); ++b) {
        const TrackPointData& got = whole.Block(first + b);
        const TrackPointData& want = alone.Block(b);
        // The values are compared exactly, not within a tolerance: a segment's result may not
        // depend on which task computed it. The assertion stops at the first difference instead of
        // reporting thousands.
        ASSERT_TRUE(got.Time == want.Time && got.LatitudeDegrees == want.LatitudeDegrees &&
                    got.LongitudeDegrees == want.LongitudeDegrees && got.AltitudeMeters == want.AltitudeMeters &&
                    got.DistanceMeters == want.DistanceMeters)
            << "segment " << k << ", block " << b;
      }
    }
  }
}

TEST(Densify, RefusesACourseThatWouldNeedTooManyPoints) {
  NullServices services;
  try {
    test::Densify_Lines(Course_Of({At("0"), At("1e12")}), services);
    FAIL() << "no failure";
  } catch (const CourseError& error) {
    // The step of 1e12 m would need about 2e10 points. The error names the opening line of the
    // point that ends the step, not the line of its distance.
    EXPECT_EQ(error.line(), 7 + 9);
    EXPECT_THAT(error.what(), HasSubstr("10,000,000 track points"));
  }
}

TEST(Densify, DrivesTheProgressBars) {
  CountingServices services;
  const LineList source = Course_Of(Road());
  const SharedCourseText text = test::Shared_Text(source);
  // The table is read with separate services, so that the progress of reading is not counted with
  // that of the conversion.
  NullServices quiet;
  const TrackPointTable table = Read_TrackPointTable(*text, quiet);
  (void)Insert_TrackPoints(text, table, services);
  // The maximum is the index of the last source line, hence one less than their number.
  EXPECT_EQ(services.CourseMaximum, static_cast<long long>(source.size()) - 1);
  EXPECT_GE(services.CourseValue, services.CourseMaximum);
  EXPECT_EQ(services.SegmentMaximum, 2);  // the two points inserted between A and B
  // Once per line outside the blocks and per source block (the lines inside the blocks were
  // looked at when the table was read; the blocks' values are filled in afterwards).
  long long steps = static_cast<long long>(source.size());
  // End is the last line of the block itself, so a block of 9 lines takes off 8 and still counts
  // as one step.
  for (const TrackPointBlock& block : table) steps -= static_cast<long long>(block.End - block.Begin);
  EXPECT_GE(services.Events, steps);
}

}  // namespace
}  // namespace korvelin
