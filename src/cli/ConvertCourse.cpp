#include "cli/ConvertCourse.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/ProfilePicture.h"
#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "export/Workbook.h"

namespace korvelin::cli {
namespace {

std::string File_Name(const std::string& Path) { return Path_Text(File_Path(Path).filename()); }

void Add_Line(std::string& To, const std::string& Line) { To.append(Line).push_back('\n'); }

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

}  // namespace

CourseReport Convert_Course(const CourseJob& Job, bool Quiet, Services& Services, TerminalProgress* Progress) {
  korvelin::Services& services = Progress != nullptr ? static_cast<korvelin::Services&>(*Progress) : Services;
  const auto step = [Progress](const std::string& Label) {
    if (Progress != nullptr) Progress->Start(Label);
  };
  const auto done = [Progress] {
    if (Progress != nullptr) Progress->Clear();
  };
  CourseReport report;
  const std::string name = File_Name(Job.Path);
  LoadedCourse loaded;
  ConversionResult written;
  const std::string failure = Failure_Of([&] {
    step(name + ": converting");
    loaded = Load_Course(Job.Path, services, Job.Load);
    if (loaded.Refusal) throw *loaded.Refusal;
    step(name + ": writing");
    written = Write_ConvertedCourse(loaded, services);
  });
  done();
  if (!failure.empty()) {
    Add_Line(report.Err, Job.Path + ": " + failure);
    return report;
  }

  if (!Quiet) {
    Add_Line(report.Out, name + ": Number of trackpoints: " + std::to_string(loaded.TrackPointCount));
    Add_Line(report.Out, "Total increase [m]: " + std::to_string(loaded.Totals.TotalIncrease));
    Add_Line(report.Out, "Total decrease [m]: " + std::to_string(loaded.Totals.TotalDecrease));
    Add_Line(report.Out,
             File_Name(written.OutputPath) + ": Number of trackpoints: " + std::to_string(written.TrackPointCount));
    for (const std::string& note : loaded.Notes) Add_Line(report.Err, name + ": " + note);
  }

  report.Succeeded = true;
  if (!Job.ExportPath.empty()) {
    const std::string exportFailure = Failure_Of([&] {
      step(name + ": exporting");
      Write_CourseWorkbook(*loaded.Course, Job.ExportPath, services);
    });
    done();
    if (!exportFailure.empty()) {
      Add_Line(report.Err, Job.Path + ": " + exportFailure);
      report.Succeeded = false;
    }
  }
  if (!Job.ProfilePath.empty()) {
    std::string pictureFailure;
    const std::string drawFailure = Failure_Of([&] {
      step(name + ": drawing the profile");
      pictureFailure = Save_CourseProfile(loaded, Job.ProfilePath);
    });
    done();
    if (!drawFailure.empty() || !pictureFailure.empty()) {
      Add_Line(report.Err, Job.Path + ": " + (drawFailure.empty() ? pictureFailure : drawFailure));
      report.Succeeded = false;
    }
  }
  return report;
}

}  // namespace korvelin::cli
