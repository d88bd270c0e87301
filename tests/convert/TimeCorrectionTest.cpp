#include "convert/TimeCorrection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConvertSupport.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/Values.h"
#include "support/CourseBuilder.h"

namespace korvelin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

double At(const char* Time) { return *Read_SerialTime(Time); }

struct Point {
  const char* Time;
  double Distance;
};

ConvertedCourse Blocks(const std::vector<Point>& Points) {
  std::vector<TrackPointData> data;
  for (const Point& p : Points) data.push_back({At(p.Time), 47.5, 8.5, 500, p.Distance});
  return test::Converted_Of(data);
}

std::vector<std::string> Corrected(const std::vector<Point>& Points) {
  ConvertedCourse converted = Blocks(Points);
  Correct_TrackPointTimes(converted);
  test::Expect_BlocksReadBack(converted);
  return test::Times(converted.Lines());
}

TEST(TimeCorrection, GapsAboveTheLimitOrBackwardsGetATimeFromTheDistance) {
  struct Case {
    const char* Name;
    std::vector<Point> Points;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"40 m in 10 s: +12.4416 s, written as a whole second",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T10:00:10Z", 40}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:12Z"}},
      {"48 m in 10 s: +14.93 s rounds up to 15",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T10:00:10Z", 48}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:15Z"}},
      {"5 s is kept whatever the distance",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T10:00:05Z", 1000}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:05Z"}},
      {"8 s is kept, 9 s is not",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T10:00:08Z", 10}, {"2024-05-01T10:00:17Z", 20}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:08Z", "2024-05-01T10:00:11Z"}},
      {"a gap of 0 (the repeated point) is kept",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T10:00:00Z", 0}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z"}},
      {"backwards in time: after the previous block again",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T09:59:00Z", 100}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:31Z"}},
      // The distance goes back by 50 m: taken as no step, never as a step back in time.
      {"backwards in distance: the previous block's time",
       {{"2024-05-01T10:00:00Z", 100}, {"2024-05-01T10:01:00Z", 50}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z"}},
      {"backwards in time and distance: the previous block's time",
       {{"2024-05-01T10:00:00Z", 100}, {"2024-05-01T09:59:00Z", 50}, {"2024-05-01T09:59:05Z", 60}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z", "2024-05-01T10:00:03Z"}},
      // 12.4416 s is written 12, but the next block is 24.8832 s on, written 25: the running
      // time is kept exactly, not summed from written seconds.
      {"corrections run on from the exact running time",
       {{"2024-05-01T10:00:00Z", 0}, {"2024-05-01T10:05:00Z", 40}, {"2024-05-01T10:05:05Z", 80}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:12Z", "2024-05-01T10:00:25Z"}},
      {"across midnight",
       {{"2024-12-31T23:59:55Z", 0}, {"2025-01-01T00:10:00Z", 40}},
       {"2024-12-31T23:59:55Z", "2025-01-01T00:00:07Z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Corrected(c.Points), c.Expected) << c.Name;
}

TEST(TimeCorrection, ComparesAcrossATrackBoundaryAndIgnoresOtherTimes) {
  const LineList between{"      </Track>",
                         "      <CoursePoint>",
                         "        <Time>2023-01-01T00:00:00Z</Time>",
                         "        <DistanceMeters>0</DistanceMeters>",
                         "      </CoursePoint>",
                         "  <Author>",
                         "      <Time>May 20 2008, 16:58:11</Time>",
                         "  </Author>",
                         "      <Track>"};
  ConvertedCourse converted =
      test::ConvertedBuilder()
          .Lines(test::Course_Head())
          .Points({{At("2024-05-01T10:00:00Z"), 47.5, 8.5, 500, 0}})
          .Lines(between)
          .Points({{At("2024-05-01T11:00:00Z"), 47.5, 8.5, 500, 40}, {At("2024-05-01T11:00:05Z"), 47.5, 8.5, 500, 80}})
          .Lines(test::Course_Tail())
          .Build();

  Correct_TrackPointTimes(converted);
  const LineList lines = converted.Lines();
  EXPECT_THAT(test::Times(lines), ElementsAre("2024-05-01T10:00:00Z", "2024-05-01T10:00:12Z", "2024-05-01T10:00:25Z"));
  const std::size_t at = test::Course_Head().size() + BlockLines;
  ASSERT_GE(lines.size(), at + between.size());
  EXPECT_TRUE(std::equal(between.begin(), between.end(), lines.begin() + static_cast<long>(at)));
  test::Expect_BlocksReadBack(converted);
}

TEST(TimeCorrection, CourseWithoutTimesIsLeftAlone) {
  // Blocks written from points without a time carry serial time 0.
  ConvertedCourse zero = test::Converted_Of({{0, 47.5, 8.5, 500, 0}, {0, 47.5, 8.5, 500, 400}});
  const LineList before = zero.Lines();
  Correct_TrackPointTimes(zero);
  EXPECT_EQ(zero.Lines(), before);

  // A source without time lines, densified: its blocks carry time 0 too.
  NullServices services;
  ConvertedCourse none = test::Densify_Lines(
      test::Course_Of(
          {{"", "47.5", "8.5", "500", "0"}, {"", "47.5", "8.5", "500", "40"}, {"", "47.5", "8.5", "500", "400"}}),
      services);
  ASSERT_EQ(none.Block_Count(), 12u);
  const LineList before2 = none.Lines();
  Correct_TrackPointTimes(none);
  EXPECT_EQ(none.Lines(), before2);
}

// A time that reads as 0 (1899-12-30T00:00:00, or none) is no time: its place gets the time
// the pace gives from the last good time, and it is never the reference of the block after
// it, so that the track's times never go backwards.
TEST(TimeCorrection, BlocksWithoutATimeGetTheTimeOfThePaceFromTheLastGoodOne) {
  struct Case {
    const char* Name;
    std::vector<Point> Points;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"the last block without a time",
       {{"2024-05-01T10:00:00Z", 0}, {"1899-12-30T00:00:00Z", 40}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:12Z"}},
      // Before, the block after the empty one kept its own time, 1920, and the rest ran from
      // there.
      {"an empty time mid-course, then one long before",
       {{"2024-05-01T10:00:00Z", 0},
        {"1899-12-30T00:00:00Z", 40},
        {"1920-03-01T10:00:00Z", 80},
        {"1920-03-01T10:00:05Z", 100}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:12Z", "2024-05-01T10:00:25Z", "2024-05-01T10:00:31Z"}},
      {"an empty time mid-course, then the good ones again",
       {{"2024-05-01T10:00:00Z", 0},
        {"1899-12-30T00:00:00Z", 20},
        {"2024-05-01T10:00:08Z", 25},
        {"2024-05-01T10:00:10Z", 30}},
       {"2024-05-01T10:00:00Z", "2024-05-01T10:00:06Z", "2024-05-01T10:00:08Z", "2024-05-01T10:00:10Z"}},
      {"empty times at the start: back from the first good one",
       {{"1899-12-30T00:00:00Z", 0}, {"1899-12-30T00:00:00Z", 40}, {"2024-05-01T10:00:30Z", 100}},
       {"2024-05-01T09:59:59Z", "2024-05-01T10:00:11Z", "2024-05-01T10:00:30Z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Corrected(c.Points), c.Expected) << c.Name;
}

TEST(TimeCorrection, ThePaceCanBeChosen) {
  // 25 km/h: 0.144 s per metre; 100 m take 14.4 s, so a gap of 30 s is re-set to 14 s, and
  // the next 30 m end 18.72 s after the start, written 19 s: the running time is exact.
  ConvertedCourse converted = Blocks({{"2024-05-01T10:00:00Z", 0},
                                      {"2024-05-01T10:00:30Z", 100},
                                      {"2024-05-01T10:00:38Z", 130},
                                      {"1899-12-30T00:00:00Z", 230}});
  Correct_TrackPointTimes(converted, 3.6 / 25 / 86400);
  EXPECT_THAT(test::Times(converted.Lines()), ElementsAre("2024-05-01T10:00:00Z", "2024-05-01T10:00:14Z",
                                                          "2024-05-01T10:00:19Z", "2024-05-01T10:00:33Z"));
}

// Points closer than a second apart at the pace, or a few seconds apart that each round off
// the same way, re-set one after the other: the track lasts its length at the pace, to the
// second, since no rounding adds up along it. (Summed from written seconds, 2,000 steps of
// 0.47 m lasted 0 s, and steps of 11 m came out 1 % to 14 % off.)
TEST(TimeCorrection, ATrackReSetOverItsWholeLengthLastsItsLengthAtThePace) {
  struct Case {
    double StepMetres;
    double Kmh;
  };
  for (const Case c : {Case{0.47, 11.6}, Case{11, 11.6}, Case{11, 25}, Case{11, 4}, Case{3.3, 30}}) {
    SCOPED_TRACE(std::to_string(c.StepMetres) + " m at " + std::to_string(c.Kmh) + " km/h");
    std::vector<TrackPointData> data;
    data.push_back({At("2024-05-01T10:00:00Z"), 47.5, 8.5, 500, 0});
    for (int k = 1; k < 2000; ++k) data.push_back({0, 47.5, 8.5, 500, Written_Number(k * c.StepMetres)});
    ConvertedCourse converted = test::Converted_Of(data);
    const double pace = 3.6 / c.Kmh / 86400;
    Correct_TrackPointTimes(converted, pace);
    const double seconds = (converted.Block(converted.Block_Count() - 1).Time - converted.Block(0).Time) * 86400;
    EXPECT_NEAR(seconds, 1999 * c.StepMetres * 3.6 / c.Kmh, 0.5 + 1e-6);
    for (std::size_t k = 1; k < converted.Block_Count(); ++k)
      ASSERT_GE(converted.Block(k).Time, converted.Block(k - 1).Time) << "block " << k;
  }
}

TEST(TimeCorrection, ShortListsAreLeftAlone) {
  // A single block and one line: nothing to compare, and below 11 lines anyway.
  ConvertedCourse converted = test::ConvertedBuilder()
                                  .Points({{At("2024-05-01T10:00:00Z"), 47.5, 8.5, 500, 0}})
                                  .Lines({"</TrainingCenterDatabase>"})
                                  .Build();
  const LineList before = converted.Lines();
  Correct_TrackPointTimes(converted);
  EXPECT_EQ(converted.Lines(), before);

  // No line at all.
  ConvertedCourse empty;
  Correct_TrackPointTimes(empty);
  EXPECT_EQ(empty.Line_Count(), 0u);
}

TEST(TimeCorrection, TheLastBlockIsStillComparedWithoutATail) {
  // Two blocks and nothing after them: the first block's time line is far from the end.
  ConvertedCourse converted =
      test::ConvertedBuilder()
          .Points({{At("2024-05-01T10:00:00Z"), 47.5, 8.5, 500, 0}, {At("2024-05-01T10:00:10Z"), 47.5, 8.5, 500, 40}})
          .Build();
  Correct_TrackPointTimes(converted);
  EXPECT_THAT(test::Times(converted.Lines()), ElementsAre("2024-05-01T10:00:00Z", "2024-05-01T10:00:12Z"));
}

TEST(TimeCorrection, ACorrectedTimeOutOfRangeNamesItsLine) {
  // The values held are numbers now, so what can still fail is a corrected time that cannot
  // be written: 9 s is above the gap limit, and 40 m at the fixed pace lead past the year 9999.
  ConvertedCourse converted = Blocks({{"9999-12-31T23:59:50Z", 0}, {"9999-12-31T23:59:59Z", 40}});
  const std::size_t time = test::Course_Head().size() + BlockLines + TimeOffset;
  try {
    Correct_TrackPointTimes(converted);
    FAIL() << "no failure";
  } catch (const CourseError& error) {
    EXPECT_THAT(error.what(), HasSubstr("line " + std::to_string(time + 1) + " of the converted course"));
    EXPECT_THAT(error.what(), HasSubstr("100-9999"));
  }
}

// A long course has its altitudes smoothed and its times corrected at once; when both fail,
// the smoothing's failure is the one reported, as when one ran after the other.
TEST(TimeCorrection, ALongCourseReportsTheSmoothingsFailureFirst) {
  // 50,001 points, each but the last written twice: over 100,000 blocks. The times run a
  // second apart up to 23:59:58 of the last writable day; the last one goes back, and the
  // time pass moves it on by its 11 m past the end of the year 9999.
  const auto course = [](bool AltitudeOutOfRange) {
    std::vector<test::BuiltPoint> points;
    for (int i = 0; i <= 50000; ++i) {
      const int second = i < 50000 ? 36399 + i : 36000;
      char time[32];
      std::snprintf(time, sizeof time, "9999-12-31T%02d:%02d:%02dZ", second / 3600, second / 60 % 60, second % 60);
      points.push_back({time, std::to_string(47.0 + i * 1e-4), "8.2",
                        AltitudeOutOfRange && i == 5 ? "1e11" : std::to_string(400 + i % 50),
                        std::to_string(i * 11.1)});
    }
    // A course point after the track, so that no block stands in the course's last ten lines.
    return test::CourseBuilder().Points(points).Course_Point({"Top", "", "47.001", "8.2"}).Text();
  };
  NullServices services;
  const LoadedCourse both = Load_CourseBytes(course(true), "long.crs", services);
  ASSERT_TRUE(both.Refusal);
  EXPECT_THAT(both.Refusal->what(), HasSubstr("altitude"));
  const LoadedCourse timeOnly = Load_CourseBytes(course(false), "long.crs", services);
  ASSERT_TRUE(timeOnly.Refusal);
  EXPECT_THAT(timeOnly.Refusal->what(), HasSubstr("100-9999"));
}

}  // namespace
}  // namespace korvelin
