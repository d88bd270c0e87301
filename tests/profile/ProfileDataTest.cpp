#include "window/profile/ProfileData.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SmallCourse.h"
#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::Load_Analysed;
using test::SmallCoursePath;

MATCHER_P2(IsPoint, Km, Meters, "") {
  return std::abs(arg.DistanceKm - Km) < 1e-12 && std::abs(arg.AltitudeMeters - Meters) < 1e-9;
}

TEST(ProfileData, SmallCourseGivesSourcePointsAndEverySmoothedBlock) {
  const auto loaded = Load_Analysed(SmallCoursePath());
  const ProfileData data = Build_ProfileData(loaded.Course, loaded.Totals);

  EXPECT_EQ(data.CourseName, "small.crs");
  EXPECT_EQ(data.TotalIncrease, loaded.Totals.TotalIncrease);
  EXPECT_EQ(data.TotalDecrease, loaded.Totals.TotalDecrease);
  EXPECT_THAT(data.Source, testing::ElementsAre(IsPoint(0, 500), IsPoint(0.12, 520), IsPoint(0.15, 515),
                                                IsPoint(0.4, 560), IsPoint(0.46, 540)));

  // Densified: every point but the last twice, 2 points inside 120 m, 5 inside 250 m and 1
  // inside 60 m: 9 + 8 = 17 blocks.
  const std::vector<double> km = {0,    0,    0.04, 0.08, 0.12, 0.12, 0.15, 0.15, 0.15 + 0.25 / 6,
                                  0.15 + 0.5 / 6, 0.15 + 0.75 / 6, 0.15 + 1.0 / 6, 0.15 + 1.25 / 6,
                                  0.4,  0.4,  0.43, 0.46};
  ASSERT_EQ(data.Converted.size(), km.size());
  for (std::size_t k = 0; k < km.size(); ++k)
    EXPECT_NEAR(data.Converted[k].DistanceKm, km[k], 1e-9) << "block " << k;

  // The smoothed altitudes, by hand: 500, 500, then raw 506.67 -> 500.67 -> 501 and raw
  // 513.33 -> 501.93 -> 502; all whole metres.
  EXPECT_EQ(data.Converted[0].AltitudeMeters, 500);
  EXPECT_EQ(data.Converted[1].AltitudeMeters, 500);
  EXPECT_EQ(data.Converted[2].AltitudeMeters, 501);
  EXPECT_EQ(data.Converted[3].AltitudeMeters, 502);
  // Each value is what the converted course holds at that block.
  std::size_t block = 0;
  for (std::size_t i = 0; i < loaded.Course.ConvertedLines.size(); ++i) {
    if (!Contains_NoCase(loaded.Course.ConvertedLines[i], "<Trackpoint>")) continue;
    const auto written = Read_Number(Get_TagValue(loaded.Course.ConvertedLines[i + AltitudeOffset],
                                                  "<AltitudeMeters>", "</AltitudeMeters>"));
    ASSERT_TRUE(written);
    ASSERT_LT(block, data.Converted.size());
    EXPECT_EQ(data.Converted[block++].AltitudeMeters, *written);
  }
  EXPECT_EQ(block, data.Converted.size());
}

// Source blocks built line by line; the series keeps a block only when it writes both an
// altitude and a distance, also when a written value is 0.
TEST(ProfileData, SourceKeepsOnlyBlocksWithAltitudeAndDistance) {
  const LineList lines = {
      "<Track>",
      "<Trackpoint>", "<AltitudeMeters>0</AltitudeMeters>", "<DistanceMeters>0</DistanceMeters>", "</Trackpoint>",
      "<Trackpoint>", "<Time>2024-05-01T10:00:00Z</Time>", "</Trackpoint>",          // time only
      "<Trackpoint>", "<AltitudeMeters>12</AltitudeMeters>", "</Trackpoint>",        // no distance
      "<Trackpoint>", "<DistanceMeters>30</DistanceMeters>", "</Trackpoint>",        // no altitude
      "<trackpoint>", "<altitudemeters>-3.5</altitudemeters>", "<DISTANCEMETERS>1500</DISTANCEMETERS>",
      "</TRACKPOINT>",
      // A line holding a time and an altitude sets only the time.
      "<Trackpoint>", "<Time>2024-05-01T10:00:00Z</Time><AltitudeMeters>9</AltitudeMeters>",
      "<DistanceMeters>1600</DistanceMeters>", "</Trackpoint>",
      // A later value replaces an earlier one.
      "<Trackpoint>", "<AltitudeMeters>1</AltitudeMeters>", "<AltitudeMeters>2</AltitudeMeters>",
      "<DistanceMeters>1700</DistanceMeters>", "</Trackpoint>",
      "</Track>",
  };
  EXPECT_THAT(Read_SourceProfile(lines),
              testing::ElementsAre(IsPoint(0, 0), IsPoint(1.5, -3.5), IsPoint(1.7, 2)));
}

TEST(ProfileData, SourceFailsOnUnreadableValueWithItsLine) {
  const LineList lines = {"<Trackpoint>", "<AltitudeMeters>high</AltitudeMeters>",
                          "<DistanceMeters>0</DistanceMeters>", "</Trackpoint>", ""};
  try {
    Read_SourceProfile(lines);
    FAIL() << "no CourseError";
  } catch (const CourseError& error) {
    EXPECT_EQ(error.line(), 2);
  }
}

TEST(ProfileData, ConvertedSkipsBlocksWithoutNumbersAtTheLayoutOffsets) {
  LineList lines = {"<Course>"};
  std::size_t index = 1;
  TrackPointData point;
  point.LatitudeDegrees = 47;
  point.LongitudeDegrees = 8;
  point.AltitudeMeters = 431;
  point.DistanceMeters = 2500;
  Add_TrackPointData(lines, index, point);
  lines.push_back("<Trackpoint>");  // not a layout block: nothing at its offsets
  lines.push_back("</Trackpoint>");
  index = lines.size();
  point.AltitudeMeters = 0;
  point.DistanceMeters = 2550;
  Add_TrackPointData(lines, index, point);
  lines.push_back("</Course>");
  EXPECT_THAT(Read_ConvertedProfile(lines), testing::ElementsAre(IsPoint(2.5, 431), IsPoint(2.55, 0)));

  EXPECT_TRUE(Read_ConvertedProfile(LineList{std::string()}).empty());
  // A block cut off before its altitude line.
  EXPECT_TRUE(Read_ConvertedProfile(LineList{"<Trackpoint>", "<Time>x</Time>"}).empty());
}

TEST(ProfileData, NothingLoadedGivesEmptySeries) {
  const ProfileData data = Build_ProfileData(Variables{}, ClimbTotals{});
  EXPECT_TRUE(data.Source.empty());
  EXPECT_TRUE(data.Converted.empty());
  EXPECT_EQ(data.CourseName, "");
}

// A course written by Garmin Training Center: 1205 track points in 13-line blocks, three of
// them time-only; the first point's distance is written as 0.
TEST(ProfileData, RealCourseKeepsEveryPointWithAltitudeAndDistance) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const auto loaded = Load_Analysed(test::Shared_Course("gtc-course-thursride.tcx").string());
  const ProfileData data = Build_ProfileData(loaded.Course, loaded.Totals);
  ASSERT_EQ(data.Source.size(), 1202u);
  EXPECT_THAT(data.Source.front(), IsPoint(0, 308.720459));
  EXPECT_THAT(data.Source[1], IsPoint(0.015322258, 310.6430664));
  EXPECT_GT(data.Converted.size(), data.Source.size());
  EXPECT_NEAR(data.Converted.back().DistanceKm, data.Source.back().DistanceKm, 1e-9);
}

}  // namespace
}  // namespace korvelin
