// A made-up GPX route that gives both turn cues and a climb's course point, for the tests of
// --climbs and --turn-cues on one course.
#pragma once

#include <cstdio>
#include <string>

namespace korvelin::test {

// 1 km east on the flat at 400 m, a left turn, 2 km north rising at 6 % (a climb of the 4th
// category, 120 m up), 300 m on at the top, a right turn and 1 km east: a point every 25 m,
// no waypoint.
inline std::string Climbing_TurnsRoute() {
  std::string text =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>Col and turns</name><trkseg>\n";
  const double east = 25 / (111195.0 * 0.6773), north = 25 / 111195.0;
  double lat = 47.37, lon = 8.54, ele = 400;
  const auto point = [&] {
    char line[160];
    std::snprintf(line, sizeof line, "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele></trkpt>\n", lat, lon, ele);
    text += line;
  };
  point();
  for (int k = 0; k < 40; ++k, point()) lon += east;
  for (int k = 0; k < 80; ++k, point()) {
    lat += north;
    ele += 1.5;
  }
  for (int k = 0; k < 12; ++k, point()) lat += north;
  for (int k = 0; k < 40; ++k, point()) lon += east;
  return text + "</trkseg></trk></gpx>\n";
}

}  // namespace korvelin::test
