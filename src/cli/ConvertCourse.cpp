#include "cli/ConvertCourse.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "cli/ClimbsSheet.h"
#include "cli/ProfilePicture.h"
#include "convert/ConvertedOutput.h"
#include "convert/CourseOperations.h"
#include "convert/CourseSummary.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "course/ValuedBlocks.h"
#include "export/Workbook.h"

namespace korvelin::cli {
namespace {

std::string File_Name(const std::string& Path) { return Path_Text(File_Path(Path).filename()); }

void Add_Line(std::string& To, const std::string& Line) { To.append(Line).push_back('\n'); }

// What went wrong in a step: nothing (empty), or its reason in words.
struct Failure {
  std::string Reason;
  bool OutOfMemory = false;
  bool empty() const noexcept { return Reason.empty(); }
};

// Runs Work; returns what went wrong, if anything.
template <typename Work>
Failure Failure_Of(Work&& Do) {
  try {
    Do();
    return {};
  } catch (const CourseError& error) {
    return {error.what()};
  } catch (const std::bad_alloc&) {
    return {"not enough memory", true};
  } catch (const std::exception& error) {
    return {error.what()};
  }
}

}  // namespace

CourseReport Convert_Course(const CourseJob& Job, const Arguments& Options, Services& Services,
                            TerminalProgress* Progress, const UnitTurn* Device) {
  // The next course's turn on the unit comes once this one is written or has failed.
  TurnEnd turn(Device != nullptr ? &Device->Turns : nullptr, Device != nullptr ? Device->Index : 0);
  const UnitTarget* Unit = Device != nullptr ? &Device->Unit : nullptr;
  korvelin::Services& services = Progress != nullptr ? static_cast<korvelin::Services&>(*Progress) : Services;
  const auto step = [Progress](const std::string& Label) {
    if (Progress != nullptr) Progress->Start(Label);
  };
  const auto done = [Progress] {
    if (Progress != nullptr) Progress->Clear();
  };
  const bool json = Options.Summary == SummaryForm::Json;
  const bool lines = !json && !Options.Quiet;
  CourseReport report;
  CourseOutcome& outcome = report.Outcome;
  outcome.Path = Job.Path;
  bool failed = false;
  const auto fail = [&](const std::string& Reason) {
    Add_Line(report.Err, Job.Path + ": " + Reason);
    outcome.Reason += (outcome.Reason.empty() ? "" : "; ") + Reason;
    failed = true;
  };
  const auto finish = [&] {
    report.Succeeded = !failed;
    if (report.Succeeded) outcome.Status = CourseStatus::Converted;
    if (json) Add_Line(report.Out, Outcome_Json(outcome));
    return std::move(report);
  };

  const std::string name = File_Name(Job.Path);
  LoadedCourse loaded;
  // The stages after the first of a split (the first is loaded).
  std::vector<LoadedCourse> stages;
  bool operationRefused = false;  // the operations refused the course (a --split-at name it lacks)
  std::vector<ConversionResult> written;
  std::string wantedName;  // the course's name on the unit, before a taken one was changed
  const Failure failure = Failure_Of([&] {
    step(name + ": converting");
    // The course is converted and let go here: a long one is mapped rather than copied.
    LoadOptions options = Job.Load;
    options.MapFile = true;
    CourseOperations operations = Options.Operations;
    operations.JoinWith = Job.JoinWith;
    // The course points a load makes (turn cues, climbs' tops) are made for the shape the
    // operations give, by the load of their result, not for the course they start from.
    if (operations.Any()) options.TurnCues = options.Climbs = false;
    // Nothing after the load reads the table of the blocks but the profile, the workbook
    // (of a course whose blocks it holds as values) and the operations: without them it goes
    // while the course is converted.
    options.LetTableGo = Job.ProfilePath.empty() && Job.ExportPath.empty() && !operations.Any();
    loaded = Load_Course(Job.Path, services, options);
    if (loaded.Refusal) throw *loaded.Refusal;
    if (operations.Any()) {
      step(name + ": reshaping");
      try {
        stages = Apply_CourseOperations(std::move(loaded), operations, services, Job.Load);
      } catch (const CourseError&) {
        operationRefused = true;
        throw;
      }
      loaded = std::move(stages.front());
      stages.erase(stages.begin());
    }
    if (json || lines || Options.Report != ReportForm::None) outcome.Summary = Summarize_Course(loaded);
    // The writers need the converted course, not the table of the blocks as read (only the
    // profile does, and the workbook of a course whose blocks it holds as values): its
    // memory goes back before the output is written.
    if (Job.ProfilePath.empty() && (Job.ExportPath.empty() || !Holds_ValuedBlocks(loaded.TrackPoints)))
      TrackPointTable().swap(loaded.TrackPoints);
    step(name + ": writing");
    if (Unit == nullptr) {
      const bool split = !stages.empty();
      for (std::size_t k = 0; k <= stages.size(); ++k) {
        const LoadedCourse& course = k == 0 ? loaded : stages[k - 1];
        const CourseJob stage{split ? Stage_CoursePath(Job.Path, k + 1) : Job.Path, {}, {}, Job.Load, {}};
        std::vector<std::string> paths;
        for (const CourseFormat format : Options.Formats) paths.push_back(Converted_PathOf(stage, Options, format));
        for (ConversionResult& one :
             Write_ConvertedCourses(course, Options.Formats, paths, services, FitCourseOptions{Options.BasicTypes}))
          written.push_back(std::move(one));
      }
      return;
    }
    Device->Turns.Wait_Turn(Device->Index);
    wantedName = Unit_FileName(Job.Path, *Unit);
    written.push_back(Write_CourseToUnit(loaded, *Unit, Free_Name(Unit->Folder, wantedName), services,
                                         FitCourseOptions{Options.BasicTypes}));
  });
  turn.End();
  done();
  if (failure.OutOfMemory) {
    // Said as a whole line of its own, not as a reason after the path.
    Add_Line(report.Err, "not enough memory to convert " + Job.Path);
    outcome.Status = CourseStatus::Failed;
    outcome.Reason = failure.Reason;
    failed = true;
    return finish();
  }
  if (!failure.empty()) {
    outcome.Status = loaded.Refusal || operationRefused ? CourseStatus::Refused : CourseStatus::Failed;
    fail(failure.Reason);
    return finish();
  }
  outcome.OutputPath = written.front().OutputPath;

  if (lines) {
    // A split's stages each as a course of their own, named as their files are.
    const std::size_t formats = Options.Formats.size();
    for (std::size_t k = 0; k <= stages.size(); ++k) {
      const LoadedCourse& course = k == 0 ? loaded : stages[k - 1];
      const std::string shown = stages.empty() ? name : File_Name(Stage_CoursePath(Job.Path, k + 1));
      Add_Line(report.Out, shown + ": Number of trackpoints: " + std::to_string(course.TrackPointCount));
      Add_Line(report.Out, "Total increase [m]: " + std::to_string(course.Totals.TotalIncrease));
      Add_Line(report.Out, "Total decrease [m]: " + std::to_string(course.Totals.TotalDecrease));
      for (std::size_t f = k * formats; f < std::min(written.size(), (k + 1) * formats); ++f)
        Add_Line(report.Out, File_Name(written[f].OutputPath) +
                                 ": Number of trackpoints: " + std::to_string(written[f].TrackPointCount));
      for (const std::string& line : Summary_Lines(k == 0 ? *outcome.Summary : Summarize_Course(course)))
        Add_Line(report.Out, "  " + line);
    }
    if (Unit != nullptr) {
      const std::string writtenName = File_Name(written.front().OutputPath);
      if (writtenName != wantedName)
        Add_Line(report.Out,
                 name + ": \"" + wantedName + "\" is already on the unit; written as \"" + writtenName + "\" instead");
      Add_Line(report.Out, name + ": written to the unit: " + written.front().OutputPath);
    }
  }
  if (!Options.Quiet)
    for (std::size_t k = 0; k <= stages.size(); ++k) {
      const std::string shown = stages.empty() ? name : File_Name(Stage_CoursePath(Job.Path, k + 1));
      for (const std::string& note : (k == 0 ? loaded : stages[k - 1]).Notes) Add_Line(report.Err, shown + ": " + note);
    }

  if (!Job.ExportPath.empty()) {
    const Failure exportFailure = Failure_Of([&] {
      step(name + ": exporting");
      std::vector<ExtraSheet> sheets;
      if (loaded.Climbs) sheets.push_back(Climbs_Sheet(*loaded.Climbs));
      Write_CourseWorkbook(*Course_WithBlockLines(loaded), Job.ExportPath, services, sheets);
    });
    done();
    if (!exportFailure.empty()) fail(exportFailure.Reason);
  }
  if (!Job.ProfilePath.empty()) {
    std::string pictureFailure;
    const Failure drawFailure = Failure_Of([&] {
      step(name + ": drawing the profile");
      pictureFailure = Save_CourseProfile(loaded, Job.ProfilePath);
    });
    done();
    if (!drawFailure.empty() || !pictureFailure.empty())
      fail(drawFailure.empty() ? pictureFailure : drawFailure.Reason);
  }
  return finish();
}

}  // namespace korvelin::cli
