#include "convert/ConvertedOutput.h"

#include "course/CourseError.h"

namespace korvelin {

ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services) {
  ConversionResult result;
  result.OutputPath = Converted_Path(Course.CoursePath);
  if (result.OutputPath.empty() || !Course.Loaded()) throw CourseError(0, "no course is loaded");
  result.TrackPointCount = Write_CourseFile(Course.Converted, result.OutputPath, Services);
  return result;
}

}  // namespace korvelin
