// Converting a loaded course writes it next to the loaded one as "<name>(conv).crs", in
// the Training Center writer's layout (format/tcx/CourseWriter.h).
#pragma once

#include <cstdint>
#include <string>

#include "convert/Load.h"
#include "course/Services.h"
#include "format/tcx/CourseWriter.h"

namespace korvelin {

struct ConversionResult {
  std::int32_t TrackPointCount = 0;
  std::string OutputPath;
};

// Writes the converted course of Course to Converted_Path(Course.CoursePath), replacing an
// existing file atomically. Throws CourseError naming the path and the system's reason on
// failure (no course loaded, a read-only folder, a folder of that name, a full disk); no
// partial or temporary file is left behind. Does not change Course.
[[nodiscard]] ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services);

}  // namespace korvelin
