// The course state: the loaded course as lines, and the converted course built from it.
// One instance is owned by whoever drives a load (the window, the command line, a test) and
// handed to the reading and conversion passes by reference; there is no global state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin {

// A course as an ordered list of text lines, indexed from 0, line ends removed. Lines are
// bytes as read: nothing is re-encoded.
using LineList = std::vector<std::string>;

struct Variables {
  // Full path of the loaded course file; empty before the first load.
  std::string CoursePath;
  // The course as read (Read_CourseFile). Holds one empty line before a load.
  LineList CourseLines{std::string()};
  // The converted course (Insert_TrackPoints and the passes after it).
  LineList ConvertedLines{std::string()};
  // Number of lines of CourseLines that contain "<Trackpoint>".
  std::int32_t TrackPointCount = 0;
};

}  // namespace korvelin
