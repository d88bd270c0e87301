// Converting a loaded course writes it next to the loaded one as "<name>(conv).crs" (or into
// a folder of the caller's choice under that name), in the Training Center writer's layout
// (format/tcx/CourseWriter.h), or as "<name>(conv).fit", a FIT course
// (format/fit/FitCourseWriter.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Load.h"
#include "course/Services.h"
#include "format/fit/FitCourseWriter.h"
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
[[nodiscard]] std::string Converted_PathFor(std::string_view CoursePath, CourseFormat Format);

// The output path for CoursePath written into Folder instead of next to it: Folder, a "/"
// unless Folder ends with a separator, and the file name Converted_Path gives. Converted_Path
// itself when Folder is empty; empty when Converted_Path is.
[[nodiscard]] std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder);
// The same in Format: ending in "(conv).fit" for a FIT course.
[[nodiscard]] std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder, CourseFormat Format);

// Writes Course's converted course in Format to Path through the one replace helper,
// replacing an existing file atomically. Throws CourseError naming the path and the
// system's reason on failure (no course loaded, a read-only folder, a folder of that name, a
// full disk); no partial or temporary file is left behind. Does not change Course.
// Fit is what a FIT course is written with (FitCourseOptions: basic types only).
ConversionResult Write_ConvertedCourseTo(const LoadedCourse& Course, CourseFormat Format, const std::string& Path,
                                         Services& Services, const FitCourseOptions& Fit = {});

// Writes Course in each of Formats, Formats[k] to Paths[k] (as many paths as formats), as
// Write_ConvertedCourseTo does, and returns what was written in that order. A FIT course
// asked for beside a Training Center one is written at the same time on a thread of its own
// (both only read the converted course), showing no progress: Services is driven by the
// Training Center writer alone; one after the other where the load is to use one thread
// (Parallel.h). When writes fail, the error of the first failed one in Formats' order is
// thrown; the other formats' files may stand written then.
std::vector<ConversionResult> Write_ConvertedCourses(const LoadedCourse& Course,
                                                     const std::vector<CourseFormat>& Formats,
                                                     const std::vector<std::string>& Paths, Services& Services,
                                                     const FitCourseOptions& Fit = {});

// Write_ConvertedCourseTo in Training Center to Converted_PathIn(Course.CoursePath, Folder)
// (next to the course when Folder is empty; Folder must exist).
[[nodiscard]] ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services,
                                                     std::string_view Folder = {});

}  // namespace korvelin
