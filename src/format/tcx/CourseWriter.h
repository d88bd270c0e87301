// The Training Center writer of a converted course: each line followed by CR LF, the kept
// source lines byte for byte and the blocks in the converted layout, streamed in large
// pieces. A file appears complete or not at all (SystemFile.h): a failure never leaves a
// partial file and keeps an earlier one intact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/ConvertedCourse.h"
#include "course/Services.h"

namespace korvelin {

// Where bytes go. Write returns false on failure (the writer then stops and reports).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(const char* Data, std::size_t Size) = 0;
};

// The output path for CoursePath: the same folder, the file name without a final extension
// of a dot and three characters (".crs", ".tcx") if it has one, then "(conv).crs".
// Empty when CoursePath is empty or names no file (ends with a separator).
[[nodiscard]] std::string Converted_Path(std::string_view CoursePath);

// Writes the lines of Converted to Sink, each followed by CR LF (a course without lines is
// written as one empty line), and returns the number of track point blocks written. Drives
// both progress bars and asks for pending events per line or block. Throws CourseError
// when the sink fails.
std::int32_t Write_ConvertedLines(const ConvertedCourse& Converted, ByteSink& Sink, Services& Services);

// Writes Converted to the file Path as Write_ConvertedLines does, replacing an existing
// file atomically, and returns the number of track point blocks written. Throws CourseError
// naming the path and the system's reason on failure (a read-only folder, a folder of that
// name, a full disk); no partial or temporary file is left behind.
std::int32_t Write_CourseFile(const ConvertedCourse& Converted, const std::string& Path, Services& Services);

}  // namespace korvelin
