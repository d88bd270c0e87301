// Lap totals tell the truth: a one-lap course's lap has the time and distance of its
// converted track, replaced only where the stated ones are unreadable or 1 or more off, so
// that agreeing totals keep their bytes; a course of several laps keeps them.
#include "convert/LapTotals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ConvertSupport.h"
#include "convert/Load.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The ride (40 points 70 m and 14 s apart: 2,730 m in 546 s) with its lap's two total lines
// as given; an empty line leaves that line out.
std::string Ride_WithLap(const std::string& TimeLine, const std::string& DistanceLine, int Laps = 1) {
  std::string text = test::Ride_Course();
  const std::string time = "        <TotalTimeSeconds>546.0000000</TotalTimeSeconds>\r\n";
  const std::string distance = "        <DistanceMeters>2730.0000000</DistanceMeters>\r\n";
  text.replace(text.find(time), time.size(), TimeLine.empty() ? "" : TimeLine + "\r\n");
  text.replace(text.find(distance), distance.size(), DistanceLine.empty() ? "" : DistanceLine + "\r\n");
  for (int k = 1; k < Laps; ++k) {
    const std::string lap =
        "      <Lap>\r\n" + TimeLine + "\r\n        <Intensity>Active</Intensity>\r\n      </Lap>\r\n";
    text.insert(text.find("      <Track>"), lap);
  }
  return text;
}

LoadedCourse Load_Text(const std::string& Text) {
  NullServices services;
  LoadedCourse loaded = Load_CourseBytes(Text, "lap.crs", services);
  EXPECT_TRUE(loaded.Loaded()) << (loaded.Refusal ? loaded.Refusal->what() : "");
  return loaded;
}

TEST(LapTotals, AOneLapCourseGetsTheTotalsOfItsTrackWhereItsOwnAreOffOrUnreadable) {
  struct Case {
    const char* What;
    std::string TimeLine, DistanceLine;
    std::string TimeWritten, DistanceWritten;  // as the converted course writes them
    std::string Note;                          // empty: none
  };
  const std::vector<Case> cases = {
      {"agreeing totals keep their bytes", "        <TotalTimeSeconds>546.0000000</TotalTimeSeconds>",
       "        <DistanceMeters>2730.0000000</DistanceMeters>", "546.0000000", "2730.0000000", ""},
      {"less than 1 off is agreeing", "        <TotalTimeSeconds>546.6</TotalTimeSeconds>",
       "    <DistanceMeters> 2729.2 </DistanceMeters>", "546.6", " 2729.2 ", ""},
      {"a lap of another ride", "        <TotalTimeSeconds>6540</TotalTimeSeconds>",
       "        <DistanceMeters>29300</DistanceMeters>", "546", "2730",
       "Lap totals set to the converted track: time 0:09:06 (was 1:49:00), distance 2730.0 m (was 29300.0 m)"},
      {"1 s off is off", "        <TotalTimeSeconds>547</TotalTimeSeconds>",
       "        <DistanceMeters>2730.0000000</DistanceMeters>", "546", "2730.0000000",
       "Lap totals set to the converted track: time 0:09:06 (was 0:09:07)"},
      {"unreadable totals", "        <TotalTimeSeconds>n/a</TotalTimeSeconds>",
       "        <DistanceMeters></DistanceMeters>", "546", "2730",
       "Lap totals set to the converted track: time 0:09:06 (was unreadable), distance 2730.0 m (was unreadable)"},
      {"a lap without a time line is not given one", "", "        <DistanceMeters>100</DistanceMeters>", "", "2730",
       "Lap totals set to the converted track: distance 2730.0 m (was 100.0 m)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse loaded = Load_Text(Ride_WithLap(c.TimeLine, c.DistanceLine));
    const LineList lines = loaded.Converted.Lines();
    // The lap's lines, the track's first distance line not among them.
    const auto lap_value = [&](const char* Open, const char* Close) {
      for (const std::string& line : lines) {
        if (line.find("<Track>") != std::string::npos) break;
        if (line.find(Open) != std::string::npos) return std::string(Get_TagValue(line, Open, Close));
      }
      return std::string("(none)");
    };
    EXPECT_EQ(lap_value("<TotalTimeSeconds>", "</TotalTimeSeconds>"), c.TimeLine.empty() ? "(none)" : c.TimeWritten);
    EXPECT_EQ(lap_value("<DistanceMeters>", "</DistanceMeters>"), c.DistanceWritten);
    if (c.Note.empty())
      EXPECT_THAT(loaded.Notes, Not(Contains(HasSubstr("Lap totals"))));
    else
      EXPECT_THAT(loaded.Notes, Contains(c.Note));
  }
}

TEST(LapTotals, ATrackReTimedByTheTimePassGivesItsLapItsNewSpan) {
  // 70 m a minute: the pass re-sets the times at its pace, 21.8 s a step.
  test::RideOptions ride;
  ride.SecondsPerStep = 60;
  const LoadedCourse loaded = Load_Text(test::Ride_Course(ride));
  const double span =
      (loaded.Converted.Block(loaded.Converted.Block_Count() - 1).Time - loaded.Converted.Block(0).Time) * 86400;
  const LineList lines = loaded.Converted.Lines();
  const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& Line) {
    return Line.find("<TotalTimeSeconds>") != std::string::npos;
  });
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::string(Get_TagValue(*at, "<TotalTimeSeconds>", "</TotalTimeSeconds>")),
            std::to_string(std::llround(span)));
  EXPECT_LT(span, 39 * 60 / 2);
}

TEST(LapTotals, ACourseOfSeveralLapsKeepsThem) {
  const std::string time = "        <TotalTimeSeconds>6540</TotalTimeSeconds>";
  const LoadedCourse loaded = Load_Text(Ride_WithLap(time, "        <DistanceMeters>29300</DistanceMeters>", 2));
  const LineList lines = loaded.Converted.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), time), 2);
  EXPECT_THAT(loaded.Notes, Not(Contains(HasSubstr("Lap totals"))));
}

}  // namespace
}  // namespace korvelin
