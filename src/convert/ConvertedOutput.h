// Writing the converted course next to the loaded one as "<name>(conv).crs": each line
// followed by CR LF, the kept source lines byte for byte and the blocks in the converted
// layout, streamed in large pieces. The file appears complete or not at all (SystemFile.h):
// a failure never leaves a partial file and keeps an earlier one intact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/ConvertedCourse.h"
#include "convert/Load.h"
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
std::string Converted_Path(std::string_view CoursePath);

// The output path for CoursePath written into Folder instead of next to it: Folder, a "/"
// unless Folder ends with a separator, and the file name Converted_Path gives. Converted_Path
// itself when Folder is empty; empty when Converted_Path is.
std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder);

// Writes the lines of Converted to Sink, each followed by CR LF (a course without lines is
// written as one empty line), and returns the number of track point blocks written. Drives
// both progress bars and asks for pending events per line or block. Throws CourseError
// when the sink fails.
std::int32_t Write_ConvertedLines(const ConvertedCourse& Converted, ByteSink& Sink, Services& Services);

struct ConversionResult {
  std::int32_t TrackPointCount = 0;
  std::string OutputPath;
};

// Writes the converted course of Course to Converted_PathIn(Course.CoursePath, Folder) (next
// to the course when Folder is empty; Folder must exist), replacing an existing file
// atomically. Throws CourseError naming the path and the system's reason on
// failure (no course loaded, a read-only folder, a folder of that name, a full disk); no
// partial or temporary file is left behind. Does not change Course.
ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services, std::string_view Folder = {});

}  // namespace korvelin
