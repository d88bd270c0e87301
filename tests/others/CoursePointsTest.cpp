#include "convert/CoursePoints.h"
#include "convert/Densify.h"
#include "convert/Smooth.h"
#include "convert/TimeCorrection.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <limits>
#include <string>

#include "convert/Analysis.h"
#include "convert/Blocks.h"
#include "course/CourseFile.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"
#include "others/TestFiles.h"

namespace korvelin {
namespace {

using test::Shared_Course;

double Number(const std::string& Line, std::string_view Open, std::string_view Close) {
  return Read_Number(Get_TagValue(Line, Open, Close)).value();
}

std::string Time_Text(const std::string& Line) {
  return std::string(Get_TagValue(Line, "<Time>", "</Time>"));
}

struct CoursePointFound {
  std::size_t TimeLine;
  double Latitude;
  double Longitude;
};

// The course points of the fixture layout: Time, then Position with latitude and longitude.
std::vector<CoursePointFound> Course_Points(const LineList& Lines) {
  std::vector<CoursePointFound> out;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (!Contains_NoCase(Lines[i], "<CoursePoint>")) continue;
    CoursePointFound point{0, 0, 0};
    for (std::size_t k = i + 1; !Contains_NoCase(Lines[k], "</CoursePoint>"); ++k) {
      if (Contains_NoCase(Lines[k], "<Time>")) point.TimeLine = k;
      if (Contains_NoCase(Lines[k], "<LatitudeDegrees>"))
        point.Latitude = Number(Lines[k], "<LatitudeDegrees>", "</LatitudeDegrees>");
      if (Contains_NoCase(Lines[k], "<LongitudeDegrees>"))
        point.Longitude = Number(Lines[k], "<LongitudeDegrees>", "</LongitudeDegrees>");
    }
    out.push_back(point);
  }
  return out;
}

TEST(CoursePoints, ConvertedCourseTakesTheTimesOfTheNearestTrackPoints) {
  Variables course;
  NullServices services;
  Read_CourseFile(Shared_Course("course-with-coursepoints-crlf.tcx"), course, services);
  // The three passes without the course point step, so that the step's own work shows.
  course.ConvertedLines = Insert_TrackPoints(course.CourseLines, services);
  Smooth_Altitude(course.ConvertedLines);
  Correct_TrackPointTimes(course.ConvertedLines);
  LineList lines = course.ConvertedLines;
  const std::vector<std::size_t> blocks = Find_TrackPointBlocks(lines);
  ASSERT_GT(blocks.size(), 18u);

  const std::vector<CoursePointFound> points = Course_Points(lines);
  ASSERT_EQ(points.size(), 16u);
  ASSERT_EQ(Retime_CoursePoints(lines), 16);
  std::size_t changed = 0;
  for (const CoursePointFound& point : points)
    if (lines[point.TimeLine] != course.ConvertedLines[point.TimeLine]) ++changed;
  EXPECT_GT(changed, 0u);  // the time pass moved the track against the course points

  const double first = Read_SerialTime(Time_Text(lines[blocks.front() + TimeOffset])).value();
  const double last = Read_SerialTime(Time_Text(lines[blocks.back() + TimeOffset])).value();
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  for (const CoursePointFound& point : points) {
    // The nearest block by the geodesic, found the slow way.
    double best = std::numeric_limits<double>::infinity();
    std::size_t nearest = 0;
    for (std::size_t b : blocks) {
      double s12 = 0;
      earth.Inverse(point.Latitude, point.Longitude,
                    Number(lines[b + LatitudeOffset], "<LatitudeDegrees>", "</LatitudeDegrees>"),
                    Number(lines[b + LongitudeOffset], "<LongitudeDegrees>", "</LongitudeDegrees>"),
                    s12);
      if (s12 < best) {
        best = s12;
        nearest = b;
      }
    }
    const std::string time = Time_Text(lines[point.TimeLine]);
    EXPECT_EQ(time, Time_Text(lines[nearest + TimeOffset])) << "line " << point.TimeLine + 1;
    const double serial = Read_SerialTime(time).value();
    EXPECT_GE(serial, first);
    EXPECT_LE(serial, last);
    // Only the time changed on that line.
    EXPECT_EQ(lines[point.TimeLine], "        <Time>" + time + "</Time>");
  }
  // Nothing but the course point times changed.
  LineList other = lines, before = course.ConvertedLines;
  for (const CoursePointFound& point : points) other[point.TimeLine] = before[point.TimeLine];
  EXPECT_EQ(other, before);
}

// A converted course: blocks in the converted layout at the given positions, one second
// apart from 10:00:00, then the course points.
struct Fixture {
  LineList Lines;
  void Add_Block(double Latitude, double Longitude, int Second) {
    TrackPointData point;
    point.Time = Read_SerialTime("2020-01-01T10:00:00Z").value() + Second / 86400.0;
    point.LatitudeDegrees = Latitude;
    point.LongitudeDegrees = Longitude;
    std::size_t index = Lines.size();
    Add_TrackPointData(Lines, index, point);
  }
  void Add_CoursePoint(const char* Latitude, const char* Longitude, bool WithTime = true) {
    Lines.push_back("      <CoursePoint>");
    Lines.push_back("        <Name>Cue</Name>");
    if (WithTime) Lines.push_back("        <Time>2000-01-01T00:00:00Z</Time>");
    if (Latitude != nullptr) {
      Lines.push_back("        <Position>");
      Lines.push_back(std::string("          <LatitudeDegrees>") + Latitude + "</LatitudeDegrees>");
      Lines.push_back(std::string("          <LongitudeDegrees>") + Longitude +
                      "</LongitudeDegrees>");
      Lines.push_back("        </Position>");
    }
    Lines.push_back("        <PointType>Generic</PointType>");
    Lines.push_back("      </CoursePoint>");
  }
};

TEST(CoursePoints, NearestBlockTiesGoToTheFirstAndOddPointsAreLeftAlone) {
  Fixture f;
  f.Lines.push_back("<Track>");
  f.Add_Block(47.0, 8.0, 0);
  f.Add_Block(47.001, 8.0, 1);
  f.Add_Block(47.001, 8.0, 2);   // the same place again, later
  f.Add_Block(47.002, 8.0, 3);
  f.Add_Block(47.0005, 8.01, 4);  // a long way east
  f.Lines.push_back("</Track>");
  f.Add_CoursePoint("47.00102", "8.00001");  // at the repeated place: the first of the two
  f.Add_CoursePoint("47.0019", "7.9999");   // nearest the fourth block
  f.Add_CoursePoint("47.0005", "8.0099");   // far from every latitude neighbour but the last
  f.Add_CoursePoint(nullptr, nullptr);      // no position: kept
  f.Add_CoursePoint("47.001", "8.0", false);  // no time: kept
  const LineList before = f.Lines;

  ASSERT_EQ(Retime_CoursePoints(f.Lines), 3);
  const std::vector<CoursePointFound> points = Course_Points(f.Lines);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(Time_Text(f.Lines[points[0].TimeLine]), "2020-01-01T10:00:01Z");
  EXPECT_EQ(Time_Text(f.Lines[points[1].TimeLine]), "2020-01-01T10:00:03Z");
  EXPECT_EQ(Time_Text(f.Lines[points[2].TimeLine]), "2020-01-01T10:00:04Z");
  EXPECT_EQ(Time_Text(f.Lines[points[3].TimeLine]), "2000-01-01T00:00:00Z");
  for (std::size_t i = 0; i < f.Lines.size(); ++i) {
    if (i != points[0].TimeLine && i != points[1].TimeLine && i != points[2].TimeLine) {
      EXPECT_EQ(f.Lines[i], before[i]) << "line " << i + 1;
    }
  }
}

TEST(CoursePoints, LongitudesMeetAcrossTheDateLine) {
  Fixture f;
  f.Add_Block(-16.5, 179.9999, 0);
  f.Add_Block(-16.5, 179.99, 1);
  f.Add_Block(-16.5, -179.98, 2);
  f.Add_CoursePoint("-16.5", "-179.9999");  // 22 m from the first block, 4 km from the last
  ASSERT_EQ(Retime_CoursePoints(f.Lines), 1);
  EXPECT_EQ(Time_Text(f.Lines[Course_Points(f.Lines)[0].TimeLine]), "2020-01-01T10:00:00Z");
}

TEST(CoursePoints, NothingToMatchWithoutTrackOrCoursePoints) {
  Fixture noTrack;
  noTrack.Add_CoursePoint("47", "8");
  const LineList before = noTrack.Lines;
  EXPECT_EQ(Retime_CoursePoints(noTrack.Lines), 0);
  EXPECT_EQ(noTrack.Lines, before);

  Fixture noCoursePoints;
  noCoursePoints.Add_Block(47, 8, 0);
  const LineList blocks = noCoursePoints.Lines;
  EXPECT_EQ(Retime_CoursePoints(noCoursePoints.Lines), 0);
  EXPECT_EQ(noCoursePoints.Lines, blocks);
}

}  // namespace
}  // namespace korvelin
