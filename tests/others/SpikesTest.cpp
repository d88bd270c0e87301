// GPS spikes: a lone position far off both its neighbours, or one at nearly 0 degrees where
// its neighbours are far from there, is left out with a note naming its line, and the
// distances are judged without it: the ride keeps its length. Points far apart on a route
// that really goes there are kept.
#include "convert/Spikes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "support/CourseFixtures.h"
#include "support/Positions.h"

namespace korvelin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

struct Fix {
  double Latitude = 0, Longitude = 0;
  std::optional<double> Seconds;  // after 10:00; none: no time
};

// Degrees with all the digits they need (a unit's -0.000000015 stays what it is).
std::string Degrees(double Value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", Value);
  return text;
}

// A course of Fixes, each with the distance a unit records: the sum of the geodesic steps
// (through any spike, as a unit measures it).
std::string Course_Of(const std::vector<Fix>& Fixes) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n<TrainingCenterDatabase "
      "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\r\n  <Courses>\r\n    <Course>\r\n"
      "      <Name>Spiky</Name>\r\n      <Track>\r\n";
  double distance = 0;
  for (std::size_t k = 0; k < Fixes.size(); ++k) {
    if (k > 0) {
      double step = 0;
      GeographicLib::Geodesic::WGS84().Inverse(Fixes[k - 1].Latitude, Fixes[k - 1].Longitude, Fixes[k].Latitude,
                                               Fixes[k].Longitude, step);
      distance += step;
    }
    text += "        <Trackpoint>\r\n";
    if (Fixes[k].Seconds) text += "          <Time>" + test::Ride_Time(*Fixes[k].Seconds) + "</Time>\r\n";
    text += "          <Position>\r\n            <LatitudeDegrees>" + Degrees(Fixes[k].Latitude) +
            "</LatitudeDegrees>\r\n            <LongitudeDegrees>" + Degrees(Fixes[k].Longitude) +
            "</LongitudeDegrees>\r\n          </Position>\r\n          <AltitudeMeters>420</AltitudeMeters>\r\n"
            "          <DistanceMeters>" +
            test::Ride_Number(distance) + "</DistanceMeters>\r\n        </Trackpoint>\r\n";
  }
  return text + "      </Track>\r\n    </Course>\r\n  </Courses>\r\n</TrainingCenterDatabase>\r\n";
}

// 68 points 70 m and 14 s apart along the circle: a ride of 4.69 km.
std::vector<Fix> Ride(bool Timed = true) {
  std::vector<Fix> fixes;
  for (int k = 0; k < 68; ++k) {
    const auto [latitude, longitude] = test::Position_Along(70.0 * k);
    fixes.push_back({latitude, longitude, Timed ? std::optional<double>(14.0 * k) : std::nullopt});
  }
  return fixes;
}

// The line of the Nth (0-based) track point of a course of Course_Of.
long long Line_OfPoint(std::size_t N, bool Timed = true) { return 7 + static_cast<long long>(N) * (Timed ? 9 : 8); }

double Converted_Length(const LoadedCourse& Loaded) {
  const ConvertedCourse& converted = Loaded.Converted;
  return converted.Block(converted.Block_Count() - 1).DistanceMeters - converted.Block(0).DistanceMeters;
}

TEST(Spikes, ALoneSpikeIsLeftOutAndTheRideKeepsItsLength) {
  const double ride = 67 * 70;
  struct Case {
    const char* What;
    std::size_t At;                   // the point moved
    std::optional<double> Latitude;   // its latitude, when moved
    std::optional<double> Longitude;  // its longitude, when moved
    bool Timed;
    std::string Note;   // the note, the line appended
    std::string After;  // what follows the line in the note
  };
  const std::vector<Case> cases = {
      {"55 km north", 30, 47.5, std::nullopt, true, "1 GPS spike left out at line ",
       ": a position 53.5 km off both neighbours while they lie close together"},
      {"55 km north, without times", 30, 47.5, std::nullopt, false, "1 GPS spike left out at line ",
       ": a position 53.5 km off both neighbours while they lie close together"},
      {"3 km east in 28 s", 20, std::nullopt, 8.04, true, "1 GPS spike left out at line ", ": a position "},
      {"on the equator", 30, -0.000000015, std::nullopt, true, "1 position at 0 degrees left out at line ",
       ": a coordinate within 0.000001 of 0 where the neighbours are far from it"},
      {"on the prime meridian, without times", 40, std::nullopt, 0.0000004, false,
       "1 position at 0 degrees left out at line ", ": "},
      {"the first point on the equator", 0, 0.0000002, std::nullopt, true, "1 position at 0 degrees left out at line ",
       ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<Fix> fixes = Ride(c.Timed);
    if (c.Latitude) fixes[c.At].Latitude = *c.Latitude;
    if (c.Longitude) fixes[c.At].Longitude = *c.Longitude;
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(Course_Of(fixes), "spiky.crs", services);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    // Without the spike (the first point taken, one step of 70 m less).
    const double length = c.At == 0 ? ride - 70 : ride;
    EXPECT_NEAR(Converted_Length(loaded), length, 0.01 * length);
    EXPECT_LT(loaded.Converted.Block_Count(), 400u);
    EXPECT_EQ(loaded.TrackPointCount, 67);
    const std::string line = std::to_string(Line_OfPoint(c.At, c.Timed));
    EXPECT_THAT(loaded.Notes, Contains(HasSubstr(c.Note + line + c.After))) << testing::PrintToString(loaded.Notes);
    for (const TrackPointData& block : loaded.Converted.Blocks()) EXPECT_GT(std::abs(block.LatitudeDegrees), 46.9);
  }
}

TEST(Spikes, PointsFarApartOnARouteThatGoesThereAreKept) {
  struct Case {
    const char* What;
    std::vector<Fix> Fixes;
  };
  const auto far = [](double North) { return test::Position_Off(North, 0); };
  // Out 25 km and back by three route points, untimed and timed at a planner's 20 km/h.
  const std::vector<Case> cases = {
      {"out and back by three points",
       {{far(0).first, far(0).second, {}},
        {far(25000).first, far(25000).second, {}},
        {far(10).first, far(10).second, {}}}},
      {"out and back by three timed points",
       {{far(0).first, far(0).second, 0.0},
        {far(25000).first, far(25000).second, 4500.0},
        {far(10).first, far(10).second, 9000.0}}},
      // A route that goes to a summit and back by turns: every other point far off.
      {"there and back by turns",
       {{far(0).first, far(0).second, {}},
        {far(30000).first, far(30000).second, {}},
        {far(100).first, far(100).second, {}},
        {far(30100).first, far(30100).second, {}},
        {far(200).first, far(200).second, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(Course_Of(c.Fixes), "route.crs", services);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_THAT(loaded.Notes, Not(Contains(HasSubstr("left out at line"))));
    EXPECT_EQ(loaded.TrackPointCount, static_cast<std::int32_t>(c.Fixes.size()));
  }
}

}  // namespace
}  // namespace korvelin
