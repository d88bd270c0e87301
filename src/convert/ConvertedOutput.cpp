#include "convert/ConvertedOutput.h"

#include "course/CourseError.h"

namespace korvelin {

std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder) {
  std::string beside = Converted_Path(CoursePath);
  if (Folder.empty() || beside.empty()) return beside;
  const std::size_t slash = beside.find_last_of("/\\");
  std::string out(Folder);
  if (out.back() != '/' && out.back() != '\\') out.push_back('/');
  out.append(slash == std::string::npos ? beside : beside.substr(slash + 1));
  return out;
}

ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services, std::string_view Folder) {
  ConversionResult result;
  result.OutputPath = Converted_PathIn(Course.CoursePath, Folder);
  if (result.OutputPath.empty() || !Course.Loaded()) throw CourseError(0, "no course is loaded");
  result.TrackPointCount = Write_CourseFile(Course.Converted, result.OutputPath, Services);
  return result;
}

}  // namespace korvelin
