// Writing the converted course next to the loaded one as "<name>(conv).crs": one line per
// entry of ConvertedLines, each followed by CR LF, bytes as they stand. The file is written
// to a temporary file in the same folder and renamed over the target, so a failure never
// leaves a partial file and keeps an earlier one intact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/Services.h"
#include "course/Variables.h"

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

// Writes Lines to Sink, each followed by CR LF, and returns the number of lines that contain
// "<Trackpoint>". Drives both progress bars and asks for pending events once per line.
// Throws CourseError when the sink fails.
std::int32_t Write_ConvertedLines(const LineList& Lines, ByteSink& Sink, Services& Services);

struct ConversionResult {
  std::int32_t TrackPointCount = 0;
  std::string OutputPath;
};

// Writes Course.ConvertedLines to Converted_Path(Course.CoursePath), replacing an existing
// file atomically. Throws CourseError naming the path and the system's reason on failure
// (no course loaded, a read-only folder, a folder of that name, a full disk); no partial or
// temporary file is left behind. Does not change Course.
ConversionResult Write_ConvertedCourse(const Variables& Course, Services& Services);

// Where the system limits file sizes (ulimit -f), a write past the limit kills the process
// by default (SIGXFSZ), leaving the temporary file behind. Each program calls this once at
// start, so that such a write fails like any other ("File too large") and is cleaned up.
void Ignore_FileSizeSignal() noexcept;

}  // namespace korvelin
