#include "convert/Distances.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <string>

#include "course/CourseError.h"
#include "course/Layout.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "others/TestFiles.h"

namespace korvelin {
namespace {

using test::Lines_Of;
using test::Read_Bytes;
using test::Shared_Course;

double Geodesic_Meters(double Lat1, double Lon1, double Lat2, double Lon2) {
  double s12 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(Lat1, Lon1, Lat2, Lon2, s12);
  return s12;
}

double Value_Of(const std::string& Line, std::string_view Open, std::string_view Close) {
  return Read_Number(Get_TagValue(Line, Open, Close)).value();
}

// The lines of Lines that Compute_TrackDistances added: those with "<DistanceMeters>" inside a
// track point block. Removing them must give Before back.
LineList Without_TrackDistances(const LineList& Lines) {
  LineList out;
  bool inBlock = false;
  for (const std::string& line : Lines) {
    if (Contains_NoCase(line, "<Trackpoint>")) inBlock = true;
    if (Contains_NoCase(line, "</Trackpoint>")) inBlock = false;
    if (inBlock && Contains_NoCase(line, "<DistanceMeters>")) continue;
    out.push_back(line);
  }
  return out;
}

TEST(Distances, StonehengeAgreesWithTheGeodesicToAMillimetrePerStep) {
  LineList lines = Lines_Of(Read_Bytes(Shared_Course("course-no-distance-stonehenge.tcx")));
  const LineList before = lines;
  ASSERT_EQ(Compute_TrackDistances(lines), 78);
  EXPECT_EQ(Without_TrackDistances(lines), before);

  const std::vector<SourceTrackPoint> blocks = Find_SourceTrackPoints(lines);
  ASSERT_EQ(blocks.size(), 78u);
  double total = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const SourceTrackPoint& block = blocks[b];
    ASSERT_NE(block.DistanceLine, SourceTrackPoint::NoLine);
    // Right after the altitude, indented like it.
    EXPECT_EQ(block.DistanceLine, block.AltitudeLine + 1);
    EXPECT_EQ(Indentation_Of(lines[block.DistanceLine]), Indentation_Of(lines[block.AltitudeLine]));
    if (b == 0) {
      EXPECT_EQ(lines[block.DistanceLine], "          <DistanceMeters>0</DistanceMeters>");
      continue;
    }
    const TrackPointData& p = blocks[b - 1].Point;
    const TrackPointData& c = block.Point;
    const double step = Geodesic_Meters(p.LatitudeDegrees, p.LongitudeDegrees,
                                        c.LatitudeDegrees, c.LongitudeDegrees);
    EXPECT_NEAR(c.DistanceMeters - p.DistanceMeters, step, 1e-3) << "block " << b;
    total += step;
  }
  EXPECT_NEAR(blocks.back().Point.DistanceMeters, total, 1e-3);
  // The course's own lap distance, measured by the program that wrote it.
  EXPECT_NEAR(blocks.back().Point.DistanceMeters, 1227.48, 5.0);
  // Done once; a second run finds the distances and leaves the course alone.
  const LineList done = lines;
  EXPECT_EQ(Compute_TrackDistances(lines), 0);
  EXPECT_EQ(lines, done);
}

TEST(Distances, SmallCourseSkipsPointsWithoutPositionAndPlacesEachLine) {
  LineList lines = {
      "<Track>",
      " <Trackpoint>",                                    // no position: no distance
      "  <Time>2020-01-01T10:00:00Z</Time>",
      " </Trackpoint>",
      " <Trackpoint>",                                    // first with a position: 0
      "  <Position>",
      "   <LatitudeDegrees>47.5</LatitudeDegrees>",
      "   <LongitudeDegrees>8.5</LongitudeDegrees>",
      "  </Position>",
      " </Trackpoint>",
      "\t<Trackpoint>",                                   // latitude 0: no position
      "\t\t<Position>",
      "\t\t\t<LatitudeDegrees>0</LatitudeDegrees>",
      "\t\t\t<LongitudeDegrees>8.6</LongitudeDegrees>",
      "\t\t</Position>",
      "\t\t<AltitudeMeters>400</AltitudeMeters>",
      "\t</Trackpoint>",
      "\t<Trackpoint>",
      "\t\t<Position>",
      "\t\t\t<LatitudeDegrees>47.501</LatitudeDegrees>",
      "\t\t\t<LongitudeDegrees>8.5005</LongitudeDegrees>",
      "\t\t</Position>",
      "\t\t<AltitudeMeters>410.5</AltitudeMeters>",
      "\t\t<Extensions><Speed>3</Speed></Extensions>",
      "\t</Trackpoint>",
      " <Trackpoint>",                                    // neither position end nor altitude
      "  <LatitudeDegrees>47.6</LatitudeDegrees>",
      "  <LongitudeDegrees>8.5</LongitudeDegrees>",
      " </Trackpoint>",
      "</Track>",
  };
  ASSERT_EQ(Compute_TrackDistances(lines), 3);
  const double first = Geodesic_Meters(47.5, 8.5, 47.501, 8.5005);
  const double second = first + Geodesic_Meters(47.501, 8.5005, 47.6, 8.5);
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[9], "  <DistanceMeters>0</DistanceMeters>");
  EXPECT_EQ(lines[10], " </Trackpoint>");
  EXPECT_EQ(lines[16], "\t\t<AltitudeMeters>400</AltitudeMeters>");
  EXPECT_EQ(lines[17], "\t</Trackpoint>");
  EXPECT_EQ(lines[23], "\t\t<AltitudeMeters>410.5</AltitudeMeters>");
  EXPECT_EQ(lines[24], "\t\t<DistanceMeters>" + Write_Number(first) + "</DistanceMeters>");
  EXPECT_EQ(lines[25], "\t\t<Extensions><Speed>3</Speed></Extensions>");
  EXPECT_EQ(lines[29], "  <LongitudeDegrees>8.5</LongitudeDegrees>");
  EXPECT_EQ(lines[30], "  <DistanceMeters>" + Write_Number(second) + "</DistanceMeters>");
  EXPECT_EQ(lines[31], " </Trackpoint>");
  EXPECT_EQ(lines[32], "</Track>");
  EXPECT_NEAR(Value_Of(lines[24], "<DistanceMeters>", "</DistanceMeters>"), first, 1e-6);
  EXPECT_GT(first, 100);  // about 130 m: a real step, not a rounding artefact
}

TEST(Distances, CoursesWithDistancesAreLeftAlone) {
  for (const char* name :
       {"gtc-course-thursride.tcx", "course-with-coursepoints-crlf.tcx",
        "alltrails-brighton-beach.tcx", "course-from-activity-2022-08-21.tcx",
        "course-blumberg.tcx", "strava-route-lower-manhattan.tcx",
        "activity-forerunner110-crlf.tcx", "activity-forerunner410.tcx",
        "activity-fitbit-bom-offsets.tcx", "activity-treadmill-no-position.tcx",
        "not-tcx-computrainer.crs"}) {
    LineList lines = Lines_Of(Read_Bytes(Shared_Course(name)));
    const LineList before = lines;
    EXPECT_EQ(Compute_TrackDistances(lines), 0) << name;
    EXPECT_EQ(lines, before) << name;
  }
  // One block with a distance is enough: the course's own distances are kept.
  LineList lines = {"<Trackpoint>", "<Position>", "<LatitudeDegrees>47</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>", "</Position>", "</Trackpoint>",
                    "<Trackpoint>", "<Position>", "<LatitudeDegrees>47.1</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>", "</Position>",
                    "<DistanceMeters>5</DistanceMeters>", "</Trackpoint>", "</Track>"};
  const LineList before = lines;
  EXPECT_EQ(Compute_TrackDistances(lines), 0);
  EXPECT_EQ(lines, before);
}

TEST(Distances, LongerCourseWithoutDistancesGetsThemAll) {
  LineList lines = Lines_Of(Read_Bytes(Shared_Course("course-no-distance-13-line-blocks.tcx")));
  ASSERT_EQ(Compute_TrackDistances(lines), 1202);
  double last = -1;
  for (const SourceTrackPoint& block : Find_SourceTrackPoints(lines)) {
    ASSERT_NE(block.DistanceLine, SourceTrackPoint::NoLine) << "line " << block.Begin + 1;
    EXPECT_GE(block.Point.DistanceMeters, last);
    last = block.Point.DistanceMeters;
  }
}

TEST(Distances, LatitudeOutsideTheGlobeIsAnErrorNamingItsLine) {
  LineList lines = {"<Trackpoint>", "<Position>", "<LatitudeDegrees>47</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>", "</Position>", "</Trackpoint>",
                    "<Trackpoint>", "<Position>", "<LatitudeDegrees>147</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>", "</Position>", "</Trackpoint>",
                    "</Track>"};
  const LineList before = lines;
  try {
    Compute_TrackDistances(lines);
    ADD_FAILURE() << "no error";
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), 9);
    EXPECT_NE(e.reason().find("147"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lines, before);
}

TEST(Distances, UnreadableValueIsReportedAsTheReaderDoes) {
  LineList lines = {"<Trackpoint>", "<Position>", "<LatitudeDegrees>4x7</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>", "</Position>", "</Trackpoint>",
                    "</Track>"};
  try {
    Compute_TrackDistances(lines);
    ADD_FAILURE() << "no error";
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), 3);
  }
}

}  // namespace
}  // namespace korvelin
