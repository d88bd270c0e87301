#include "cli/ConvertCourse.h"

#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "cli/ProfilePicture.h"
#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/Variables.h"
#include "export/Workbook.h"

namespace korvelin::cli {
namespace {

std::string File_Name(const std::string& Path) {
  return std::filesystem::path(Path).filename().string();
}

void Print_Line(std::FILE* File, const std::string& Line) {
  std::fwrite(Line.data(), 1, Line.size(), File);
  std::fputc('\n', File);
}

// Runs Work; returns the empty text, or what went wrong in words.
template <typename Work>
std::string Failure_Of(Work&& Do) {
  try {
    Do();
    return {};
  } catch (const CourseError& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    return "not enough memory to convert the course";
  } catch (const std::exception& error) {
    return error.what();
  }
}

void Report_Failure(const Console& Console, const std::string& Path, const std::string& Failure) {
  if (Console.Progress) Console.Progress->Clear();
  Print_Line(Console.Err, Path + ": " + Failure);
  std::fflush(Console.Err);
}

}  // namespace

bool Convert_Course(const CourseJob& Job, const Console& Console) {
  NullServices silent;
  Services& services = Console.Progress ? static_cast<Services&>(*Console.Progress) : silent;
  const auto step = [&Console](const std::string& Label) {
    if (Console.Progress) Console.Progress->Start(Label);
  };
  const std::string name = File_Name(Job.Path);
  LoadedCourse loaded;
  ConversionResult written;
  const std::string failure = Failure_Of([&] {
    step(name + ": converting");
    loaded = Load_Course(Job.Path, services);
    if (loaded.Refusal) throw *loaded.Refusal;

    step(name + ": writing");
    written = Write_ConvertedCourse(loaded.Course, services);
  });
  const Variables& course = loaded.Course;
  const ClimbTotals& totals = loaded.Totals;
  const std::vector<std::string>& notes = loaded.Notes;
  if (!failure.empty()) {
    Report_Failure(Console, Job.Path, failure);
    return false;
  }
  if (Console.Progress) Console.Progress->Clear();

  if (!Console.Quiet) {
    Print_Line(Console.Out, name + ": Number of trackpoints: " + std::to_string(course.TrackPointCount));
    Print_Line(Console.Out, "Total increase [m]: " + std::to_string(totals.TotalIncrease));
    Print_Line(Console.Out, "Total decrease [m]: " + std::to_string(totals.TotalDecrease));
    Print_Line(Console.Out, File_Name(written.OutputPath) + ": Number of trackpoints: " +
                                std::to_string(written.TrackPointCount));
    std::fflush(Console.Out);
    for (const std::string& note : notes) Print_Line(Console.Err, name + ": " + note);
    std::fflush(Console.Err);
  }

  bool allWritten = true;
  if (!Job.ExportPath.empty()) {
    const std::string exportFailure = Failure_Of([&] {
      step(name + ": exporting");
      Write_CourseWorkbook(course.CourseLines, Job.ExportPath, services);
    });
    if (Console.Progress) Console.Progress->Clear();
    if (!exportFailure.empty()) {
      Report_Failure(Console, Job.Path, exportFailure);
      allWritten = false;
    }
  }
  if (!Job.ProfilePath.empty()) {
    std::string pictureFailure;
    const std::string readFailure = Failure_Of([&] {
      step(name + ": drawing the profile");
      pictureFailure = Save_CourseProfile(course, totals, Job.ProfilePath);
    });
    if (Console.Progress) Console.Progress->Clear();
    if (!readFailure.empty() || !pictureFailure.empty()) {
      Report_Failure(Console, Job.Path, readFailure.empty() ? pictureFailure : readFailure);
      allWritten = false;
    }
  }
  return allWritten;
}

}  // namespace korvelin::cli
