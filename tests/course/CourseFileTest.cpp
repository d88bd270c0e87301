/*
 * Splits small texts into lines, reads the same texts from files and compares the lines, the track
 * point count and the number of event calls with tables of expected values. The reader fills a
 * Variables object that the caller hands in, so the tests also read several files into one object
 * and check that nothing of an earlier course is left, and that a failed read leaves the object as
 * it was. Course files from other programs come last and are checked by joining their lines again.
 */
#include "course/CourseFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "course/CourseError.h"
#include "course/Variables.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::CountingServices;
using test::TempFolder;

// Bytes is a std::string so that a case can hold a NUL; Lines has the expected text without the
// line ends.
struct LineEndCase {
  const char* What;
  std::string Bytes;
  LineList Lines;
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, SplitsBytesIntoLines) {
  const LineEndCase& c = GetParam();
  CountingServices services;
  EXPECT_EQ(Split_Lines(c.Bytes, services), c.Lines) << c.What;
  // The count is exact: "a\r\nb" must give two calls, and an empty text still gives one because it
  // is read as one empty line.
  EXPECT_EQ(services.Events, static_cast<long long>(c.Lines.size())) << "once per line";
}

TEST_P(LineEnds, ReadsTheSameLinesFromARealFile) {
  const LineEndCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.Write("course.crs", c.Bytes);
  Variables course;
  CountingServices services;
  Read_CourseFile(path, course, services);
  EXPECT_EQ(course.CourseLines, c.Lines) << c.What;
  // No case here holds the opening tag, so the count has to be 0 after the read.
  EXPECT_EQ(course.TrackPointCount, 0);
  EXPECT_EQ(services.Events, static_cast<long long>(c.Lines.size()));
}

// A line end closes a line and does not open another, so "a\r\nb\r\n" is two lines. CR directly
// followed by LF is one end, which makes "a\r\r\nb" the lines a, empty and b. The case with a NUL
// states its lengths, 10 bytes with the line end and 8 without, because a string built from the
// bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    ::testing::Values(
        LineEndCase{"empty file", "", {""}},
        LineEndCase{"one line without a line end", "a", {"a"}},
        LineEndCase{"CR LF", "a\r\nb\r\n", {"a", "b"}},
        LineEndCase{"CR LF, last line without line end", "a\r\nb", {"a", "b"}},
        LineEndCase{"lone CR", "a\rb\r", {"a", "b"}},
        LineEndCase{"lone CR, last line without line end", "a\rb", {"a", "b"}},
        LineEndCase{"lone LF", "a\nb\n", {"a", "b"}},
        LineEndCase{"lone LF, last line without line end", "a\nb", {"a", "b"}},
        LineEndCase{"mixed line ends", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        LineEndCase{"only a line end", "\r\n", {""}},
        LineEndCase{"empty lines with CR LF", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
        LineEndCase{"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        LineEndCase{"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
        LineEndCase{"blanks are kept", "  a \r\n\t b\t\r\n", {"  a ", "\t b\t"}},
        LineEndCase{"bytes are kept as they are", std::string("\xEF\xBB\xBF<a>\0\xE4\r\n", 10),
                    {std::string("\xEF\xBB\xBF<a>\0\xE4", 8)}}));

struct CountCase {
  const char* What;
  std::string Bytes;
  // The number of lines that hold the opening tag, not the number of tags.
  std::int32_t Count;
};

class TrackPointCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TrackPointCount, CountsLinesWithTheOpeningTag) {
  const CountCase& c = GetParam();
  TempFolder folder;
  Variables course;
  NullServices services;
  Read_CourseFile(folder.Write("course.crs", c.Bytes), course, services);
  EXPECT_EQ(course.TrackPointCount, c.Count) << c.What;
}

// Case does not matter, but the bracket must follow the name directly, so a tag with an id gives
// 0. Two opening tags on one line give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackPointCount,
    ::testing::Values(
        CountCase{"none", "<Track>\r\n</Track>\r\n", 0},
        CountCase{"one block", "<Trackpoint>\r\n<Time>x</Time>\r\n</Trackpoint>\r\n", 1},
        CountCase{"lower-case tag is counted", "  <trackpoint>\r\n  </trackpoint>\r\n", 1},
        CountCase{"upper-case tag is counted", "<TRACKPOINT>\n", 1},
        CountCase{"closing tag alone is not counted", "</Trackpoint>\r\n</Trackpoint>", 0},
        CountCase{"a line counts once", "<Trackpoint></Trackpoint><Trackpoint>\r\n", 1},
        CountCase{"on the last line without a line end", "<Track>\r\n<Trackpoint>", 1},
        CountCase{"tag with attributes is not the tag", "<Trackpoint id=\"1\">\r\n", 0}));

TEST(ReadCourseFile, SecondCourseReplacesTheFirstCompletely) {
  TempFolder folder;
  Variables course;
  NullServices services;
  Read_CourseFile(folder.Write("long.crs",
                               "<Trackpoint>\r\n</Trackpoint>\r\n<Trackpoint>\r\n</Trackpoint>\r\n"
                               "<x>\r\n"),
                  course, services);
  // Four tag lines and "<x>" make five. The first course must really be in the object, or the
  // checks after the second read would show nothing.
  ASSERT_EQ(course.CourseLines.size(), 5u);
  ASSERT_EQ(course.TrackPointCount, 2);

  Read_CourseFile(folder.Write("short.crs", "only\r\n"), course, services);
  EXPECT_EQ(course.CourseLines, LineList{"only"});
  EXPECT_EQ(course.TrackPointCount, 0);

  // Even a file without bytes replaces the course: the list then holds one empty line and is not
  // itself empty.
  Read_CourseFile(folder.Write("empty.crs", ""), course, services);
  EXPECT_EQ(course.CourseLines, LineList{""});
  EXPECT_EQ(course.TrackPointCount, 0);
}

struct BadPathCase {
  const char* What;
  std::string Name;  // inside the temporary folder; "" is the folder itself
};

class ReadCourseFileFails : public ::testing::TestWithParam<BadPathCase> {};

TEST_P(ReadCourseFileFails, NamesThePathAndKeepsTheCourse) {
  const BadPathCase& c = GetParam();
  TempFolder folder;
  // An empty name gives the folder's own path, which exists but is no file with bytes to read.
  const std::string path = c.Name.empty() ? folder.path().string() : (folder.path() / c.Name).string();
  Variables course;
  // The object starts with values that differ from a fresh one, so a reader that cleared it before
  // the file was open would be noticed.
  course.CourseLines = {"kept"};
  course.TrackPointCount = 3;
  NullServices services;
  try {
    // FAIL returns from the test at once, so the checks of the kept course below run only after an
    // error was caught.
    Read_CourseFile(path, course, services);
    FAIL() << c.What << ": no error";
  } catch (const CourseError& e) {
    // The error concerns the file as a whole, so it carries 0 and no line of the course.
    EXPECT_EQ(e.line(), 0) << c.What;
    EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos)
        << c.What << ": " << e.what();
    // The message also says why, after the path.
    EXPECT_GT(std::string(e.what()).size(), path.size() + 20) << e.what();
  }
  EXPECT_EQ(course.CourseLines, LineList{"kept"});
  EXPECT_EQ(course.TrackPointCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCourseFileFails,
                         ::testing::Values(BadPathCase{"missing file", "missing.crs"},
                                           BadPathCase{"missing folder", "no/such/course.crs"},
                                           BadPathCase{"a folder", ""}));

TEST(ReadCourseFile, UnreadableFileNamesThePath) {
  // Root may read a file whatever its permission bits say, so no error could be expected.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not stop root";
  TempFolder folder;
  const std::string path = folder.Write("locked.crs", "x\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  Variables course;
  NullServices services;
  try {
    Read_CourseFile(path, course, services);
    FAIL() << "no error";
  } catch (const CourseError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

// Course files written by other programs: the track point count, and the lines joined with
// the file's own line end give the file back byte for byte.
struct RealCourseCase {
  const char* File;
  std::int32_t TrackPoints;
  std::size_t Lines;
  const char* LineEnd;
  bool EndsWithLineEnd;
};

class RealCourses : public ::testing::TestWithParam<RealCourseCase> {};

TEST_P(RealCourses, ReadsLinesAndCountsTrackPoints) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const RealCourseCase& c = GetParam();
  const std::filesystem::path path = test::Shared_Course(c.File);
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
  Variables course;
  CountingServices services;
  Read_CourseFile(path.string(), course, services);
  EXPECT_EQ(course.TrackPointCount, c.TrackPoints);
  ASSERT_EQ(course.CourseLines.size(), c.Lines);
  EXPECT_EQ(services.Events, static_cast<long long>(c.Lines));

  std::string joined;
  for (std::size_t i = 0; i < course.CourseLines.size(); ++i) {
    joined += course.CourseLines[i];
    // Line ends go between the lines, and after the last one only if the file has one there: lines
    // a and b give "a\nb" or "a\nb\n".
    if (i + 1 < course.CourseLines.size() || c.EndsWithLineEnd) joined += c.LineEnd;
  }
  // Compared with == inside EXPECT_TRUE, so that a failure does not print two whole files.
  EXPECT_TRUE(joined == test::Read_Bytes(path)) << "lines do not give the file back";
}

// Each row names a single line end for the whole file, since joining uses just one. The minified
// row has two lines with one LF between them and none at the end, and its count is 1 because lines
// are counted, however many tags they hold.
INSTANTIATE_TEST_SUITE_P(
    Files, RealCourses,
    ::testing::Values(
        RealCourseCase{"alltrails-brighton-beach.tcx", 2402, 21650, "\n", true},
        RealCourseCase{"gtc-course-thursride.tcx", 1205, 15711, "\n", true},
        RealCourseCase{"course-with-coursepoints-crlf.tcx", 18, 388, "\r\n", true},
        RealCourseCase{"strava-route-lower-manhattan.tcx", 367, 3320, "\n", true},
        RealCourseCase{"activity-forerunner110-crlf.tcx", 943, 16338, "\r\n", true},
        RealCourseCase{"activity-fitbit-bom-offsets.tcx", 200, 2422, "\n", true},
        RealCourseCase{"activity-edge705-minified.tcx", 1, 2, "\n", false},
        RealCourseCase{"activity-fitnesssyncer-8-lines.tcx", 1, 8, "\n", true},
        RealCourseCase{"not-tcx-computrainer.crs", 0, 355, "\n", true}));

}  // namespace
}  // namespace korvelin
