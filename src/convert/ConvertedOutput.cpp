#include "convert/ConvertedOutput.h"

#include "course/CourseError.h"
#include "format/fit/FitCourseWriter.h"

namespace korvelin {
namespace {

constexpr std::string_view ConvertedSuffix = "(conv).crs";

}  // namespace

std::string Converted_PathFor(std::string_view CoursePath, CourseFormat Format) {
  std::string path = Converted_Path(CoursePath);
  if (Format == CourseFormat::Fit && path.size() >= 4) path.replace(path.size() - 4, 4, ".fit");
  return path;
}

ConversionResult Write_ConvertedCourseTo(const LoadedCourse& Course, CourseFormat Format, const std::string& Path,
                                         Services& Services) {
  ConversionResult result;
  result.OutputPath = Path;
  if (result.OutputPath.empty() || !Course.Loaded()) throw CourseError(0, "no course is loaded");
  if (Format == CourseFormat::Fit) {
    // A course without a name of its own is named after its file (the bytes of its name,
    // on every system).
    const std::string converted = Converted_Path(Course.CoursePath);
    std::string_view stem = converted;
    stem = stem.substr(stem.find_last_of("/\\") == std::string_view::npos ? 0 : stem.find_last_of("/\\") + 1);
    if (stem.ends_with(ConvertedSuffix)) stem.remove_suffix(ConvertedSuffix.size());
    result.TrackPointCount = Write_FitCourseFile(Course.Converted, stem, result.OutputPath, Services);
  } else {
    result.TrackPointCount = Write_CourseFile(Course.Converted, result.OutputPath, Services);
  }
  return result;
}

ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services) {
  return Write_ConvertedCourseTo(Course, CourseFormat::TrainingCenter, Converted_Path(Course.CoursePath), Services);
}

}  // namespace korvelin
