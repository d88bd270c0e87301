// Converting a loaded course writes it next to the loaded one as "<name>(conv).crs" (or into
// a folder of the caller's choice under that name), in the Training Center writer's layout
// (format/tcx/CourseWriter.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/Load.h"
#include "course/Services.h"
#include "format/tcx/CourseWriter.h"

namespace korvelin {

struct ConversionResult {
  std::int32_t TrackPointCount = 0;
  std::string OutputPath;
};

// The output path for CoursePath written into Folder instead of next to it: Folder, a "/"
// unless Folder ends with a separator, and the file name Converted_Path gives. Converted_Path
// itself when Folder is empty; empty when Converted_Path is.
[[nodiscard]] std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder);

// Writes the converted course of Course to Converted_PathIn(Course.CoursePath, Folder) (next
// to the course when Folder is empty; Folder must exist), replacing an existing file
// atomically. Throws CourseError naming the path and the system's reason on failure (no
// course loaded, a read-only folder, a folder of that name, a full disk); no partial or
// temporary file is left behind. Does not change Course.
[[nodiscard]] ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services,
                                                     std::string_view Folder = {});

}  // namespace korvelin
