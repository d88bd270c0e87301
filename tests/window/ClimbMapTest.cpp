// The climbs' tops on the map's data: the course points made at them, where the climbs end,
// and the category their type tells.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/Load.h"
#include "convert/LoadOptions.h"
#include "course/Services.h"
#include "support/ClimbingCourse.h"
#include "window/CourseMap.h"

namespace korvelin {
namespace {

TEST(ClimbMap, TheClimbsTopsAreCoursePointsOfTheirCategory) {
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  const LoadedCourse loaded = Load_CourseBytes(test::Climbing_Course(), "climbs.crs", services, options);
  ASSERT_TRUE(loaded.Climbs);
  ASSERT_EQ(loaded.Climbs->size(), 2U);
  const CourseMap map = Build_CourseMap(loaded);
  // The turn, the planner's col at the first top (typed by its climb) and the second top.
  ASSERT_EQ(map.CoursePoints.size(), 3U);
  EXPECT_EQ(Point_ClimbCategory(map.CoursePoints[0].Type), ClimbCategory::None);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const Climb& climb = (*loaded.Climbs)[k];
    const MapCoursePoint& top = map.CoursePoints[k + 1];
    EXPECT_EQ(Point_ClimbCategory(top.Type), climb.Category);
    // Within a track point's step (11 m) of the top along the track, and on the map.
    EXPECT_NEAR(top.DistanceKm, climb.TopDistance / 1000, 0.012);
    const MapProjection::Point place = *map.Place_At(climb.TopDistance / 1000);
    EXPECT_LT(std::hypot(top.Where.East - place.East, top.Where.North - place.North), 12);
  }
  EXPECT_EQ(map.CoursePoints[1].Name, "Col de Braus");
  EXPECT_EQ(Point_TypeSymbol(map.CoursePoints[1].Type), "2");

  // Without the option the map is as it was: the two points of the planner.
  const CourseMap plain = Build_CourseMap(Load_CourseBytes(test::Climbing_Course(), "climbs.crs", services));
  ASSERT_EQ(plain.CoursePoints.size(), 2U);
  EXPECT_EQ(plain.CoursePoints[1].Type, "Generic");
}

TEST(ClimbMap, TypesTellTheirCategory) {
  const std::pair<const char*, ClimbCategory> cases[] = {
      {"4th Category", ClimbCategory::Fourth}, {"3rd category", ClimbCategory::Third},
      {"2ND CATEGORY", ClimbCategory::Second}, {"1st Category", ClimbCategory::First},
      {"Hors Category", ClimbCategory::Hors},  {"Summit", ClimbCategory::None},
      {"Generic", ClimbCategory::None},        {"", ClimbCategory::None},
      {"Hors Category ", ClimbCategory::None},
  };
  for (const auto& [type, category] : cases) EXPECT_EQ(Point_ClimbCategory(type), category) << type;
}

}  // namespace
}  // namespace korvelin
