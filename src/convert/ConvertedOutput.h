// Converting a loaded course writes it next to the loaded one as "<name>(conv).crs", in
// the Training Center writer's layout (format/tcx/CourseWriter.h), or as "<name>(conv).fit",
// a FIT course (format/fit/FitCourseWriter.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/Load.h"
#include "course/Services.h"
#include "format/tcx/CourseWriter.h"

namespace korvelin {

struct ConversionResult {
  std::int32_t TrackPointCount = 0;  // blocks (Training Center) or records (FIT) written
  std::string OutputPath;
};

// The formats a converted course is written in.
enum class CourseFormat { TrainingCenter, Fit };

// "Name(conv).crs" or "Name(conv).fit" next to CoursePath (Converted_Path's rule); empty
// when Converted_Path is.
std::string Converted_PathFor(std::string_view CoursePath, CourseFormat Format);

// Writes Course's converted course in Format to Path through the one replace helper,
// replacing an existing file atomically. Throws CourseError naming the path and the
// system's reason on failure (no course loaded, a read-only folder, a folder of that name, a
// full disk); no partial or temporary file is left behind. Does not change Course.
ConversionResult Write_ConvertedCourseTo(const LoadedCourse& Course, CourseFormat Format, const std::string& Path,
                                         Services& Services);

// Write_ConvertedCourseTo in Training Center to Converted_Path(Course.CoursePath).
ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services);

}  // namespace korvelin
