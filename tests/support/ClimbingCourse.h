// A made-up course with two climbs, for the tests of finding, marking and showing them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "support/CourseBuilder.h"

namespace korvelin::test {

// A made-up course along a meridian, a point every 11.1 m: 2 km flat at 100 m, a climb of
// 5.55 km at 7 % (its top at latitude 44.068, a 2nd Category), 1.1 km down at 7 %, a second
// climb of 2.2 km at 6 % (4th Category), and 1.1 km flat; with a planner's col at the first
// top and a turn on the way.
inline std::string Climbing_Course() {
  std::vector<BuiltPoint> points;
  double altitude = 100;
  const auto grade = [](int I) { return I < 180 ? 0.0 : I < 680 ? 7.0 : I < 780 ? -7.0 : I < 980 ? 6.0 : 0.0; };
  for (int i = 0; i < 1080; ++i) {
    if (i > 0) altitude += 11.1 * grade(i) / 100;
    char time[32];
    const int second = 36000 + 4 * i;
    std::snprintf(time, sizeof time, "2024-05-01T%02d:%02d:%02dZ", second / 3600, second / 60 % 60, second % 60);
    char latitude[32];
    std::snprintf(latitude, sizeof latitude, "%.7f", 44.0 + i * 1e-4);
    points.push_back({time, latitude, "7.2", std::to_string(altitude), std::to_string(i * 11.1)});
  }
  return CourseBuilder()
      .Name("Climbs")
      .Points(points)
      .Course_Point({"Turn", "", "44.0100000", "7.2", "Left"})
      .Course_Point({"Col de Braus", "", "44.0680000", "7.2", "Generic"})
      .Text();
}

}  // namespace korvelin::test
