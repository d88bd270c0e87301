// The course summary: figures of the course as read and as converted, the line that says
// the time pass changed the duration, and its text and JSON forms.
#include "convert/CourseSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/Services.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

LoadedCourse Load_Ride(const test::RideOptions& Options) {
  NullServices quiet;
  LoadedCourse loaded = Load_CourseBytes(test::Ride_Course(Options), "ride.crs", quiet);
  EXPECT_TRUE(loaded.Loaded()) << (loaded.Refusal ? loaded.Refusal->what() : "");
  return loaded;
}

TEST(CourseSummary, FiguresOfTheSourceAndTheConvertedCourse) {
  test::RideOptions ride;  // 40 points 70 m and 14 s apart: 2.73 km in 9:06
  ride.Cues = {{"Left", 700}, {"Right", 2100}};
  const LoadedCourse loaded = Load_Ride(ride);
  const CourseSummary summary = Summarize_Course(loaded);

  EXPECT_EQ(summary.Source.TrackPoints, 40);
  EXPECT_EQ(summary.Converted.TrackPoints, static_cast<std::int32_t>(loaded.Converted.Block_Count()));
  EXPECT_GT(summary.Converted.TrackPoints, 40);  // densified
  EXPECT_NEAR(summary.Source.DistanceMeters, 39 * 70, 0.01);
  EXPECT_NEAR(summary.Converted.DistanceMeters, 39 * 70, 0.01);
  ASSERT_TRUE(summary.Source.DurationSeconds && summary.Converted.DurationSeconds);
  EXPECT_NEAR(*summary.Source.DurationSeconds, 39 * 14, 0.5);
  EXPECT_NEAR(*summary.Converted.DurationSeconds, 39 * 14, 0.5);
  EXPECT_EQ(summary.Source.CoursePoints, 2);
  EXPECT_EQ(summary.Converted.CoursePoints, 2);
  EXPECT_EQ(summary.Converted.Climb, loaded.Totals.TotalIncrease);
  EXPECT_EQ(summary.Converted.Descent, loaded.Totals.TotalDecrease);
  // The source's altitudes rise and fall by about 30 m on a 500 m wave; unsmoothed, the
  // source climbs at least as much as the smoothed course.
  EXPECT_GE(summary.Source.Climb, summary.Converted.Climb);
  EXPECT_GT(summary.Source.Climb, 0);
  EXPECT_TRUE(summary.DurationChange.empty());

  const std::vector<std::string> lines = Summary_Lines(summary);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "distance: 2.73 km");
  EXPECT_EQ(lines[1], "duration: 0:09:06");
  EXPECT_EQ(lines[2], "track points: 40 \u2192 " + std::to_string(summary.Converted.TrackPoints));
  EXPECT_EQ(lines[3], "course points: 2");
}

TEST(CourseSummary, SaysWhenTheTimePassChangesTheDuration) {
  // 70 m a minute: the inserted points lie more than 8.64 s apart, so the time pass re-times
  // the course at its own pace (about 4 minutes for 2.73 km instead of 39).
  test::RideOptions ride;
  ride.SecondsPerStep = 60;
  const CourseSummary summary = Summarize_Course(Load_Ride(ride));
  ASSERT_TRUE(summary.Source.DurationSeconds && summary.Converted.DurationSeconds);
  EXPECT_NEAR(*summary.Source.DurationSeconds, 39 * 60, 0.5);
  EXPECT_LT(*summary.Converted.DurationSeconds, *summary.Source.DurationSeconds - 60);
  EXPECT_EQ(summary.DurationChange.rfind("duration 0:39 \u2192 0:", 0), 0u) << summary.DurationChange;
  EXPECT_NE(
      summary.DurationChange.find(": times re-set at 11.6 km/h where a step took longer than 8.64 s or went backwards"),
      std::string::npos);
  EXPECT_EQ(Summary_Lines(summary).back(), summary.DurationChange);
}

// The speed asked for is the time pass's pace as well: 70 m a minute re-set at 20 km/h take
// 12.6 s a step, and the line says so.
TEST(CourseSummary, TheSpeedAskedForIsThePaceOfTheTimePass) {
  test::RideOptions ride;
  ride.SecondsPerStep = 60;
  NullServices quiet;
  LoadOptions options;
  options.SpeedKmh = 20;
  const LoadedCourse loaded = Load_CourseBytes(test::Ride_Course(ride), "ride.crs", quiet, options);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  const CourseSummary summary = Summarize_Course(loaded);
  ASSERT_TRUE(summary.Converted.DurationSeconds);
  EXPECT_NEAR(*summary.Converted.DurationSeconds, 39 * 70 * 3.6 / 20, 39 * 2 * 0.5 + 1);
  EXPECT_NE(summary.DurationChange.find(": times re-set at 20.0 km/h where a step took longer than 8.64 s"),
            std::string::npos)
      << summary.DurationChange;

  // A speed out of range refuses every course, not only a GPX route.
  options.SpeedKmh = 0;
  const LoadedCourse refused = Load_CourseBytes(test::Ride_Course(ride), "ride.crs", quiet, options);
  ASSERT_FALSE(refused.Loaded());
  EXPECT_NE(std::string(refused.Refusal->what()).find("above 0 and at most 100 km/h"), std::string::npos);
}

TEST(CourseSummary, ACourseWithoutTimesHasNoDuration) {
  NullServices quiet;
  std::string text = test::Ride_Course();
  // Every time line goes.
  std::string bare;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at) + 1;
    const std::string line = text.substr(at, end - at);
    if (line.find("<Time>") == std::string::npos) bare += line;
    at = end;
  }
  const CourseSummary summary = Summarize_Course(Load_CourseBytes(bare, "bare.crs", quiet));
  EXPECT_FALSE(summary.Source.DurationSeconds);
  EXPECT_TRUE(summary.DurationChange.empty());
  EXPECT_EQ(Summary_Lines(summary)[1], "duration: -");
}

TEST(CourseSummary, DurationAndDistanceTexts) {
  const struct {
    double Seconds;
    const char* Text;
  } durations[] = {
      {0, "0:00:00"}, {59.6, "0:01:00"}, {3599.4, "0:59:59"}, {25 * 3600 + 61, "25:01:01"}, {-5, "0:00:00"}};
  for (const auto& d : durations) EXPECT_EQ(Duration_Text(d.Seconds), d.Text) << d.Seconds;
  EXPECT_EQ(Distance_Text(0), "0.00 km");
  EXPECT_EQ(Distance_Text(42195), "42.20 km");
}

TEST(CourseSummary, JsonStringsStayValid) {
  const struct {
    std::string Text;
    std::string Json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"a \"b\" \\c", "\"a \\\"b\\\" \\\\c\""},
      {"line\nnext\ttab\x01", "\"line\\nnext\\ttab\\u0001\""},
      {"Z\xC3\xBCrich \xE2\x86\x92", "\"Z\xC3\xBCrich \xE2\x86\x92\""},  // UTF-8 kept
      {"Z\xFCrich", "\"Z\xEF\xBF\xBDrich\""},                            // Latin-1 byte replaced
      {"\xC3", "\"\xEF\xBF\xBD\""},                                      // cut sequence
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},      // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Json_String(c.Text), c.Json) << c.Text;
}

TEST(CourseSummary, Utf8TextReplacesOnlyMalformedBytes) {
  const struct {
    std::string Text;
    std::string Utf8;
  } cases[] = {
      {"a \"b\",\r\n", "a \"b\",\r\n"},                                          // ASCII, controls included, kept
      {"Z\xC3\xBCrich \xF0\x9F\x9A\xB2", "Z\xC3\xBCrich \xF0\x9F\x9A\xB2"},      // UTF-8 kept
      {"Z\xFCrich", "Z\xEF\xBF\xBDrich"},                                        // Latin-1 byte replaced
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"end \xE2\x86", "end \xEF\xBF\xBD\xEF\xBF\xBD"},                          // cut at the end
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8_Text(c.Text), c.Utf8) << c.Text;
}

TEST(CourseSummary, JsonObject) {
  CourseSummary summary;
  summary.Source = {40, 2, 2730, 546.0, 120, 118};
  summary.Converted = {80, 2, 2730.04, std::nullopt, 100, 99};
  summary.Notes = {"Distances computed from positions for 40 track points"};
  EXPECT_EQ(Summary_Json(summary),
            "{\"source\":{\"track_points\":40,\"course_points\":2,\"distance_m\":2730,\"duration_s\":546,"
            "\"climb_m\":120,\"descent_m\":118},\"converted\":{\"track_points\":80,\"course_points\":2,"
            "\"distance_m\":2730,\"duration_s\":null,\"climb_m\":100,\"descent_m\":99},"
            "\"notes\":[\"Distances computed from positions for 40 track points\"],\"duration_change\":null}");
}

}  // namespace
}  // namespace korvelin
