// Small courses for the export tests, built line by line the way course files write them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/CourseText.h"

namespace korvelin::test {

struct SourcePoint {
  std::optional<std::string> Time;  // "yyyy-mm-ddThh:mm:ssZ"; no time line when empty
  std::string Latitude;
  std::string Longitude;
  std::string Altitude;
  std::string Distance;
};

// A whole course file's lines: header, a lap with its own distance line, the track points'
// blocks, and the closing lines (the last of which is "</TrainingCenterDatabase>").
LineList Make_Course(const std::vector<SourcePoint>& Points, const std::string& LapDistance = "150");

}  // namespace korvelin::test
