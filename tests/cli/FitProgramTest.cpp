// korvelin-convert and FIT: --format writes a FIT course, a Training Center course or both;
// a FIT file converts as a course; what is not a sound FIT course is refused in one line,
// exit 1, nothing written; wrong --format values are usage errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "cli/ProgramRun.h"
#include "export/XlsxReader.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitFixture.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::Outcome;
using test::Output_Lines;
using test::Read_Bytes;
using test::Run_Program;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Sorted, because a directory iterator gives no set order and the tests compare with exact lists.
std::vector<std::string> Names_In(const fs::path& Dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Checks three things for each value of --format: the order of the lines printed, the files in the
// folder, and the bytes of what was written. The order in the list is the order of writing:
// "fit,crs" names the .fit file first. Without the option the result is that of "crs".
TEST(FitProgram, FormatWritesTheFormatsNamedInTheirOrder) {
  struct Case {
    std::vector<std::string> Format;
    std::vector<std::string> Written;  // the lines naming the files written, in order
  };
  const Case cases[] = {
      {{}, {"road-three-points(conv).crs: Number of trackpoints: 7"}},
      {{"--format", "crs"}, {"road-three-points(conv).crs: Number of trackpoints: 7"}},
      {{"--format=fit"}, {"road-three-points(conv).fit: Number of trackpoints: 5"}},
      {{"--format", "crs,fit"},
       {"road-three-points(conv).crs: Number of trackpoints: 7",
        "road-three-points(conv).fit: Number of trackpoints: 5"}},
      {{"--format", "fit,crs"},
       {"road-three-points(conv).fit: Number of trackpoints: 5",
        "road-three-points(conv).crs: Number of trackpoints: 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Format.empty() ? "default" : c.Format.back());
    Folder dir;
    dir.Copy("road-three-points.crs");
    std::vector<std::string> args = c.Format;
    args.push_back("road-three-points.crs");
    const Outcome run = Run_Program(args, dir.path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Output_Lines(run.Out);
    // Three lines come before those of the files written, so two formats need at least five lines.
    // The assertion has to stop the test, since the iterators below would otherwise run past the
    // end.
    ASSERT_GE(lines.size(), 3 + c.Written.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + static_cast<long>(c.Written.size())),
              c.Written);
    std::vector<std::string> expected = {"road-three-points.crs"};
    // The file's name is what stands before the first colon of its line; with the source course
    // these are all the files the folder may hold.
    for (const std::string& line : c.Written) expected.push_back(line.substr(0, line.find(':')));
    // Written follows the command line, while Names_In sorts; without this the row "fit,crs" would
    // fail.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names_In(dir.path()), expected);
    // The Training Center course is the same whatever else is written.
    if (fs::exists(dir.path() / "road-three-points(conv).crs")) {
      EXPECT_EQ(Read_Bytes(dir.path() / "road-three-points(conv).crs"),
                Read_Bytes(test::Reference_File("road-three-points.converted.crs")));
    }
    if (fs::exists(dir.path() / "road-three-points(conv).fit")) {
      // A FIT header carries the text ".FIT" in its bytes 8 to 11. The check sum is taken over the
      // whole file with its own stored sum at the end, which comes to 0 when the two agree.
      const std::string fit = Read_Bytes(dir.path() / "road-three-points(conv).fit");
      EXPECT_EQ(fit.substr(8, 4), ".FIT");
      EXPECT_EQ(test::Fixture_Crc(fit), 0);  // whole, its check sum matching
    }
  }
}

// Two files are written but the JSON has one output, the first of the list: with "fit,crs" that is
// the .fit file. The note on where the course came from still goes to standard error.
TEST(FitProgram, AFitFileConvertsAsACourseAndTheJsonNamesTheFirstFileWritten) {
  Folder dir;
  dir.Write("ride.fit", test::Fixture_Fit(test::FixtureOptions()));
  const Outcome run = Run_Program({"--format", "fit,crs", "--summary", "json", "ride.fit"}, dir.path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(run.Out, HasSubstr("\"status\":\"converted\""));
  EXPECT_THAT(run.Out, HasSubstr("\"output\":\"ride(conv).fit\""));
  EXPECT_THAT(run.Err, HasSubstr("ride.fit: Course made from the track \"Fixture Ride\" of a FIT course file"));
  EXPECT_THAT(Names_In(dir.path()), ElementsAre("ride(conv).crs", "ride(conv).fit", "ride.fit"));
}

TEST(FitProgram, TheWorkbookOfAFitFileHoldsARowForEachOfItsRecords) {
  // Its course holds the records as values, not as lines: the workbook is written of them all
  // the same, though the program lets their table go before it writes the course.
  Folder dir;
  dir.Write("ride.fit", test::Fixture_Fit(test::FixtureOptions()));
  const Outcome run = Run_Program({"--export", "ride.xlsx", "ride.fit"}, dir.path());
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Cells are looked up by row and column, both from 1. Row 1 holds the headings, so the 12
  // records fill rows 2 to 13, the index in row 13 is 12, and row 14 must not exist.
  const test::StoredWorkbook book = test::Read_Workbook((dir.path() / "ride.xlsx").string());
  EXPECT_EQ(book.Cells.at({1, 1}), test::Text("Index"));
  EXPECT_EQ(book.Cells.at({2, 4}), test::Number("47.36999997"));
  EXPECT_EQ(book.Cells.at({13, 1}), test::Number("12"));  // the 12 records
  EXPECT_EQ(book.Cells.at({13, 3}), test::Number("1099.83765167"));
  EXPECT_EQ(book.Cells.count({14, 1}), 0U);
}

// Each row is refused at a different stage: a readable file without positions, a wrong check sum,
// a header that is cut, and a file that is no FIT at all in spite of its ending.
TEST(FitProgram, WhatIsNotASoundFitCourseIsRefusedInOneLineWithNothingWritten) {
  test::FixtureOptions indoor;
  indoor.FileType = 4;
  // Leaves the file itself sound, its check sum included, so the missing positions are the only
  // reason to refuse it.
  indoor.Positions = false;
  const std::string good = test::Fixture_Fit(test::FixtureOptions());
  std::string changed = good;
  // Flips a single bit and keeps the size, so the check sum gives the change away. The damage is
  // reported where that sum starts, two bytes before the end, and not at byte 100.
  changed[100] = static_cast<char>(changed[100] ^ 0x04);
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Reason;
  };
  const Case cases[] = {
      {"indoor.fit", test::Fixture_Fit(indoor), "has no track point with a position: not a course to convert"},
      {"changed.fit", changed,
       "damaged at byte " + std::to_string(good.size() - 2) + ": the file's check sum does not match its bytes"},
      {"header.fit", good.substr(0, 13), "damaged at byte 13: the file ends inside its header"},
      {"photo.fit", "SIMPLE  =                    T / an astronomer's FITS image\n",
       "is not Training Center XML: not a course to convert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Folder dir;
    dir.Write(c.Name, c.Bytes);
    const Outcome run = Run_Program({"--format", "crs,fit", c.Name}, dir.path());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    // Exactly one line, beginning with the file's name, even though two formats were asked for.
    EXPECT_THAT(Output_Lines(run.Err), ElementsAre(std::string(c.Name) + ": " + c.Reason));
    EXPECT_THAT(Names_In(dir.path()), ElementsAre(c.Name));
  }
}

// A FIT file cut short (Bytes, of a course whose FIT file has Size bytes) is refused with
// where it ends and the size it should have (a line -q does not hide), nothing written;
// --salvage converts what it holds, noted.
void Expect_CutShortRefusedUnlessSalvaged(const std::string& Bytes, std::size_t Size) {
  Folder dir;
  dir.Write("cut.fit", Bytes);
  // Run with -q to show that the refusal is still printed.
  const Outcome refused = Run_Program({"-q", "--format", "crs,fit", "cut.fit"}, dir.path());
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Out, "");
  EXPECT_THAT(Output_Lines(refused.Err),
              ElementsAre("cut.fit: cut short at byte " + std::to_string(Bytes.size()) +
                          ": the file ends there, but its header gives it " + std::to_string(Size) + " bytes"));
  EXPECT_THAT(Names_In(dir.path()), ElementsAre("cut.fit"));

  // Uses the same folder again, which works because the first run left nothing but cut.fit there.
  // The note must give the byte where the file ends, so that a salvaged course is not mistaken for
  // a whole one.
  const Outcome salvaged = Run_Program({"--salvage", "--format", "crs,fit", "cut.fit"}, dir.path());
  EXPECT_EQ(salvaged.Status, 0) << salvaged.Err;
  EXPECT_THAT(salvaged.Err, HasSubstr("cut.fit: The FIT file ends at byte " + std::to_string(Bytes.size()) +
                                      ", before the end its header gives: read up to its last whole message"));
  EXPECT_THAT(Names_In(dir.path()), ElementsAre("cut(conv).crs", "cut(conv).fit", "cut.fit"));
}

// Two cuts: one in the middle of the file, and one that takes off only the last two bytes, where
// every message is still there but the check sum is gone. Both count as cut short, since the size
// is compared with the one the header gives.
TEST(FitProgram, AFitFileCutShortIsRefusedUnlessSalvaged) {
  const std::string good = test::Fixture_Fit(test::FixtureOptions());
  Expect_CutShortRefusedUnlessSalvaged(good.substr(0, good.size() / 2), good.size());
  Expect_CutShortRefusedUnlessSalvaged(good.substr(0, good.size() - 2), good.size());  // no check sum
  Folder dir;
  const Outcome help = Run_Program({"--help"}, dir.path());
  EXPECT_THAT(help.Out, HasSubstr("      --salvage "));
}

TEST(FitProgram, TheFirst5000BytesOfARealFitCourseAreRefusedUnlessSalvaged) {
  KORVELIN_NEEDS_SHARED_COURSES();
  // A real course (Garmin Training Center's, 57 km) as the FIT course this program writes.
  Folder dir;
  fs::copy_file(test::Shared_Course("gtc-course-thursride.tcx"), dir.path() / "ride.tcx");
  // The FIT file is made by the program itself, so this also shows that its header gives the true
  // size: the refusal must name exactly the size of the whole file.
  const Outcome made = Run_Program({"-q", "--format", "fit", "ride.tcx"}, dir.path());
  ASSERT_EQ(made.Status, 0) << made.Err;
  const std::string whole = Read_Bytes(dir.path() / "ride(conv).fit");
  // Makes sure that 5000 bytes are less than a quarter of the file and so a real cut.
  ASSERT_GT(whole.size(), 20000u);
  Expect_CutShortRefusedUnlessSalvaged(whole.substr(0, 5000), whole.size());
}

// A wrong value exits with 2 before any course is converted, so all rows share one folder, checked
// once at the end.
TEST(FitProgram, WrongFormatsAreUsageErrors) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  struct Case {
    std::vector<std::string> Args;
    const char* Err;
  };
  // The value must match exactly: upper case, a comma at the end and an empty value are refused
  // with the value quoted. A format named twice in one list and the option given twice are told
  // apart by their messages.
  const Case cases[] = {
      {{"--format", "gpx", "road-three-points.crs"}, "--format takes crs, fit or crs,fit, not \"gpx\""},
      {{"--format", "FIT", "road-three-points.crs"}, "--format takes crs, fit or crs,fit, not \"FIT\""},
      {{"--format", "crs,", "road-three-points.crs"}, "--format takes crs, fit or crs,fit, not \"crs,\""},
      {{"--format", "", "road-three-points.crs"}, "--format takes crs, fit or crs,fit, not \"\""},
      {{"--format=fit,fit", "road-three-points.crs"}, "--format names fit twice"},
      {{"--format", "fit", "--format", "crs", "road-three-points.crs"}, "--format given twice"},
      {{"road-three-points.crs", "--format"}, "--format needs crs, fit or crs,fit"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 2) << c.Err;
    EXPECT_EQ(run.Out, "") << c.Err;
    EXPECT_THAT(run.Err, HasSubstr(c.Err));
  }
  EXPECT_THAT(Names_In(dir.path()), ElementsAre("road-three-points.crs"));
  const Outcome help = Run_Program({"--help"}, dir.path());
  EXPECT_THAT(help.Out, HasSubstr("      --format LIST "));
}

// The course point types of a FIT file, in its order.
std::vector<int> Course_PointTypes(const std::string& Bytes) {
  std::vector<int> types;
  // Walks the messages of the file in order and calls the function below for each data message, so
  // the types come out in the order the points are stored.
  const fit::FitWalk walk = fit::Walk_FitFile(
      std::as_bytes(std::span(Bytes.data(), Bytes.size())), [&](std::size_t, const fit::DataMessage& M) {
        // Records and other messages are passed over; only course points add to the list.
        if (M.Global != fit::CoursePointMessage) return;
        const fit::FieldValue* type = M.Field(5);
        // A point without a type field gives -1, which no expected list holds, so it cannot be
        // taken for type 0. A field whose value cannot be read as unsigned does count as 0.
        types.push_back(type ? static_cast<int>(type->Unsigned().value_or(0)) : -1);
      });
  // Does not stop the caller: for bytes that are no FIT the test fails here and the list found so
  // far is still returned.
  EXPECT_TRUE(walk.IsFit);
  return types;
}

// A FIT course keeps its source's newer types (sharp right, rest area); --basic-types writes
// their nearest of 0-16 instead, and leaves the Training Center course as it is.
TEST(FitProgram, BasicTypesWritesOnlyTheTypesEveryUnitDraws) {
  // The second number of each cue is its type; in this order they are the list the first row
  // expects.
  const std::vector<test::FixtureCue> cues = {
      {2, 22, "Sharp right"}, {4, 16, "Left fork"}, {6, 29, "Rest area"}, {8, 1, "Summit"}, {10, 23, "U-turn"}};
  struct Case {
    std::vector<std::string> Options;
    std::vector<int> Types;
  };
  // With the option, 22 becomes 7, while 29 and 23 both become 0. 16 and 1 lie within 0 to 16 and
  // stay as they are, which shows that only the newer types are replaced.
  const Case cases[] = {
      {{"--format=crs,fit"}, {22, 16, 29, 1, 23}},
      {{"--format=crs,fit", "--basic-types"}, {7, 16, 0, 1, 0}},
      {{"--basic", "--format=crs,fit"}, {7, 16, 0, 1, 0}},  // shortened as getopt_long takes it
  };
  // Keeps the Training Center course of the first row, written without the option; the later rows
  // must give the same bytes. The first row has to stay the one without it.
  std::string crs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options.back());
    Folder dir;
    dir.Write("ride.fit", test::Fixture_Fit(test::FixtureOptions(), cues));
    std::vector<std::string> args = c.Options;
    args.push_back("ride.fit");
    const Outcome run = Run_Program(args, dir.path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Course_PointTypes(Read_Bytes(dir.path() / "ride(conv).fit")), c.Types);
    const std::string written = Read_Bytes(dir.path() / "ride(conv).crs");
    if (crs.empty()) crs = written;
    EXPECT_EQ(written, crs);
    // The Training Center course names the sharp right simply Right, with or without the option.
    EXPECT_THAT(written, HasSubstr("<PointType>Right</PointType>"));
    // The search minds case: it looks for the type's spelling with a capital A, not for the cue's
    // own name "Rest area", which may appear.
    EXPECT_THAT(written, Not(HasSubstr("Rest Area")));
  }
}

}  // namespace
}  // namespace korvelin
