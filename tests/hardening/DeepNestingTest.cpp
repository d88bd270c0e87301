// Lines nested thousands of elements deep: laid out with the indentation bounded, so that
// their cost follows their length, not the square of their depth. korvelin-convert runs
// under a cap on its address space that the quadratic layout went far beyond.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Load.h"
#include "format/tcx/Layout.h"
#include "support/ChildProcess.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

#if defined(KORVELIN_PROGRAM_SANITIZED)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// Depth elements, each in the one before, as one run of text.
std::string Nested(int Depth) {
  std::string text;
  text.reserve(7 * static_cast<std::size_t>(Depth));
  for (int k = 0; k < Depth; ++k) text += "<a>";
  for (int k = 0; k < Depth; ++k) text += "</a>";
  return text;
}

// The ride minified onto one line, with elements Depth deep in its course's Extensions.
std::string Deep_Ride(int Depth) {
  std::string text = test::Minified(test::Ride_Course());
  const std::size_t at = text.find("</Course>");
  EXPECT_NE(at, std::string::npos);
  text.insert(at, "<Extensions>" + Nested(Depth) + "</Extensions>");
  return text;
}

std::size_t Leading_Blanks(std::string_view Line) {
  const std::size_t first = Line.find_first_not_of(' ');
  return first == std::string_view::npos ? Line.size() : first;
}

TEST(DeepNesting, IndentationStopsAtTheMostIndentedDepth) {
  constexpr int Depth = MostIndentedDepth + 8;
  const std::string text = "<?xml version=\"1.0\"?>\n<root>" + Nested(Depth) + "</root>\n";
  const CourseLayout layout = Lay_OutCourse(text);
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  const LineList lines = layout.Lines();
  // The declaration, <root>, the elements opened (the deepest a leaf), closed, </root>.
  ASSERT_EQ(lines.size(), 2 * static_cast<std::size_t>(Depth) + 2);
  for (int k = 0; k < Depth; ++k) {
    SCOPED_TRACE(k);
    const std::size_t expected = 2 * static_cast<std::size_t>(std::min(k + 1, MostIndentedDepth));
    const std::string& opening = lines[2 + static_cast<std::size_t>(k)];
    EXPECT_EQ(Leading_Blanks(opening), expected) << opening;
    if (k + 1 == Depth) continue;
    const std::string& closing = lines[lines.size() - 2 - static_cast<std::size_t>(k)];
    EXPECT_EQ(Leading_Blanks(closing), expected) << closing;
    EXPECT_EQ(closing.substr(expected), "</a>");
  }
  EXPECT_EQ(lines[2 + Depth - 1].substr(2 * MostIndentedDepth), "<a></a>");
  for (const long long line : layout.SourceLines) EXPECT_LE(line, 2);
  EXPECT_EQ(layout.SourceLines.back(), 2);
}

TEST(DeepNesting, DeepUtf16IsLaidOutFromItsUtf8Text) {
  constexpr int Depth = MostIndentedDepth + 2;
  const std::string narrow =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<root>\n<x>" + Nested(Depth) + "</x>\n<y>1</y>\n</root>\n";
  std::string wide = "\xFF\xFE";
  for (const char c : narrow) wide.append({c, '\0'});
  const CourseLayout layout = Lay_OutCourse(wide);
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  EXPECT_TRUE(layout.Reencoded);
  const LineList lines = layout.Lines();
  ASSERT_EQ(lines.size(), layout.SourceLines.size());
  EXPECT_EQ(lines.front(), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(lines[1], "<root>");
  EXPECT_EQ(layout.SourceLines[1], 2);
  EXPECT_EQ(lines[lines.size() - 2], "<y>1</y>");
  EXPECT_EQ(layout.SourceLines[lines.size() - 2], 4);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(Leading_Blanks(line), 2 * static_cast<std::size_t>(MostIndentedDepth)) << line;
    joined.append(line).append("\n");
  }
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(joined.c_str())) << "well-formed";
}

TEST(DeepNesting, AFewLevelsDeepTheLayoutIsAsBefore) {
  // Every course nests about ten levels: its pieces keep two blanks per level.
  const CourseLayout layout = Lay_OutCourse(Deep_Ride(4));
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  const LineList lines = layout.Lines();
  std::vector<std::string> nested;
  for (const std::string& line : lines)
    if (line.ends_with("<a>") || line.ends_with("<a></a>")) nested.push_back(line);
  EXPECT_EQ(nested,
            (std::vector<std::string>{"        <a>", "          <a>", "            <a>", "              <a></a>"}));
}

// korvelin-convert on Bytes under a cap of Limit bytes on its address space.
test::ChildOutcome Convert_Capped(const test::TempFolder& Folder, const std::string& Bytes, std::uint64_t Limit,
                                  std::string& Course) {
  Course = Folder.Write("Deep.crs", Bytes);
  test::TempFolder logs;
  test::ChildOptions options;
  options.AddressSpaceLimit = Limit;
  return test::Run_Child(KORVELIN_CONVERT_PROGRAM, {"--quiet", Course}, logs.path(), options);
}

TEST(DeepNesting, DeepCoursesConvertWithinAFewHundredMegabytes) {
#if defined(_WIN32)
  GTEST_SKIP() << "an address space limit is set on POSIX systems only";
#endif
  if (Sanitized) GTEST_SKIP() << "a sanitizer reserves more address space than any limit worth testing";
  // Laid out two blanks per level, 20,000 levels took 2.5 GB and 100,000 levels 60 GB.
  for (const int depth : {20'000, 100'000}) {
    SCOPED_TRACE(depth);
    test::TempFolder folder;
    std::string course;
    const test::ChildOutcome run = Convert_Capped(folder, Deep_Ride(depth), std::uint64_t{1} << 30, course);
    ASSERT_EQ(run.Abnormal, "");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::string written = test::Read_Bytes(folder.path() / "Deep(conv).crs");
    // Each level opened and closed on a line of its own, at most 64 blanks and the tag.
    EXPECT_LT(written.size(), std::size_t{140} * static_cast<std::size_t>(depth) + 100'000);
    EXPECT_NE(written.find("\r\n" + std::string(2 * MostIndentedDepth, ' ') + "<a></a>\r\n"), std::string::npos);
  }
}

TEST(DeepNesting, AMillionLevelsAreReadWithinTwoGigabytes) {
#if defined(_WIN32)
  GTEST_SKIP() << "an address space limit is set on POSIX systems only";
#endif
  if (Sanitized) GTEST_SKIP() << "a sanitizer reserves more address space than any limit worth testing";
  // 7 MB on one line; laid out two blanks per level it would have been 10^12 bytes. No
  // course: refused for what it is, not for the memory it took.
  test::TempFolder folder;
  std::string course;
  const test::ChildOutcome run = Convert_Capped(folder, Nested(1'000'000) + "\n", std::uint64_t{2} << 30, course);
  ASSERT_EQ(run.Abnormal, "");
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, course + ": is not Training Center XML: not a course to convert\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Deep.crs"});
}

}  // namespace
}  // namespace korvelin
