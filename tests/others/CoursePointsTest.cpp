#include "convert/CoursePoints.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <array>
#include <cmath>
#include <string>

#include "convert/Densify.h"
#include "convert/Smooth.h"
#include "convert/TimeCorrection.h"
#include "course/ConvertedCourse.h"
#include "course/CourseText.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"
#include "others/TestFiles.h"

namespace korvelin {
namespace {

std::string Time_Text(const std::string& Line) { return std::string(Get_TagValue(Line, "<Time>", "</Time>")); }

std::string Time_At(double BaseSerial, double Seconds) {
  return Write_SerialTime(BaseSerial + Seconds / 86400.0).value();
}

const double Base = Read_SerialTime("2024-05-01T10:00:00Z").value();

// A cue as the fixture writes it; an empty text leaves its line out.
struct Cue {
  std::string Name;
  std::string Time;
  double Latitude = 0;  // 0: no position
  double Longitude = 0;
};

// A source course: one track of points (latitude, longitude, seconds after Base, metres),
// then the cues, in the layout a planner writes.
struct Course {
  LineList Lines;
  std::vector<double> Distances;  // of the points, as stated
};

Course Make_Course(const std::vector<std::array<double, 2>>& Positions, double SecondsPerStep,
                   const std::vector<Cue>& Cues) {
  Course course;
  course.Lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                  "<TrainingCenterDatabase>",
                  "  <Courses>",
                  "    <Course>",
                  "      <Name>Out and back</Name>",
                  "      <Track>"};
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  double distance = 0;
  for (std::size_t k = 0; k < Positions.size(); ++k) {
    if (k > 0) {
      double step = 0;
      earth.Inverse(Positions[k - 1][0], Positions[k - 1][1], Positions[k][0], Positions[k][1], step);
      distance += step;
    }
    course.Distances.push_back(distance);
    course.Lines.insert(
        course.Lines.end(),
        {"        <Trackpoint>",
         "          <Time>" + Time_At(Base, SecondsPerStep * static_cast<double>(k)) + "</Time>",
         "          <Position>", "            <LatitudeDegrees>" + Write_Number(Positions[k][0]) + "</LatitudeDegrees>",
         "            <LongitudeDegrees>" + Write_Number(Positions[k][1]) + "</LongitudeDegrees>",
         "          </Position>", "          <AltitudeMeters>400</AltitudeMeters>",
         "          <DistanceMeters>" + Write_Number(distance) + "</DistanceMeters>", "        </Trackpoint>"});
  }
  course.Lines.push_back("      </Track>");
  for (const Cue& cue : Cues) {
    course.Lines.push_back("      <CoursePoint>");
    course.Lines.push_back("        <Name>" + cue.Name + "</Name>");
    if (!cue.Time.empty()) course.Lines.push_back("        <Time>" + cue.Time + "</Time>");
    if (cue.Latitude != 0) {
      course.Lines.push_back("        <Position>");
      course.Lines.push_back("          <LatitudeDegrees>" + Write_Number(cue.Latitude) + "</LatitudeDegrees>");
      course.Lines.push_back("          <LongitudeDegrees>" + Write_Number(cue.Longitude) + "</LongitudeDegrees>");
      course.Lines.push_back("        </Position>");
    }
    course.Lines.push_back("        <PointType>Generic</PointType>");
    course.Lines.push_back("      </CoursePoint>");
  }
  course.Lines.insert(course.Lines.end(), {"    </Course>", "  </Courses>", "</TrainingCenterDatabase>"});
  return course;
}

struct Converted {
  ConvertedCourse Course;
  LineList Lines;  // Course.Lines()
  std::int32_t Retimed = 0;
};

// The passes before the course points, as a load runs them, on the table of Source.
ConvertedCourse Plain_Passes(const SharedCourseText& Source, const TrackPointTable& Table, DensifyReport& Report) {
  NullServices services;
  ConvertedCourse converted = Insert_TrackPoints(Source, Table, services, &Report);
  Smooth_Altitude(converted);
  Correct_TrackPointTimes(converted);
  return converted;
}

// The passes as a load runs them, course points last.
Converted Convert(const LineList& Source) {
  const SharedCourseText text = test::Shared_Text(Source);
  NullServices services;
  const TrackPointTable table = Read_TrackPointTable(*text, services);
  DensifyReport report;
  Converted out{Plain_Passes(text, table, report), {}, 0};
  out.Retimed = Retime_CoursePoints(table, report, out.Course);
  out.Lines = out.Course.Lines();
  return out;
}

// The time of each course point of Lines, in order ("" where it has none).
std::vector<std::string> Cue_Times(const LineList& Lines) {
  std::vector<std::string> times;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (!Contains_NoCase(Lines[i], "<CoursePoint>")) continue;
    std::string time;
    for (std::size_t k = i + 1; !Contains_NoCase(Lines[k], "</CoursePoint>"); ++k)
      if (Contains_NoCase(Lines[k], "<Time>")) time = Time_Text(Lines[k]);
    times.push_back(time);
  }
  return times;
}

// The converted blocks' distances and time texts.
struct Block {
  double Distance;
  std::string Time;
};
std::vector<Block> Blocks_Of(const Converted& C) {
  std::vector<Block> blocks;
  for (std::size_t b = 0; b < C.Course.Block_Count(); ++b) {
    const std::size_t start = C.Course.Block_Line(b);
    blocks.push_back(
        {Read_Number(Get_TagValue(C.Lines[start + DistanceOffset], "<DistanceMeters>", "</DistanceMeters>")).value(),
         Time_Text(C.Lines[start + TimeOffset])});
  }
  return blocks;
}

// The distances along the converted course where the track has time Time.
std::vector<double> Distances_AtTime(const std::vector<Block>& Blocks, const std::string& Time) {
  std::vector<double> found;
  for (const Block& block : Blocks)
    if (block.Time == Time) found.push_back(block.Distance);
  return found;
}

// True when one of Distances lies within Metres of Expected.
bool Near(const std::vector<double>& Distances, double Expected, double Metres) {
  for (const double d : Distances)
    if (std::abs(d - Expected) <= Metres) return true;
  return false;
}

// 2 km east along a road and back on the same road, 2 m north of it: a point every 100 m,
// 60 s apart (so the time pass re-times every inserted point at its faster pace), and the metres along the
// course of a place X metres east of the start on the way out and back.
constexpr double MetresPerDegreeEast = 111319.49 * 0.68199836;  // at 47 degrees, roughly
std::vector<std::array<double, 2>> Out_AndBack() {
  std::vector<std::array<double, 2>> positions;
  for (int k = 0; k <= 20; ++k) positions.push_back({47.0, 8.0 + k * 100 / MetresPerDegreeEast});
  for (int k = 19; k >= 0; --k) positions.push_back({47.000018, 8.0 + k * 100 / MetresPerDegreeEast});
  return positions;
}

TEST(CoursePoints, OutAndBackCuesKeepTheirPlaceOnEachLegByTime) {
  // Cues in the middle of the road, where both legs pass within a metre or two: on the way
  // out at 500 m and 1500 m, on the way back at 1500 m and 500 m east of the start. Their
  // times are those of the source track there (60 s per 100 m).
  const double lat = 47.000009;
  const auto east = [](double Metres) { return 8.0 + Metres / MetresPerDegreeEast; };
  const std::vector<Cue> cues = {
      {"Out 500", Time_At(Base, 300), lat, east(500)},
      {"Out 1500", Time_At(Base, 900), lat, east(1500)},
      {"Back 1500", Time_At(Base, 1200 + 300), lat, east(1500)},
      {"Back 500", Time_At(Base, 1200 + 900), lat, east(500)},
  };
  const Course course = Make_Course(Out_AndBack(), 60, cues);
  const Converted converted = Convert(course.Lines);
  ASSERT_EQ(converted.Retimed, 4);
  const std::vector<Block> blocks = Blocks_Of(converted);
  const std::vector<std::string> times = Cue_Times(converted.Lines);
  ASSERT_EQ(times.size(), 4u);

  const double along[] = {course.Distances[5], course.Distances[15], course.Distances[25], course.Distances[35]};
  for (std::size_t c = 0; c < times.size(); ++c) {
    EXPECT_TRUE(Near(Distances_AtTime(blocks, times[c]), along[c], 50)) << cues[c].Name << " at " << times[c];
    if (c > 0) {
      EXPECT_LT(times[c - 1], times[c]) << cues[c].Name;
    }
  }
  // The re-timed track runs faster than the source: the cues moved with it.
  EXPECT_NE(times[3], cues[3].Time);
}

// A course point takes the converted track's time at its own place, between the two track
// points around it in proportion, not the time of the nearest of them: on a track of two
// points 40 m and 8 s apart (nothing inserted, nothing re-timed) a cue a quarter of the way
// takes 2 s, one three quarters of the way 6 s.
TEST(CoursePoints, ACueTakesTheTracksTimeAtItsPlaceBetweenTheTwoPointsAroundIt) {
  const double step = 40 / MetresPerDegreeEast;
  const std::vector<std::array<double, 2>> positions = {{47.0, 8.0}, {47.0, 8.0 + step}};
  const Converted c = Convert(Make_Course(positions, 8,
                                          {
                                              // By its time.
                                              {"Quarter", Time_At(Base, 2), 0, 0},
                                              // By its position: its own time lies outside the track's.
                                              {"Three", "2001-01-01T00:00:00Z", 47.0, 8.0 + 0.75 * step},
                                              // By its position, 10 m off the track, a tenth of the way.
                                              {"Tenth", "", 47.00009, 8.0 + 0.1 * step},
                                          })
                                  .Lines);
  EXPECT_EQ(Cue_Times(c.Lines), (std::vector<std::string>{Time_At(Base, 2), Time_At(Base, 6), ""}));
  EXPECT_EQ(c.Retimed, 2);
  // Across inserted points: 120 m in 60 s, cut into three parts of 40 m and re-timed at the
  // pace (12.4 s a part); a cue halfway through the last part takes the time halfway between
  // its two ends.
  const double span = 120 / MetresPerDegreeEast;
  const Converted across = Convert(
      Make_Course({{47.0, 8.0}, {47.0, 8.0 + span}}, 60, {{"Across", "2001-01-01T00:00:00Z", 47.0, 8.0 + span * 5 / 6}})
          .Lines);
  const std::vector<Block> blocks = Blocks_Of(across);
  ASSERT_EQ(blocks.size(), 5u);
  const double before = Read_SerialTime(blocks[3].Time).value(), after = Read_SerialTime(blocks[4].Time).value();
  ASSERT_GT((after - before) * 86400, 10);
  const std::vector<std::string> cue = Cue_Times(across.Lines);
  ASSERT_EQ(cue.size(), 1u);
  EXPECT_NEAR((Read_SerialTime(cue[0]).value() - before) * 86400, (after - before) * 86400 / 2, 1);
}

TEST(CoursePoints, OutAndBackCuesWithoutTimesAreFoundInTheirOrder) {
  const double lat = 47.000009;
  const auto east = [](double Metres) { return 8.0 + Metres / MetresPerDegreeEast; };
  // The course point elements keep a time line to be set, with a time that says nothing.
  const std::string none = "2000-01-01T00:00:00Z";
  const std::vector<Cue> cues = {
      {"Out 300", none, lat, east(300)},    {"Out 1800", none, lat, east(1800)}, {"Turn", none, lat, east(2000)},
      {"Back 1800", none, lat, east(1800)}, {"Back 300", none, lat, east(300)},  {"Finish", none, lat, east(0)},
  };
  const Course course = Make_Course(Out_AndBack(), 60, cues);
  const Converted converted = Convert(course.Lines);
  ASSERT_EQ(converted.Retimed, 6);
  const std::vector<Block> blocks = Blocks_Of(converted);
  const std::vector<std::string> times = Cue_Times(converted.Lines);
  const double total = course.Distances.back();
  const double along[] = {300, 1800, 2000, total - 1800, total - 300, total};
  for (std::size_t c = 0; c < times.size(); ++c) {
    EXPECT_TRUE(Near(Distances_AtTime(blocks, times[c]), along[c], 50)) << cues[c].Name << " at " << times[c];
    if (c > 0) {
      EXPECT_LE(times[c - 1], times[c]) << cues[c].Name;
    }
  }
}

TEST(CoursePoints, AStrayTimeGivesWayToThePosition) {
  // The cue's time says 1500 m out, its position 500 m out: 1 km apart, so the position wins.
  const std::vector<Cue> cues = {{"Stray", Time_At(Base, 900), 47.0, 8.0 + 500 / MetresPerDegreeEast}};
  const Course course = Make_Course(Out_AndBack(), 60, cues);
  const Converted converted = Convert(course.Lines);
  ASSERT_EQ(converted.Retimed, 1);
  EXPECT_TRUE(Near(Distances_AtTime(Blocks_Of(converted), Cue_Times(converted.Lines)[0]), course.Distances[5], 50));
}

TEST(CoursePoints, TimesOutsideTheTrackGoToItsEndsAndOddCuesAreLeftAlone) {
  const std::vector<Cue> cues = {
      {"Early", Time_At(Base, -600)},  // before the track, no position: its start
      {"Late", Time_At(Base, 99999)},  // after it: its end
      {"Bad", "yesterday"},            // an unreadable time and no position
      {"Timeless", "", 47.0, 8.0},     // no time line at all
  };
  const Course course = Make_Course(Out_AndBack(), 60, cues);
  const Converted converted = Convert(course.Lines);
  EXPECT_EQ(converted.Retimed, 2);
  const std::vector<Block> blocks = Blocks_Of(converted);
  const std::vector<std::string> times = Cue_Times(converted.Lines);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_EQ(times[0], blocks.front().Time);
  EXPECT_EQ(times[1], blocks.back().Time);
  EXPECT_EQ(times[2], "yesterday");
  EXPECT_EQ(times[3], "");
  // Nothing but those two time lines differs from the passes without the course points.
  NullServices services;
  const SharedCourseText text = test::Shared_Text(course.Lines);
  DensifyReport report;
  const LineList plain = Plain_Passes(text, Read_TrackPointTable(*text, services), report).Lines();
  ASSERT_EQ(plain.size(), converted.Lines.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] != converted.Lines[i]) {
      ++changed;
      EXPECT_TRUE(Contains_NoCase(plain[i], "<Time>")) << plain[i];
    }
  EXPECT_EQ(changed, 2u);
}

TEST(CoursePoints, LongitudesMeetAcrossTheDateLine) {
  const std::vector<std::array<double, 2>> positions = {{-16.5, 179.9999}, {-16.5, 179.99}, {-16.5, -179.98}};
  // The second step runs 3.3 km east across the date line; the cue lies on it, a third of
  // the way along (22 m east of the first point). Taken the long way round the globe, the
  // step would pass nowhere near it.
  const Course course = Make_Course(positions, 5, {{"Cue", "2000-01-01T00:00:00Z", -16.5, -179.9999}});
  const Converted converted = Convert(course.Lines);
  ASSERT_EQ(converted.Retimed, 1);
  EXPECT_EQ(Cue_Times(converted.Lines)[0], Time_At(Base, 7));
}

TEST(CoursePoints, NothingToMatchWithoutTrackOrCoursePoints) {
  const Course noCues = Make_Course(Out_AndBack(), 60, {});
  Converted converted = Convert(noCues.Lines);
  EXPECT_EQ(converted.Retimed, 0);

  // No block with a position: the cue stays as it is.
  LineList noTrack = Make_Course({}, 30, {{"Cue", Time_At(Base, 5), 47, 8}}).Lines;
  converted = Convert(noTrack);
  EXPECT_EQ(converted.Retimed, 0);
  EXPECT_EQ(Cue_Times(converted.Lines), std::vector<std::string>{Time_At(Base, 5)});
}

TEST(CoursePoints, RealCourseCuesStayInOrderAndNearTheirPlace) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const LineList source = test::Lines_Of(test::Read_Bytes(test::Shared_Course("course-with-coursepoints-crlf.tcx")));
  const Converted converted = Convert(source);
  ASSERT_EQ(converted.Retimed, 16);
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  std::string previous;
  std::size_t cue = 0;
  for (std::size_t i = 0; i < converted.Lines.size(); ++i) {
    if (!Contains_NoCase(converted.Lines[i], "<CoursePoint>")) continue;
    std::string time;
    double lat = 0, lon = 0;
    for (std::size_t k = i + 1; !Contains_NoCase(converted.Lines[k], "</CoursePoint>"); ++k) {
      const std::string& line = converted.Lines[k];
      if (Contains_NoCase(line, "<Time>")) time = Time_Text(line);
      if (Contains_NoCase(line, "<LatitudeDegrees>"))
        lat = Read_Number(Get_TagValue(line, "<LatitudeDegrees>", "</LatitudeDegrees>")).value();
      if (Contains_NoCase(line, "<LongitudeDegrees>"))
        lon = Read_Number(Get_TagValue(line, "<LongitudeDegrees>", "</LongitudeDegrees>")).value();
    }
    // Some block with that time lies within 200 m of the cue.
    double nearest = 1e9;
    for (std::size_t b = 0; b < converted.Course.Block_Count(); ++b) {
      const std::size_t start = converted.Course.Block_Line(b);
      if (Time_Text(converted.Lines[start + TimeOffset]) != time) continue;
      double s12 = 0;
      earth.Inverse(
          lat, lon,
          Read_Number(Get_TagValue(converted.Lines[start + LatitudeOffset], "<LatitudeDegrees>", "</LatitudeDegrees>"))
              .value(),
          Read_Number(
              Get_TagValue(converted.Lines[start + LongitudeOffset], "<LongitudeDegrees>", "</LongitudeDegrees>"))
              .value(),
          s12);
      nearest = std::min(nearest, s12);
    }
    EXPECT_LT(nearest, 200) << "course point " << cue << " at " << time;
    EXPECT_LE(previous, time) << "course point " << cue;
    previous = time;
    ++cue;
  }
  EXPECT_EQ(cue, 16u);
}

}  // namespace
}  // namespace korvelin
