// korvelin-convert run as a child process on copies of the test courses: what it prints,
// what it writes, and its exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "cli/ProgramRun.h"
#include "course/SystemFile.h"
#include "export/XlsxReader.h"
#include "support/CourseFixtures.h"
#include "support/Positions.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::Outcome;
using test::Output_Lines;
using test::Read_Bytes;
using test::Run_Interleaved;
using test::Run_Program;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The four lines of each course; its summary lines, indented, follow them (RoadOutput).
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
// 150 m in 40 s along three points climbing 12 m and 3 m, smoothed to 4 m.
const std::vector<std::string> RoadSummaryLines{
    "  distance: 0.15 km", "  duration: 0:00:40",      "  track points: 3 \u2192 7",
    "  course points: 0",  "  climb: 15 m \u2192 4 m", "  descent: 0 m",
};
// 320 m; the point at 10:03:19 goes back in time, so the time pass re-sets the times from
// there on at its pace.
const std::vector<std::string> MixedSummaryLines{
    "  distance: 0.32 km",
    "  duration: 0:03:25 \u2192 0:01:33",
    "  track points: 8 \u2192 17",
    "  course points: 1",
    "  climb: 120 m \u2192 72 m",
    "  descent: 35 m \u2192 0 m",
    "  duration 0:03 \u2192 0:02: times re-set at 11.6 km/h where a step took longer than 8.64 s or went backwards",
};

// What standard output shows of each Parts, one after the other.
std::vector<std::string> Joined(std::initializer_list<const std::vector<std::string>*> Parts) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>* part : Parts) lines.insert(lines.end(), part->begin(), part->end());
  return lines;
}
const std::vector<std::string> RoadOutput = Joined({&RoadSummary, &RoadSummaryLines});
const std::vector<std::string> MixedOutput = Joined({&MixedSummary, &MixedSummaryLines});

// The lines that are not summary lines: the four lines of each course.
std::vector<std::string> Four_Lines(const std::vector<std::string>& Lines) {
  std::vector<std::string> four;
  for (const std::string& line : Lines)
    if (!line.starts_with("  ")) four.push_back(line);
  return four;
}

// mixed-course.crs has a time-only point, which is left out, and a course point, which is
// re-timed with the track.
const std::vector<std::string> MixedNotes = {
    "mixed-course.crs: 1 track point without a position left out",
    "mixed-course.crs: Course point times matched to the track for 1 course point",
    "mixed-course.crs: Lap totals set to the converted track: time 0:01:33 (was 0:00:40), distance 320.0 m (was "
    "150.0 m)",
};

// A course on one line that is not well-formed XML: the layout step refuses it with the
// parser's reason and position.
const std::string Broken =
    "<?xml version=\"1.0\"?>\r\n<TrainingCenterDatabase><Courses><Course><Track><Trackpoint><Time>"
    "2024-05-01T10:00:00Z</Trackpoint></Track></Course></Courses></TrainingCenterDatabase>\r\n";

TEST(ConvertProgram, ConvertsEachCourseAndPrintsFourLinesThenTheSummary) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const fs::path mixed = dir.Copy("mixed-course.crs");
  // One course by its name in the working folder, one by its full path.
  const Outcome run = Run_Program({"road-three-points.crs", mixed.string()}, dir.path());
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(Output_Lines(run.Out), Joined({&RoadOutput, &MixedOutput}));
  // The note after the summary, and no progress bar: standard error is not a terminal.
  EXPECT_EQ(Output_Lines(run.Err), MixedNotes);
  EXPECT_EQ(Read_Bytes(dir.path() / "road-three-points(conv).crs"),
            Read_Bytes(test::Reference_File("road-three-points.converted.crs")));
  EXPECT_EQ(Read_Bytes(dir.path() / "mixed-course(conv).crs"),
            Read_Bytes(test::Reference_File("mixed-course.converted.crs")));
}

// --output-dir (and -o) puts every converted course into one folder, made with those above it
// when missing, under the name it has next to its course; one at a time and several at a
// time alike.
TEST(ConvertProgram, OutputFolderTakesEveryConvertedCourse) {
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"--output-dir", "out/rides"}, {"-o", "out/rides", "-j", "2"}, {"--output-dir=out/rides", "-j1"}}) {
    Folder dir;
    fs::create_directory(dir.path() / "stick");
    fs::copy_file(test::Data_File("road-three-points.crs"), dir.path() / "stick" / "road-three-points.crs");
    const fs::path mixed = dir.Copy("mixed-course.crs");
    std::vector<std::string> args = options;
    args.insert(args.end(), {"stick/road-three-points.crs", mixed.string()});
    const Outcome run = Run_Program(args, dir.path());
    const std::string name = options[0] + " " + options[1];
    EXPECT_EQ(run.Status, 0) << name << ": " << run.Err;
    EXPECT_EQ(Output_Lines(run.Out), Joined({&RoadOutput, &MixedOutput})) << name;
    const fs::path out = dir.path() / "out" / "rides";
    EXPECT_EQ(Read_Bytes(out / "road-three-points(conv).crs"),
              Read_Bytes(test::Reference_File("road-three-points.converted.crs")))
        << name;
    EXPECT_EQ(Read_Bytes(out / "mixed-course(conv).crs"),
              Read_Bytes(test::Reference_File("mixed-course.converted.crs")))
        << name;
    // Nothing next to the courses.
    EXPECT_FALSE(fs::exists(dir.path() / "stick" / "road-three-points(conv).crs")) << name;
    EXPECT_FALSE(fs::exists(dir.path() / "mixed-course(conv).crs")) << name;
  }
  // An existing folder is used as it is, and the JSON names the file written there.
  Folder dir;
  dir.Copy("road-three-points.crs");
  fs::create_directory(dir.path() / "out");
  const Outcome json = Run_Program({"-o", "out", "--summary", "json", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(json.Status, 0) << json.Err;
  EXPECT_THAT(json.Out, HasSubstr("\"output\":\"out/road-three-points(conv).crs\""));
}

// Two outputs of a run that would be one file are refused before anything is written, and
// the message names both courses: the same name in different folders with --output-dir, a
// course and its sibling of another ending (however the path is written). The output folder
// is not made then either. (The same course named twice converts twice: see
// ExportsTheNextCourseToAWorkbook.)
TEST(ConvertProgram, CoursesThatWouldGiveTheSameFileAreRefused) {
  struct Case {
    std::vector<std::string> Args;
    const char* Err;
  };
  const Case cases[] = {
      {{"-o", "out", "a/road.crs", "b/road.tcx"},
       "\"a/road.crs\" and \"b/road.tcx\" would both be converted to \"out/road(conv).crs\""},
      {{"--output-dir", "out", "a/road.crs", "road.gpx"},
       "\"a/road.crs\" and \"road.gpx\" would both be converted to \"out/road(conv).crs\""},
      {{"a/road.crs", "a/road.tcx"},
       "\"a/road.crs\" and \"a/road.tcx\" would both be converted to \"a/road(conv).crs\""},
      {{"a/road.crs", "b/../a/road.tcx"}, "\"a/road.crs\" and \"b/../a/road.tcx\" would both be converted"},
      {{"-o", "a", "a/road.crs", "road.tcx"}, "\"a/road.crs\" and \"road.tcx\" would both be converted"},
      {{"-o", "out", "-o", "other", "a/road.crs"}, "--output-dir given twice"},
      {{"--output-dir=", "a/road.crs"}, "--output-dir needs a folder"},
      {{"a/road.crs", "-o"}, "--output-dir needs a folder"},
  };
  for (const char* jobs : {"1", "4"}) {
    for (const Case& c : cases) {
      Folder dir;
      fs::create_directories(dir.path() / "a");
      fs::create_directories(dir.path() / "b");
      for (const char* course : {"a/road.crs", "a/road.tcx", "b/road.tcx"})
        fs::copy_file(test::Data_File("road-three-points.crs"), dir.path() / course);
      dir.Write("road.tcx", Read_Bytes(test::Data_File("road-three-points.crs")));
      std::vector<std::string> args = {"-j", jobs};
      args.insert(args.end(), c.Args.begin(), c.Args.end());
      std::string name;
      for (const std::string& arg : args) name += " " + arg;
      const Outcome run = Run_Program(args, dir.path());
      EXPECT_EQ(run.Status, 2) << name;
      EXPECT_EQ(run.Out, "") << name;
      EXPECT_THAT(run.Err, HasSubstr(c.Err)) << name;
      EXPECT_FALSE(fs::exists(dir.path() / "out")) << name;
      EXPECT_FALSE(fs::exists(dir.path() / "other")) << name;
      for (const char* written : {"a/road(conv).crs", "b/road(conv).crs", "road(conv).crs"})
        EXPECT_FALSE(fs::exists(dir.path() / written)) << name << ": " << written;
    }
  }
}

// An output folder that cannot be made (a file of that name is in the way) stops the run
// before the first course, with the reason.
TEST(ConvertProgram, AnOutputFolderThatCannotBeMadeConvertsNothing) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Write("taken", "a file, not a folder");
  for (const char* folder : {"taken", "taken/rides"}) {
    const Outcome run = Run_Program({"-o", folder, "road-three-points.crs"}, dir.path());
    EXPECT_EQ(run.Status, 1) << folder;
    EXPECT_EQ(run.Out, "") << folder;
    EXPECT_THAT(run.Err, HasSubstr("cannot make the output folder \"" + std::string(folder) + "\": ")) << folder;
    EXPECT_FALSE(fs::exists(dir.path() / "road-three-points(conv).crs")) << folder;
  }
}

TEST(ConvertProgram, AFailingCourseIsReportedAndTheNextOneConverted) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Write("broken.tcx", Broken);
  dir.Copy("mixed-course.crs");
  fs::create_directory(dir.path() / "blocked(conv).crs");
  fs::copy_file(dir.path() / "road-three-points.crs", dir.path() / "blocked.crs");

  const Outcome run = Run_Program(
      {"broken.tcx", "road-three-points.crs", "missing.crs", "blocked.crs", "mixed-course.crs"}, dir.path());
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(Output_Lines(run.Out), Joined({&RoadOutput, &MixedOutput}));

  const std::vector<std::string> errors = Output_Lines(run.Err);
  ASSERT_EQ(errors.size(), 3 + MixedNotes.size()) << run.Err;
  EXPECT_EQ(std::vector<std::string>(errors.begin() + 3, errors.end()), MixedNotes);
  EXPECT_THAT(errors[0], StartsWith("broken.tcx: line 2: "));
  EXPECT_THAT(errors[0], HasSubstr("column"));
  EXPECT_THAT(errors[1], StartsWith("missing.crs: "));
  EXPECT_THAT(errors[1], HasSubstr("No such file"));
  EXPECT_THAT(errors[2], StartsWith("blocked.crs: "));
  EXPECT_THAT(errors[2], HasSubstr("blocked(conv).crs"));
  EXPECT_THAT(errors[2], HasSubstr("folder"));

  // Nothing written for the failing courses.
  EXPECT_FALSE(fs::exists(dir.path() / "broken(conv).crs"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing(conv).crs"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "blocked(conv).crs"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("blocked(conv).crs", "blocked.crs", "broken.tcx", "mixed-course(conv).crs",
                                 "mixed-course.crs", "road-three-points(conv).crs", "road-three-points.crs"));
}

TEST(ConvertProgram, QuietPrintsOnlyFailures) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Write("broken.tcx", Broken);
  const Outcome good = Run_Program({"--quiet", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(good.Status, 0);
  EXPECT_EQ(good.Out, "");
  EXPECT_EQ(good.Err, "");
  EXPECT_TRUE(fs::exists(dir.path() / "road-three-points(conv).crs"));

  const Outcome bad = Run_Program({"broken.tcx", "-q", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(bad.Out, "");
  EXPECT_THAT(Output_Lines(bad.Err), ElementsAre(StartsWith("broken.tcx: line 2: ")));
}

TEST(ConvertProgram, UsageHelpAndVersion) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Copy("mixed-course.crs");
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
      {{"--export", "a.xls", "road-three-points.crs"}, 2, "", "--export needs a file name ending in .xlsx"},
      {{"--export", ".xlsx", "road-three-points.crs"}, 2, "", "--export needs a file name ending in .xlsx"},
      {{"road-three-points.crs", "--export", "a.XLSX"}, 2, "", "--export applies to the next course, but none follows"},
      {{"road-three-points.crs", "--profile"}, 2, "", "--profile needs a file name"},
      {{"--export", "a.xlsx", "--export=b.xlsx", "road-three-points.crs"},
       2,
       "",
       "--export given twice for one course"},
      {{"--export", "a.xlsx", "road-three-points.crs", "--export", "./a.xlsx", "mixed-course.crs"},
       2,
       "",
       "\"./a.xlsx\" would be written twice"},
#ifdef KORVELIN_WITH_PROFILE
      {{"--profile", "p.jpg", "road-three-points.crs"}, 2, "", "--profile needs a file name ending in .svg or .png"},
      {{"--profile=p.svg", "road-three-points.crs", "--profile", "p.svg", "mixed-course.crs"},
       2,
       "",
       "\"p.svg\" would be written twice"},
#else
      {{"--profile", "p.svg", "road-three-points.crs"}, 2, "", "--profile is not available"},
#endif
      {{"-j", "0", "road-three-points.crs"}, 2, "", "-j needs a whole number from 1 to 1024, not \"0\""},
      {{"-j", "x", "road-three-points.crs"}, 2, "", "-j needs a whole number from 1 to 1024, not \"x\""},
      {{"--jobs=1025", "road-three-points.crs"}, 2, "", "-j needs a whole number from 1 to 1024, not \"1025\""},
      {{"-j-1", "road-three-points.crs"}, 2, "", "-j needs a whole number from 1 to 1024, not \"-1\""},
      {{"--jobs", "4x", "road-three-points.crs"}, 2, "", "-j needs a whole number from 1 to 1024, not \"4x\""},
      {{"-j", "", "road-three-points.crs"}, 2, "", "-j needs a whole number from 1 to 1024, not \"\""},
      {{"road-three-points.crs", "-j"}, 2, "", "-j needs a number"},
      {{"road-three-points.crs", "--jobs"}, 2, "", "--jobs needs a number"},
      {{"-j", "2"}, 2, "", "no course given"},
      {{"road-three-points.crs", "--summary"}, 2, "", "--summary needs text or json"},
      {{"--summary", "xml", "road-three-points.crs"}, 2, "", "--summary takes text or json, not \"xml\""},
      {{"--summary=JSON", "road-three-points.crs"}, 2, "", "--summary takes text or json, not \"JSON\""},
      {{"--summary=", "road-three-points.crs"}, 2, "", "--summary takes text or json, not \"\""},
      {{"--summary", "json", "road-three-points.crs", "--summary=json"}, 2, "", "--summary given twice"},
      {{"--summaryjson", "road-three-points.crs"}, 2, "", "unknown option \"--summaryjson\""},
      {{"--report", "r.txt", "road-three-points.crs"}, 2, "", "--report needs a file name ending in .csv or .json"},
      {{"--report=.csv", "road-three-points.crs"}, 2, "", "--report needs a file name ending in .csv or .json"},
      {{"--report", "r.csv.old", "road-three-points.crs"}, 2, "", "--report needs a file name ending in .csv or .json"},
      {{"road-three-points.crs", "--report"}, 2, "", "--report needs a file name"},
      {{"--report", "r.csv", "road-three-points.crs", "--report=r.json"}, 2, "", "--report given twice"},
      {{"--report", "r.txt", "--report=r.json", "road-three-points.crs"}, 2, "", "--report needs a file name ending"},
      {{"--report", "r.csv", "--summary", "json"}, 2, "", "no course given"},
      {{"--help"},
       0,
       "Usage: korvelin-convert [--quiet] [-j N] [--summary text|json]\n"
       "                        [--report FILE.csv|FILE.json] [--export FILE.xlsx]\n",
       ""},
      {{"--help"}, 0, "      --report FILE      after the run, write one row per course into FILE", ""},
      {{"--summary", "xml", "--help"}, 0, "      --summary FORM     text (the default)", ""},
      {{"-j", "0", "--help"}, 0, "  -j, --jobs N ", ""},
      {{"road-three-points.crs", "-h"}, 0, "Usage: korvelin-convert", ""},
      {{"--version"}, 0, "korvelin-convert " KORVELIN_VERSION "\n", ""},
      {{"--help"}, 0, "  -o, --output-dir DIR   write the converted courses into the folder DIR", ""},
      {{"-o", "out", "--version"}, 0, "korvelin-convert " KORVELIN_VERSION "\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    std::string name = c.Args.empty() ? "(none)" : "";
    for (const std::string& arg : c.Args) name += (name.empty() ? "\"" : " \"") + arg + "\"";
    EXPECT_EQ(run.Status, c.Status) << name;
    if (*c.Out)
      EXPECT_THAT(run.Out, HasSubstr(c.Out)) << name;
    else
      EXPECT_EQ(run.Out, "") << name;
    if (*c.Err)
      EXPECT_THAT(run.Err, HasSubstr(c.Err)) << name;
    else
      EXPECT_EQ(run.Err, "") << name;
  }
  // Usage errors and --help convert and write nothing.
  EXPECT_FALSE(fs::exists(dir.path() / "road-three-points(conv).crs"));
  EXPECT_FALSE(fs::exists(dir.path() / "mixed-course(conv).crs"));
  EXPECT_FALSE(fs::exists(dir.path() / "a.xlsx"));
  EXPECT_FALSE(fs::exists(dir.path() / "p.svg"));
  for (const char* report : {"r.txt", "r.csv", "r.json", "r.csv.old"}) EXPECT_FALSE(fs::exists(dir.path() / report));
}

TEST(ConvertProgram, ArgumentsAfterDoubleDashAreCourses) {
  Folder dir;
  fs::copy_file(test::Data_File("road-three-points.crs"), dir.path() / "-q.crs");
  const Outcome run = Run_Program({"--", "-q.crs"}, dir.path());
  EXPECT_EQ(run.Status, 0);
  EXPECT_THAT(Four_Lines(Output_Lines(run.Out)),
              ElementsAre("-q.crs: Number of trackpoints: 3", "Total increase [m]: 4", "Total decrease [m]: 0",
                          "-q(conv).crs: Number of trackpoints: 7"));
}

// A course in a folder and under a name beyond ASCII, given in each way the system writes a
// path: the course is found, the lines name it as given, the converted course, the workbook
// and the picture lie where they were asked to be, and a missing course is named as given.
TEST(ConvertProgram, PathsOfEveryFormAndBeyondAsciiReachTheirFiles) {
  Folder dir;
  const std::string topName = "Z\xc3\xbcrich";                            // Zürich
  const std::string folderName = topName + "/\xe6\x97\xa5\xe6\x9c\xac";   // Zürich/日本
  const std::string courseName = "H\xc3\xb6he \xe6\x97\xa5\xe6\x9c\xac";  // Höhe 日本
  const fs::path folder = dir.path() / File_Path(folderName);
  fs::create_directories(folder);
  fs::copy_file(test::Data_File("road-three-points.crs"), folder / File_Path(courseName + ".crs"));
  const std::string absolute = Path_Text(folder / File_Path(courseName + ".crs"));

  struct Case {
    const char* What;
    std::string Course;  // the course as given, its folder written the same way
  };
  std::vector<Case> cases = {
      {"relative", folderName + "/" + courseName + ".crs"},
      {"absolute", absolute},
  };
#ifdef _WIN32
  const auto with = [](std::string Path, char From, char To) {
    std::replace(Path.begin(), Path.end(), From, To);
    return Path;
  };
  std::string lowerDrive = with(absolute, '/', '\\');
  lowerDrive[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowerDrive[0])));
  cases.insert(cases.end(),
               {
                   {"relative, backslashes", with(folderName, '/', '\\') + "\\" + courseName + ".crs"},
                   {"drive letter, backslashes", with(absolute, '/', '\\')},
                   {"drive letter, forward slashes", with(absolute, '\\', '/')},
                   {"lower-case drive letter", lowerDrive},
                   // The working folder of the drive, then the path relative to it.
                   {"drive-relative", absolute.substr(0, 2) + with(folderName, '/', '\\') + "\\" + courseName + ".crs"},
               });
#endif
  const std::vector<std::string> fourLines = {courseName + ".crs: Number of trackpoints: 3", "Total increase [m]: 4",
                                              "Total decrease [m]: 0",
                                              courseName + "(conv).crs: Number of trackpoints: 7"};
  const std::string converted = Read_Bytes(test::Reference_File("road-three-points.converted.crs"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string base = c.Course.substr(0, c.Course.size() - 4);  // without ".crs"
    std::vector<std::string> args = {"--export", base + ".xlsx"};
#ifdef KORVELIN_WITH_PROFILE
    args.insert(args.end(), {"--profile", base + ".png"});
#endif
    args.push_back(c.Course);
    const Outcome run = Run_Program(args, dir.path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Output_Lines(run.Out), Joined({&fourLines, &RoadSummaryLines}));
    EXPECT_EQ(Read_Bytes(folder / File_Path(courseName + "(conv).crs")), converted);
    EXPECT_EQ(test::Read_Workbook(Path_Text(folder / File_Path(courseName + ".xlsx"))).SheetNames,
              std::vector<std::string>{"Strecke"});
#ifdef KORVELIN_WITH_PROFILE
    EXPECT_TRUE(fs::is_regular_file(folder / File_Path(courseName + ".png")));
#endif
    // Nothing beside the course's folder in the working folder; next to the course, what was
    // asked for.
    std::vector<fs::path> top, inside;
    for (const auto& entry : fs::directory_iterator(dir.path())) top.push_back(entry.path().filename());
    for (const auto& entry : fs::directory_iterator(folder)) inside.push_back(entry.path().filename());
    EXPECT_EQ(top, std::vector<fs::path>{File_Path(topName)});
    std::vector<fs::path> expected = {File_Path(courseName + ".crs"), File_Path(courseName + "(conv).crs"),
                                      File_Path(courseName + ".xlsx")};
#ifdef KORVELIN_WITH_PROFILE
    expected.push_back(File_Path(courseName + ".png"));
#endif
    std::sort(inside.begin(), inside.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(inside, expected);
    for (const char* ending : {"(conv).crs", ".xlsx", ".png"}) fs::remove(folder / File_Path(courseName + ending));

    const std::string missing = base + " missing.crs";
    const Outcome failed = Run_Program({missing}, dir.path());
    EXPECT_EQ(failed.Status, 1);
    EXPECT_THAT(Output_Lines(failed.Err), ElementsAre(StartsWith(missing + ": ")));
  }
}

// Copies a file of the real courses from other programs into Dir.
void Copy_Shared(const Folder& Dir, const char* Name) {
  fs::copy_file(test::Shared_Course(Name), Dir.path() / Name);
  fs::permissions(Dir.path() / Name, fs::perms::owner_write, fs::perm_options::add);
}

std::size_t Count_Of(const std::string& Text, const std::string& Part) {
  std::size_t count = 0;
  for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++count;
  return count;
}

TEST(ConvertProgram, PreparesCoursesFromOtherProgramsAndNotesWhatWasDone) {
  Folder dir;
  test::RideOptions withCues;
  withCues.Cues = {{"Start", 0}, {"Bridge", 700}, {"Summit", 1500, false}};
  test::RideOptions withoutDistances;
  withoutDistances.Distances = false;
  test::RideOptions lagging;
  lagging.DistanceScale = 0.5;  // the stated distances cover half the ground
  dir.Write("minified.tcx", test::Minified(test::Ride_Course()));
  dir.Write("no-distances.tcx", test::Ride_Course(withoutDistances));
  dir.Write("lagging.tcx", test::Ride_Course(lagging));
  dir.Write("cues.tcx", test::Ride_Course(withCues));
  dir.Copy("road-three-points.crs");
  const Outcome run =
      Run_Program({"minified.tcx", "no-distances.tcx", "lagging.tcx", "road-three-points.crs", "cues.tcx"}, dir.path());
  EXPECT_EQ(run.Status, 0) << run.Err;

  // The first summary line counts the track points of the laid-out course, not the lines
  // that happen to hold one.
  const std::vector<std::string> out = Four_Lines(Output_Lines(run.Out));
  ASSERT_EQ(out.size(), 20u) << run.Out;
  EXPECT_EQ(out[0], "minified.tcx: Number of trackpoints: 40");
  EXPECT_EQ(std::vector<std::string>(out.begin() + 12, out.begin() + 16), RoadSummary);
  for (const char* name : {"minified", "no-distances", "lagging", "cues"}) {
    const fs::path converted = dir.path() / (std::string(name) + "(conv).crs");
    EXPECT_GT(Count_Of(Read_Bytes(converted), "<Trackpoint>"), 40u) << converted;
  }

  // One note a line, after the summary, for what each file needed; none for a course that
  // is already in the usual layout with all its fields.
  EXPECT_THAT(Output_Lines(run.Err),
              ElementsAre("minified.tcx: Layout reformatted to one element per line",
                          "no-distances.tcx: Distances computed from positions for 40 track points",
                          AllOf(StartsWith("lagging.tcx: Distances recomputed from positions for 40 track "
                                           "points: the course's own disagree with them (line "),
                                HasSubstr(" m stated where the positions are ")),
                          // The summit has no time line to set (a course point needs one).
                          "cues.tcx: Course point times matched to the track for 2 course points"));

  const Outcome quiet = Run_Program({"--quiet", "minified.tcx", "no-distances.tcx"}, dir.path());
  EXPECT_EQ(quiet.Status, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_EQ(quiet.Err, "");
}

TEST(ConvertProgram, PreparesRealCoursesFromOtherPrograms) {
  KORVELIN_NEEDS_SHARED_COURSES();
  Folder dir;
  const char* const names[] = {"activity-edge705-minified.tcx", "activity-fitnesssyncer-8-lines.tcx",
                               "course-no-distance-stonehenge.tcx", "course-with-coursepoints-crlf.tcx"};
  for (const char* name : names) Copy_Shared(dir, name);
  const Outcome run = Run_Program({names[0], names[1], names[2], names[3]}, dir.path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> out = Four_Lines(Output_Lines(run.Out));
  ASSERT_EQ(out.size(), 16u) << run.Out;
  EXPECT_EQ(out[0], std::string(names[0]) + ": Number of trackpoints: " +
                        std::to_string(Count_Of(Read_Bytes(dir.path() / names[0]), "<Trackpoint>")));
  EXPECT_THAT(
      Output_Lines(run.Err),
      ElementsAre(std::string(names[0]) + ": Layout reformatted to one element per line",
                  std::string(names[0]) + ": Recorded activity made into the course \"2014-08-11 Ride\" of one lap "
                                          "(the activity had 4); distances counted from its first point, which "
                                          "the activity had at 0.324 m",
                  StartsWith(std::string(names[0]) + ": Lap totals set to the converted track: "),
                  std::string(names[1]) + ": Layout reformatted to one element per line",
                  std::string(names[1]) + ": Recorded activity made into the course \"2018-07-29 Ride\" of one lap; "
                                          "distances counted from its first point, which the activity had at 4 m",
                  StartsWith(std::string(names[1]) + ": Lap totals set to the converted track: "),
                  AllOf(StartsWith(std::string(names[2]) + ": Distances computed from positions"), HasSubstr(" 78 ")),
                  StartsWith(std::string(names[2]) + ": Lap totals set to the converted track: "),
                  StartsWith(std::string(names[3]) + ": Course point times matched to the track"),
                  StartsWith(std::string(names[3]) + ": Lap totals set to the converted track: ")));
}

TEST(ConvertProgram, WhatIsNotACourseIsRefusedWithoutOutput) {
  Folder dir;
  test::RideOptions empty;
  empty.Points = 0;
  std::string treadmill = test::Ride_Course();
  for (const char* tag : {"LatitudeDegrees", "LongitudeDegrees"}) {
    // Every position reads as 0 degrees: the points have none. (Built anew rather than with
    // std::string::replace, which GCC 12 at -O3 warns about wrongly.)
    const std::string open = std::string("<") + tag + ">";
    std::string zeroed;
    std::size_t from = 0;
    for (std::size_t at = treadmill.find(open); at != std::string::npos; at = treadmill.find(open, from)) {
      zeroed.append(treadmill, from, at + open.size() - from).append("0");
      from = treadmill.find('<', at + open.size());
    }
    treadmill = zeroed.append(treadmill, from, std::string::npos);
  }
  struct Case {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  };
  const Case cases[] = {
      {"empty.crs", "", "is empty: not a course to convert"},
      {"blank.crs", " \r\n\r\n", "is empty: not a course to convert"},
      {"binary.crs", std::string("\x01\x00\x7f<Trackpoint\x00\x00>", 17), "is not text: not a course to convert"},
      {"page.tcx", "<!DOCTYPE html>\n<html><head><title>Route</title></head><body><p>Sorry<br></body></html>\n",
       "is not Training Center XML: not a course to convert"},
      {"trainer.crs", "[COURSE HEADER]\r\nUNITS = METRIC\r\n[END COURSE HEADER]\r\n[COURSE DATA]\r\n0.5\t1.2\t0\r\n",
       "is not Training Center XML: not a course to convert"},
      {"no-points.tcx", test::Ride_Course(empty), "has no track point with a position: not a course to convert"},
      {"treadmill.tcx", treadmill, "has no track point with a position: not a course to convert"},
      {"broken.tcx",
       "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><Courses><Course><Track><Trackpoint>"
       "<Time>2024-05-01T10:00:00Z</Time></Course></TrainingCenterDatabase>\n",
       "line 2: not well-formed XML at column "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    dir.Write(c.Name, c.Bytes);
    const Outcome run = Run_Program({c.Name}, dir.path());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_THAT(Output_Lines(run.Err), ElementsAre(StartsWith(std::string(c.Name) + ": " + c.Reason))) << run.Err;
    EXPECT_FALSE(fs::exists(dir.path() / (fs::path(c.Name).stem().string() + "(conv).crs")));
  }
}

TEST(ConvertProgram, ExportsTheNextCourseToAWorkbook) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Copy("mixed-course.crs");
  fs::create_directory(dir.path() / "books");
  dir.Write("road.xlsx", "an earlier file");
  const Outcome run = Run_Program({"--export=road.xlsx", "road-three-points.crs", "mixed-course.crs", "--export",
                                   "books/Mixed.XLSX", "mixed-course.crs"},
                                  dir.path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> notes = MixedNotes;
  notes.insert(notes.end(), MixedNotes.begin(), MixedNotes.end());
  EXPECT_EQ(Output_Lines(run.Err), notes);
  EXPECT_EQ(Output_Lines(run.Out), Joined({&RoadOutput, &MixedOutput, &MixedOutput}));

  // The workbook holds the course as read: a header row and one row per track point.
  const test::StoredWorkbook road = test::Read_Workbook((dir.path() / "road.xlsx").string());
  EXPECT_THAT(road.SheetNames, ElementsAre("Strecke"));
  EXPECT_EQ(road.Cells.at({1, 1}), test::Text("Index"));
  EXPECT_EQ(road.Cells.at({2, 2}), test::Number("0"));
  EXPECT_TRUE(road.Cells.count({4, 1})) << "a row for each of the three points";
  EXPECT_EQ(road.Cells.rbegin()->first.first, 4);
  // Only the course that --export preceded has a workbook.
  const test::StoredWorkbook mixed = test::Read_Workbook((dir.path() / "books" / "Mixed.XLSX").string());
  EXPECT_THAT(mixed.SheetNames, ElementsAre("Strecke"));
  EXPECT_NE(mixed.Cells, road.Cells);
  std::size_t workbooks = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    workbooks += entry.path().extension() == ".xlsx" || entry.path().extension() == ".XLSX";
  EXPECT_EQ(workbooks, 2u);
}

TEST(ConvertProgram, AWorkbookThatCannotBeWrittenFailsAfterTheConversion) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Copy("mixed-course.crs");
  dir.Write("broken.tcx", Broken);
  const Outcome run = Run_Program({"--export", "missing/road.xlsx", "road-three-points.crs", "--export", "broken.xlsx",
                                   "broken.tcx", "mixed-course.crs"},
                                  dir.path());
  EXPECT_EQ(run.Status, 1);
  // The conversion of the course is printed and stays written; the next course converts.
  EXPECT_EQ(Output_Lines(run.Out), Joined({&RoadOutput, &MixedOutput}));
  EXPECT_EQ(Read_Bytes(dir.path() / "road-three-points(conv).crs"),
            Read_Bytes(test::Reference_File("road-three-points.converted.crs")));
  const std::vector<std::string> errors = Output_Lines(run.Err);
  ASSERT_EQ(errors.size(), 2 + MixedNotes.size()) << run.Err;
  EXPECT_EQ(std::vector<std::string>(errors.begin() + 2, errors.end()), MixedNotes);
  EXPECT_THAT(errors[0], StartsWith("road-three-points.crs: "));
  EXPECT_THAT(errors[0], HasSubstr("\"missing/road.xlsx\""));
  EXPECT_THAT(errors[0], HasSubstr("No such file"));
  // A course that does not convert is not exported either.
  EXPECT_THAT(errors[1], StartsWith("broken.tcx: line 2: "));
  EXPECT_FALSE(fs::exists(dir.path() / "broken.xlsx"));
}

#ifdef KORVELIN_WITH_PROFILE

// Width and height from the header of a PNG file; 0 x 0 when it is no PNG.
std::pair<unsigned, unsigned> Png_Size(const std::string& Bytes) {
  static const std::string signature("\x89PNG\r\n\x1a\n", 8);
  if (Bytes.size() < 24 || Bytes.compare(0, 8, signature) != 0 || Bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  const auto word = [&Bytes](std::size_t At) {
    unsigned value = 0;
    for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(Bytes[At + k]);
    return value;
  };
  return {word(16), word(20)};
}

TEST(ConvertProgram, DrawsTheProfileOfTheNextCourse) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  dir.Copy("mixed-course.crs");
  const Outcome run = Run_Program({"--profile", "road.PNG", "road-three-points.crs", "--export", "mixed.xlsx",
                                   "--profile=mixed.svg", "mixed-course.crs"},
                                  dir.path());
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(Output_Lines(run.Err), MixedNotes);  // nothing of Qt's own
  EXPECT_EQ(Output_Lines(run.Out), Joined({&RoadOutput, &MixedOutput}));

  const auto [width, height] = Png_Size(Read_Bytes(dir.path() / "road.PNG"));
  EXPECT_GT(width, 0u);
  EXPECT_GT(height, 0u);

  pugi::xml_document svg;
  const pugi::xml_parse_result parsed = svg.load_file((dir.path() / "mixed.svg").c_str());
  ASSERT_TRUE(parsed) << parsed.description();
  EXPECT_STREQ(svg.document_element().name(), "svg");
  // The title carries the course's climb totals.
  EXPECT_THAT(Read_Bytes(dir.path() / "mixed.svg"), HasSubstr("Total increase [m]: 72"));
  EXPECT_TRUE(fs::exists(dir.path() / "mixed.xlsx"));

  const Outcome quiet = Run_Program({"-q", "--profile", "quiet.svg", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(quiet.Status, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_EQ(quiet.Err, "");
  EXPECT_TRUE(fs::exists(dir.path() / "quiet.svg"));
}

TEST(ConvertProgram, AProfileThatCannotBeWrittenFailsAfterTheConversion) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const Outcome run = Run_Program({"--profile", "missing/road.svg", "road-three-points.crs"}, dir.path());
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(Output_Lines(run.Out), RoadOutput);
  EXPECT_TRUE(fs::exists(dir.path() / "road-three-points(conv).crs"));
  EXPECT_THAT(Output_Lines(run.Err),
              ElementsAre(AllOf(StartsWith("road-three-points.crs: "), HasSubstr("\"missing/road.svg\""))));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

#endif  // KORVELIN_WITH_PROFILE

// A course long enough to take a while: Points points 10-200 m apart, round and round a
// circle of 5 km.
std::string Long_Course(int Points) {
  std::string text = "<?xml version=\"1.0\"?>\r\n<TrainingCenterDatabase>\r\n<Courses>\r\n<Course>\r\n<Track>\r\n";
  std::mt19937 random(7);
  double distance = 0;
  char line[512];
  for (int k = 0; k < Points; ++k) {
    const int seconds = 36000 + k * 20;
    const auto [latitude, longitude] = test::Position_Along(distance);
    std::snprintf(line, sizeof line,
                  "<Trackpoint>\r\n<Time>2024-05-01T%02d:%02d:%02dZ</Time>\r\n<Position>\r\n"
                  "<LatitudeDegrees>%.7f</LatitudeDegrees>\r\n<LongitudeDegrees>%.7f</LongitudeDegrees>\r\n"
                  "</Position>\r\n<AltitudeMeters>%.1f</AltitudeMeters>\r\n"
                  "<DistanceMeters>%.1f</DistanceMeters>\r\n</Trackpoint>\r\n",
                  (seconds / 3600) % 24, seconds / 60 % 60, seconds % 60, latitude, longitude, 400.0 + (k % 100),
                  distance);
    text += line;
    distance += 10 + static_cast<double>(random() % 191);
  }
  return text + "</Track>\r\n</Course>\r\n</Courses>\r\n</TrainingCenterDatabase>\r\n";
}

#ifndef _WIN32

// Starts korvelin-convert with Args and the given file actions (no shell); the actions are
// destroyed. Returns the child's pid, or 0 (with a test failure) when it cannot start.
pid_t Spawn_Convert(const std::vector<std::string>& Args, posix_spawn_file_actions_t& Actions) {
  std::vector<std::string> all{KORVELIN_CONVERT_PROGRAM};
  all.insert(all.end(), Args.begin(), Args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &Actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return 0;
  }
  return pid;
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
  Outcome run;
  const pid_t pid = Spawn_Convert(Args, actions);
  close(slave);
  if (pid == 0) {
    close(master);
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
  const Outcome shown = Run_OnTerminal({"long.crs"}, dir.path());
  EXPECT_EQ(shown.Status, 0);
  ASSERT_EQ(Four_Lines(Output_Lines(shown.Out)).size(), 4u) << shown.Out;
  EXPECT_EQ(Output_Lines(shown.Out)[0], "long.crs: Number of trackpoints: 60000");
  // Whether a bar appears depends on how long the work takes (TerminalProgressTest draws
  // it without the delay); when it does, it is drawn in place and wiped before the lines.
  if (!shown.Err.empty()) {
    EXPECT_THAT(shown.Err, StartsWith("\rlong.crs: "));
    EXPECT_THAT(shown.Err, ::testing::Not(HasSubstr("\n")));
    EXPECT_EQ(shown.Err.back(), '\r');
  }

  const Outcome quiet = Run_OnTerminal({"--quiet", "long.crs"}, dir.path());
  EXPECT_EQ(quiet.Status, 0);
  EXPECT_EQ(quiet.Out, "");
  EXPECT_EQ(quiet.Err, "");
}

#endif  // _WIN32: a Windows console has no pseudo-terminal to catch what it shows

// The batch of the parallel runs: courses that convert plainly, with notes, with a workbook
// and a picture, and courses that fail in every way (not well-formed, no such file, a value
// that cannot be read, an output that cannot be written). The long course comes first, so
// that courses after it finish before it when several run at once.
struct Batch {
  std::vector<std::string> Args;
  std::vector<std::string> Converted;  // the courses that convert, in order
  std::vector<std::string> Failing;    // the courses that fail, in order
};

Batch Write_Batch(const Folder& Dir) {
  test::RideOptions noDistances;
  noDistances.Distances = false;
  test::RideOptions lagging;
  lagging.DistanceScale = 0.5;
  lagging.LineEnd = "\n";
  test::RideOptions cues;
  cues.Cues = {{"Bridge", 700}, {"Summit", 1500, false}};
  // The first point's altitude cannot be read.
  const std::string ride = test::Ride_Course();
  const std::string altitude = "<AltitudeMeters>";
  const std::size_t value = ride.find(altitude, ride.find("<Trackpoint>")) + altitude.size();
  const std::string high = ride.substr(0, value) + "high" + ride.substr(ride.find('<', value));

  Dir.Write("long.crs", Long_Course(20'000));
  Dir.Write("broken.tcx", Broken);
  Dir.Write("minified.tcx", test::Minified(test::Ride_Course()));
  Dir.Copy("road-three-points.crs");
  Dir.Write("no-distances.tcx", test::Ride_Course(noDistances));
  Dir.Write("blocked.crs", test::Ride_Course());
  fs::create_directory(Dir.path() / "blocked(conv).crs");
  Dir.Copy("mixed-course.crs");
  Dir.Write("cues.tcx", test::Ride_Course(cues));
  Dir.Write("high.tcx", high);
  Dir.Write("lagging.tcx", test::Ride_Course(lagging));

  Batch batch;
  batch.Args = {"long.crs",         "broken.tcx",  "minified.tcx", "missing.crs", "road-three-points.crs",
                "no-distances.tcx", "blocked.crs", "--export",     "mixed.xlsx",  "mixed-course.crs"};
#ifdef KORVELIN_WITH_PROFILE
  batch.Args.insert(batch.Args.end(),
                    {"--profile", "cues.svg", "cues.tcx", "high.tcx", "--profile=lagging.png", "lagging.tcx"});
#else
  batch.Args.insert(batch.Args.end(), {"cues.tcx", "high.tcx", "lagging.tcx"});
#endif
  batch.Converted = {"long.crs", "minified.tcx", "road-three-points.crs", "no-distances.tcx", "mixed-course.crs",
                     "cues.tcx", "lagging.tcx"};
  batch.Failing = {"broken.tcx", "missing.crs", "blocked.crs", "high.tcx"};
  return batch;
}

// Every file under Dir by its path inside Dir, with its bytes; a workbook by its sheets and
// cells instead (the file carries the moment it was written).
std::map<std::string, std::string> Files_Under(const fs::path& Dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(Dir)) {
    const std::string name = fs::relative(entry.path(), Dir).string();
    if (entry.is_directory()) {
      files[name + "/"] = "";
    } else if (entry.path().extension() == ".xlsx") {
      const test::StoredWorkbook book = test::Read_Workbook(entry.path().string());
      std::string cells;
      for (const std::string& sheet : book.SheetNames) cells += "sheet " + sheet + "\n";
      for (const auto& [at, cell] : book.Cells)
        cells +=
            std::to_string(at.first) + "," + std::to_string(at.second) + ": " + testing::PrintToString(cell) + "\n";
      files[name] = cells;
    } else {
      files[name] = Read_Bytes(entry.path());
    }
  }
  return files;
}

// The name before ": " of each line.
std::vector<std::string> Names_Of(const std::vector<std::string>& Lines) {
  std::vector<std::string> names;
  for (const std::string& line : Lines) names.push_back(line.substr(0, line.find(": ")));
  return names;
}

TEST(ConvertProgram, CoursesConvertedAtATimeGiveWhatOneAtATimeGives) {
  Folder serialDir;
  const Batch batch = Write_Batch(serialDir);
  std::vector<std::string> args = {"-j", "1"};
  args.insert(args.end(), batch.Args.begin(), batch.Args.end());
  const Outcome serial = Run_Program(args, serialDir.path());
  EXPECT_EQ(serial.Status, 1);

  // One at a time: four lines per course that converts (then its summary lines), in the
  // order given; the failures and the notes on standard error, also in that order.
  const std::vector<std::string> out = Four_Lines(Output_Lines(serial.Out));
  ASSERT_EQ(out.size(), 4 * batch.Converted.size()) << serial.Out;
  for (std::size_t k = 0; k < batch.Converted.size(); ++k)
    EXPECT_THAT(out[4 * k], StartsWith(batch.Converted[k] + ": Number of trackpoints: ")) << k;
  EXPECT_EQ(std::vector<std::string>(out.begin() + 8, out.begin() + 12), RoadSummary);
  EXPECT_EQ(std::vector<std::string>(out.begin() + 16, out.begin() + 20), MixedSummary);
  const std::vector<std::string> err = Output_Lines(serial.Err);
  const std::vector<std::string> errNames = Names_Of(err);
  const auto position = [&batch](const std::string& Name) {
    return std::find(batch.Args.begin(), batch.Args.end(), Name) - batch.Args.begin();
  };
  for (std::size_t k = 0; k < errNames.size(); ++k) {
    EXPECT_LT(position(errNames[k]), static_cast<std::ptrdiff_t>(batch.Args.size())) << err[k];
    if (k > 0) {
      EXPECT_LE(position(errNames[k - 1]), position(errNames[k])) << err[k];
    }
  }
  for (const std::string& failing : batch.Failing)
    EXPECT_EQ(std::count(errNames.begin(), errNames.end(), failing), 1) << failing << "\n" << serial.Err;
  EXPECT_THAT(err, ::testing::IsSupersetOf(MixedNotes));
  EXPECT_THAT(err, ::testing::Contains(StartsWith("high.tcx: line ")));
  EXPECT_EQ(Read_Bytes(serialDir.path() / "road-three-points(conv).crs"),
            Read_Bytes(test::Reference_File("road-three-points.converted.crs")));
  EXPECT_EQ(Read_Bytes(serialDir.path() / "mixed-course(conv).crs"),
            Read_Bytes(test::Reference_File("mixed-course.converted.crs")));
  const std::map<std::string, std::string> serialFiles = Files_Under(serialDir.path());
  std::vector<std::string> names;
  for (const auto& [name, bytes] : serialFiles) names.push_back(name);
  std::vector<std::string> expected = {"blocked(conv).crs/", "mixed.xlsx"};
#ifdef KORVELIN_WITH_PROFILE
  expected.insert(expected.end(), {"cues.svg", "lagging.png"});
#endif
  for (const char* name : {"long.crs", "broken.tcx", "minified.tcx", "road-three-points.crs", "no-distances.tcx",
                           "blocked.crs", "mixed-course.crs", "cues.tcx", "high.tcx", "lagging.tcx"})
    expected.push_back(name);
  for (const std::string& converted : batch.Converted)
    expected.push_back(fs::path(converted).stem().string() + "(conv).crs");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);

  // Both streams together: each course's summary, then its notes or its failure.
  Folder serialBoth;
  Write_Batch(serialBoth);
  args = {"-j", "1"};
  args.insert(args.end(), batch.Args.begin(), batch.Args.end());
  const std::string interleaved = Run_Interleaved(args, serialBoth.path());
  EXPECT_THAT(interleaved, HasSubstr(RoadOutput.back() + "\nno-distances.tcx: Number of trackpoints: 40\n"));
  EXPECT_THAT(interleaved, HasSubstr(MixedOutput.back() + "\n" + MixedNotes[0] + "\n" + MixedNotes[1] + "\n" +
                                     MixedNotes[2] + "\ncues.tcx: Number of trackpoints: "));
  EXPECT_EQ(interleaved.size(), serial.Out.size() + serial.Err.size());

  // Several at a time, in each spelling of the option and by default: the same text in the
  // same order, and the same files.
  const std::vector<std::vector<std::string>> parallel = {{"-j", "4"}, {"--jobs=3"}, {"-j16"}, {}};
  for (const std::vector<std::string>& option : parallel) {
    SCOPED_TRACE(option.empty() ? "one per processor" : option[0]);
    Folder dir;
    Write_Batch(dir);
    args = option;
    args.insert(args.end(), batch.Args.begin(), batch.Args.end());
    const Outcome run = Run_Program(args, dir.path());
    EXPECT_EQ(run.Status, serial.Status);
    EXPECT_EQ(run.Out, serial.Out);
    EXPECT_EQ(run.Err, serial.Err);
    Folder both;
    Write_Batch(both);
    args = option;
    args.insert(args.end(), batch.Args.begin(), batch.Args.end());
    EXPECT_EQ(Run_Interleaved(args, both.path()), interleaved);
    const std::map<std::string, std::string> files = Files_Under(dir.path());
    EXPECT_EQ(files.size(), serialFiles.size());
    for (const auto& [name, bytes] : serialFiles) {
      const auto found = files.find(name);
      ASSERT_NE(found, files.end()) << name;
      EXPECT_TRUE(found->second == bytes) << name << " differs";
    }
  }
}

// The first <Time> of the course file at Path.
std::string First_Time(const fs::path& Path) {
  const std::string bytes = Read_Bytes(Path);
  const std::size_t open = bytes.find("<Time>");
  if (open == std::string::npos) return {};
  return bytes.substr(open + 6, bytes.find("</Time>", open) - open - 6);
}

TEST(ConvertProgram, ConvertsGpxRoutesTimedFromTheStartAndSpeedGiven) {
  struct Case {
    std::vector<std::string> Args;
    const char* First;  // the first time of the converted course
    const char* Times;  // the note on the times
  };
  const Case cases[] = {
      {{"hand-route.gpx"}, "2000-01-01T00:00:00Z", "Times made from 2000-01-01T00:00:00Z at 11.6 km/h"},
      {{"--start", "2025-06-01T08:00:00Z", "--speed", "20", "hand-route.gpx"},
       "2025-06-01T08:00:00Z",
       "Times made from 2025-06-01T08:00:00Z at 20.0 km/h"},
      // Wherever they stand, for every course of the run.
      {{"hand-route.gpx", "--speed=25.5", "--start=2025-06-01T10:00:00+02:00"},
       "2025-06-01T08:00:00Z",
       "Times made from 2025-06-01T08:00:00Z at 25.5 km/h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args.back());
    Folder dir;
    dir.Copy("hand-route.gpx");
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> out = test::Lines_Of(run.Out);
    ASSERT_GE(out.size(), 4u) << run.Out;
    EXPECT_EQ(out[0], "hand-route.gpx: Number of trackpoints: 6");
    EXPECT_THAT(out[3], StartsWith("hand-route(conv).crs: Number of trackpoints: "));
    const std::vector<std::string> notes = test::Lines_Of(run.Err);
    ASSERT_GE(notes.size(), 3u) << run.Err;
    EXPECT_EQ(notes[0], "hand-route.gpx: Course made from the route \"Limmat loop\" of a GPX 1.1 file: 6 track points");
    EXPECT_THAT(notes, ::testing::Contains(StartsWith("hand-route.gpx: " + std::string(c.Times) + ": ")));
    EXPECT_EQ(First_Time(dir.path() / "hand-route(conv).crs"), c.First);
    EXPECT_EQ(Read_Bytes(dir.path() / "hand-route.gpx"), Read_Bytes(test::Data_File("hand-route.gpx")));
  }
}

TEST(ConvertProgram, WrongGpxTimingOptionsAreUsageErrors) {
  Folder dir;
  dir.Copy("hand-route.gpx");
  struct Case {
    std::vector<std::string> Args;
    const char* Err;
  };
  const Case cases[] = {
      {{"--start", "tomorrow", "hand-route.gpx"},
       "--start needs a time such as 2025-06-01T08:00:00Z, not \"tomorrow\""},
      {{"--start=2025-02-30T08:00:00Z", "hand-route.gpx"},
       "--start needs a time such as 2025-06-01T08:00:00Z, not \"2025-02-30T08:00:00Z\""},
      {{"hand-route.gpx", "--start"}, "--start needs a time"},
      {{"--speed", "0", "hand-route.gpx"}, "--speed needs a speed in km/h above 0 and at most 100, not \"0\""},
      {{"--speed", "100.5", "hand-route.gpx"}, "--speed needs a speed in km/h above 0 and at most 100, not \"100.5\""},
      {{"--speed=20,5", "hand-route.gpx"}, "--speed needs a speed in km/h above 0 and at most 100, not \"20,5\""},
      {{"hand-route.gpx", "--speed"}, "--speed needs a speed"},
      {{"--speed", "20", "--speed=25", "hand-route.gpx"}, "--speed given twice"},
      {{"--start", "2025-06-01T08:00:00Z", "--start", "2025-06-01T09:00:00Z", "hand-route.gpx"}, "--start given twice"},
      {{"--speed", "20"}, "no course given"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 2) << c.Err;
    EXPECT_EQ(run.Out, "") << c.Err;
    EXPECT_THAT(run.Err, HasSubstr(c.Err));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "hand-route(conv).crs"));
  const Outcome help = Run_Program({"--help"}, dir.path());
  EXPECT_THAT(help.Out, HasSubstr("      --start TIME "));
  EXPECT_THAT(help.Out, HasSubstr("      --speed KMH "));
}

}  // namespace
}  // namespace korvelin
