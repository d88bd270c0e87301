// A Training Center course's own times that are no times of a ride: all equal or standing
// still over 100 m or more (made at the pace, as for a GPX route), and times before 1900
// (taken as none). The converted course then lasts its length at the pace and no time of it
// goes backwards or lies before 1900; the course as read keeps its own times.
#include "convert/SourceTimes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertSupport.h"
#include "convert/Load.h"
#include "course/Values.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The course with the time of its track points K (0-based) replaced by Time.
std::string With_Times(std::string Text, const std::vector<int>& Points, const std::string& Time) {
  std::vector<std::size_t> at;
  for (std::size_t p = Text.find("<Trackpoint>"); p != std::string::npos; p = Text.find("<Trackpoint>", p + 1))
    at.push_back(Text.find("<Time>", p) + 6);
  for (const int k : Points) Text.replace(at[static_cast<std::size_t>(k)], 20, Time);
  return Text;
}

LoadedCourse Load_Text(const std::string& Text, const LoadOptions& Options = {}) {
  NullServices services;
  return Load_CourseBytes(Text, "course.crs", services, Options);
}

double Seconds(const ConvertedCourse& Converted) {
  return (Converted.Block(Converted.Block_Count() - 1).Time - Converted.Block(0).Time) * 86400;
}

double Metres(const ConvertedCourse& Converted) {
  return Converted.Block(Converted.Block_Count() - 1).DistanceMeters - Converted.Block(0).DistanceMeters;
}

void Expect_Rising(const ConvertedCourse& Converted) {
  for (std::size_t k = 0; k < Converted.Block_Count(); ++k) {
    ASSERT_GE(Converted.Block(k).Time, Year1900Serial) << "block " << k;
    if (k > 0) {
      ASSERT_GE(Converted.Block(k).Time, Converted.Block(k - 1).Time) << "block " << k;
    }
  }
}

TEST(SourceTimes, TimesThatStandStillAreMadeAtThePace) {
  test::RideOptions equal;
  equal.SecondsPerStep = 0;  // one time on every point, as a planner's export time
  const std::string allEqual = test::Ride_Course(equal);
  // Points 10 to 16 at one time: 420 m standing still.
  const std::string stretch = With_Times(test::Ride_Course(), {11, 12, 13, 14, 15, 16}, test::Ride_Time(140));
  struct Case {
    const char* What;
    std::string Text;
    std::optional<double> Kmh;
    const char* Note;
  };
  const Case cases[] = {
      {"all equal", allEqual, std::nullopt,
       "Times made from 2024-05-01T10:00:00Z at 11.6 km/h: all the track's points have the same time"},
      {"all equal, at 25 km/h", allEqual, 25,
       "Times made from 2024-05-01T10:00:00Z at 25.0 km/h: all the track's points have the same time"},
      {"a stretch", stretch, std::nullopt,
       "Times made from 2024-05-01T10:00:00Z at 11.6 km/h: the track's times stand still over 420 m from line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    LoadOptions options;
    options.SpeedKmh = c.Kmh;
    const LoadedCourse loaded = Load_Text(c.Text, options);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_THAT(loaded.Notes, Contains(HasSubstr(c.Note)));
    Expect_Rising(loaded.Converted);
    EXPECT_NEAR(Seconds(loaded.Converted), Metres(loaded.Converted) * 3.6 / c.Kmh.value_or(3.6 / 0.31104), 1);
    // The course as read keeps its own times.
    EXPECT_EQ(loaded.TrackPoints.back().Point.Time, *Read_SerialTime(c.Text.substr(c.Text.rfind("<Time>") + 6, 20)));
  }
}

TEST(SourceTimes, TimesBefore1900AreTakenAsNone) {
  struct Case {
    const char* What;
    std::vector<int> Points;
    const char* Time;
    const char* Note;
  };
  const Case cases[] = {
      {"the first point, negative days",
       {0},
       "1850-06-01T08:00:00Z",
       "Time before 1900 taken as none for 1 track point (line 13)"},
      {"the first two days of the count",
       {0, 5},
       "1899-12-31T12:00:00Z",
       "Times before 1900 taken as none for 2 track points (the first at line 13)"},
      {"the last point", {39}, "1899-12-29T10:00:00Z", "Time before 1900 taken as none for 1 track point (line "},
      {"the year 100", {3}, "0100-01-01T00:00:00Z", "Time before 1900 taken as none for 1 track point (line "},
  };
  const std::string ride = test::Ride_Course();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse loaded = Load_Text(With_Times(ride, c.Points, c.Time));
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_THAT(loaded.Notes, Contains(HasSubstr(c.Note)));
    Expect_Rising(loaded.Converted);
  }
}

TEST(SourceTimes, SoundTimesAreLeftAsTheyAre) {
  // A ride, and one with a time that reads as 0 (no time already): nothing to take as none.
  for (const std::string& text : {test::Ride_Course(), With_Times(test::Ride_Course(), {7}, "1899-12-30T00:00:00Z")}) {
    NullServices services;
    PreparedCourse course;
    course.Text = std::make_shared<const CourseText>(std::string_view(text));
    course.Table = Read_TrackPointTable(*course.Text, services);
    std::vector<Note> notes;
    EXPECT_FALSE(Times_TakenAsNone(course, PaceDaysPerMeter, notes));
    EXPECT_TRUE(notes.empty());
    EXPECT_THAT(Load_Text(text).Notes, Not(Contains(HasSubstr("Times made from"))));
  }
}

}  // namespace
}  // namespace korvelin
