// korvelin-convert: converts course files in a batch, as the window's Load and Convert
// buttons do, and writes "<name>(conv).crs" next to each; several courses at a time, their
// lines printed in the order of the arguments; the report of the run written at the end.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "cli/ConvertCourse.h"
#include "cli/DeviceChoice.h"
#include "cli/ProfilePicture.h"
#include "cli/ProgramNotice.h"
#include "cli/RunReport.h"
#include "cli/TerminalProgress.h"
#include "course/Parallel.h"
#include "course/PendingWrites.h"
#include "course/SystemFile.h"

namespace {

using namespace korvelin::cli;

void Print(std::FILE* File, const std::string& Text) {
  if (Text.empty()) return;
  std::fwrite(Text.data(), 1, Text.size(), File);
  std::fflush(File);
}

// Makes the folder Folder and those above it where missing; returns the empty text, or why
// it cannot be made (or is no folder).
std::string Make_OutputFolder(const std::string& Folder) {
  const std::filesystem::path path = korvelin::File_Path(Folder);
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (!error && std::filesystem::is_directory(path, error)) return {};
  const std::string reason = error ? error.message() : "it is not a folder";
  return "cannot make the output folder \"" + Folder + "\": " + reason;
}

// Converts the jobs on Workers threads; hands each report to Show in the order of the jobs,
// as soon as it and all before it are done. Returns true when every job succeeded.
template <typename Shown>
bool Convert_InParallel(const Arguments& Arguments, const korvelin::UnitTarget* Unit, unsigned Workers, Shown&& Show) {
  UnitTurns turns(Arguments.Jobs.size());
  const std::size_t count = Arguments.Jobs.size();
  std::vector<std::optional<CourseReport>> reports(count);
  std::mutex guard;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    korvelin::NullServices services;
    for (std::size_t k; (k = next++) < count;) {
      const std::optional<UnitTurn> device =
          Unit != nullptr ? std::optional<UnitTurn>(UnitTurn{*Unit, turns, k}) : std::nullopt;
      CourseReport report =
          Convert_Course(Arguments.Jobs[k], Arguments, services, nullptr, device ? &*device : nullptr);
      const std::lock_guard<std::mutex> lock(guard);
      reports[k] = std::move(report);
      finished.notify_one();
    }
  };
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < Workers; ++w) threads.emplace_back(work);
  bool all = true;
  for (std::size_t k = 0; k < count; ++k) {
    std::unique_lock<std::mutex> lock(guard);
    finished.wait(lock, [&] { return reports[k].has_value(); });
    CourseReport report = std::move(*reports[k]);
    reports[k].reset();
    lock.unlock();
    all = report.Succeeded && all;
    Show(k, report);
  }
  for (std::thread& thread : threads) thread.join();
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  korvelin::Ignore_FileSizeSignal();
  korvelin::Ignore_LeaseBreakSignal();
  // Ctrl-C, SIGTERM or SIGHUP while a course is written leaves no temporary file and says
  // which outputs were left as they were.
  korvelin::Clean_Up_OnInterrupt("korvelin-convert");
  Set_Up_StandardStreams();
  const std::vector<std::string> args = Program_Arguments(argc, argv);
  Arguments arguments;
  std::string error;
  if (!Parse_Arguments(args, arguments, error)) {
    Print(stderr, Usage_ErrorText("korvelin-convert", error));
    return 2;
  }
  if (arguments.What == Arguments::Action::Help) {
    std::fputs(Usage_Text().c_str(), stdout);
    return 0;
  }
  if (arguments.What == Arguments::Action::Version) {
    Print(stdout, Version_Text("korvelin-convert"));
    return 0;
  }

  // The output folder is made before the first course is converted; when it cannot be,
  // nothing is converted.
  if (!arguments.OutputFolder.empty()) {
    const std::string failure = Make_OutputFolder(arguments.OutputFolder);
    if (!failure.empty()) {
      Print(stderr, "korvelin-convert: " + failure + "\n");
      return 1;
    }
  }

  // The unit of --device, before anything is converted: without one nothing is written.
  std::optional<korvelin::UnitTarget> unit;
  if (!arguments.Device.empty()) {
    unit = Choose_Unit(arguments.Device,
                       arguments.Device == "auto" ? korvelin::Volumes_ToSearch() : std::vector<std::string>(), error);
    if (!unit) {
      Print(stderr, "korvelin-convert: " + error + "\n");
      return 1;
    }
  }
  const korvelin::UnitTarget* target = unit ? &*unit : nullptr;

  std::optional<ProfileDrawing> drawing;
  if (Wants_Profile(arguments)) drawing.emplace(argc > 0 ? argv[0] : nullptr);
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = static_cast<unsigned>(
      std::min<std::size_t>(arguments.Parallel != 0 ? arguments.Parallel : processors, arguments.Jobs.size()));
  const bool terminal = !arguments.Quiet && Is_Terminal(stderr);

  // The outcomes for the report, in the order of the courses; written once all are done.
  std::vector<CourseOutcome> outcomes;
  // Whether a course went onto the unit: once all are written (each synced with its
  // folder), the rider is told the unit may be unplugged.
  bool sent = false;
  const auto keep = [&](CourseReport& Report) {
    sent = sent || (target != nullptr && !Report.Outcome.OutputPath.empty());
    if (arguments.Report != ReportForm::None) outcomes.push_back(std::move(Report.Outcome));
  };
  const auto finish = [&](bool All) {
    if (sent && !arguments.Quiet && arguments.Summary != SummaryForm::Json)
      Print(stdout, Unit_EjectLine(target->Root) + "\n");
    if (arguments.Report == ReportForm::None) return All ? 0 : 1;
    const std::string failure = Write_Report(arguments.ReportPath, outcomes, arguments.Report);
    if (!failure.empty()) Print(stderr, "korvelin-convert: " + failure + "\n");
    return All && failure.empty() ? 0 : 1;
  };

  if (workers <= 1) {
    // One course at a time: its steps shown as a bar on the terminal.
    std::optional<TerminalProgress> progress;
    if (terminal) progress.emplace(stderr);
    korvelin::NullServices services;
    bool all = true;
    UnitTurns turns(arguments.Jobs.size());
    for (std::size_t k = 0; k < arguments.Jobs.size(); ++k) {
      const std::optional<UnitTurn> device =
          target != nullptr ? std::optional<UnitTurn>(UnitTurn{*target, turns, k}) : std::nullopt;
      CourseReport report = Convert_Course(arguments.Jobs[k], arguments, services, progress ? &*progress : nullptr,
                                           device ? &*device : nullptr);
      Print(stdout, report.Out);
      Print(stderr, report.Err);
      all = report.Succeeded && all;
      keep(report);
    }
    return finish(all);
  }

  // Several at a time, sharing the processors between them; the terminal shows how many
  // are done.
  korvelin::Set_WorkerThreads(std::max(1u, processors / workers));
  std::optional<TerminalProgress> progress;
  if (terminal) {
    progress.emplace(stderr);
    progress->Start("converting " + std::to_string(arguments.Jobs.size()) + " courses");
    progress->Set_ProgressMaximum(korvelin::ProgressBar::Course, static_cast<long long>(arguments.Jobs.size()));
  }
  const bool all = Convert_InParallel(arguments, target, workers, [&](std::size_t Done, CourseReport& Report) {
    if (progress) progress->Clear();
    Print(stdout, Report.Out);
    Print(stderr, Report.Err);
    keep(Report);
    if (progress && Done + 1 < arguments.Jobs.size()) {
      progress->Start("converting " + std::to_string(arguments.Jobs.size()) + " courses");
      progress->Set_ProgressMaximum(korvelin::ProgressBar::Course, static_cast<long long>(arguments.Jobs.size()));
      progress->Set_ProgressValue(korvelin::ProgressBar::Course, static_cast<long long>(Done + 1));
      progress->Redraw();
    }
  });
  return finish(all);
}
