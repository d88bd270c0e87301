// Reading a course file into lines. CR LF, a lone CR and a lone LF each end a line; a last
// line without a line end is still a line, and a file that ends with a line end has no
// extra empty line. Bytes are kept as they are.
#pragma once

#include <string>
#include <string_view>

#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin {

// Splits Bytes into lines by the rules above; an empty input gives one empty line.
// Asks Services for pending events once per line.
LineList Split_Lines(std::string_view Bytes, Services& Services);

// Number of lines that contain "<Trackpoint>" (ASCII case-insensitive; once per line).
std::int32_t Count_TrackPoints(const LineList& Lines) noexcept;

// The whole file at Path as bytes. Throws CourseError naming the path and the system's
// reason when the file cannot be opened or read (a folder, a missing file, an I/O error).
std::string Read_FileBytes(const std::string& Path);

// Replaces Course.CourseLines and Course.TrackPointCount with the lines of the file at Path
// and the number of lines that contain "<Trackpoint>". Throws CourseError naming the path
// and the system's reason when the file cannot be opened or read (a folder, a missing
// file, an I/O error); on failure the course state is left as it was.
void Read_CourseFile(const std::string& Path, Variables& Course, Services& Services);

}  // namespace korvelin
