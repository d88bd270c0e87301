// Getting a course that another program wrote ready for the conversion, once it is laid out
// one element per line: missing distances are computed from the positions, distances that
// disagree with the positions are computed anew, and missing altitudes are filled in. A
// course in the usual layout with all fields, whose distances agree, is left as read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/Variables.h"

namespace korvelin {

// Runs on Course.CourseLines before Run_CourseAnalysis, and updates Course.TrackPointCount
// when the lines change. Returns one short line for the user per thing it did ("Distances
// computed from positions for 78 track points", ...), empty when nothing was needed. Throws
// CourseError (with the line) when the course cannot be prepared; each step leaves the lines
// as they were when it fails, but the steps before it keep their work (the course is then
// not converted, so nothing is written).
std::vector<std::string> Prepare_Course(Variables& Course);

// "1 track point", "2 track points": Count and Thing for a note, in singular or plural.
std::string Count_Text(std::int32_t Count, std::string_view Thing);

}  // namespace korvelin
