#include "cli/ConvertCourse.h"

#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include "convert/Analysis.h"
#include "convert/ConvertedOutput.h"
#include "course/CourseError.h"
#include "course/CourseFile.h"
#include "course/Variables.h"

namespace korvelin::cli {
namespace {

std::string File_Name(const std::string& Path) {
  return std::filesystem::path(Path).filename().string();
}

void Print_Line(std::FILE* File, const std::string& Line) {
  std::fwrite(Line.data(), 1, Line.size(), File);
  std::fputc('\n', File);
}

}  // namespace

bool Convert_Course(const CourseJob& Job, const Console& Console) {
  NullServices silent;
  Services& services = Console.Progress ? static_cast<Services&>(*Console.Progress) : silent;
  const std::string name = File_Name(Job.Path);
  std::string failure;
  try {
    Variables course;
    if (Console.Progress) Console.Progress->Start(name + ": reading");
    Read_CourseFile(Job.Path, course, services);
    course.CoursePath = Job.Path;

    if (Console.Progress) Console.Progress->Start(name + ": converting");
    ClimbTotals totals;
    Run_CourseAnalysis(course, services, totals);

    if (Console.Progress) Console.Progress->Start(name + ": writing");
    const ConversionResult written = Write_ConvertedCourse(course, services);
    if (Console.Progress) Console.Progress->Clear();

    if (!Console.Quiet) {
      Print_Line(Console.Out, name + ": Number of trackpoints: " +
                                  std::to_string(course.TrackPointCount));
      Print_Line(Console.Out, "Total increase [m]: " + std::to_string(totals.TotalIncrease));
      Print_Line(Console.Out, "Total decrease [m]: " + std::to_string(totals.TotalDecrease));
      Print_Line(Console.Out, File_Name(written.OutputPath) + ": Number of trackpoints: " +
                                  std::to_string(written.TrackPointCount));
      std::fflush(Console.Out);
    }
    return true;
  } catch (const CourseError& error) {
    failure = error.what();
  } catch (const std::bad_alloc&) {
    failure = "not enough memory to convert the course";
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (Console.Progress) Console.Progress->Clear();
  Print_Line(Console.Err, Job.Path + ": " + failure);
  std::fflush(Console.Err);
  return false;
}

}  // namespace korvelin::cli
