/*
 * Checks how New_WorkbookPath turns a course path and a moment into a file name inside a folder
 * that may not exist yet. The tests pass the same fixed moment, so the expected names can be
 * written out in full. The function only chooses a path and makes the folder. A name counts as
 * taken once a file has it, so a test that wants the next number creates that file itself.
 */
#include "export/WorkbookPath.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "course/CourseError.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

class WorkbookPathTest : public ::testing::Test {
 protected:
  // 2026-12-31 14:03:22 local time
  static std::chrono::system_clock::time_point At() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 14;
    local.tm_min = 3;
    local.tm_sec = 22;
    // A negative value lets mktime work out whether daylight saving applies; a fixed 0 could shift
    // the hour where it does, and the names expect 14-03-22.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
  }

  std::string Name(const std::string& Path) const { return fs::path(Path).filename().string(); }

  test::TempFolder temp_;
  const fs::path folder_ = temp_.path() / "workbooks";  // not there until a test makes it
};

TEST_F(WorkbookPathTest, NamesTheCourseAndTheMoment) {
  const struct {
    std::string CoursePath;
    std::string Expected;
  } cases[] = {
      {"/routes/Isar Runde.crs", "Isar Runde 2026-12-31 14-03-22.xlsx"},
      {"Tour.(conv).crs", "Tour.(conv) 2026-12-31 14-03-22.xlsx"},
      {"/routes/a:b?c*\"d<e>f|g\x01.crs", "a_b_c__d_e_f_g_ 2026-12-31 14-03-22.xlsx"},
      {"", "Korvelin 2026-12-31 14-03-22.xlsx"},
  };
  for (const auto& c : cases) {
    const std::string path = New_WorkbookPath(folder_.string(), c.CoursePath, At());
    EXPECT_EQ(Name(path), c.Expected) << c.CoursePath;
    EXPECT_EQ(fs::path(path).parent_path(), folder_);
  }
  EXPECT_TRUE(fs::is_directory(folder_));  // created on first use
  EXPECT_TRUE(fs::is_empty(folder_));      // nothing written
}

TEST_F(WorkbookPathTest, CountsUpWhileTheNameIsTaken) {
  for (const char* expected :
       {"Runde 2026-12-31 14-03-22.xlsx", "Runde 2026-12-31 14-03-22 (2).xlsx", "Runde 2026-12-31 14-03-22 (3).xlsx"}) {
    const std::string path = New_WorkbookPath(folder_.string(), "Runde.crs", At());
    EXPECT_EQ(Name(path), expected);
    // The next pass asks for the same course and moment, so only this file makes the number go up.
    std::ofstream(path) << "taken";
  }
}

TEST_F(WorkbookPathTest, FolderThatCannotBeMadeFails) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "file") << "x";
  // Neither a regular file nor a path below one can become a folder.
  EXPECT_THROW(New_WorkbookPath((folder_ / "file").string(), "a.crs", At()), CourseError);
  EXPECT_THROW(New_WorkbookPath((folder_ / "file" / "sub").string(), "a.crs", At()), CourseError);
}

}  // namespace
}  // namespace korvelin
