// The whole track before it is converted: a course with no length is refused, and a course
// this program converted before is noted, since converting it again doubles its points again.
#include "convert/CourseShape.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ConvertSupport.h"
#include "convert/Load.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const ConvertedBefore = "Converted before: every point but the last stands twice in a row";

LoadedCourse Load_Text(const std::string& Text, const std::string& Name = "course.crs") {
  NullServices services;
  return Load_CourseBytes(Text, Name, services);
}

TEST(CourseShape, ACourseConvertedBeforeIsNotedAndOthersAreNot) {
  struct Case {
    const char* What;
    std::string Text;
    bool Before;
  };
  const LoadedCourse ride = Load_Text(test::Ride_Course());
  ASSERT_TRUE(ride.Loaded());
  test::RideOptions dense;  // 20 m steps: nothing inserted, every point but the last twice
  dense.StepMetres = 20;
  const LoadedCourse denseRide = Load_Text(test::Ride_Course(dense));
  ASSERT_TRUE(denseRide.Loaded());
  // A ride that pauses: its points at the pause stand twice in the source already, so the
  // converted ride holds runs of four alike (the RideWithGPS route and the recorded rides).
  std::string paused = test::Ride_Course();
  {
    std::size_t at = 0;
    for (int k = 0; k < 6; ++k) at = paused.find("        <Trackpoint>", at + 1);
    const std::size_t end = paused.find("        <Trackpoint>", at + 1);
    paused.insert(end, paused.substr(at, end - at));
  }
  const LoadedCourse pausedRide = Load_Text(paused);
  ASSERT_TRUE(pausedRide.Loaded());
  const std::vector<Case> cases = {
      {"a converted ride that paused", test::Written_Bytes(pausedRide.Converted), true},
      {"the converted three points", test::Read_Bytes(test::Reference_File("road-three-points.converted.crs")), true},
      {"the converted mixed course", test::Read_Bytes(test::Reference_File("mixed-course.converted.crs")), true},
      {"the converted GPX route", test::Read_Bytes(test::Reference_File("route.converted.crs")), true},
      {"a converted ride with inserted points", test::Written_Bytes(ride.Converted), true},
      {"a converted ride without", test::Written_Bytes(denseRide.Converted), true},
      {"the three points", test::Read_Bytes(test::Data_File("road-three-points.crs")), false},
      {"a ride", test::Ride_Course(), false},
      {"a ride whose first point is recorded twice",
       [] {
         std::string text = test::Ride_Course();
         const std::size_t first = text.find("        <Trackpoint>");
         const std::size_t second = text.find("        <Trackpoint>", first + 1);
         return text.insert(second, text.substr(first, second - first));
       }(),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse loaded = Load_Text(c.Text);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    if (c.Before) {
      EXPECT_THAT(loaded.Notes, Contains(HasSubstr(ConvertedBefore)));
      // Its points are not doubled again, and no step below 50 m gets new ones.
      EXPECT_EQ(loaded.Converted.Block_Count(), static_cast<std::size_t>(loaded.TrackPointCount));
    } else
      EXPECT_THAT(loaded.Notes, Not(Contains(HasSubstr(ConvertedBefore))));
  }
}

TEST(CourseShape, ACourseWithNoLengthIsRefused) {
  // Every point at the ride's first place.
  std::string still = test::Ride_Course();
  const std::string latitude = "<LatitudeDegrees>", longitude = "<LongitudeDegrees>";
  const std::size_t lat0 = still.find(latitude) + latitude.size();
  const std::size_t lon0 = still.find(longitude) + longitude.size();
  const std::string firstLatitude = still.substr(lat0, still.find('<', lat0) - lat0);
  const std::string firstLongitude = still.substr(lon0, still.find('<', lon0) - lon0);
  std::string atOnePlace;
  for (std::size_t at = 0; at < still.size();) {
    const std::size_t end = std::min(still.find('\n', at), still.size() - 1) + 1;
    std::string line = still.substr(at, end - at);
    if (line.find(latitude) != std::string::npos)
      line = "            " + latitude + firstLatitude + "</LatitudeDegrees>\r\n";
    else if (line.find(longitude) != std::string::npos)
      line = "            " + longitude + firstLongitude + "</LongitudeDegrees>\r\n";
    atOnePlace += line;
    at = end;
  }
  // Its distances run on 2.7 km at one place: computed anew from the positions, none is left.
  const LoadedCourse loaded = Load_Text(atOnePlace);
  ASSERT_FALSE(loaded.Loaded());
  EXPECT_EQ(loaded.Refusal->reason(), "has no length: not a course to convert");
  // Without distances too.
  std::string bare;
  for (std::size_t at = 0; at < atOnePlace.size();) {
    const std::size_t end = atOnePlace.find('\n', at) + 1;
    if (atOnePlace.compare(at, 26, "          <DistanceMeters>") != 0) bare += atOnePlace.substr(at, end - at);
    at = end;
  }
  const LoadedCourse noDistances = Load_Text(bare);
  ASSERT_FALSE(noDistances.Loaded());
  EXPECT_EQ(noDistances.Refusal->reason(), "has no length: not a course to convert");
}

}  // namespace
}  // namespace korvelin
