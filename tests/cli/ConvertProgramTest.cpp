// korvelin-convert run as a child process on copies of the test courses: what it prints,
// what it writes, and its exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Read_Bytes(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines_Of(const std::string& Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = Text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(Text.substr(start, end - start));
  if (start < Text.size()) lines.push_back(Text.substr(start) + "<no line end>");
  return lines;
}

class Folder {
 public:
  Folder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("korvelin-cli-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  // Copies a file of tests/data into the folder.
  fs::path Copy(const char* Name) const {
    fs::copy_file(fs::path(KORVELIN_TEST_DATA) / Name, path_ / Name);
    return path_ / Name;
  }
  fs::path Write(const char* Name, const std::string& Bytes) const {
    std::ofstream(path_ / Name, std::ios::binary) << Bytes;
    return path_ / Name;
  }

 private:
  fs::path path_;
};

struct Outcome {
  int Status = -1;  // exit status, -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

// Runs the program with Args in Folder (its working directory), standard input from
// /dev/null, standard output and error into files.
Outcome Run_Program(const std::vector<std::string>& Args, const fs::path& Dir) {
  const fs::path outPath = Dir / ".stdout", errPath = Dir / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, Dir.c_str());
  std::vector<std::string> all{KORVELIN_CONVERT_PROGRAM};
  all.insert(all.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome run;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Out = Read_Bytes(outPath);
  run.Err = Read_Bytes(errPath);
  fs::remove(outPath);
  fs::remove(errPath);
  return run;
}

const std::vector<std::string> RoadSummary{
    "road-three-points.crs: Number of trackpoints: 3",
    "Total increase [m]: 4",
    "Total decrease [m]: 0",
    "road-three-points(conv).crs: Number of trackpoints: 7",
};
const std::vector<std::string> MixedSummary{
    "mixed-course.crs: Number of trackpoints: 8",
    "Total increase [m]: 72",
    "Total decrease [m]: 0",
    "mixed-course(conv).crs: Number of trackpoints: 17",
};

// One whole track point block on one line.
const std::string Minified =
    "<?xml version=\"1.0\"?>\r\n<TrainingCenterDatabase><Courses><Course><Track><Trackpoint><Time>"
    "2024-05-01T10:00:00Z</Time></Trackpoint></Track></Course></Courses></TrainingCenterDatabase>\r\n";

TEST(ConvertProgram, ConvertsEachCourseAndPrintsFourLines) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const fs::path mixed = dir.Copy("mixed-course.crs");
  // One course by its name in the working folder, one by its full path.
  const Outcome run = Run_Program({"road-three-points.crs", mixed.string()}, dir.path());
  EXPECT_EQ(run.Status, 0);
  std::vector<std::string> expected = RoadSummary;
  expected.insert(expected.end(), MixedSummary.begin(), MixedSummary.end());
  EXPECT_EQ(Lines_Of(run.Out), expected);
  EXPECT_EQ(run.Err, "");  // no progress bar: standard error is not a terminal
  EXPECT_EQ(Read_Bytes(dir.path() / "road-three-points(conv).crs"),
            Read_Bytes(fs::path(KORVELIN_TEST_DATA) / "road-three-points.converted.crs"));
  EXPECT_EQ(Read_Bytes(dir.path() / "mixed-course(conv).crs"),
            Read_Bytes(fs::path(KORVELIN_TEST_DATA) / "mixed-course.converted.crs"));
}

TEST(ConvertProgram, AFailingCourseIsReportedAndTheNextOneConverted) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Write("minified.tcx", Minified);
  dir.Copy("mixed-course.crs");
  fs::create_directory(dir.path() / "blocked(conv).crs");
  fs::copy_file(dir.path() / "road-three-points.crs", dir.path() / "blocked.crs");

  const Outcome run = Run_Program({"minified.tcx", "road-three-points.crs", "missing.crs", "blocked.crs",
                               "mixed-course.crs"},
                              dir.path());
  EXPECT_EQ(run.Status, 1);
  std::vector<std::string> expected = RoadSummary;
  expected.insert(expected.end(), MixedSummary.begin(), MixedSummary.end());
  EXPECT_EQ(Lines_Of(run.Out), expected);

  const std::vector<std::string> errors = Lines_Of(run.Err);
  ASSERT_EQ(errors.size(), 3u) << run.Err;
  EXPECT_THAT(errors[0], StartsWith("minified.tcx: line 2: "));
  EXPECT_THAT(errors[0], HasSubstr("one line"));
  EXPECT_THAT(errors[1], StartsWith("missing.crs: "));
  EXPECT_THAT(errors[1], HasSubstr("No such file"));
  EXPECT_THAT(errors[2], StartsWith("blocked.crs: "));
  EXPECT_THAT(errors[2], HasSubstr("blocked(conv).crs"));
  EXPECT_THAT(errors[2], HasSubstr("folder"));

  // Nothing written for the failing courses.
  EXPECT_FALSE(fs::exists(dir.path() / "minified(conv).crs"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing(conv).crs"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "blocked(conv).crs"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("blocked(conv).crs", "blocked.crs", "minified.tcx", "mixed-course(conv).crs",
                                 "mixed-course.crs", "road-three-points(conv).crs", "road-three-points.crs"));
}

TEST(ConvertProgram, QuietPrintsOnlyFailures) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Write("minified.tcx", Minified);
  const Outcome good = Run_Program({"--quiet", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(good.Status, 0);
  EXPECT_EQ(good.Out, "");
  EXPECT_EQ(good.Err, "");
  EXPECT_TRUE(fs::exists(dir.path() / "road-three-points(conv).crs"));

  const Outcome bad = Run_Program({"minified.tcx", "-q", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(bad.Out, "");
  EXPECT_THAT(Lines_Of(bad.Err), ElementsAre(StartsWith("minified.tcx: line 2: ")));
}

TEST(ConvertProgram, UsageHelpAndVersion) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  struct Case {
    std::vector<std::string> Args;
    int Status;
    const char* Out;  // fragment, or "" for nothing
    const char* Err;  // fragment, or "" for nothing
  };
  const Case cases[] = {
      {{}, 2, "", "no course given"},
      {{"--quiet"}, 2, "", "no course given"},
      {{"--frobnicate", "road-three-points.crs"}, 2, "", "unknown option \"--frobnicate\""},
      {{"--help"}, 0, "Usage: korvelin-convert [--quiet] COURSE...", ""},
      {{"road-three-points.crs", "-h"}, 0, "Usage: korvelin-convert", ""},
      {{"--version"}, 0, "korvelin-convert " KORVELIN_VERSION "\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    const std::string name = c.Args.empty() ? "(none)" : c.Args[0];
    EXPECT_EQ(run.Status, c.Status) << name;
    if (*c.Out) EXPECT_THAT(run.Out, HasSubstr(c.Out)) << name;
    else EXPECT_EQ(run.Out, "") << name;
    if (*c.Err) EXPECT_THAT(run.Err, HasSubstr(c.Err)) << name;
    else EXPECT_EQ(run.Err, "") << name;
  }
  // Usage errors and --help convert nothing.
  EXPECT_FALSE(fs::exists(dir.path() / "road-three-points(conv).crs"));
}

TEST(ConvertProgram, ArgumentsAfterDoubleDashAreCourses) {
  Folder dir;
  fs::copy_file(fs::path(KORVELIN_TEST_DATA) / "road-three-points.crs", dir.path() / "-q.crs");
  const Outcome run = Run_Program({"--", "-q.crs"}, dir.path());
  EXPECT_EQ(run.Status, 0);
  EXPECT_THAT(Lines_Of(run.Out), ElementsAre("-q.crs: Number of trackpoints: 3", "Total increase [m]: 4",
                                             "Total decrease [m]: 0", "-q(conv).crs: Number of trackpoints: 7"));
}

// A course long enough to take a while: Points points 10-200 m apart.
std::string Long_Course(int Points) {
  std::string text = "<?xml version=\"1.0\"?>\r\n<TrainingCenterDatabase>\r\n<Courses>\r\n<Course>\r\n<Track>\r\n";
  std::mt19937 random(7);
  double distance = 0;
  char line[512];
  for (int k = 0; k < Points; ++k) {
    const int seconds = 36000 + k * 20;
    std::snprintf(line, sizeof line,
                  "<Trackpoint>\r\n<Time>2024-05-01T%02d:%02d:%02dZ</Time>\r\n<Position>\r\n"
                  "<LatitudeDegrees>%.7f</LatitudeDegrees>\r\n<LongitudeDegrees>%.7f</LongitudeDegrees>\r\n"
                  "</Position>\r\n<AltitudeMeters>%.1f</AltitudeMeters>\r\n"
                  "<DistanceMeters>%.1f</DistanceMeters>\r\n</Trackpoint>\r\n",
                  (seconds / 3600) % 24, seconds / 60 % 60, seconds % 60, 47 + k * 1e-5, 8 + k * 1e-5,
                  400.0 + (k % 100), distance);
    text += line;
    distance += 10 + static_cast<double>(random() % 191);
  }
  return text + "</Track>\r\n</Course>\r\n</Courses>\r\n</TrainingCenterDatabase>\r\n";
}

// Runs the program with standard error on a pseudo-terminal; returns what the terminal got.
Outcome Run_OnTerminal(const std::vector<std::string>& Args, const fs::path& Dir) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return Outcome();
  }
  const fs::path outPath = Dir / ".stdout";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, slave, 2);
  posix_spawn_file_actions_addclose(&actions, master);
  posix_spawn_file_actions_addchdir_np(&actions, Dir.c_str());
  std::vector<std::string> all{KORVELIN_CONVERT_PROGRAM};
  all.insert(all.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome run;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(slave);
  if (spawned != 0) {
    close(master);
    ADD_FAILURE() << "cannot start " << argv[0];
    return run;
  }
  // Drain the terminal while the program runs, so that it never blocks on a full buffer.
  char buffer[4096];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 100) > 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) break;  // EIO once the program has closed its side
      run.Err.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Out = Read_Bytes(outPath);
  fs::remove(outPath);
  return run;
}

TEST(ConvertProgram, ShowsAProgressBarOnlyOnATerminal) {
  Folder dir;
  dir.Write("long.crs", Long_Course(60'000));
  const auto start = std::chrono::steady_clock::now();
  const Outcome shown = Run_OnTerminal({"long.crs"}, dir.path());
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(shown.Status, 0);
  ASSERT_EQ(Lines_Of(shown.Out).size(), 4u) << shown.Out;
  EXPECT_EQ(Lines_Of(shown.Out)[0], "long.crs: Number of trackpoints: 60000");
  if (took > std::chrono::milliseconds(600)) {
    // The bar is drawn in place and wiped before the summary lines.
    EXPECT_THAT(shown.Err, HasSubstr("long.crs: "));
    EXPECT_THAT(shown.Err, HasSubstr("%"));
    EXPECT_THAT(shown.Err, ::testing::Not(HasSubstr("\n")));
    EXPECT_EQ(shown.Err.back(), '\r');
  }

  const Outcome quiet = Run_OnTerminal({"--quiet", "long.crs"}, dir.path());
  EXPECT_EQ(quiet.Status, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_EQ(quiet.Err, "");
}

}  // namespace
}  // namespace korvelin
