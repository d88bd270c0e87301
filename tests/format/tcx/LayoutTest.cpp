/*
 * Checks that a course with several elements on a line is split to one element per line, and that
 * one already in that form is left alone. Lay_OutCourse answers with an outcome: not needed, laid
 * out, or not well-formed with the parser's error. When laid out, Lines() and SourceLines run in
 * parallel, the second naming the line each one came from, counted from 1. The tests give the same
 * course as bytes or as CourseText and expect the same answer. Laying out a result again must find
 * nothing to do, and that is checked throughout.
 */
#include "format/tcx/Layout.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "course/CourseError.h"
#include "course/CourseText.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::Lines_Of;
using test::Read_Bytes;
using test::Shared_Course;

// Declarations, comments, processing instructions and document types are dropped by pugixml's
// defaults, so they are asked for here; otherwise their loss would go unseen. Text is trimmed and
// blank text between elements is not kept, so the new line ends and indents do not count as
// differences.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                  pugi::parse_pi | pugi::parse_doctype | pugi::parse_trim_pcdata;

// Every line gets a CR LF, the last one too, and an empty list gives an empty string.
std::string Join(const LineList& Lines) {
  std::string out;
  for (const std::string& line : Lines) out.append(line).append("\r\n");
  return out;
}

// Compares two trees node by node: kind, name, value (text), and all attributes in order.
void Expect_SameTree(const pugi::xml_node& A, const pugi::xml_node& B, const std::string& Path) {
  // A failed ASSERT leaves only this call. The caller up the tree goes on with the next sibling,
  // so one run can report several differences, each with its path.
  ASSERT_EQ(A.type(), B.type()) << Path;
  ASSERT_STREQ(A.name(), B.name()) << Path;
  ASSERT_STREQ(A.value(), B.value()) << Path;
  auto a = A.attributes_begin();
  auto b = B.attributes_begin();
  for (; a != A.attributes_end() && b != B.attributes_end(); ++a, ++b) {
    ASSERT_STREQ(a->name(), b->name()) << Path;
    ASSERT_STREQ(a->value(), b->value()) << Path << "@" << a->name();
  }
  // The loop stops at the end of the shorter list, so both must have ended for the counts to
  // agree. The children are checked in the same way below.
  ASSERT_TRUE(a == A.attributes_end() && b == B.attributes_end()) << Path << ": attribute count";
  pugi::xml_node ca = A.first_child();
  pugi::xml_node cb = B.first_child();
  int index = 0;
  for (; ca && cb; ca = ca.next_sibling(), cb = cb.next_sibling(), ++index)
    Expect_SameTree(ca, cb, Path + "/" + ca.name() + "[" + std::to_string(index) + "]");
  ASSERT_TRUE(!ca && !cb) << Path << ": child count";
}

// Every element whose content is a single text sits on one line as <X>text</X>, and no line
// holds more than one element start.
void Expect_OneElementPerLine(const LineList& Lines) {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    // Counts each '<' that is not followed by '/', '!' or '?', so end tags, comments, declarations
    // and CDATA do not count. <b>x</b> has one start, <b>x</b><c/> has two. A '<' that ends the
    // line is not counted.
    std::size_t starts = 0;
    for (std::size_t p = line.find('<'); p != std::string::npos; p = line.find('<', p + 1))
      if (p + 1 < line.size() && line[p + 1] != '/' && line[p + 1] != '!' && line[p + 1] != '?') ++starts;
    EXPECT_LE(starts, 1u) << "line " << i + 1 << ": " << line;
    const std::size_t open = line.find_first_not_of(' ');
    if (open == std::string::npos || line[open] != '<' || starts != 1) continue;
    // An element that opens here with text after its start tag must close on this line.
    const std::size_t end = line.find('>', open);
    ASSERT_NE(end, std::string::npos) << "line " << i + 1;
    // An empty element, or a start tag with nothing after it, has no text that would need closing
    // here.
    if (line[end - 1] == '/' || end + 1 == line.size()) continue;
    // The name ends at the first blank or '>', so that <Time x="1">t</Time> is expected to end in
    // </Time>, without the attribute. Blanks after the end tag make the check fail.
    const std::size_t nameEnd = line.find_first_of(" >", open);
    const std::string close = "</" + line.substr(open + 1, nameEnd - open - 1) + ">";
    EXPECT_TRUE(line.ends_with(close)) << "line " << i + 1 << ": " << line;
  }
}

// The laid-out text of Bytes; fails the test when no layout came of it.
LineList Laid_Out(std::string_view Bytes) {
  // The checks here are EXPECTs, so a failure is recorded and the lines are returned all the same,
  // possibly none.
  CourseLayout layout = Lay_OutCourse(Bytes);
  EXPECT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  EXPECT_EQ(layout.SourceLines.size(), layout.Lines().size());
  return layout.Lines();
}

class LayoutOfSharedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(LayoutOfSharedFile, KeepsEveryElementAttributeAndText) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const std::string bytes = Read_Bytes(Shared_Course(GetParam()));
  // Guards the choice of files: one that needs no layout would say nothing about what layout
  // keeps.
  ASSERT_NE(Lay_OutCourse(bytes).Result, CourseLayout::Outcome::NotNeeded);
  const LineList lines = Laid_Out(bytes);
  Expect_OneElementPerLine(lines);
  // The result must satisfy the function's own test for needing layout, or a course would be
  // changed again each time it is handled.
  EXPECT_EQ(Lay_OutCourse(Join(lines)).Result, CourseLayout::Outcome::NotNeeded);
  EXPECT_TRUE(lines.front().starts_with("<?xml")) << lines.front();
  EXPECT_TRUE(lines.back().starts_with("</TrainingCenterDatabase>")) << lines.back();

  pugi::xml_document source, result;
  ASSERT_TRUE(source.load_buffer(bytes.data(), bytes.size(), ParseOptions));
  const std::string laidOut = Join(lines);
  ASSERT_TRUE(result.load_buffer(laidOut.data(), laidOut.size(), ParseOptions));
  // The walk starts at the document nodes, so declarations and comments outside the root element
  // are compared as well.
  Expect_SameTree(source, result, "");

  // The course as read lays out the same as its bytes.
  const CourseLayout fromText = Lay_OutCourse(CourseText(bytes));
  ASSERT_EQ(fromText.Result, CourseLayout::Outcome::LaidOut);
  EXPECT_EQ(fromText.Lines(), lines);

  // Laid out once, the course is left alone from then on.
  EXPECT_EQ(Lay_OutCourse(laidOut).Result, CourseLayout::Outcome::NotNeeded);
  EXPECT_EQ(Lay_OutCourse(CourseText(laidOut)).Result, CourseLayout::Outcome::NotNeeded);
}

INSTANTIATE_TEST_SUITE_P(Minified, LayoutOfSharedFile,
                         ::testing::Values("activity-edge705-minified.tcx", "activity-edge705-minified-no-position.tcx",
                                           "activity-fitnesssyncer-8-lines.tcx"));

TEST(Layout, FilesAlreadyLaidOutAreLeftAlone) {
  KORVELIN_NEEDS_SHARED_COURSES();
  for (const char* name :
       {"gtc-course-thursride.tcx", "course-with-coursepoints-crlf.tcx", "alltrails-brighton-beach.tcx",
        "course-from-activity-2022-08-21.tcx", "course-blumberg.tcx", "strava-route-lower-manhattan.tcx",
        "course-no-distance-13-line-blocks.tcx", "course-no-distance-stonehenge.tcx", "activity-forerunner110-crlf.tcx",
        "activity-forerunner410.tcx", "activity-fitbit-bom-offsets.tcx", "activity-treadmill-no-position.tcx",
        "not-tcx-computrainer.crs"}) {
    const std::string bytes = Read_Bytes(Shared_Course(name));
    // The same file is given as bytes, as a list of lines and as text read from the bytes, since
    // each way in has to come to the same decision.
    EXPECT_EQ(Lay_OutCourse(bytes).Result, CourseLayout::Outcome::NotNeeded) << name;
    EXPECT_EQ(Lay_OutCourse(CourseText::From_Lines(Lines_Of(bytes))).Result, CourseLayout::Outcome::NotNeeded) << name;
    EXPECT_EQ(Lay_OutCourse(CourseText(bytes)).Result, CourseLayout::Outcome::NotNeeded) << name;
  }
}

TEST(Layout, DetectsMoreThanOneElementOnALine) {
  struct Case {
    const char* Text;
    // True when the text already stands as layout would leave it, so that NotNeeded is expected.
    bool LaidOut;
  };
  const Case cases[] = {
      {"<a>\n  <b>x</b>\n  <c/>\n</a>\n", true},
      {"<a>\r\n<b>x</b>\r\n</a>", true},
      {"<a><b>x</b></a>", false},
      {"<a>\n<b>x</b><c>y</c>\n</a>", false},
      {"<a>\n<b>x</b></a>", false},
      {"<a>\n</b></a>", false},
      {"<a>\r<b/><c/>\r</a>", false},
      {"<a x=\"1>2\">\n<b y='<c>'>t</b>\n</a>", true},
      {"<!-- <a><b> -->\n<a>\n</a>", true},
      {"<a\n  x=\"1\"><b>\n</b>\n</a>", false},  // the tag runs on into the line of <b>
      {"<!-- one\n two --><a>\n</a>", false},
      {"<?xml version=\"1.0\"?><a>\n</a>", false},
      {"<a>\n<![CDATA[<x><y>]]>\n</a>", true},
      {"plain text, not markup\n1 < 2\n", true},
      {"", true},
      // Mismatched case and stray or missing tags are the reader's business, not layout's.
      {"<a>\n<time>x</Time>\n</b>\n<c>\n</a>", true},
      // A tag that begins at the end of a line counts on that line too.
      {"<x>y</x><a\n b=\"1\">\n</a>", false},
  };
  // Only NotNeeded is told from the rest. A false case may end as laid out or as not well-formed,
  // as <a> followed by </b></a> on the next line does.
  for (const Case& c : cases)
    EXPECT_EQ(Lay_OutCourse(std::string_view(c.Text)).Result == CourseLayout::Outcome::NotNeeded, c.LaidOut) << c.Text;
}

TEST(Layout, SplitsOnlyTheLinesThatHoldSeveralElements) {
  const std::string source =
      "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- made by hand -->\n"
      "<Root a=\"x &amp; y\" b='2'><Track><Trackpoint><Time> 2020-01-01T00:00:00Z </Time>"
      "<Empty/>  <Notes>a &lt; b</Notes></Trackpoint>\r\n"
      "        <Trackpoint>\n"
      "    <Time>2020-01-01T00:00:01Z</Time>   \n"
      "</Trackpoint></Track>\n"
      "</Root>";
  const CourseLayout layout = Lay_OutCourse(source);
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  // Pieces of a split line are indented by two blanks for each level of depth, whereas lines that
  // need no split keep the blanks they had. That is why the second <Trackpoint> stands deeper than
  // its own end tag.
  const LineList expected = {
      "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>",
      "<!-- made by hand -->",
      "<Root a=\"x &amp; y\" b='2'>",
      "  <Track>",
      "    <Trackpoint>",
      "      <Time> 2020-01-01T00:00:00Z </Time>",
      "      <Empty/>",
      "      <Notes>a &lt; b</Notes>",
      "    </Trackpoint>",
      "        <Trackpoint>",                      // kept as written
      "    <Time>2020-01-01T00:00:01Z</Time>   ",  // kept, blanks and all
      "    </Trackpoint>",
      "  </Track>",
      "</Root>",
  };
  EXPECT_EQ(layout.Lines(), expected);
  const std::vector<long long> from = {1, 2, 3, 3, 3, 3, 3, 3, 3, 4, 5, 6, 6, 7};
  EXPECT_EQ(layout.SourceLines, from);
  // UTF-8 input keeps its bytes, the byte order mark included, so nothing counts as converted.
  EXPECT_FALSE(layout.Reencoded);

  // The course as read (its lines ending in LF, CR LF or nothing) lays out the same.
  const CourseLayout fromText = Lay_OutCourse(CourseText(source));
  ASSERT_EQ(fromText.Result, CourseLayout::Outcome::LaidOut);
  EXPECT_EQ(fromText.Lines(), expected);
  EXPECT_EQ(fromText.SourceLines, from);
}

TEST(Layout, MarkupRunningOverLinesIsKeptAsWritten) {
  const CourseLayout layout = Lay_OutCourse("<a\n   b=\"1\"><c>x</c>\n<!-- long\n  comment --><d/>\n</a>\n");
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  // Line breaks inside a tag or a comment stay where they were. A new line starts only after the
  // markup has ended, so <c> and <d/> move to lines of their own, indented as children of <a>.
  const LineList expected = {"<a", "   b=\"1\">", "  <c>x</c>", "<!-- long", "  comment -->", "  <d/>", "</a>"};
  EXPECT_EQ(layout.Lines(), expected);
  EXPECT_EQ(Lay_OutCourse(Join(layout.Lines())).Result, CourseLayout::Outcome::NotNeeded);
}

TEST(Layout, Latin1BytesAreKept) {
  const std::string source = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Root><Name>K\xF6ln</Name></Root>";
  const LineList lines = Laid_Out(source);
  // Two source lines become four, and the index below relies on that.
  ASSERT_EQ(lines.size(), 4u);
  // The umlaut is still the single byte F6. Converting it to UTF-8 would contradict the
  // declaration, which is kept and names ISO-8859-1.
  EXPECT_EQ(lines[2], "  <Name>K\xF6ln</Name>");
}

TEST(Layout, Utf16IsWrittenAsUtf8) {
  const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Root><Name>K\xC3\xB6ln</Name></Root>";
  // UTF-16 little endian with its byte order mark (every character here is below U+0100).
  std::string wide = "\xFF\xFE";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // C3 B6 is the UTF-8 form of U+00F6, which in UTF-16 little endian is F6 00. The extra step of
    // i passes over the B6, which would otherwise be written as a character of its own.
    if (text[i] == '\xC3') {
      wide.push_back('\xF6');
      wide.push_back('\0');
      ++i;
      continue;
    }
    wide.push_back(text[i]);
    wide.push_back('\0');
  }
  const CourseLayout layout = Lay_OutCourse(wide);
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  EXPECT_TRUE(layout.Reencoded);
  // The declaration has to name the new encoding, since a reader that believed the old one would
  // misread the UTF-8 bytes. No byte order mark is written.
  const LineList expected = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<Root>", "  <Name>K\xC3\xB6ln</Name>",
                             "</Root>"};
  EXPECT_EQ(layout.Lines(), expected);
}

TEST(Layout, BrokenXmlThatNeedsLayingOutGivesTheParsersMessageAndPosition) {
  struct Case {
    std::string Text;
    long long Line;
    // Column and Message are searched for within the reason, so a case can be as exact as it needs
    // to be. "column" alone accepts any position, and an empty message accepts any text.
    const char* Column;
    const char* Message;
  };
  // In the first case the start tags take columns 1 to 9, the x is 10 and </ is 11 and 12, so the
  // name of the end tag is at 13. In the last one the colon keeps "column 9" from matching a
  // longer number.
  const Case cases[] = {
      // The end tag </b> does not match <c>: pugixml points at the name of the end tag.
      {"<?xml version=\"1.0\"?>\r\n<a><b><c>x</b></a>", 2, "column 13", "mismatch"},
      {"<a>\n<b>1</b><b>2\n</a>", 3, "column 3", "mismatch"},
      {"<a><b x=\"1></b></a>", 1, "column", "attribute"},
      {"<a><b>", 1, "column", ""},
      {"\xEF\xBB\xBF<a><b></c></a>", 1, "column 9:", "mismatch"},  // the mark is no column
  };
  for (const Case& c : cases) {
    const CourseLayout layout = Lay_OutCourse(c.Text);
    ASSERT_EQ(layout.Result, CourseLayout::Outcome::NotWellFormed) << c.Text;
    // The error is optional, so it is checked before it is taken out of its holder.
    ASSERT_TRUE(layout.ParserError.has_value());
    const CourseError& e = *layout.ParserError;
    EXPECT_EQ(e.line(), c.Line) << c.Text << " -> " << e.what();
    EXPECT_NE(e.reason().find(c.Column), std::string::npos) << e.what();
    EXPECT_NE(e.reason().find(c.Message), std::string::npos) << e.what();
    EXPECT_NE(e.reason().find("not well-formed XML"), std::string::npos) << e.what();
    // A course that cannot be parsed gives no lines at all, not the part before the error.
    EXPECT_TRUE(layout.Lines().empty());
  }
  // Broken XML whose lines each hold one element is not looked at by the parser at all.
  EXPECT_EQ(Lay_OutCourse("<a>\n<time>x</Time>\n</b>\n").Result, CourseLayout::Outcome::NotNeeded);
}

TEST(Layout, CourseLinesAreLaidOutOnlyWhenNeeded) {
  const LineList lines = {"<?xml version=\"1.0\"?>", "<a><b>x</b></a>"};
  const CourseLayout layout = Lay_OutCourse(CourseText::From_Lines(lines));
  ASSERT_EQ(layout.Result, CourseLayout::Outcome::LaidOut);
  EXPECT_EQ(layout.Lines(), (LineList{"<?xml version=\"1.0\"?>", "<a>", "  <b>x</b>", "</a>"}));
  EXPECT_EQ(layout.SourceLines, (std::vector<long long>{1, 2, 2, 2}));
  EXPECT_EQ(Lay_OutCourse(CourseText::From_Lines(layout.Lines())).Result, CourseLayout::Outcome::NotNeeded);

  const CourseLayout broken = Lay_OutCourse(CourseText::From_Lines({"<a>", "<b><c></b>", "</a>"}));
  ASSERT_EQ(broken.Result, CourseLayout::Outcome::NotWellFormed);
  // The line of the error is the position in the list, counted from 1, just as for a text given as
  // bytes.
  EXPECT_EQ(broken.ParserError->line(), 2);
}

}  // namespace
}  // namespace korvelin
