/*
 * Derives the paths a converted course is written to and hands the course to the Training Center
 * or the FIT writer. Single writes and batches alike end in Write_ConvertedCourseTo, which picks
 * the writer by format. A batch calls it once per entry and may split the entries between the
 * calling thread and one side thread. Both threads read the same course and store into shared
 * vectors, where each entry has a slot of its own.
 */
#include "convert/ConvertedOutput.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "format/fit/FitCourseWriter.h"

namespace korvelin {
namespace {

constexpr std::string_view ConvertedSuffix = "(conv).crs";

// Path, a Training Center course's path ending in ".crs", as Format's.
std::string In_Format(std::string Path, CourseFormat Format) {
  // "Ride(conv).crs" becomes "Ride(conv).fit". The size check leaves an empty path empty, where
  // the subtraction would otherwise wrap around.
  if (Format == CourseFormat::Fit && Path.size() >= 4) Path.replace(Path.size() - 4, 4, ".fit");
  return Path;
}

}  // namespace

std::string Converted_PathFor(std::string_view CoursePath, CourseFormat Format) {
  return In_Format(Converted_Path(CoursePath), Format);
}

std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder) {
  std::string beside = Converted_Path(CoursePath);
  if (Folder.empty() || beside.empty()) return beside;
  // Only the file name moves: "a/b/Ride(conv).crs" with Folder "out" gives "out/Ride(conv).crs".
  const std::size_t slash = beside.find_last_of("/\\");
  std::string out(Folder);
  if (out.back() != '/' && out.back() != '\\') out.push_back('/');
  out.append(slash == std::string::npos ? beside : beside.substr(slash + 1));
  return out;
}

std::string Converted_PathIn(std::string_view CoursePath, std::string_view Folder, CourseFormat Format) {
  return In_Format(Converted_PathIn(CoursePath, Folder), Format);
}

ConversionResult Write_ConvertedCourseTo(const LoadedCourse& Course, CourseFormat Format, const std::string& Path,
                                         Services& Services, const FitCourseOptions& Fit) {
  ConversionResult result;
  result.OutputPath = Path;
  // An empty path also arrives here when Paths is shorter than Formats; it is refused before a
  // writer is called.
  if (result.OutputPath.empty() || !Course.Loaded()) throw CourseError(0, Message(MessageId::ReasonNoCourseLoaded, {}));
  if (Format == CourseFormat::Fit) {
    // A course without a name of its own is named after its file (the bytes of its name,
    // on every system).
    const std::string converted = Converted_Path(Course.CoursePath);
    // The stem is a view into this string, which therefore has to live until the writer returns.
    // "rides/Alp(conv).crs" gives "Alp".
    std::string_view stem = converted;
    stem = stem.substr(stem.find_last_of("/\\") == std::string_view::npos ? 0 : stem.find_last_of("/\\") + 1);
    if (stem.ends_with(ConvertedSuffix)) stem.remove_suffix(ConvertedSuffix.size());
    result.TrackPointCount = Write_FitCourseFile(Course.Converted, stem, result.OutputPath, Services, Fit);
  } else {
    result.TrackPointCount = Write_CourseFile(Course.Converted, result.OutputPath, Services);
  }
  return result;
}

std::vector<ConversionResult> Write_ConvertedCourses(const LoadedCourse& Course,
                                                     const std::vector<CourseFormat>& Formats,
                                                     const std::vector<std::string>& Paths, Services& Services,
                                                     const FitCourseOptions& Fit) {
  // Sized up front, so the two threads fill separate elements and the vector never reallocates
  // under them.
  std::vector<ConversionResult> written(Formats.size());
  const auto count = [&](CourseFormat Format) { return std::count(Formats.begin(), Formats.end(), Format); };
  // Beside each other where the load may use more than one thread (not for -j N).
  const bool beside = Worker_Threads() > 1 && count(CourseFormat::Fit) > 0 &&
                      count(CourseFormat::Fit) < static_cast<std::ptrdiff_t>(Formats.size());
  const auto write = [&](std::size_t K, korvelin::Services& Shown) {
    written[K] = Write_ConvertedCourseTo(Course, Formats[K], K < Paths.size() ? Paths[K] : std::string(), Shown, Fit);
  };
  if (!beside) {
    for (std::size_t k = 0; k < Formats.size(); ++k) write(k, Services);
    return written;
  }
  // An exception leaving a thread's function would end the program, so each one is kept in its
  // entry's slot; the entries after it are still written.
  std::vector<std::exception_ptr> failures(Formats.size());
  const auto write_Each = [&](bool FitOnes, korvelin::Services& Shown) {
    for (std::size_t k = 0; k < Formats.size(); ++k) {
      if ((Formats[k] == CourseFormat::Fit) != FitOnes) continue;
      try {
        write(k, Shown);
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  };
  NullServices silent;
  std::thread side;
  try {
    side = std::thread([&] { write_Each(true, silent); });
  } catch (const std::system_error&) {
    write_Each(true, silent);  // no thread to be had: one after the other
  }
  write_Each(false, Services);
  // The join has to come before the failures are read and before the locals the thread uses go
  // away. Nothing is joinable when the thread could not be started.
  if (side.joinable()) side.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return written;
}

ConversionResult Write_ConvertedCourse(const LoadedCourse& Course, Services& Services, std::string_view Folder) {
  return Write_ConvertedCourseTo(Course, CourseFormat::TrainingCenter, Converted_PathIn(Course.CoursePath, Folder),
                                 Services);
}

}  // namespace korvelin
