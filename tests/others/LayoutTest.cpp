/*
 * Checks the code that brings course text to one element per line without losing content. Text
 * goes through Is_OneElementPerLine and Reformat_CourseLayout; the resulting lines are joined
 * again, parsed with pugixml and compared with the tree of the source. Text already laid out must
 * yield no value, so reformatting twice changes nothing. Reformat_CourseLines is held to the same
 * rules on a list of lines in place, and broken XML must raise a CourseError with a usable
 * position.
 */
#include "course/Layout.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "course/CourseError.h"
#include "others/TestFiles.h"

namespace korvelin {
namespace {

using test::Lines_Of;
using test::Read_Bytes;
using test::Shared_Course;

// The default options drop the declaration, comments, processing instructions and doctype, so
// losing one would go unnoticed without these flags. Trimming text lets " x " equal "x", as the
// layout strips such spaces, and whitespace between tags makes no nodes, so indentation doesn't
// count as a difference.
constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_declaration |
                                  pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype |
                                  pugi::parse_trim_pcdata;

// Every line gets CR LF, the last one included, whatever line ends the source had.
std::string Join(const LineList& Lines) {
  std::string out;
  for (const std::string& line : Lines) out.append(line).append("\r\n");
  return out;
}

// Compares two trees node by node: kind, name, value (text), and all attributes in order.
void Expect_SameTree(const pugi::xml_node& A, const pugi::xml_node& B, const std::string& Path) {
  // A fatal assertion leaves only this call. The caller goes on with the next sibling, so one run
  // can report differences in several branches.
  ASSERT_EQ(A.type(), B.type()) << Path;
  ASSERT_STREQ(A.name(), B.name()) << Path;
  ASSERT_STREQ(A.value(), B.value()) << Path;
  auto a = A.attributes_begin();
  auto b = B.attributes_begin();
  for (; a != A.attributes_end() && b != B.attributes_end(); ++a, ++b) {
    ASSERT_STREQ(a->name(), b->name()) << Path;
    ASSERT_STREQ(a->value(), b->value()) << Path << "@" << a->name();
  }
  // The loop stops at the shorter list; both must be at their end, or one side has an attribute
  // more. The children are checked the same way below.
  ASSERT_TRUE(a == A.attributes_end() && b == B.attributes_end()) << Path << ": attribute count";
  pugi::xml_node ca = A.first_child();
  pugi::xml_node cb = B.first_child();
  int index = 0;
  // The index counts all sibling nodes, declaration and comments included: with a declaration
  // first, the root's path ends in [1].
  for (; ca && cb; ca = ca.next_sibling(), cb = cb.next_sibling(), ++index)
    Expect_SameTree(ca, cb, Path + "/" + ca.name() + "[" + std::to_string(index) + "]");
  ASSERT_TRUE(!ca && !cb) << Path << ": child count";
}

// Every element whose content is a single text sits on one line as <X>text</X>, and no line
// holds more than one element start.
void Expect_OneElementPerLine(const LineList& Lines) {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const std::string& line = Lines[i];
    std::size_t starts = 0;
    // Counts start tags only: a '<' followed by '/', '!' or '?' is an end tag, comment, CDATA
    // section or declaration. "<b>x</b>" counts 1, "<b/><c/>" counts 2.
    for (std::size_t p = line.find('<'); p != std::string::npos; p = line.find('<', p + 1))
      if (p + 1 < line.size() && line[p + 1] != '/' && line[p + 1] != '!' && line[p + 1] != '?')
        ++starts;
    EXPECT_LE(starts, 1u) << "line " << i + 1 << ": " << line;
    const std::size_t open = line.find_first_not_of(' ');
    if (open == std::string::npos || line[open] != '<' || starts != 1) continue;
    // An element that opens here with text after its start tag must close on this line.
    const std::size_t end = line.find('>', open);
    ASSERT_NE(end, std::string::npos) << "line " << i + 1;
    // Nothing to close on this line: the element closes itself, or the line ends with its start
    // tag because its children follow on later lines.
    if (line[end - 1] == '/' || end + 1 == line.size()) continue;
    // A space ends the name as well as '>', so attributes stay out of it. For "  <Time>x</Time>"
    // open is 2 and nameEnd 7, which cuts out the 4 letters of Time.
    const std::size_t nameEnd = line.find_first_of(" >", open);
    const std::string close = "</" + line.substr(open + 1, nameEnd - open - 1) + ">";
    EXPECT_TRUE(line.ends_with(close)) << "line " << i + 1 << ": " << line;
  }
}

class LayoutOfSharedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(LayoutOfSharedFile, KeepsEveryElementAttributeAndText) {
  const std::string bytes = Read_Bytes(Shared_Course(GetParam()));
  // A precondition of the case: a file already laid out would give no value below and test
  // nothing.
  ASSERT_FALSE(Is_OneElementPerLine(bytes));
  const std::optional<LineList> lines = Reformat_CourseLayout(bytes);
  ASSERT_TRUE(lines.has_value());
  Expect_OneElementPerLine(*lines);
  EXPECT_TRUE(Is_OneElementPerLine(Join(*lines)));
  EXPECT_TRUE(lines->front().starts_with("<?xml")) << lines->front();
  EXPECT_TRUE(lines->back().starts_with("</TrainingCenterDatabase>")) << lines->back();

  // The source is parsed from its raw bytes, not from split lines, so the comparison doesn't
  // depend on how lines are cut.
  pugi::xml_document source, result;
  ASSERT_TRUE(source.load_buffer(bytes.data(), bytes.size(), ParseOptions));
  const std::string laidOut = Join(*lines);
  ASSERT_TRUE(result.load_buffer(laidOut.data(), laidOut.size(), ParseOptions));
  Expect_SameTree(source, result, "");

  // Laid out once, the course is left alone from then on.
  EXPECT_FALSE(Reformat_CourseLayout(laidOut).has_value());
}

INSTANTIATE_TEST_SUITE_P(Minified, LayoutOfSharedFile,
                         ::testing::Values("activity-edge705-minified.tcx",
                                           "activity-edge705-minified-no-position.tcx",
                                           "activity-fitnesssyncer-8-lines.tcx"));

// The list also holds files the course load refuses, even one that isn't TCX: layout is judged
// from the markup alone.
TEST(Layout, FilesAlreadyLaidOutAreLeftAlone) {
  for (const char* name :
       {"gtc-course-thursride.tcx", "course-with-coursepoints-crlf.tcx",
        "alltrails-brighton-beach.tcx", "course-from-activity-2022-08-21.tcx",
        "course-blumberg.tcx", "strava-route-lower-manhattan.tcx",
        "course-no-distance-13-line-blocks.tcx", "course-no-distance-stonehenge.tcx",
        "activity-forerunner110-crlf.tcx", "activity-forerunner410.tcx",
        "activity-fitbit-bom-offsets.tcx", "activity-treadmill-no-position.tcx",
        "not-tcx-computrainer.crs"}) {
    const std::string bytes = Read_Bytes(Shared_Course(name));
    EXPECT_TRUE(Is_OneElementPerLine(bytes)) << name;
    EXPECT_FALSE(Reformat_CourseLayout(bytes).has_value()) << name;
    // The lines are changed in place, so a copy is kept: a false return alone wouldn't prove that
    // they were left untouched.
    LineList lines = Lines_Of(bytes);
    const LineList before = lines;
    EXPECT_FALSE(Reformat_CourseLines(lines)) << name;
    EXPECT_EQ(lines, before) << name;
  }
}

TEST(Layout, DetectsMoreThanOneElementOnALine) {
  struct Case {
    const char* Text;
    bool LaidOut;
  };
  // Angle brackets inside quoted attributes, comments and CDATA don't count as tags. End tags do
  // count: two of them on one line, or one after a finished element, make the layout wrong. So
  // does a declaration sharing its line with the root. Empty text and text without markup pass as
  // laid out.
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
  };
  for (const Case& c : cases) EXPECT_EQ(Is_OneElementPerLine(c.Text), c.LaidOut) << c.Text;
}

TEST(Layout, WritesIndentedLinesWithCommentsDeclarationAndAttributes) {
  const std::string source =
      "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- made by hand -->\n"
      "<Root a=\"x &amp; y\" b='2'><Track><Trackpoint><Time> 2020-01-01T00:00:00Z </Time>"
      "<Empty/><Notes>a &lt; b</Notes></Trackpoint></Track></Root>";
  const std::optional<LineList> lines = Reformat_CourseLayout(source);
  ASSERT_TRUE(lines.has_value());
  // What may change is spelling only: attribute quotes become double, text loses its outer spaces
  // and <Empty/> gains a space. Escapes such as &amp; stay escaped, the byte order mark stays in
  // front of the declaration, and each level indents by two spaces.
  const LineList expected = {
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
      "<!-- made by hand -->",
      "<Root a=\"x &amp; y\" b=\"2\">",
      "  <Track>",
      "    <Trackpoint>",
      "      <Time>2020-01-01T00:00:00Z</Time>",
      "      <Empty />",
      "      <Notes>a &lt; b</Notes>",
      "    </Trackpoint>",
      "  </Track>",
      "</Root>",
  };
  EXPECT_EQ(*lines, expected);
}

TEST(Layout, KeepsLatin1Bytes) {
  const std::string source =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Root><Name>K\xF6ln</Name></Root>";
  const std::optional<LineList> lines = Reformat_CourseLayout(source);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 4u);
  // The name keeps its single byte F6; recoding to UTF-8 would give two bytes and contradict the
  // declared encoding. Index 2 follows the declaration and <Root>.
  EXPECT_EQ((*lines)[2], "  <Name>K\xF6ln</Name>");
}

TEST(Layout, BrokenXmlGivesTheParsersMessageAndPosition) {
  struct Case {
    std::string Text;
    long long Line;
    const char* Column;
    const char* Message;
  };
  // Columns count from 1. In "<a><b><c>x</b></a>" the name in </b> is the 13th character. The
  // colon in "column 9:" keeps the search from accepting 90 or more. Rows with plain "column" only
  // ask that a column is given.
  const Case cases[] = {
      // The end tag </b> does not match <c>: pugixml points at the name of the end tag.
      {"<?xml version=\"1.0\"?>\r\n<a><b><c>x</b></a>", 2, "column 13", "mismatch"},
      {"<a>\n<b>1</b><b>2\n</a>", 3, "column 3", "mismatch"},
      {"<a><b x=\"1></b></a>", 1, "column", "attribute"},
      {"<a><b>", 1, "column", ""},
      {"\xEF\xBB\xBF<a><b></c></a>", 1, "column 9:", "mismatch"},  // the mark is no column
  };
  for (const Case& c : cases) {
    try {
      Reformat_CourseLayout(c.Text);
      // Reached only when nothing was thrown; without it, accepting broken XML would pass
      // silently.
      ADD_FAILURE() << "no error for " << c.Text;
    } catch (const CourseError& e) {
      EXPECT_EQ(e.line(), c.Line) << c.Text << " -> " << e.what();
      EXPECT_NE(e.reason().find(c.Column), std::string::npos) << e.what();
      EXPECT_NE(e.reason().find(c.Message), std::string::npos) << e.what();
      EXPECT_NE(e.reason().find("not well-formed XML"), std::string::npos) << e.what();
    }
  }
}

TEST(Layout, CourseLinesAreReplacedOnlyWhenNeeded) {
  LineList lines = {"<?xml version=\"1.0\"?>", "<a><b>x</b></a>"};
  ASSERT_TRUE(Reformat_CourseLines(lines));
  EXPECT_EQ(lines, (LineList{"<?xml version=\"1.0\"?>", "<a>", "  <b>x</b>", "</a>"}));
  EXPECT_FALSE(Reformat_CourseLines(lines));

  LineList broken = {"<a>", "<b><c></b>", "</a>"};
  const LineList before = broken;
  try {
    Reformat_CourseLines(broken);
    ADD_FAILURE() << "no error";
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), 2);
  }
  // The list must survive the exception unchanged, so a caller can still use the lines as they
  // were read.
  EXPECT_EQ(broken, before);
}

}  // namespace
}  // namespace korvelin
