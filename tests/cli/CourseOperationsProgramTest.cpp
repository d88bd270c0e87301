// korvelin-convert's --reverse, --split-every, --split-at and --join: the files each writes,
// the refusals in one line, and the options that make no sense together.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "convert/OperationCourses.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::Outcome;
using test::Run_Program;
using ::testing::HasSubstr;

// The files of Dir, by name, sorted.
std::vector<std::string> Files_In(const fs::path& Dir) {
  // Throws when Dir does not exist, so a caller that lists out/ also proves that the program made
  // that folder.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Dir))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no set order; sorted, the names can be compared with
  // a fixed list, which must be sorted too.
  std::sort(names.begin(), names.end());
  return names;
}

// Each row runs in a folder of its own with both courses in it, and the whole content of out/ is
// compared, so a file too many fails as well as one missing.
TEST(OperationsProgram, WritesTheFilesOfEachOperation) {
  struct Case {
    std::vector<std::string> Args;
    std::vector<std::string> Written;  // into out/
  };
  // The line course is 6.00 km long: every 2 km gives three stages, while 2.7 km gives two, as the
  // 0.60 km left after 5.40 km is too short to stand alone. Two formats double the files. A joined
  // course takes the first one's name, and is joined before it is split.
  const Case cases[] = {
      {{"--reverse", "line.tcx"}, {"line(conv).crs"}},
      {{"--split-every", "2", "line.tcx"}, {"line 1(conv).crs", "line 2(conv).crs", "line 3(conv).crs"}},
      {{"--split-every=2.7", "--format", "crs,fit", "line.tcx"},
       {"line 1(conv).crs", "line 1(conv).fit", "line 2(conv).crs", "line 2(conv).fit"}},
      {{"--split-at", "Turn,bridge", "line.tcx"}, {"line 1(conv).crs", "line 2(conv).crs", "line 3(conv).crs"}},
      {{"--join", "line.tcx", "back.tcx"}, {"line(conv).crs"}},
      {{"--join", "--reverse", "--split-every", "5", "line.tcx", "back.tcx"}, {"line 1(conv).crs", "line 2(conv).crs"}},
  };
  for (const Case& c : cases) {
    // Reads the second argument too, so a row needs at least two.
    SCOPED_TRACE(c.Args.front() + " " + c.Args[1]);
    Folder dir;
    test::Write_Bytes(dir.path() / "line.tcx", test::Line_Course());
    test::Write_Bytes(dir.path() / "back.tcx",
                      test::Made_Course("Back", {{6000, 300, 500}, {6000, 4300, 450}}, {{"Far", 4000}}));
    std::vector<std::string> args = {"-o", "out"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const Outcome run = Run_Program(args, dir.path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Files_In(dir.path() / "out"), c.Written);
  }
}

// Cuts at 2.70 km and 5.40 km. The last 0.60 km goes to the stage before it, which then runs from
// 2.70 km to 6.00 km: 3.30 km. The figures of the stages go to standard output, the notes on how
// the course was cut to standard error.
TEST(OperationsProgram, SaysWhatEachStageIsAndWhatWasDone) {
  Folder dir;
  test::Write_Bytes(dir.path() / "line.tcx", test::Line_Course());
  const Outcome run = Run_Program({"--split-every", "2.7", "line.tcx"}, dir.path());
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("line 1.tcx: Number of trackpoints: "));
  EXPECT_THAT(run.Out, HasSubstr("line 1(conv).crs: Number of trackpoints: "));
  EXPECT_THAT(run.Out, HasSubstr("line 2(conv).crs: Number of trackpoints: "));
  EXPECT_THAT(run.Out, HasSubstr("  distance: 2.70 km"));
  EXPECT_THAT(run.Out, HasSubstr("  distance: 3.30 km"));
  EXPECT_THAT(run.Err, HasSubstr("line 1.tcx: stage 1 of 2: 0.00 km to 2.70 km of the course\n"));
  EXPECT_THAT(run.Err, HasSubstr("line 2.tcx: a stage under 1 km at 5.40 km joined to this one\n"));
}

// Standard error is compared whole, so a second line would fail. The rows can share one folder
// because none may leave a file in it, which is checked after each run.
TEST(OperationsProgram, RefusesInOneLineWithTheReason) {
  Folder dir;
  test::Write_Bytes(dir.path() / "line.tcx", test::Line_Course());
  test::Write_Bytes(dir.path() / "empty.tcx", "");
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  // For a join, the line begins with the first course's name and quotes the one that cannot be
  // joined, followed by that course's own reason.
  const Case cases[] = {
      {{"--split-at", "Hotel", "line.tcx"}, "line.tcx: has no course point named \"Hotel\" to split at\n"},
      {{"--join", "line.tcx", "empty.tcx"}, "line.tcx: cannot join \"empty.tcx\": is empty: not a course to convert\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 1) << c.Err;
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Files_In(dir.path()), (std::vector<std::string>{"empty.tcx", "line.tcx"}));
  }
}

// Usage errors exit with 2, where a course that is refused exits with 1. The row with --device
// names a unit that does not exist, yet the clash of options is what gets reported.
TEST(OperationsProgram, OptionsThatMakeNoSenseAreUsageErrors) {
  Folder dir;
  test::Write_Bytes(dir.path() / "line.tcx", test::Line_Course());
  struct Case {
    std::vector<std::string> Args;
    const char* Err;
  };
  // A value that is no number and one that is not above 0 get the same message with the value
  // quoted; a missing value gets a shorter one. An empty name between two commas refuses the whole
  // list.
  const Case cases[] = {
      {{"--join", "line.tcx"}, "--join needs two courses or more"},
      {{"--split-every", "2", "--split-at", "Turn", "line.tcx"},
       "--split-every and --split-at cut a course two ways: give one of them"},
      {{"--split-every", "0", "line.tcx"}, "--split-every needs a distance in km above 0, not \"0\""},
      {{"--split-every", "two", "line.tcx"}, "--split-every needs a distance in km above 0, not \"two\""},
      {{"--split-every", "2", "--split-every", "3", "line.tcx"}, "--split-every given twice"},
      {{"line.tcx", "--split-every"}, "--split-every needs a distance in km"},
      {{"--split-at", "Turn,,End", "line.tcx"},
       "--split-at needs course point names separated by commas, not \"Turn,,End\""},
      {{"--split-at", "Turn", "--split-at", "End", "line.tcx"}, "--split-at given twice"},
      {{"--split-every", "2", "--device", "unit", "line.tcx"},
       "--device writes one course for each course given: leave out --split-every and --split-at"},
      {{"--join", "line.tcx", "--export", "a.xlsx", "line.tcx"},
       "--join makes one course: give --export and --profile before its first course"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 2) << c.Err;
    EXPECT_EQ(run.Out, "") << c.Err;
    // The line end is part of the text looked for, so the message must end its line, but other
    // lines may stand around it.
    EXPECT_THAT(run.Err, HasSubstr(std::string("korvelin-convert: ") + c.Err + "\n"));
  }
  EXPECT_EQ(Files_In(dir.path()), std::vector<std::string>{"line.tcx"});
}

}  // namespace
}  // namespace korvelin
