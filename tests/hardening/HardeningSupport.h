// Helpers for the hardening tests: small courses in the one-element-per-line layout, and the
// common test helpers they work with.
#pragma once

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace korvelin::hardening {

using test::Crlf_Text;
using test::Read_Bytes;
using test::TempFolder;

struct CoursePointText {
  std::string Time = "2024-05-01T10:00:00Z";
  std::string Latitude = "47.1";
  std::string Longitude = "8.5";
  std::string Altitude = "500";
  std::string Distance = "0";
};

inline constexpr int CourseHeaderLines = 4;

// The nine lines of one source block.
inline std::vector<std::string> Block_Lines(const CoursePointText& P) {
  return {"          <Trackpoint>",
          "            <Time>" + P.Time + "</Time>",
          "            <Position>",
          "              <LatitudeDegrees>" + P.Latitude + "</LatitudeDegrees>",
          "              <LongitudeDegrees>" + P.Longitude + "</LongitudeDegrees>",
          "            </Position>",
          "            <AltitudeMeters>" + P.Altitude + "</AltitudeMeters>",
          "            <DistanceMeters>" + P.Distance + "</DistanceMeters>",
          "          </Trackpoint>"};
}

// A course: CourseHeaderLines lines, nine lines per point, then the closing lines. The
// 1-based line number of point k's "<Trackpoint>" line is CourseHeaderLines + 9 k + 1.
inline std::vector<std::string> Course_Lines(const std::vector<CoursePointText>& Points) {
  std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
                                    "<TrainingCenterDatabase>", "  <Courses>", "        <Track>"};
  for (const CoursePointText& p : Points)
    for (std::string& line : Block_Lines(p)) lines.push_back(std::move(line));
  lines.insert(lines.end(), {"        </Track>", "  </Courses>", "</TrainingCenterDatabase>"});
  return lines;
}

inline long long Block_LineNumber(int Point) { return CourseHeaderLines + 9LL * Point + 1; }

}  // namespace korvelin::hardening
