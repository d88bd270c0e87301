// Getting a course that another program wrote ready for the conversion: a file not written
// one element per line is laid out again, missing distances are computed from the positions
// and missing altitudes filled in. A course in the usual layout with all fields is left
// exactly as read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/Variables.h"

namespace korvelin {

// Runs on Course.CourseLines right after Read_CourseFile, before Run_CourseAnalysis, and
// updates Course.TrackPointCount when the lines change. Returns one short line for the user
// per thing it did ("Layout reformatted to one element per line", ...), empty when nothing
// was needed. Throws CourseError (with the line, or the parser's position) when the course
// cannot be prepared; each step leaves the lines as they were when it fails, but the steps
// before it keep their work (the course is then not converted, so nothing is written).
std::vector<std::string> Prepare_Course(Variables& Course);

// "1 track point", "2 track points": Count and Thing for a note, in singular or plural.
std::string Count_Text(std::int32_t Count, std::string_view Thing);

}  // namespace korvelin
