// Benchmark of the whole conversion (read, three passes, write) of a generated course of
// 100,000 points against the unavoidable work (reading the file into lines and writing the
// converted lines unchanged) and against GPSBabel interpolating the same file to under 50 m.
//
//   convert_bench [--points N] [--repeat N] [--folder DIR] [--keep]
//
// Prints the times (the best of --repeat runs, 3 unless told, so that a busy machine
// disturbs the figures less), their ratios and the peak memory of the first conversion
// against the output file's size.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CourseGenerator.h"
#include "convert/Analysis.h"
#include "convert/ConvertedOutput.h"
#include "convert/Densify.h"
#include "convert/Prepare.h"
#include "convert/Smooth.h"
#include "convert/TimeCorrection.h"
#include "course/CourseError.h"
#include "course/CourseFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point Start) {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// A figure in kB from /proc/self/status ("VmHWM", "VmRSS"), or -1 where there is none.
double Status_MiB(const char* Key) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  double kB = -1;
  const std::size_t keyLength = std::strlen(Key);
  while (std::fgets(line, sizeof line, status) != nullptr)
    if (std::strncmp(line, Key, keyLength) == 0 && line[keyLength] == ':') kB = std::atof(line + keyLength + 1);
  std::fclose(status);
  return kB < 0 ? -1 : kB / 1024.0;
}

// Starts a new peak: the high-water mark of the resident set is set back to what is resident
// now (Linux 4.0 on), so that the peak read later belongs to the work in between and not to
// the generator. False where it cannot be done; the peak is then the process's.
bool Reset_Peak() {
  std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
  if (file == nullptr) return false;
  const bool ok = std::fputs("5", file) >= 0;
  return std::fclose(file) == 0 && ok;
}

double Peak_MiB() {
  const double hwm = Status_MiB("VmHWM");
  if (hwm >= 0) return hwm;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double MiB(std::uintmax_t Bytes) { return static_cast<double>(Bytes) / (1024.0 * 1024.0); }

// The baseline's writer: every line and CR LF into a buffered file, flushed and synced to
// disk as the converter does with its temporary file.
bool Write_Lines(const std::string& Path, const korvelin::LineList& Lines, bool Sync) {
  std::FILE* file = std::fopen(Path.c_str(), "wb");
  if (file == nullptr) return false;
  std::vector<char> buffer(1 << 20);
  std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
  bool ok = true;
  for (const std::string& line : Lines) {
    ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = ok && std::fwrite("\r\n", 1, 2, file) == 2;
  }
  ok = std::fflush(file) == 0 && ok;
  if (Sync) ok = ::fsync(::fileno(file)) == 0 && ok;
  return std::fclose(file) == 0 && ok;
}

// Runs Args (no shell) and returns the seconds it took, or a negative value on failure.
double Time_Program(std::vector<std::string> Args) {
  std::vector<char*> argv;
  for (std::string& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double took = Seconds_Since(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

bool On_Path(const std::string& Program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string all = path;
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find(':', start), all.size());
    if (end > start && ::access((all.substr(start, end - start) + "/" + Program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t points = 100'000;
  fs::path folder = fs::temp_directory_path() / ("korvelin-bench-" + std::to_string(::getpid()));
  bool keep = false;
  int repeat = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--points" && i + 1 < argc) points = std::atoll(argv[++i]);
    else if (arg == "--folder" && i + 1 < argc) folder = argv[++i];
    else if (arg == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--keep") keep = true;
    else {
      std::fprintf(stderr, "usage: convert_bench [--points N] [--repeat N] [--folder DIR] [--keep]\n");
      return 2;
    }
  }
  fs::create_directories(folder);
  const std::string source = (folder / "bench-course.crs").string();
  const std::string baselineOut = (folder / "baseline-out.crs").string();
  if (!korvelin::bench::Write_LargeCourse(source, points, 20240501)) {
    std::fprintf(stderr, "cannot write %s\n", source.c_str());
    return 1;
  }
  std::printf("course: %lld points, %.1f MiB\n", static_cast<long long>(points), MiB(fs::file_size(source)));
  const bool peakReset = Reset_Peak();
  const double residentBefore = peakReset ? Status_MiB("VmRSS") : Peak_MiB();

  // The whole conversion, as the window's Load and Convert buttons or korvelin-convert do it.
  // The first run gives the peak memory; every run is timed and the best one counts.
  korvelin::NullServices services;
  korvelin::ClimbTotals totals;
  korvelin::ConversionResult result;
  double readTime = 0, passTime = 0, writeTime = 0, conversion = 0, peakConversion = 0;
  for (int run = 0; run < repeat; ++run) {
    korvelin::Variables course;
    double read = 0, passes = 0, write = 0;
    try {
      auto start = Clock::now();
      korvelin::Read_CourseFile(source, course, services);
      course.CoursePath = source;
      read = Seconds_Since(start);
      start = Clock::now();
      korvelin::Prepare_Course(course);  // finds the course already laid out, with all fields
      korvelin::Run_CourseAnalysis(course, services, totals);
      passes = Seconds_Since(start);
      start = Clock::now();
      result = korvelin::Write_ConvertedCourse(course, services);
      write = Seconds_Since(start);
    } catch (const korvelin::CourseError& error) {
      std::fprintf(stderr, "conversion failed: %s\n", error.what());
      return 1;
    }
    if (run == 0) peakConversion = Peak_MiB();
    if (run == 0 || read + passes + write < conversion) {
      conversion = read + passes + write;
      readTime = read;
      passTime = passes;
      writeTime = write;
    }
  }
  const std::uintmax_t outputSize = fs::file_size(result.OutputPath);
  std::printf("converted: %d track points, %.1f MiB, climb +%d / -%d m\n", result.TrackPointCount,
              MiB(outputSize), totals.TotalIncrease, totals.TotalDecrease);
  std::printf("conversion:  %.3f s  (read %.3f, passes %.3f, write %.3f), best of %d\n", conversion,
              readTime, passTime, writeTime, repeat);

  // Where the passes' time goes: each pass once more on its own, best of the runs; the
  // smoothing and the time pass once searching the blocks themselves and once given the
  // block starts that the densification reports.
  {
    double densify = 0, smooth[2] = {0, 0}, times[2] = {0, 0};
    for (int run = 0; run < repeat; ++run) {
      for (const bool given : {false, true}) {
        korvelin::Variables again;
        korvelin::Read_CourseFile(source, again, services);
        korvelin::DensifyReport report;
        const std::vector<std::size_t>& blocks = report.BlockStarts;
        auto start = Clock::now();
        korvelin::LineList lines = korvelin::Insert_TrackPoints(again.CourseLines, services, &report);
        const double d = Seconds_Since(start);
        start = Clock::now();
        korvelin::Smooth_Altitude(lines, given ? &blocks : nullptr);
        const double s = Seconds_Since(start);
        start = Clock::now();
        korvelin::Correct_TrackPointTimes(lines, given ? &blocks : nullptr);
        const double t = Seconds_Since(start);
        const auto best = [run](double& Best, double Took) { Best = run == 0 ? Took : std::min(Best, Took); };
        if (!given) best(densify, d);
        best(smooth[given], s);
        best(times[given], t);
      }
    }
    std::printf("passes alone: densify %.3f s, smooth %.3f s, time correction %.3f s;"
                " given the block starts: smooth %.3f s, time correction %.3f s\n",
                densify, smooth[0], times[0], smooth[1], times[1]);
  }

  // The baseline: the same file read into lines, the converted lines written unchanged,
  // once synced to disk as the converter's writer does and once left to the system.
  korvelin::LineList converted;
  {
    korvelin::Variables course;
    korvelin::Read_CourseFile(source, course, services);
    course.CoursePath = source;
    korvelin::Run_CourseAnalysis(course, services, totals);
    converted = std::move(course.ConvertedLines);
  }
  double baseline[2] = {0, 0};
  for (int run = 0; run < repeat; ++run) {
    for (const bool sync : {true, false}) {
      const auto start = Clock::now();
      korvelin::Variables again;
      korvelin::Read_CourseFile(source, again, services);
      if (!Write_Lines(baselineOut, converted, sync)) {
        std::fprintf(stderr, "cannot write %s\n", baselineOut.c_str());
        return 1;
      }
      const double took = Seconds_Since(start);
      double& best = baseline[sync ? 0 : 1];
      best = run == 0 ? took : std::min(best, took);
    }
  }
  converted = korvelin::LineList();
  std::printf("baseline:    %.3f s with fsync, %.3f s without\n", baseline[0], baseline[1]);
  std::printf("ratio conversion / baseline: %.2f (with fsync), %.2f (without); goal below 4\n",
              conversion / baseline[0], conversion / baseline[1]);
  std::printf("peak memory: %.1f MiB during the conversion (%.1f MiB resident before it%s), %.2f x "
              "the output size; goal below 3\n",
              peakConversion, residentBefore, peakReset ? "" : ", peak of the whole process",
              peakConversion / MiB(outputSize));

  if (On_Path("gpsbabel")) {
    const std::string out = (folder / "gpsbabel-out.tcx").string();
    const double babel = Time_Program({"gpsbabel", "-i", "gtrnctr", "-f", source, "-x",
                                       "interpolate,distance=0.05k", "-o", "gtrnctr,course=1", "-F", out});
    if (babel < 0) {
      std::printf("gpsbabel: failed\n");
    } else {
      std::printf("gpsbabel:    %.3f s, %.1f MiB written\n", babel, MiB(fs::file_size(out)));
      std::printf("speed ratio gpsbabel / conversion: %.1f; goal at least 20\n", babel / conversion);
    }
  } else {
    std::printf("gpsbabel: not installed, skipped\n");
  }

  if (!keep) fs::remove_all(folder);
  return 0;
}
