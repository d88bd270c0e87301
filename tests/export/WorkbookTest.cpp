// The real workbook file: written with libxlsxwriter, read back by unzipping it and parsing
// its XML parts.
#include "export/Workbook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "course/CourseError.h"
#include "export/CourseLines.h"
#include "export/WorkbookPath.h"
#include "export/XlsxReader.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Make_Course;
using test::Number;
using test::StoredCells;
using test::Text;

// Gives each test a TempFolder of its own, so comparing temp_.Names() with the expected files also
// shows what a write left behind.
class WorkbookTest : public ::testing::Test {
 protected:
  test::TempFolder temp_;
  // Initialised from temp_, so it must stay declared after it.
  const fs::path folder_ = temp_.path();
  NullServices services_;
};

// Row 1 of the track points' sheet, to which the tests add the rows they expect. The bytes C2 B0
// are the degree sign in UTF-8.
StoredCells Header() {
  return {{{1, 1}, Text("Index")},
          {{1, 2}, Text("Time [sec.]")},
          {{1, 3}, Text("Distance [m]")},
          {{1, 4}, Text("Latitude Degrees [\xC2\xB0]")},
          {{1, 5}, Text("Longitude Degrees [\xC2\xB0]")}};
}

CourseText Three_Points() {
  return test::Text_Of(Make_Course({
      {"2026-05-01T10:00:00Z", "48.137154", "11.576124", "519", "0"},
      {std::nullopt, "48.1375", "11.577", "520.4", "75.5"},
      {"2026-05-01T10:01:30Z", "48.138", "11.578", "521", "149.25"},
  }));
}

// What Three_Points() must become. Numbers are compared as the text stored in the file, so "1"
// would not match "1.0". The 90 is 10:01:30 less 10:00:00, and index 3 shows that the point
// without a time still counts.
StoredCells Three_Points_Cells() {
  StoredCells cells = Header();
  cells[{2, 1}] = Number("1");
  cells[{2, 2}] = Number("0");
  cells[{2, 3}] = Number("0");
  cells[{2, 4}] = Number("48.137154");
  cells[{2, 5}] = Number("11.576124");
  cells[{3, 3}] = Number("75.5");
  cells[{3, 4}] = Number("48.1375");
  cells[{3, 5}] = Number("11.577");
  cells[{4, 1}] = Number("3");
  cells[{4, 2}] = Number("90");
  cells[{4, 3}] = Number("149.25");
  cells[{4, 4}] = Number("48.138");
  cells[{4, 5}] = Number("11.578");
  return cells;
}

TEST_F(WorkbookTest, HoldsOneSheetStreckeWithTheTrackPoints) {
  // Row 3 is the point without a time: no index, no time. The lap's distance (150) and the
  // altitudes appear nowhere.
  const std::string path = (folder_ / "course.xlsx").string();
  Write_CourseWorkbook(Three_Points(), path, services_);
  const test::StoredWorkbook book = test::Read_Workbook(path);
  EXPECT_EQ(book.SheetNames, std::vector<std::string>{"Strecke"});
  EXPECT_EQ(book.Cells, Three_Points_Cells());
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{"course.xlsx"});
}

TEST_F(WorkbookTest, SheetsOfTheCallersFollowTheTrackPoints) {
  // The track points' sheet stays as it is; the sheet given after it holds its cells, a
  // number cell as a number, a text as text ("=1" never a formula), an empty text nothing.
  const std::string path = (folder_ / "course.xlsx").string();
  // Each cell is an optional number and a text. The second row gives 2.5 in column 1, nothing in
  // column 2 and the text "=1" in column 3, so the expected cells skip {2, 2}.
  ExtraSheet climbs{
      "Climbs",
      {{{std::nullopt, "Climb"}, {std::nullopt, "Gain"}}, {{2.5, ""}, {std::nullopt, ""}, {std::nullopt, "=1"}}}};
  Write_CourseWorkbook(Three_Points(), path, services_, {climbs});
  const test::StoredWorkbook book = test::Read_Workbook(path);
  EXPECT_EQ(book.SheetNames, (std::vector<std::string>{"Strecke", "Climbs"}));
  EXPECT_EQ(book.Cells, Three_Points_Cells());
  ASSERT_EQ(book.Sheets.size(), 2U);
  EXPECT_EQ(book.Sheets[0], Three_Points_Cells());
  EXPECT_EQ(
      book.Sheets[1],
      (StoredCells{{{1, 1}, Text("Climb")}, {{1, 2}, Text("Gain")}, {{2, 1}, Number("2.5")}, {{2, 3}, Text("=1")}}));
  // A sheet name the workbook refuses fails as a write does, leaving nothing.
  const std::string refused = (folder_ / "refused.xlsx").string();
  // The track points' sheet already has this name, and a workbook cannot hold two sheets of one
  // name.
  EXPECT_THROW(Write_CourseWorkbook(Three_Points(), refused, services_, {ExtraSheet{"Strecke", {}}}), CourseError);
  EXPECT_FALSE(fs::exists(refused));
}

TEST_F(WorkbookTest, TextValuesStayLiteralAndBecomeUtf8) {
  // The byte FC is a Latin-1 letter and must come back as the UTF-8 bytes C3 BC. The & and the
  // angle brackets have to survive being written to XML and parsed again. The empty line closes
  // the list because the export does not examine the last line.
  const LineList lines = {"<Trackpoint>",
                          "<DistanceMeters>=1+1</DistanceMeters>",
                          "<LatitudeDegrees>M\xFCnchen & <Umland></LatitudeDegrees>",
                          "<LongitudeDegrees>@SUM(A1:A2)</LongitudeDegrees>",
                          "</Trackpoint>",
                          ""};
  const std::string path = (folder_ / "text.xlsx").string();
  Write_CourseWorkbook(test::Text_Of(lines), path, services_);
  StoredCells expected = Header();
  expected[{2, 3}] = Text("=1+1");
  expected[{2, 4}] = Text("M\xC3\xBCnchen & <Umland>");
  expected[{2, 5}] = Text("@SUM(A1:A2)");
  EXPECT_EQ(test::Read_Workbook(path).Cells, expected);
}

TEST_F(WorkbookTest, NoCourseGivesTheHeaderRowOnly) {
  const std::string path = (folder_ / "empty.xlsx").string();
  Write_CourseWorkbook(CourseText(), path, services_);
  const test::StoredWorkbook book = test::Read_Workbook(path);
  EXPECT_EQ(book.SheetNames, std::vector<std::string>{"Strecke"});
  EXPECT_EQ(book.Cells, Header());
}

TEST_F(WorkbookTest, TwoExportsGiveTwoFilesWithTheSameCells) {
  // One moment for both paths, so the names collide and the second has to differ. The first
  // workbook must be written before the second path is asked for, because only an existing file
  // makes a name taken.
  const auto now = std::chrono::system_clock::now();
  const std::string first = New_WorkbookPath(folder_.string(), "/routes/Isar Runde.crs", now);
  Write_CourseWorkbook(Three_Points(), first, services_);
  const std::string second = New_WorkbookPath(folder_.string(), "/routes/Isar Runde.crs", now);
  Write_CourseWorkbook(Three_Points(), second, services_);
  EXPECT_NE(first, second);
  EXPECT_EQ(temp_.Names().size(), 2u);
  EXPECT_EQ(test::Read_Workbook(first).Cells, Three_Points_Cells());
  EXPECT_EQ(test::Read_Workbook(second).Cells, Three_Points_Cells());
}

TEST_F(WorkbookTest, ReplacesAnExistingFileWhole) {
  const fs::path path = folder_ / "again.xlsx";
  std::ofstream(path) << "not a workbook";
  Write_CourseWorkbook(Three_Points(), path.string(), services_);
  EXPECT_EQ(test::Read_Workbook(path.string()).Cells, Three_Points_Cells());
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{"again.xlsx"});
}

TEST_F(WorkbookTest, FailingRulesLeaveNothingBehindAndTheTargetUntouched) {
  const fs::path path = folder_ / "kept.xlsx";
  std::ofstream(path) << "earlier";
  const LineList lines =
      Make_Course({{"2026-05-01T10:00:00Z", "1", "1", "0", "0"}, {"not a time", "1", "1", "0", "0"}});
  try {
    Write_CourseWorkbook(test::Text_Of(lines), path.string(), services_);
    ADD_FAILURE() << "no failure";
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), 26);
  }
  // The name alone would not show that the file had been overwritten, so its content is compared
  // as well.
  EXPECT_EQ(temp_.Names(), std::vector<std::string>{"kept.xlsx"});
  std::ifstream in(path);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "earlier");
}

// Every way the file cannot be written: a CourseError `cannot write the workbook "PATH":
// reason` (no line), and no file.
void Expect_WriteFails(const std::string& Path, Services& Services) {
  try {
    Write_CourseWorkbook(Three_Points(), Path, Services);
    ADD_FAILURE() << "no failure writing " << Path;
  } catch (const CourseError& e) {
    // 0 stands for no line: the failure concerns the file, not a place in the course. what() then
    // equals the reason, with nothing added.
    EXPECT_EQ(e.line(), 0);
    const std::string prefix = "cannot write the workbook \"" + Path + "\": ";
    EXPECT_EQ(e.reason().substr(0, prefix.size()), prefix) << e.reason();
    EXPECT_GT(e.reason().size(), prefix.size()) << "no reason given: " << e.reason();
    EXPECT_EQ(std::string(e.what()), e.reason());
  }
}

TEST_F(WorkbookTest, UnwritablePlacesFailAndLeaveNothing) {
  // The parent folder is missing and must not be created, which the list of names below confirms.
  Expect_WriteFails((folder_ / "missing" / "x.xlsx").string(), services_);
  std::ofstream(folder_ / "file") << "x";
  Expect_WriteFails((folder_ / "file" / "x.xlsx").string(), services_);
  fs::create_directory(folder_ / "dir.xlsx");
  // The target itself is a folder, which must stay in place and stay empty.
  Expect_WriteFails((folder_ / "dir.xlsx").string(), services_);
  Expect_WriteFails("", services_);
  EXPECT_EQ(temp_.Names(), (std::vector<std::string>{"dir.xlsx", "file"}));
  EXPECT_TRUE(fs::is_empty(folder_ / "dir.xlsx"));
#ifdef __linux__
  Expect_WriteFails("/proc/korvelin-export.xlsx", services_);  // no new files, even for root
  EXPECT_FALSE(fs::exists("/proc/korvelin-export.xlsx"));
#endif
}

TEST_F(WorkbookTest, ReadOnlyFolderFailsAndLeavesNothing) {
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  {
    // Root may write in spite of the permissions, so a trial file shows whether they hold. If it
    // opens, the failure cannot be provoked and the test is skipped.
    std::ofstream probe(locked / "probe");
    if (probe) {
      probe.close();
      fs::remove(locked / "probe");
      // GTEST_SKIP returns from the test at once, so the permissions have to be restored before
      // it.
      fs::permissions(locked, fs::perms::owner_all);
      GTEST_SKIP() << "permissions do not hold for this user (root)";
    }
  }
  Expect_WriteFails((locked / "x.xlsx").string(), services_);
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(locked));
}

}  // namespace
}  // namespace korvelin
