#include "course/TrackPoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "course/CourseError.h"
#include "course/CourseFile.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::CountingServices;

double Serial(const char* Text) {
  const std::optional<double> value = Read_SerialTime(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

// ---- Reading a block ---------------------------------------------------------------------

const LineList FullBlock = {
    "          <Trackpoint>",
    "            <Time>2021-06-15T08:30:15Z</Time>",
    "            <Position>",
    "              <LatitudeDegrees>47.5589</LatitudeDegrees>",
    "              <LongitudeDegrees>7.5886</LongitudeDegrees>",
    "            </Position>",
    "            <AltitudeMeters>260.4</AltitudeMeters>",
    "            <DistanceMeters>812.5</DistanceMeters>",
    "          </Trackpoint>",
    "        </Track>",
};

struct ReadCase {
  const char* What;
  LineList Lines;
  std::size_t Index;
  TrackPointData Expected;
  std::size_t EndIndex;
};

class ReadTrackPoint : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTrackPoint, ReadsTheFieldsOfOneBlock) {
  const ReadCase& c = GetParam();
  CountingServices services;
  std::size_t end = 12345;
  const TrackPointData point = Read_TrackPointData(c.Lines, c.Index, services, end);
  EXPECT_NEAR(point.Time, c.Expected.Time, 1e-9) << c.What;
  EXPECT_EQ(point.LatitudeDegrees, c.Expected.LatitudeDegrees) << c.What;
  EXPECT_EQ(point.LongitudeDegrees, c.Expected.LongitudeDegrees) << c.What;
  EXPECT_EQ(point.AltitudeMeters, c.Expected.AltitudeMeters) << c.What;
  EXPECT_EQ(point.DistanceMeters, c.Expected.DistanceMeters) << c.What;
  EXPECT_EQ(end, c.EndIndex) << c.What;
  EXPECT_EQ(services.Events, static_cast<long long>(c.EndIndex - c.Index)) << "once per line";
}

LineList With(LineList Lines, std::size_t Index, std::string Line) {
  Lines[Index] = std::move(Line);
  return Lines;
}

LineList Inserted(LineList Lines, std::size_t Index, std::string Line) {
  Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(Index), std::move(Line));
  return Lines;
}

LineList Without(LineList Lines, std::size_t Index) {
  Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(Index));
  return Lines;
}

const double T = Serial("2021-06-15T08:30:15Z");

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTrackPoint,
    ::testing::Values(
        ReadCase{"full block", FullBlock, 0, {T, 47.5589, 7.5886, 260.4, 812.5}, 8},
        ReadCase{"no altitude line", Without(FullBlock, 6), 0, {T, 47.5589, 7.5886, 0, 812.5}, 7},
        ReadCase{"no position",
                 Without(Without(Without(Without(FullBlock, 5), 4), 3), 2), 0,
                 {T, 0, 0, 260.4, 812.5}, 4},
        ReadCase{"no time", Without(FullBlock, 1), 0, {0, 47.5589, 7.5886, 260.4, 812.5}, 7},
        ReadCase{"lower-case tags",
                 LineList{"<trackpoint>", "<time>2021-06-15T08:30:15Z</time>",
                          "<latitudedegrees>1.5</latitudedegrees>",
                          "<LONGITUDEDEGREES>2.5</LONGITUDEDEGREES>",
                          "<altitudeMeters>3</altitudeMeters>", "<distancemeters>4</distancemeters>",
                          "</trackpoint>", ""},
                 0, {T, 1.5, 2.5, 3, 4}, 6},
        ReadCase{"a field twice keeps the later value",
                 Inserted(FullBlock, 8, "<AltitudeMeters>300</AltitudeMeters>"), 0,
                 {T, 47.5589, 7.5886, 300, 812.5}, 9},
        ReadCase{"the first matching field of a line decides",
                 With(FullBlock, 2, "<DistanceMeters>1</DistanceMeters><AltitudeMeters>9</AltitudeMeters>"
                                    "<Time>2000-01-01T00:00:00Z</Time>"),
                 0, {Serial("2000-01-01T00:00:00Z"), 47.5589, 7.5886, 260.4, 812.5}, 8},
        ReadCase{"a line needs both tags of a field",
                 With(FullBlock, 6, "<AltitudeMeters>260.4"), 0, {T, 47.5589, 7.5886, 0, 812.5}, 8},
        ReadCase{"the opening line is examined too",
                 With(FullBlock, 0, "<Trackpoint><AltitudeMeters>5</AltitudeMeters>"), 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5}, 8},
        ReadCase{"the closing line is not examined",
                 With(Without(FullBlock, 7), 7, "</Trackpoint><DistanceMeters>9</DistanceMeters>"), 0,
                 {T, 47.5589, 7.5886, 260.4, 0}, 7},
        ReadCase{"lower-case closing tag ends the block",
                 With(FullBlock, 7, "</trackpoint>"), 0, {T, 47.5589, 7.5886, 260.4, 0}, 7},
        ReadCase{"the list's last line is not examined",
                 LineList(FullBlock.begin(), FullBlock.begin() + 8), 0,
                 {T, 47.5589, 7.5886, 260.4, 0}, 7},
        ReadCase{"a block that starts further down",
                 [] {
                   LineList lines = {"<Course>", "<Track>"};
                   lines.insert(lines.end(), FullBlock.begin(), FullBlock.end());
                   return lines;
                 }(),
                 2, {T, 47.5589, 7.5886, 260.4, 812.5}, 10},
        ReadCase{"a time with an offset is read as UTC",
                 With(FullBlock, 1, "<Time>2021-06-15T10:30:15+02:00</Time>"), 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5}, 8},
        ReadCase{"blanks around a value are allowed",
                 With(FullBlock, 6, "<AltitudeMeters> 260.4\t</AltitudeMeters>"), 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5}, 8}));

struct ErrorCase {
  std::size_t Index;  // line of FullBlock that is replaced
  std::string Line;
  long long LineNumber;
  std::string Message;
};

class ReadTrackPointFails : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadTrackPointFails, SaysWhichLineElementAndText) {
  const ErrorCase& c = GetParam();
  LineList lines = {"<Course>"};
  const LineList block = With(FullBlock, c.Index, c.Line);
  lines.insert(lines.end(), block.begin(), block.end());
  NullServices services;
  std::size_t end = 0;
  try {
    Read_TrackPointData(lines, 1, services, end);
    FAIL() << "no error for " << c.Line;
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), c.LineNumber);
    EXPECT_EQ(std::string(e.what()), c.Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTrackPointFails,
    ::testing::Values(
        ErrorCase{6, "<AltitudeMeters>12,5</AltitudeMeters>", 8,
                  "line 8: <AltitudeMeters> value \"12,5\" is not a number"},
        ErrorCase{3, "<LatitudeDegrees>47.5N</LatitudeDegrees>", 5,
                  "line 5: <LatitudeDegrees> value \"47.5N\" is not a number"},
        ErrorCase{4, "<LongitudeDegrees>nan</LongitudeDegrees>", 6,
                  "line 6: <LongitudeDegrees> value \"nan\" is not a number"},
        ErrorCase{7, "<DistanceMeters></DistanceMeters>", 9,
                  "line 9: <DistanceMeters> value is empty"},
        ErrorCase{1, "<Time>2021-06-15t08:30:15z</Time>", 3,
                  "line 3: <Time> value \"2021-06-15t08:30:15z\" is not a valid time"},
        ErrorCase{1, "<Time>1900-02-29T00:00:00Z</Time>", 3,
                  "line 3: <Time> value \"1900-02-29T00:00:00Z\" is not a valid time"},
        ErrorCase{1, "<Time>May 20 2008, 16:58:11</Time>", 3,
                  "line 3: <Time> value \"May 20 2008, 16:58:11\" is not a valid time"}));

// ---- Writing a block ---------------------------------------------------------------------

TEST(AddTrackPoint, AllZeroRecordWritesTheEpochAndZeros) {
  LineList lines;
  std::size_t index = 0;
  Add_TrackPointData(lines, index, TrackPointData{});
  const LineList expected = {
      "          <Trackpoint>",
      "            <Time>1899-12-30T00:00:00Z</Time>",
      "            <Position>",
      "              <LatitudeDegrees>0</LatitudeDegrees>",
      "              <LongitudeDegrees>0</LongitudeDegrees>",
      "            </Position>",
      "            <AltitudeMeters>0</AltitudeMeters>",
      "            <DistanceMeters>0</DistanceMeters>",
      "          </Trackpoint>",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(index, 9u);
}

TEST(AddTrackPoint, WritesRoundedValuesInTheFixedLayout) {
  LineList lines;
  std::size_t index = 0;
  const TrackPointData point{Serial("2021-06-15T08:30:15Z") + 0.6 / 86400, 47.123456785,
                             -122.4194155123, 512, 812.5};
  Add_TrackPointData(lines, index, point);
  const LineList expected = {
      "          <Trackpoint>",
      "            <Time>2021-06-15T08:30:16Z</Time>",
      "            <Position>",
      "              <LatitudeDegrees>47.12345678</LatitudeDegrees>",
      "              <LongitudeDegrees>-122.41941551</LongitudeDegrees>",
      "            </Position>",
      "            <AltitudeMeters>512</AltitudeMeters>",
      "            <DistanceMeters>812.5</DistanceMeters>",
      "          </Trackpoint>",
  };
  EXPECT_EQ(lines, expected);

  // The offsets the later passes rely on point at the right lines.
  EXPECT_EQ(Get_TagValue(lines[TimeOffset], "<Time>", "</Time>"), "2021-06-15T08:30:16Z");
  EXPECT_EQ(Get_TagValue(lines[LatitudeOffset], "<LatitudeDegrees>", "</LatitudeDegrees>"), "47.12345678");
  EXPECT_EQ(Get_TagValue(lines[LongitudeOffset], "<LongitudeDegrees>", "</LongitudeDegrees>"), "-122.41941551");
  EXPECT_EQ(Get_TagValue(lines[AltitudeOffset], "<AltitudeMeters>", "</AltitudeMeters>"), "512");
  EXPECT_EQ(Get_TagValue(lines[DistanceOffset], "<DistanceMeters>", "</DistanceMeters>"), "812.5");
}

struct IndexCase {
  const char* What;
  std::size_t LinesBefore;
  std::size_t LineIndex;
};

class AddTrackPointIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(AddTrackPointIndex, BlockBecomesTheLastLinesAndIndexMovesPastIt) {
  const IndexCase& c = GetParam();
  LineList lines;
  for (std::size_t i = 0; i < c.LinesBefore; ++i) lines.push_back("old " + std::to_string(i));
  std::size_t index = c.LineIndex;
  Add_TrackPointData(lines, index, TrackPointData{});

  EXPECT_EQ(index, c.LineIndex + 9) << c.What;
  ASSERT_EQ(lines.size(), c.LineIndex + 9) << c.What << ": highest index is LineIndex + 8";
  for (std::size_t i = 0; i < c.LineIndex; ++i)
    EXPECT_EQ(lines[i], i < c.LinesBefore ? "old " + std::to_string(i) : "") << c.What << " line " << i;
  EXPECT_EQ(lines[c.LineIndex], "          <Trackpoint>");
  EXPECT_EQ(lines.back(), "          </Trackpoint>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddTrackPointIndex,
    ::testing::Values(IndexCase{"start at 5 on 5 lines: ends at 13, LineIndex 14", 5, 5},
                      IndexCase{"start at 5 on 20 lines: the rest is dropped", 20, 5},
                      IndexCase{"start at 5 on 2 lines: the gap is filled with empty lines", 2, 5},
                      IndexCase{"start at 5 on 6 lines: line 5 is overwritten", 6, 5},
                      IndexCase{"start at 0 on the one empty line of a fresh state", 1, 0}));

TEST(AddTrackPoint, BlocksFollowEachOther) {
  LineList lines = {"<Track>"};
  std::size_t index = 1;
  TrackPointData point{Serial("2021-06-15T08:30:15Z"), 47.5, 7.5, 260, 0};
  for (int i = 0; i < 3; ++i) {
    point.DistanceMeters = 40.0 * i;
    Add_TrackPointData(lines, index, point);
  }
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(index, 28u);
  EXPECT_EQ(lines[0], "<Track>");
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(Get_TagValue(lines[1 + 9 * k + DistanceOffset], "<DistanceMeters>", "</DistanceMeters>"),
              std::to_string(40 * k));
}

TEST(AddTrackPoint, TimeThatCannotBeWrittenFailsAndLeavesTheLines) {
  for (const double time : {2958466.0, -657435.0}) {
    LineList lines = {"a", "b"};
    std::size_t index = 1;
    TrackPointData point;
    point.Time = time;
    try {
      Add_TrackPointData(lines, index, point);
      FAIL() << "no error for serial " << time;
    } catch (const CourseError& e) {
      EXPECT_EQ(e.line(), 0);
      EXPECT_NE(std::string(e.what()).find("100-9999"), std::string::npos) << e.what();
    }
    EXPECT_EQ(lines, (LineList{"a", "b"}));
    EXPECT_EQ(index, 1u);
  }
}

TEST(AddTrackPoint, WrittenBlockReadsBack) {
  const TrackPointData point{Serial("2016-02-29T23:59:59Z"), -33.86785, 151.20732, -4.25, 123456.75};
  LineList lines;
  std::size_t index = 0;
  Add_TrackPointData(lines, index, point);
  lines.push_back("</Track>");
  NullServices services;
  std::size_t end = 0;
  const TrackPointData back = Read_TrackPointData(lines, 0, services, end);
  EXPECT_EQ(end, 8u);
  EXPECT_NEAR(back.Time, point.Time, 1e-9);
  EXPECT_EQ(back.LatitudeDegrees, point.LatitudeDegrees);
  EXPECT_EQ(back.LongitudeDegrees, point.LongitudeDegrees);
  EXPECT_EQ(back.AltitudeMeters, point.AltitudeMeters);
  EXPECT_EQ(back.DistanceMeters, point.DistanceMeters);
}

// ---- Real courses ------------------------------------------------------------------------

struct RealBlocksCase {
  const char* File;
  bool NineLineBlocks;
};

class RealCourseBlocks : public ::testing::TestWithParam<RealBlocksCase> {};

TEST_P(RealCourseBlocks, EveryTrackPointReads) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const RealBlocksCase& c = GetParam();
  const std::filesystem::path path = test::Shared_Course(c.File);
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
  Variables course;
  NullServices services;
  Read_CourseFile(path.string(), course, services);
  ASSERT_GT(course.TrackPointCount, 0);
  int read = 0;
  double lastDistance = -1;
  for (std::size_t i = 0; i < course.CourseLines.size(); ++i) {
    if (!Contains_NoCase(course.CourseLines[i], "<Trackpoint>")) continue;
    std::size_t end = 0;
    const TrackPointData point = Read_TrackPointData(course.CourseLines, i, services, end);
    ++read;
    EXPECT_GT(point.Time, 0) << "line " << i + 1;
    if (c.NineLineBlocks) {
      EXPECT_EQ(end - i, 8u) << "line " << i + 1;
      EXPECT_TRUE(Has_Position(point)) << "line " << i + 1;
      EXPECT_GE(point.DistanceMeters, lastDistance) << "line " << i + 1;
      lastDistance = point.DistanceMeters;
    }
  }
  EXPECT_EQ(read, course.TrackPointCount);
}

INSTANTIATE_TEST_SUITE_P(Files, RealCourseBlocks,
                         ::testing::Values(RealBlocksCase{"alltrails-brighton-beach.tcx", true},
                                           RealBlocksCase{"course-blumberg.tcx", true},
                                           RealBlocksCase{"course-from-activity-2022-08-21.tcx", true},
                                           RealBlocksCase{"strava-route-lower-manhattan.tcx", true},
                                           RealBlocksCase{"gtc-course-thursride.tcx", false},
                                           RealBlocksCase{"activity-fitbit-bom-offsets.tcx", false},
                                           RealBlocksCase{"activity-forerunner110-crlf.tcx", false}));

}  // namespace
}  // namespace korvelin
