// korvelin-convert --climbs: the climbs' course points in both formats, the summary's climb
// lines and JSON, and nothing else of the output changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/ProgramRun.h"
#include "export/XlsxReader.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::Outcome;
using test::Read_Bytes;
using test::Run_Program;
using ::testing::HasSubstr;
using ::testing::Not;

// Converts one route twice, with and without --climbs, and compares the results. Cutting the added
// course point out of the climbs file must give back the plain file byte for byte, so a change
// anywhere else in the course fails the test too.
TEST(ClimbsProgram, ClimbsAddTheirCoursePointsAndNothingElse) {
  // A made-up planner's route over one col: 2.9 km at 20 % up to 1,495 m.
  Folder folder;
  // Both runs name their files route(conv).crs and route(conv).fit, so each needs its own folder
  // or the second would overwrite the first.
  fs::create_directory(folder.path() / "plain");
  fs::create_directory(folder.path() / "climbs");
  fs::copy_file(test::Data_File("planners/strava-route.gpx"), folder.path() / "route.gpx");
  const Outcome plain = Run_Program({"--format", "crs,fit", "-o", "plain", "route.gpx"}, folder.path());
  const Outcome climbs = Run_Program({"--climbs", "--format", "crs,fit", "-o", "climbs", "route.gpx"}, folder.path());
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  ASSERT_EQ(climbs.Status, 0) << climbs.Err;
  EXPECT_THAT(plain.Out, Not(HasSubstr("climbs:")));
  EXPECT_THAT(climbs.Out, HasSubstr("  climbs: 1 (1 2nd Category)\n"));
  // The figures agree with the col: 901 m at the foot plus 594 m up gives the 1,495 m of the top.
  EXPECT_THAT(climbs.Out, HasSubstr("  climb at 2.96 km: 2nd Category, 2.92 km at 20.4 %, 594 m up from 901 m"));
  EXPECT_THAT(climbs.Err, HasSubstr("route.gpx: Course point made at the top of 1 climb\n"));

  // The Training Center course is the plain one with one course point more, before the
  // course's end.
  const std::string before = Read_Bytes(folder.path() / "plain" / "route(conv).crs");
  const std::string after = Read_Bytes(folder.path() / "climbs" / "route(conv).crs");
  // The indentation is part of the search text, so the cut starts at the beginning of a line and
  // leaves no stray spaces behind.
  const std::string point = "      <CoursePoint>\r\n        <Name>Cat2 2.9km</Name>\r\n";
  const std::size_t at = after.find(point);
  // Stops here when the point is absent, since substr would throw for a start of npos.
  ASSERT_NE(at, std::string::npos);
  // 16 is the length of the closing tag (14) with its CR and LF, so the cut ends at the start of
  // the next line.
  const std::size_t end = after.find("</CoursePoint>\r\n", at) + 16;
  EXPECT_EQ(after.substr(0, at) + after.substr(end), before);
  // 15 characters are 4 spaces, the 9 of the tag, CR and LF.
  EXPECT_EQ(after.substr(end, 15), "    </Course>\r\n");
  EXPECT_THAT(after.substr(at, end - at), HasSubstr("<PointType>2nd Category</PointType>"));
  // The FIT course has one course point more too (its bytes differ in the course point
  // messages and what counts them).
  EXPECT_NE(Read_Bytes(folder.path() / "climbs" / "route(conv).fit"),
            Read_Bytes(folder.path() / "plain" / "route(conv).fit"));
  EXPECT_THAT(Read_Bytes(folder.path() / "climbs" / "route(conv).fit"), HasSubstr("Cat2 2.9km"));

  // Writes into the same folder again, which is fine only because the files there have been
  // compared by now.
  const Outcome json = Run_Program({"--climbs", "--summary", "json", "-o", "climbs", "route.gpx"}, folder.path());
  ASSERT_EQ(json.Status, 0) << json.Err;
  EXPECT_THAT(json.Out, HasSubstr(",\"climbs\":[{\"category\":\"2nd Category\",\"start_m\":"));
  // The JSON names the output path, so writing into "climbs" here would put that word into the
  // text and fail the check below.
  const Outcome plainJson = Run_Program({"--summary", "json", "-o", "plain", "route.gpx"}, folder.path());
  EXPECT_THAT(plainJson.Out, Not(HasSubstr("climbs")));
}

TEST(ClimbsProgram, TheWorkbookGetsASheetOfTheClimbs) {
  Folder folder;
  fs::copy_file(test::Data_File("planners/strava-route.gpx"), folder.path() / "route.gpx");
  const Outcome climbs = Run_Program({"--climbs", "--export", "climbs.xlsx", "route.gpx"}, folder.path());
  ASSERT_EQ(climbs.Status, 0) << climbs.Err;
  const Outcome plain = Run_Program({"--export", "plain.xlsx", "route.gpx"}, folder.path());
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  const test::StoredWorkbook with = test::Read_Workbook((folder.path() / "climbs.xlsx").string());
  const test::StoredWorkbook without = test::Read_Workbook((folder.path() / "plain.xlsx").string());
  EXPECT_EQ(without.SheetNames, std::vector<std::string>{"Strecke"});
  ASSERT_EQ(with.SheetNames, (std::vector<std::string>{"Strecke", "Climbs"}));
  // Cells are keyed by row and column, both from 1. Equal cells here show that the extra sheet
  // leaves the course's own sheet unchanged.
  EXPECT_EQ(with.Cells, without.Cells);
  ASSERT_EQ(with.Sheets.size(), 2U);
  const test::StoredCells& sheet = with.Sheets[1];
  EXPECT_EQ(sheet.at({1, 1}), test::Text("Climb"));
  EXPECT_EQ(sheet.at({1, 11}), test::Text("Course point"));
  EXPECT_EQ(sheet.at({2, 1}), test::Number("1"));
  EXPECT_EQ(sheet.at({2, 2}), test::Text("2nd Category"));
  EXPECT_EQ(sheet.at({2, 8}), test::Number("594"));
  EXPECT_EQ(sheet.at({2, 11}), test::Text("Cat2 2.9km"));
  // Row 1 is the header and row 2 the only climb, so row 3 must not exist.
  EXPECT_EQ(sheet.count({3, 1}), 0U);
}

}  // namespace
}  // namespace korvelin
