// Benchmark of korvelin-convert as a user runs it, on generated courses, against a peer and
// a floor in the same run, commands taking turns (A B C A B C ...) so that a machine whose
// speed drifts disturbs the ratios less:
//   - courses of 10,000, 100,000 and 1,000,000 points, each: korvelin-convert against
//     GPSBabel doing the same job (read the course, interpolate to 50 m, write a course), and
//     against the floor (reading the input and writing the output's bytes with cat); the
//     peak memory of korvelin-convert against the size of the course it writes;
//   - how the time grows with the course, from size to size;
//   - a batch of 64 courses, one at a time (-j 1) and on all processors (the default);
//   - the 100,000- and 1,000,000-point courses written as a FIT course against the Training
//     Center course and against GPSBabel's FIT writer doing the same job, with the peak
//     memory of each: korvelin-convert --format fit against the default, round by round;
//     and the two writers alone on the 100,000-point course loaded once.
// Every figure is the median of --rounds rounds (5 unless told); the ratios are medians of
// the ratios taken round by round. --fit-only measures the FIT figures alone.
//
//   bench_convert [--rounds N] [--folder DIR] [--keep] [--no-million] [--fit-only]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CourseGenerator.h"
#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "format/fit/FitCourseWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
  double Seconds = -1;  // negative when the command failed
  double PeakMiB = 0;   // the child's peak resident set
};

// Reads the files through, so that they stand in the page cache.
void Read_Through(const std::vector<std::string>& Files) {
  std::vector<char> buffer(1 << 20);
  for (const std::string& file : Files) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) continue;
    while (std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size()) {
    }
    std::fclose(in);
  }
}

// Runs Args (no shell), its output thrown away, and measures it. Inputs are the files it
// reads.
Run Run_Program(std::vector<std::string> Args, const std::vector<std::string>& Inputs,
                const std::string& StdoutTo = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, StdoutTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Each command starts with its input in the page cache, as a course just saved or
  // downloaded is (the machine may drop pages it has not touched for a second or two, such
  // as the input while the peer ran), and with nothing of the one before still waiting to
  // be written out, so that none pays for another's writing.
  Read_Through(Inputs);
  sync();
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) run.Seconds = took;
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

double Median(std::vector<double> Values) {
  if (Values.empty()) return -1;
  std::sort(Values.begin(), Values.end());
  const std::size_t n = Values.size();
  return n % 2 == 1 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

// What one size of course gives over the rounds.
struct SizeFigures {
  std::string Course, Reference;  // the course, and a copy of its converted course
  double OutputMiB = 0;
  std::vector<double> Ours, Floors, Peers, FloorRatio, PeerRatio, Peaks;
};

double MiB(std::uintmax_t Bytes) { return static_cast<double>(Bytes) / (1024.0 * 1024.0); }

bool On_Path(const std::string& Program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  const std::string all = path;
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t end = std::min(all.find(':', start), all.size());
    if (end > start && ::access((all.substr(start, end - start) + "/" + Program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string Converted_Of(const fs::path& Course) {
  return (Course.parent_path() / (Course.stem().string() + "(conv).crs")).string();
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  bool keep = false, million = true, fitOnly = false;
  fs::path folder = fs::temp_directory_path() / "korvelin-convert-bench";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--folder" && i + 1 < argc)
      folder = argv[++i];
    else if (arg == "--keep")
      keep = true;
    else if (arg == "--no-million")
      million = false;
    else if (arg == "--fit-only")
      fitOnly = true;
    else {
      std::fprintf(stderr, "usage: bench_convert [--rounds N] [--folder DIR] [--keep] [--no-million] [--fit-only]\n");
      return 2;
    }
  }
  const std::string program = KORVELIN_CONVERT_PROGRAM;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
  fs::create_directories(folder);

  // The courses.
  std::vector<long long> sizes = {10'000, 100'000};
  if (million) sizes.push_back(1'000'000);
  std::vector<std::string> courses;
  for (const long long points : sizes) {
    const std::string path = (folder / ("course-" + std::to_string(points) + ".crs")).string();
    if (!korvelin::bench::Write_LargeCourse(path, points, 2024)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    courses.push_back(path);
  }
  // Each course once first: its converted course is what the floor writes, copied from a file
  // of its own.
  const std::string floorScript = "cat \"$1\" > /dev/null && cat \"$2\" > \"$3\"";
  const bool babel = On_Path("gpsbabel");
  std::vector<SizeFigures> figures(sizes.size());
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    SizeFigures& f = figures[s];
    f.Course = courses[s];
    if (Run_Program({program, "--quiet", f.Course}, {f.Course}).Seconds < 0) {
      std::fprintf(stderr, "korvelin-convert failed on %s\n", f.Course.c_str());
      return 1;
    }
    f.Reference = (folder / ("reference-" + std::to_string(sizes[s]) + ".crs")).string();
    fs::copy_file(Converted_Of(f.Course), f.Reference, fs::copy_options::overwrite_existing);
    f.OutputMiB = MiB(fs::file_size(f.Reference));
  }
  // The floor writes an output of each size over its own earlier one, as korvelin-convert
  // replaces the course it converted in the round before: replacing a long file costs the
  // file system more than writing over a short one, and both must pay the same.
  const auto floor_out = [&](long long Points) {
    return (folder / ("floor-out-" + std::to_string(Points) + ".crs")).string();
  };
  const auto babel_out = [&](long long Points) {
    return (folder / ("gpsbabel-out-" + std::to_string(Points) + ".tcx")).string();
  };

  // Rounds: in each, every size in turn, and for each size korvelin-convert, the floor and
  // GPSBabel in turn (A B C A B C ...). The million-point course takes part in the first
  // half of the rounds only.
  const int millionRounds = std::max(1, rounds / 2);
  std::printf("(medians of %d rounds, %d for 1,000,000 points)\n", rounds, millionRounds);
  if (!babel) std::printf("gpsbabel is not installed: no peer to compare with\n");
  if (!fitOnly) {
    std::vector<std::vector<double>> growth(sizes.size());
    for (int r = 0; r < rounds; ++r) {
      std::vector<double> round(sizes.size(), -1);
      for (std::size_t s = 0; s < sizes.size(); ++s) {
        if (sizes[s] >= 1'000'000 && r >= millionRounds) continue;
        SizeFigures& f = figures[s];
        const Run a = Run_Program({program, "--quiet", f.Course}, {f.Course});
        const Run c = Run_Program({"sh", "-c", floorScript, "floor", f.Course, f.Reference, floor_out(sizes[s])},
                                  {f.Course, f.Reference});
        if (a.Seconds < 0 || c.Seconds < 0) {
          std::fprintf(stderr, "a run failed\n");
          return 1;
        }
        round[s] = a.Seconds;
        f.Ours.push_back(a.Seconds);
        f.Peaks.push_back(a.PeakMiB);
        f.Floors.push_back(c.Seconds);
        f.FloorRatio.push_back(a.Seconds / c.Seconds);
        if (babel) {
          const Run b = Run_Program({"gpsbabel", "-i", "gtrnctr", "-f", f.Course, "-x", "interpolate,distance=0.05k",
                                     "-o", "gtrnctr,course=1", "-F", babel_out(sizes[s])},
                                    {f.Course});
          if (b.Seconds > 0) {
            f.Peers.push_back(b.Seconds);
            f.PeerRatio.push_back(b.Seconds / a.Seconds);
          }
        }
      }
      for (std::size_t s = 1; s < sizes.size(); ++s)
        if (round[s] > 0 && round[s - 1] > 0) growth[s].push_back(round[s] / round[s - 1]);
    }

    for (std::size_t s = 0; s < sizes.size(); ++s) {
      const SizeFigures& f = figures[s];
      std::printf("%lld points (%.1f MiB in, %.1f MiB out): korvelin-convert %.3f s", sizes[s],
                  MiB(fs::file_size(f.Course)), f.OutputMiB, Median(f.Ours));
      if (!f.Peers.empty()) std::printf("; gpsbabel %.3f s, %.1f x faster", Median(f.Peers), Median(f.PeerRatio));
      std::printf("; cat floor %.3f s, %.2f x the floor; peak memory %.1f MiB, %.2f x the output\n", Median(f.Floors),
                  Median(f.FloorRatio), Median(f.Peaks), Median(f.Peaks) / f.OutputMiB);
    }
    // The goals, judged on the 100,000-point course.
    const SizeFigures& main = figures[1];
    if (!main.Peers.empty())
      std::printf("speed: %.1f x faster than gpsbabel at 100000 points (goal: at least 15)\n", Median(main.PeerRatio));
    std::printf("floor: %.2f x the cat floor at 100000 points (goal: at most 1.5)\n", Median(main.FloorRatio));
    std::printf("memory: peak %.2f x the output's size at 100000 points (goal: at most 0.5)\n",
                Median(main.Peaks) / main.OutputMiB);
    for (std::size_t s = 1; s < sizes.size(); ++s)
      std::printf("scale: %lld -> %lld points: %.1f x the time (goal: at most 10)\n", sizes[s - 1], sizes[s],
                  Median(growth[s]));

    // A batch of 64 courses of 10,000 points.
    std::vector<std::string> batch = {program, "--quiet"};
    for (int k = 0; k < 64; ++k) {
      const std::string path = (folder / ("batch-" + std::to_string(k) + ".crs")).string();
      fs::copy_file(courses[0], path, fs::copy_options::overwrite_existing);
      batch.push_back(path);
    }
    const std::vector<std::string> batchInputs(batch.begin() + 2, batch.end());
    std::vector<std::string> serial = batch;
    serial.insert(serial.begin() + 1, {"-j", "1"});
    std::vector<double> batchRatio, serialTimes, parallelTimes;
    for (int r = 0; r < rounds; ++r) {
      const Run one = Run_Program(serial, batchInputs);
      const Run all = Run_Program(batch, batchInputs);
      serialTimes.push_back(one.Seconds);
      parallelTimes.push_back(all.Seconds);
      batchRatio.push_back(all.Seconds / one.Seconds);
    }
    std::printf("batch: 64 courses one by one %.3f s, on %u processors %.3f s: %.2f of the time (goal: at most 0.33)\n",
                Median(serialTimes), std::max(1u, static_cast<unsigned>(sysconf(_SC_NPROCESSORS_ONLN))),
                Median(parallelTimes), Median(batchRatio));
  }

  // FIT against Training Center and against GPSBabel's FIT writer, the whole conversion at
  // each size (GPSBabel from 100,000 points on), taking turns; how FIT's time grows from
  // size to size; then the writers alone.
  std::vector<double> fitMedians(sizes.size(), -1);
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    const std::string& course = figures[s].Course;
    const std::string babelFit = (folder / ("gpsbabel-out-" + std::to_string(sizes[s]) + ".fit")).string();
    std::vector<double> crsTimes, fitTimes, babelTimes, crsPeaks, fitPeaks, babelPeaks, fitRatio, babelRatio;
    const int courseRounds = sizes[s] >= 1'000'000 ? millionRounds : rounds;
    for (int r = 0; r < courseRounds; ++r) {
      const Run crs = Run_Program({program, "--quiet", course}, {course});
      const Run fit = Run_Program({program, "--quiet", "--format", "fit", course}, {course});
      if (crs.Seconds < 0 || fit.Seconds < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
      }
      crsTimes.push_back(crs.Seconds);
      fitTimes.push_back(fit.Seconds);
      crsPeaks.push_back(crs.PeakMiB);
      fitPeaks.push_back(fit.PeakMiB);
      fitRatio.push_back(fit.Seconds / crs.Seconds);
      if (babel && s > 0) {
        // The same job as the peer's above (read, interpolate to 50 m), written as FIT.
        const Run b = Run_Program({"gpsbabel", "-i", "gtrnctr", "-f", course, "-x", "interpolate,distance=0.05k", "-o",
                                   "garmin_fit", "-F", babelFit},
                                  {course});
        if (b.Seconds > 0) {
          babelTimes.push_back(b.Seconds);
          babelPeaks.push_back(b.PeakMiB);
          babelRatio.push_back(b.Seconds / fit.Seconds);
        }
      }
    }
    std::printf(
        "fit: %lld points: korvelin-convert --format fit %.3f s, peak %.1f MiB (%.1f MiB out); "
        "Training Center %.3f s, peak %.1f MiB: %.2f x the time",
        sizes[s], Median(fitTimes), Median(fitPeaks),
        MiB(fs::file_size(korvelin::Converted_PathFor(course, korvelin::CourseFormat::Fit))), Median(crsTimes),
        Median(crsPeaks), Median(fitRatio));
    if (!babelTimes.empty())
      std::printf("; gpsbabel garmin_fit %.3f s, peak %.1f MiB, %.1f x slower", Median(babelTimes), Median(babelPeaks),
                  Median(babelRatio));
    std::printf("\n");
    fitMedians[s] = Median(fitTimes);
    if (sizes[s] >= 1'000'000)
      std::printf(
          "fit: at 1000000 points %.2f x the Training Center course's time (goal: at most 0.4), "
          "peak %.1f MiB (goal: at most 250)\n",
          Median(fitRatio), Median(fitPeaks));
  }
  for (std::size_t s = 1; s < sizes.size(); ++s)
    std::printf("fit scale: %lld -> %lld points: %.1f x the time (goal: at most 10)\n", sizes[s - 1], sizes[s],
                fitMedians[s] / fitMedians[s - 1]);
  const std::string& mainCourse = figures[1].Course;
  korvelin::NullServices services;
  const korvelin::LoadedCourse loaded = korvelin::Load_Course(mainCourse, services);
  if (!loaded.Loaded()) {
    std::fprintf(stderr, "cannot load %s\n", mainCourse.c_str());
    return 1;
  }
  const std::string crsPath = korvelin::Converted_PathFor(mainCourse, korvelin::CourseFormat::TrainingCenter);
  const std::string fitPath = korvelin::Converted_PathFor(mainCourse, korvelin::CourseFormat::Fit);
  std::vector<double> crsWrites, fitWrites, writeRatio;
  std::int32_t records = 0;
  for (int r = 0; r < rounds; ++r) {
    sync();
    auto start = Clock::now();
    korvelin::Write_ConvertedCourseTo(loaded, korvelin::CourseFormat::TrainingCenter, crsPath, services);
    const double crs = std::chrono::duration<double>(Clock::now() - start).count();
    sync();
    start = Clock::now();
    records = korvelin::Write_ConvertedCourseTo(loaded, korvelin::CourseFormat::Fit, fitPath, services).TrackPointCount;
    const double fit = std::chrono::duration<double>(Clock::now() - start).count();
    crsWrites.push_back(crs);
    fitWrites.push_back(fit);
    writeRatio.push_back(fit / crs);
  }
  std::printf(
      "fit: writing %d records %.4f s (%.1f MiB), the Training Center course %.4f s (%.1f MiB): %.2f x "
      "(goal: at most 1)\n",
      records, Median(fitWrites), MiB(fs::file_size(fitPath)), Median(crsWrites), MiB(fs::file_size(crsPath)),
      Median(writeRatio));

  if (!keep) fs::remove_all(folder);
  std::error_code ignored;
  if (!keep) fs::remove_all(folder, ignored);
  return 0;
}
