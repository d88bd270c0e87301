#include "profile/ProfileData.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SmallCourse.h"
#include "convert/ConvertSupport.h"
#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"
#include "support/ConvertedBlocks.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::Load_Analysed;
using test::SmallCoursePath;

MATCHER_P2(IsPoint, Km, Meters, "") {
  return std::abs(arg.DistanceKm - Km) < 1e-12 && std::abs(arg.AltitudeMeters - Meters) < 1e-9;
}

TEST(ProfileData, SmallCourseGivesSourcePointsAndEverySmoothedBlock) {
  const LoadedCourse loaded = Load_Analysed(SmallCoursePath());
  const ProfileData data = Build_ProfileData(loaded);

  EXPECT_EQ(data.CourseName, "small.crs");
  EXPECT_EQ(data.TotalIncrease, loaded.Totals.TotalIncrease);
  EXPECT_EQ(data.TotalDecrease, loaded.Totals.TotalDecrease);
  EXPECT_THAT(data.Source, testing::ElementsAre(IsPoint(0, 500), IsPoint(0.12, 520), IsPoint(0.15, 515),
                                                IsPoint(0.4, 560), IsPoint(0.46, 540)));

  // Densified: every point but the last twice, 2 points inside 120 m, 5 inside 250 m and 1
  // inside 60 m: 9 + 8 = 17 blocks.
  const std::vector<double> km = {0,
                                  0,
                                  0.04,
                                  0.08,
                                  0.12,
                                  0.12,
                                  0.15,
                                  0.15,
                                  0.15 + 0.25 / 6,
                                  0.15 + 0.5 / 6,
                                  0.15 + 0.75 / 6,
                                  0.15 + 1.0 / 6,
                                  0.15 + 1.25 / 6,
                                  0.4,
                                  0.4,
                                  0.43,
                                  0.46};
  ASSERT_EQ(data.Converted.size(), km.size());
  for (std::size_t k = 0; k < km.size(); ++k) EXPECT_NEAR(data.Converted[k].DistanceKm, km[k], 1e-9) << "block " << k;

  // The smoothed altitudes, by hand: 500, 500, then raw 506.67 -> 500.67 -> 501 and raw
  // 513.33 -> 501.93 -> 502; all whole metres.
  EXPECT_EQ(data.Converted[0].AltitudeMeters, 500);
  EXPECT_EQ(data.Converted[1].AltitudeMeters, 500);
  EXPECT_EQ(data.Converted[2].AltitudeMeters, 501);
  EXPECT_EQ(data.Converted[3].AltitudeMeters, 502);
  // Each value is what the converted course writes at that block, and every block written
  // is in the series.
  const LineList written = loaded.Converted.Lines();
  std::size_t block = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (!Contains_NoCase(written[i], "<Trackpoint>")) continue;
    ASSERT_LT(i + DistanceOffset, written.size());
    const auto altitude =
        Read_Number(Get_TagValue(written[i + AltitudeOffset], "<AltitudeMeters>", "</AltitudeMeters>"));
    const auto distance =
        Read_Number(Get_TagValue(written[i + DistanceOffset], "<DistanceMeters>", "</DistanceMeters>"));
    ASSERT_TRUE(altitude && distance) << "line " << i;
    ASSERT_LT(block, data.Converted.size());
    EXPECT_EQ(data.Converted[block].AltitudeMeters, *altitude) << "block " << block;
    EXPECT_EQ(data.Converted[block].DistanceKm, *distance / 1000.0) << "block " << block;
    ++block;
  }
  EXPECT_EQ(block, data.Converted.size());
}

// The source series of a course given as lines, read as loading reads it.
ProfileSeries Source_Of(const LineList& Lines) {
  NullServices services;
  return Read_SourceProfile(Read_TrackPointTable(test::Text_Of(Lines), services));
}

// Source blocks built line by line; the series keeps a block only when it writes both an
// altitude and a distance, also when a written value is 0.
TEST(ProfileData, SourceKeepsOnlyBlocksWithAltitudeAndDistance) {
  const LineList lines = {
      "<Track>",
      "<Trackpoint>",
      "<AltitudeMeters>0</AltitudeMeters>",
      "<DistanceMeters>0</DistanceMeters>",
      "</Trackpoint>",
      "<Trackpoint>",
      "<Time>2024-05-01T10:00:00Z</Time>",
      "</Trackpoint>",  // time only
      "<Trackpoint>",
      "<AltitudeMeters>12</AltitudeMeters>",
      "</Trackpoint>",  // no distance
      "<Trackpoint>",
      "<DistanceMeters>30</DistanceMeters>",
      "</Trackpoint>",  // no altitude
      "<trackpoint>",
      "<altitudemeters>-3.5</altitudemeters>",
      "<DISTANCEMETERS>1500</DISTANCEMETERS>",
      "</TRACKPOINT>",
      // A line holding a time and an altitude sets only the time.
      "<Trackpoint>",
      "<Time>2024-05-01T10:00:00Z</Time><AltitudeMeters>9</AltitudeMeters>",
      "<DistanceMeters>1600</DistanceMeters>",
      "</Trackpoint>",
      // A later value replaces an earlier one.
      "<Trackpoint>",
      "<AltitudeMeters>1</AltitudeMeters>",
      "<AltitudeMeters>2</AltitudeMeters>",
      "<DistanceMeters>1700</DistanceMeters>",
      "</Trackpoint>",
      "</Track>",
  };
  EXPECT_THAT(Source_Of(lines), testing::ElementsAre(IsPoint(0, 0), IsPoint(1.5, -3.5), IsPoint(1.7, 2)));
  EXPECT_TRUE(Source_Of(LineList{std::string()}).empty());
}

// A value that cannot be read stops the course before any profile: reading its blocks fails
// with the value's line, and the loaded course that refuses it has empty series.
TEST(ProfileData, UnreadableValueFailsWithItsLine) {
  const LineList lines = {"<Trackpoint>", "<AltitudeMeters>high</AltitudeMeters>", "<DistanceMeters>0</DistanceMeters>",
                          "</Trackpoint>", ""};
  try {
    Source_Of(lines);
    ADD_FAILURE() << "no CourseError";
  } catch (const CourseError& error) {
    EXPECT_EQ(error.line(), 2);
  }

  LineList small = test::Lines_Of(test::Read_Bytes(SmallCoursePath()));
  const auto altitude = std::find(small.begin(), small.end(), "          <AltitudeMeters>520</AltitudeMeters>");
  ASSERT_NE(altitude, small.end());
  *altitude = "          <AltitudeMeters>high</AltitudeMeters>";
  NullServices services;
  const LoadedCourse refused = Load_CourseBytes(test::Crlf_Text(small), "high.crs", services);
  ASSERT_FALSE(refused.Loaded());
  EXPECT_EQ(refused.Refusal->line(), altitude - small.begin() + 1) << refused.Refusal->what();
  const ProfileData data = Build_ProfileData(refused);
  EXPECT_TRUE(data.Source.empty());
  EXPECT_TRUE(data.Converted.empty());
}

// The converted series has one point per block the converted course holds, whatever its
// values (an altitude of 0 included); source lines it keeps are no blocks, even when they
// read "<Trackpoint>".
TEST(ProfileData, ConvertedHasOnePointPerBlock) {
  const LineList source = {"<Course>", "<Trackpoint>", "</Trackpoint>", "</Course>"};
  ConvertedCourse converted(test::Shared_Text(source));
  converted.Add_SourceLine(0);
  std::size_t index = converted.Line_Count();
  TrackPointData point;
  point.LatitudeDegrees = 47;
  point.LongitudeDegrees = 8;
  point.AltitudeMeters = 431;
  point.DistanceMeters = 2500;
  test::Add_TrackPointData(converted, index, point);
  converted.Add_SourceLine(1);
  converted.Add_SourceLine(2);
  index = converted.Line_Count();
  point.AltitudeMeters = 0;
  point.DistanceMeters = 2550;
  test::Add_TrackPointData(converted, index, point);
  converted.Add_SourceLine(3);
  ASSERT_EQ(converted.Line_Count(), 1 + BlockLines + 2 + BlockLines + 1);
  ASSERT_EQ(converted.Lines().at(1 + BlockLines), "<Trackpoint>");
  ASSERT_EQ(converted.Lines().at(2 + BlockLines), "</Trackpoint>");
  EXPECT_THAT(Read_ConvertedProfile(converted), testing::ElementsAre(IsPoint(2.5, 431), IsPoint(2.55, 0)));

  // Values are those the written blocks read back as (8 decimals).
  const ConvertedCourse written = test::Converted_Of({{0, 47, 8, 431.123456789, 1234.5678901234}});
  ASSERT_EQ(written.Block_Count(), 1u);
  const ProfileSeries series = Read_ConvertedProfile(written);
  ASSERT_EQ(series.size(), 1u);
  EXPECT_EQ(series[0].AltitudeMeters, *Read_Number("431.12345679"));
  EXPECT_EQ(series[0].DistanceKm, *Read_Number("1234.56789012") / 1000.0);

  EXPECT_TRUE(Read_ConvertedProfile(ConvertedCourse()).empty());
  EXPECT_TRUE(Read_ConvertedProfile(test::Converted_Of({})).empty());
}

TEST(ProfileData, NothingLoadedGivesEmptySeries) {
  const LoadedCourse nothing;
  const ProfileData data = Build_ProfileData(nothing);
  EXPECT_TRUE(data.Source.empty());
  EXPECT_TRUE(data.Converted.empty());
  EXPECT_EQ(data.CourseName, "");
  EXPECT_EQ(data.TotalIncrease, 0);
  EXPECT_EQ(data.TotalDecrease, 0);
}

// A course written by Garmin Training Center: 1205 track points in 13-line blocks, three of
// them time-only; the first point's distance is written as 0.
TEST(ProfileData, RealCourseKeepsEveryPointWithAltitudeAndDistance) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const ProfileData data = Build_ProfileData(Load_Analysed(test::Shared_Course("gtc-course-thursride.tcx").string()));
  ASSERT_EQ(data.Source.size(), 1202u);
  EXPECT_THAT(data.Source.front(), IsPoint(0, 308.720459));
  EXPECT_THAT(data.Source[1], IsPoint(0.015322258, 310.6430664));
  EXPECT_GT(data.Converted.size(), data.Source.size());
  EXPECT_NEAR(data.Converted.back().DistanceKm, data.Source.back().DistanceKm, 1e-9);
}

}  // namespace
}  // namespace korvelin
