/*
 * Checks that a CourseText keeps its bytes unchanged and finds the same lines in them whatever
 * line ends they use. Short texts come from tables and go through one shared check that compares
 * lines, runs of lines and the CR LF answers with the bytes. Long texts are split with several
 * thread counts and compared with a simple model of the line positions. The remaining tests read
 * files: the track point count, the errors for unreadable paths, and whole courses whose joined
 * lines must give the file back.
 */
#include "course/CourseText.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::CountingServices;
using test::TempFolder;

// Checks what every text must hold whatever its bytes: each line with its end is the line
// followed by one line end (CR LF, CR or LF; only the last line may have none), the lines
// with their ends give the bytes back, every run of lines is one piece of the buffer, and
// Ends_InCrLf says for every run whether all its lines end in CR LF.
void Expect_LinesCoverTheBytes(const CourseText& Text, std::string_view Bytes, const char* What) {
  // The loops below would pass without checking a line if there were none, and even an empty text
  // has one.
  ASSERT_GE(Text.Line_Count(), 1u) << What;
  EXPECT_TRUE(Text.Bytes() == Bytes) << What;
  const std::size_t count = Text.Line_Count();
  std::vector<bool> crlf(count);
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = Text.Line(i);
    const std::string_view withEnd = Text.Lines_WithEnds(i, 1);
    // This must stop the check on failure: if the line were longer than the view with its end, the
    // substr after it would throw.
    ASSERT_TRUE(withEnd.substr(0, line.size()) == line) << What << ", line " << i;
    const std::string_view end = withEnd.substr(line.size());
    // What is left after the text must be exactly one line end. In "a\n\rb" the LF and the CR
    // belong to two lines, so a remainder of "\n\r" would fail here.
    EXPECT_TRUE(end == "\r\n" || end == "\r" || end == "\n" || (end.empty() && i + 1 == count))
        << What << ", line " << i << " ends in " << end.size() << " bytes";
    EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << What << ", line " << i;
    crlf[i] = end == "\r\n";
    joined.append(withEnd);
  }
  EXPECT_TRUE(joined == Bytes) << What << ": the lines with their ends are not the bytes";
  // Tries every start and length, so the work grows at least with the square of the line count; it
  // is meant for short texts. A start equal to the count is included and allows only the empty
  // run.
  for (std::size_t first = 0; first <= count; ++first) {
    std::string piece;
    bool allCrLf = true;
    for (std::size_t n = 0; first + n <= count; ++n) {
      EXPECT_TRUE(Text.Lines_WithEnds(first, n) == piece) << What << ", lines " << first << " +" << n;
      EXPECT_EQ(Text.Ends_InCrLf(first, n), allCrLf) << What << ", lines " << first << " +" << n;
      // Adds the next line only after the current run was checked, so piece and allCrLf describe
      // exactly n lines at the top of the loop.
      if (first + n < count) {
        piece.append(Text.Lines_WithEnds(first + n, 1));
        allCrLf = allCrLf && crlf[first + n];
      }
    }
  }
}

// ---- Lines and line ends -----------------------------------------------------------------

struct LineEndCase {
  const char* What;
  // Held as a std::string, since a case may contain a NUL.
  std::string Bytes;
  LineList Lines;
};

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, SplitsBytesIntoLines) {
  const LineEndCase& c = GetParam();
  const CourseText text(c.Bytes);
  EXPECT_EQ(text.Lines(), c.Lines) << c.What;
  ASSERT_EQ(text.Line_Count(), c.Lines.size()) << c.What;
  for (std::size_t i = 0; i < c.Lines.size(); ++i) EXPECT_TRUE(text.Line(i) == c.Lines[i]) << c.What << ", line " << i;
  // The helper other tests use to split text must agree with the class, or their expected lines
  // would differ from the real ones.
  EXPECT_EQ(test::Lines_Of(c.Bytes), c.Lines) << c.What;
  Expect_LinesCoverTheBytes(text, c.Bytes, c.What);
  // The line starts that the other readers of lines use give the same lines.
  const std::vector<std::size_t> starts = Find_LineStarts(c.Bytes);
  ASSERT_EQ(starts.size(), c.Lines.size() + 1) << c.What;
  EXPECT_EQ(starts.front(), 0u) << c.What;
  EXPECT_EQ(starts.back(), c.Bytes.size()) << c.What;
  for (std::size_t i = 0; i < c.Lines.size(); ++i)
    EXPECT_EQ(c.Bytes.substr(starts[i], Line_TextEnd(c.Bytes, starts[i], starts[i + 1]) - starts[i]), c.Lines[i])
        << c.What << ", line " << i;
}

TEST_P(LineEnds, ReadsTheSameLinesFromARealFile) {
  const LineEndCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.Write("course.crs", c.Bytes);
  CountingServices services;
  const CourseText text = Read_CourseFile(path, services);
  EXPECT_EQ(text.Lines(), c.Lines) << c.What;
  EXPECT_EQ(Count_TrackPoints(text), 0);
  Expect_LinesCoverTheBytes(text, c.Bytes, c.What);
  // The raw reader does no splitting, so its bytes must equal the file's. The view is built with
  // the size because the bytes may hold a NUL.
  const ByteBuffer bytes = Read_FileBytes(path);
  EXPECT_TRUE(std::string_view(bytes.Data.get(), bytes.Size) == c.Bytes) << c.What;
}

// CR followed by LF is one line end, and any other CR or LF is one by itself. So "a\r\n\r" is a
// line a and an empty line closed by the lone CR, with nothing opened after it. A text that is
// only a line end is one empty line, just like a text without bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnds,
    ::testing::Values(LineEndCase{"empty file", "", {""}}, LineEndCase{"one line without a line end", "a", {"a"}},
                      LineEndCase{"CR LF", "a\r\nb\r\n", {"a", "b"}},
                      LineEndCase{"CR LF, last line without line end", "a\r\nb", {"a", "b"}},
                      LineEndCase{"lone CR", "a\rb\r", {"a", "b"}},
                      LineEndCase{"lone CR, last line without line end", "a\rb", {"a", "b"}},
                      LineEndCase{"lone LF", "a\nb\n", {"a", "b"}},
                      LineEndCase{"lone LF, last line without line end", "a\nb", {"a", "b"}},
                      LineEndCase{"mixed line ends", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      LineEndCase{"CR LF file with one LF line", "a\r\nb\r\nc\nd\r\ne\r\n", {"a", "b", "c", "d", "e"}},
                      LineEndCase{"only a line end", "\r\n", {""}}, LineEndCase{"only a lone CR", "\r", {""}},
                      LineEndCase{"only a lone LF", "\n", {""}},
                      LineEndCase{"empty lines with CR LF", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
                      LineEndCase{"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
                      LineEndCase{"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
                      LineEndCase{"CR at the very end after CR LF", "a\r\n\r", {"a", ""}},
                      LineEndCase{"blanks are kept", "  a \r\n\t b\t\r\n", {"  a ", "\t b\t"}},
                      LineEndCase{"bytes are kept as they are",
                                  std::string("\xEF\xBB\xBF<a>\0\xE4\r\n", 10),
                                  {std::string("\xEF\xBB\xBF<a>\0\xE4", 8)}}));

TEST(CourseText, MixedLineEndsAreKeptWithEachLine) {
  // A CR LF file in which one line ends in a lone LF and the last in nothing.
  const CourseText text(std::string("<a>\r\n<b>\r\n<c>\n<d>\r\n<e>\r\n<f>"));
  ASSERT_EQ(text.Line_Count(), 6u);
  EXPECT_EQ(text.Line(2), "<c>");
  EXPECT_EQ(text.Lines_WithEnds(0, 1), "<a>\r\n");
  EXPECT_EQ(text.Lines_WithEnds(2, 1), "<c>\n");
  EXPECT_EQ(text.Lines_WithEnds(5, 1), "<f>");
  EXPECT_EQ(text.Lines_WithEnds(1, 3), "<b>\r\n<c>\n<d>\r\n");
  EXPECT_EQ(text.Lines_WithEnds(3, 3), "<d>\r\n<e>\r\n<f>");
  EXPECT_EQ(text.Lines_WithEnds(0, 6), text.Bytes());

  EXPECT_TRUE(text.Ends_InCrLf(0, 2));
  EXPECT_FALSE(text.Ends_InCrLf(0, 3)) << "line 2 ends in LF";
  EXPECT_FALSE(text.Ends_InCrLf(2, 1));
  EXPECT_FALSE(text.Ends_InCrLf(1, 4));
  EXPECT_TRUE(text.Ends_InCrLf(3, 2));
  EXPECT_FALSE(text.Ends_InCrLf(3, 3)) << "the last line has no line end";
  EXPECT_FALSE(text.Ends_InCrLf(5, 1));
  EXPECT_TRUE(text.Ends_InCrLf(2, 0)) << "no line at all";
}

// A lone CR breaks a run just as a lone LF does, and the run can start again on the line after it.
TEST(CourseText, LoneCrLinesAreNotCrLf) {
  const CourseText text(std::string("a\r\nb\rc\r\n"));
  ASSERT_EQ(text.Line_Count(), 3u);
  EXPECT_EQ(text.Lines_WithEnds(1, 1), "b\r");
  EXPECT_TRUE(text.Ends_InCrLf(0, 1));
  EXPECT_FALSE(text.Ends_InCrLf(0, 2));
  EXPECT_FALSE(text.Ends_InCrLf(1, 1));
  EXPECT_TRUE(text.Ends_InCrLf(2, 1));
}

// Bytes that are not line ends in any encoding the reader knows of stay in the line.
struct ByteCase {
  const char* What;
  std::string Line;
};

class BytesKept : public ::testing::TestWithParam<ByteCase> {};

TEST_P(BytesKept, LineHoldsTheBytesAsWritten) {
  const ByteCase& c = GetParam();
  // The same line stands before CR LF, before a lone LF and at the end of the text without a line
  // end, so its bytes are checked next to each of these.
  const std::string bytes = "<x>\r\n" + c.Line + "\r\n" + c.Line + "\n" + c.Line;
  TempFolder folder;
  NullServices services;
  const CourseText text = Read_CourseFile(folder.Write("course.crs", bytes), services);
  ASSERT_EQ(text.Line_Count(), 4u) << c.What;
  for (std::size_t i = 1; i < 4; ++i) {
    // The size is checked by itself because it shows at once whether a byte was lost, even where
    // the text holds NULs that are hard to see in a message.
    EXPECT_EQ(text.Line(i).size(), c.Line.size()) << c.What << ", line " << i;
    EXPECT_TRUE(text.Line(i) == c.Line) << c.What << ", line " << i;
  }
  Expect_LinesCoverTheBytes(text, bytes, c.What);
}

// Strings with a NUL give their length, 16 or 17 bytes here, since the literal alone would be cut
// at the NUL. Some literals are split after a hex escape because the next letter, b or c, is a hex
// digit and would become part of the escape.
INSTANTIATE_TEST_SUITE_P(Cases, BytesKept,
                         ::testing::Values(ByteCase{"a NUL inside the line", std::string("<Name>a\0b</Name>", 16)},
                                           ByteCase{"a NUL at each end", std::string("\0<Name>ab</Name>\0", 17)},
                                           ByteCase{"nothing but NULs", std::string(5, '\0')},
                                           ByteCase{"Latin-1 letters", "<Name>Z\xFCrich \xE0 Gen\xE8ve \xDF</Name>"},
                                           ByteCase{"Latin-1 next line (0x85) is no line end",
                                                    "<Name>a\x85"
                                                    "b</Name>"},
                                           ByteCase{"all high bytes", "\x80\x9F\xA0\xFF\xFE"},
                                           ByteCase{"vertical tab and form feed are no line ends",
                                                    "a\x0B"
                                                    "b\x0C"
                                                    "c"},
                                           ByteCase{"UTF-8 line separator is no line end",
                                                    "a\xE2\x80\xA8"
                                                    "b"},
                                           ByteCase{"UTF-8 byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>"}));

TEST(CourseText, AnEmptyTextIsOneEmptyLine) {
  // Three ways to make a text without bytes; they must not differ in any answer.
  for (const CourseText& text : {CourseText(), CourseText(std::string()), CourseText::From_Lines({})}) {
    ASSERT_EQ(text.Line_Count(), 1u);
    EXPECT_EQ(text.Line(0), "");
    EXPECT_EQ(text.Lines_WithEnds(0, 1), "");
    EXPECT_EQ(text.Bytes(), "");
    EXPECT_EQ(text.Lines(), LineList{""});
    EXPECT_FALSE(text.Ends_InCrLf(0, 1)) << "the empty line has no line end";
    EXPECT_EQ(Count_TrackPoints(text), 0);
  }
}

TEST(CourseText, FromLinesJoinsWithCrLf) {
  const LineList lines = {"<Course>", "", "  <Name>x</Name>", std::string("a\0b", 3), "</Course>"};
  const CourseText text = CourseText::From_Lines(lines);
  using namespace std::string_literals;
  // The s suffix keeps the NUL inside the expected text. The last line gets its CR LF too.
  EXPECT_EQ(text.Bytes(), "<Course>\r\n\r\n  <Name>x</Name>\r\na\0b\r\n</Course>\r\n"s);
  EXPECT_EQ(text.Lines(), lines) << "no extra empty line after the last line end";
  EXPECT_TRUE(text.Ends_InCrLf(0, text.Line_Count()));
  // A list with one empty line gives "\r\n", while an empty list gives no bytes at all; both read
  // back as one empty line.
  EXPECT_EQ(CourseText::From_Lines({""}).Lines(), LineList{""});
  EXPECT_EQ(CourseText::From_Lines({""}).Bytes(), "\r\n");
}

TEST(CourseText, EventsKeepComingWhileALongFileIsSplit) {
  // The reader asks for pending events now and then, not once per line: at least once per
  // 1024 lines, so a window stays alive through a long file.
  std::string bytes;
  constexpr std::size_t lines = 100'000;
  // Every third line ends in LF and the others in CR LF, so the text is not uniform in its line
  // ends.
  for (std::size_t i = 0; i < lines; ++i) bytes.append(i % 3 == 0 ? "<x>\n" : "<y>\r\n");
  CountingServices services;
  const CourseText text(bytes, &services);
  ASSERT_EQ(text.Line_Count(), lines);
  // With 100,000 lines the division gives 97, so at least 97 calls are needed, and the next check
  // demands fewer than 1,000.
  EXPECT_GE(services.Events, static_cast<long long>(lines / 1024));
  EXPECT_LT(services.Events, static_cast<long long>(lines / 100)) << "not once per line";

  TempFolder folder;
  CountingServices fromFile;
  EXPECT_EQ(Read_CourseFile(folder.Write("long.crs", bytes), fromFile).Line_Count(), lines);
  // Reading from a file has to meet the same lower limit; the services reach the splitting through
  // the reader.
  EXPECT_GE(fromFile.Events, static_cast<long long>(lines / 1024));

  // Without services the same lines are found.
  EXPECT_EQ(CourseText(bytes).Line_Count(), lines);
}

// ---- Long texts, whose lines are found on several threads -------------------------------

// Where each line of Bytes starts and ends (its line end included), found the plain way.
struct ModelLine {
  std::size_t Begin, End;
  bool CrLf;
};

// Goes through the bytes once with no threads, as the reference for the long texts. "a\r\r\nb"
// gives bytes 0 to 2 without CR LF, 2 to 4 with it, and 4 to 5 without: the first CR is followed
// by another CR and so ends a line alone.
std::vector<ModelLine> Model_Lines(std::string_view Bytes) {
  std::vector<ModelLine> lines;
  std::size_t pos = 0;
  while (pos < Bytes.size()) {
    const std::size_t at = Bytes.find_first_of("\r\n", pos);
    // Bytes without a further line end form the last line. If the text ends in a line end, pos
    // reaches the size and the loop stops without adding an empty line.
    if (at == std::string_view::npos) {
      lines.push_back({pos, Bytes.size(), false});
      break;
    }
    // The size is tested first because a CR may be the very last byte, with nothing after it to
    // look at.
    const bool crlf = Bytes[at] == '\r' && at + 1 < Bytes.size() && Bytes[at + 1] == '\n';
    const std::size_t end = at + (crlf ? 2 : 1);
    lines.push_back({pos, end, crlf});
    pos = end;
  }
  // Only a text without bytes gets here with no lines, and it counts as one empty line.
  if (lines.empty()) lines.push_back({0, 0, false});
  return lines;
}

struct LongTextCase {
  const char* What;
  // A function and not a string, so the megabytes are built when the test calls it and not when
  // the table of cases is set up.
  std::string (*Make)();
};

// Random lines of 0 to 100 bytes with every kind of line end.
std::string Random_Lines() {
  // The fixed seed gives the same text on each run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(31);
  std::uniform_int_distribution<int> length(0, 100), end(0, 9), letter('a', 'z');
  std::string bytes;
  while (bytes.size() < (20u << 20)) {
    for (int n = length(random); n > 0; --n) bytes.push_back(static_cast<char>(letter(random)));
    const int e = end(random);
    // Draws 0 to 5 give CR LF, 6 and 7 LF, 8 and 9 a lone CR. A lone CR followed by an empty line
    // with LF merges into one CR LF; that does no harm, since the model works from the finished
    // bytes and not from the draws.
    bytes.append(e < 6 ? "\r\n" : e < 8 ? "\n" : "\r");
  }
  bytes.append("last line without an end");
  return bytes;
}

// CR LF throughout but for a lone CR or LF now and then, and CR right before each LF that
// does not belong to it ("\r\r\n").
std::string Mostly_CrLf() {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < (18u << 20); ++i) {
    bytes.append("            <AltitudeMeters>").append(std::to_string(i % 1000)).append("</AltitudeMeters>");
    bytes.append(i % 997 == 0 ? "\r\r\n" : i % 1009 == 0 ? "\n" : i % 1013 == 0 ? "\r" : "\r\n");
  }
  // Adds an empty line whose lone CR is the last byte of the whole text.
  bytes.append("\r");
  return bytes;
}

// Line feeds far apart, lone CRs in between.
std::string Rare_LineFeeds() {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < (20u << 20); ++i) {
    // The first LF comes after 100,000 lines, which take 888,890 bytes, so long stretches hold no
    // LF to go by.
    bytes.append("<x>").append(std::to_string(i)).append(i % 100000 == 99999 ? "\n" : "\r");
  }
  return bytes;
}

// No line feed at all: lone CRs only.
std::string Only_CarriageReturns() {
  std::string bytes;
  // There is no LF and therefore no CR LF, so each line has to be found by its CR alone.
  for (std::size_t i = 0; bytes.size() < (12u << 20); ++i) bytes.append("<y>").append(std::to_string(i)).append("\r");
  return bytes;
}

class LongTexts : public ::testing::TestWithParam<LongTextCase> {};

TEST_P(LongTexts, LinesAreTheSameOnOneThreadAndOnSeveral) {
  const LongTextCase& c = GetParam();
  const std::string bytes = c.Make();
  const std::vector<ModelLine> model = Model_Lines(bytes);
  for (const unsigned threads : {1u, 2u, 3u, 4u, 8u}) {
    SCOPED_TRACE(std::string(c.What) + " on " + std::to_string(threads) + " threads");
    // The thread count is set just for building the text and put back to 0 before the first
    // ASSERT, which could leave the test and keep this count for the tests that follow.
    Set_WorkerThreads(threads);
    const CourseText text(bytes);
    Set_WorkerThreads(0);
    // The loop below takes its indexes from the model, so the number of lines must agree before it
    // starts.
    ASSERT_EQ(text.Line_Count(), model.size());
    ASSERT_TRUE(text.Bytes() == bytes);
    // Lines are views into the text's own buffer, so subtracting this pointer gives a line's
    // position, which can be compared with the model.
    const char* const base = text.Bytes().data();
    std::size_t crlfRun = 0;  // lines ending in CR LF up to here, without a break
    for (std::size_t i = 0; i < model.size(); ++i) {
      const std::string_view withEnd = text.Lines_WithEnds(i, 1);
      const auto begin = static_cast<std::size_t>(withEnd.data() - base);
      if (begin != model[i].Begin || withEnd.size() != model[i].End - model[i].Begin ||
          text.Ends_InCrLf(i, 1) != model[i].CrLf) {
        ADD_FAILURE() << "line " << i << " stands at " << begin << " +" << withEnd.size() << ", CR LF "
                      << text.Ends_InCrLf(i, 1) << "; it should stand at " << model[i].Begin << " +"
                      << model[i].End - model[i].Begin << ", CR LF " << model[i].CrLf;
        // One wrong line usually shifts all that follow, so the first mismatch is reported and the
        // rest left out. The next thread count is still tried.
        break;
      }
      // Runs of lines that all end in CR LF, and one more line that may not.
      crlfRun = model[i].CrLf ? crlfRun + 1 : 0;
      if (crlfRun > 0 && i % 7 == 0) {
        ASSERT_TRUE(text.Ends_InCrLf(i + 1 - crlfRun, crlfRun)) << "line " << i;
      }
      if (crlfRun == 0 && i > 0 && i % 7 == 0) {
        ASSERT_FALSE(text.Ends_InCrLf(i - 1, 2)) << "line " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LongTexts,
                         ::testing::Values(LongTextCase{"random lines", Random_Lines},
                                           LongTextCase{"mostly CR LF", Mostly_CrLf},
                                           LongTextCase{"rare line feeds", Rare_LineFeeds},
                                           LongTextCase{"only lone CRs", Only_CarriageReturns}));

// ---- Track point count -------------------------------------------------------------------

struct CountCase {
  const char* What;
  std::string Bytes;
  std::int32_t Count;
};

class TrackPointCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TrackPointCount, CountsLinesWithTheOpeningTag) {
  const CountCase& c = GetParam();
  // Counted once from memory and once through a file, so both ways of making a text must give the
  // same number.
  EXPECT_EQ(Count_TrackPoints(CourseText(c.Bytes)), c.Count) << c.What;
  TempFolder folder;
  NullServices services;
  EXPECT_EQ(Count_TrackPoints(Read_CourseFile(folder.Write("course.crs", c.Bytes), services)), c.Count) << c.What;
}

// The tag is looked for within one line, so a tag broken by a line end gives 0. Lone CRs separate
// lines as well: with an opening tag on two of three lines the count is 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackPointCount,
    ::testing::Values(CountCase{"none", "<Track>\r\n</Track>\r\n", 0},
                      CountCase{"one block", "<Trackpoint>\r\n<Time>x</Time>\r\n</Trackpoint>\r\n", 1},
                      CountCase{"lower-case tag is counted", "  <trackpoint>\r\n  </trackpoint>\r\n", 1},
                      CountCase{"upper-case tag is counted", "<TRACKPOINT>\n", 1},
                      CountCase{"closing tag alone is not counted", "</Trackpoint>\r\n</Trackpoint>", 0},
                      CountCase{"a line counts once", "<Trackpoint></Trackpoint><Trackpoint>\r\n", 1},
                      CountCase{"on the last line without a line end", "<Track>\r\n<Trackpoint>", 1},
                      CountCase{"lines ended by lone CRs", "<Trackpoint>\r</Trackpoint>\r<Trackpoint>\r", 2},
                      CountCase{"a tag split by a line end is not the tag", "<Track\r\npoint>\r\n", 0},
                      CountCase{"tag with attributes is not the tag", "<Trackpoint id=\"1\">\r\n", 0}));

// The number of points asked for must come back whichever line end is used, as long as each
// opening tag has a line of its own.
TEST(TrackPointCount, MadeUpCoursesCountEveryBlock) {
  for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
    test::RideOptions options;
    options.Points = 37;
    options.LineEnd = lineEnd;
    const std::string course = test::Ride_Course(options);
    EXPECT_EQ(Count_TrackPoints(CourseText(course)), 37);
    // All on one line (after the declaration), the blocks count as one line.
    EXPECT_EQ(Count_TrackPoints(CourseText(test::Minified(course))), 1);
  }
}

// ---- Files that cannot be read -----------------------------------------------------------

struct BadPathCase {
  const char* What;
  // An empty name makes the test use the folder's path as if it were a course file.
  std::string Name;  // inside the temporary folder; "" is the folder itself
};

class ReadCourseFileFails : public ::testing::TestWithParam<BadPathCase> {};

TEST_P(ReadCourseFileFails, NamesThePathAndTheReason) {
  const BadPathCase& c = GetParam();
  TempFolder folder;
  const std::string path = c.Name.empty() ? folder.path().string() : (folder.path() / c.Name).string();
  NullServices services;
  const auto check = [&](const CourseError& e) {
    EXPECT_EQ(e.line(), 0) << c.What;
    EXPECT_EQ(e.path(), path) << c.What;
    EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos) << c.What << ": " << e.what();
    // The message also says why, after the path.
    EXPECT_GT(std::string(e.what()).size(), path.size() + 20) << e.what();
  };
  try {
    (void)Read_CourseFile(path, services);
    // ADD_FAILURE does not return, unlike FAIL, so the second reader is still tried if the first
    // gives no error.
    ADD_FAILURE() << c.What << ": no error";
  } catch (const CourseError& e) {
    check(e);
  }
  try {
    (void)Read_FileBytes(path);
    ADD_FAILURE() << c.What << ": no error from Read_FileBytes";
  } catch (const CourseError& e) {
    check(e);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCourseFileFails,
                         ::testing::Values(BadPathCase{"missing file", "missing.crs"},
                                           BadPathCase{"missing folder", "no/such/course.crs"},
                                           BadPathCase{"a folder", ""}));

TEST(ReadCourseFile, UnreadableFileNamesThePath) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no permission bits that stop the owner reading a file";
#else
  // Root can read the file in spite of its permissions, so the read would succeed and no error
  // would come.
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not stop root";
#endif
  TempFolder folder;
  const std::string path = folder.Write("locked.crs", "x\r\n");
  // Takes away all permissions after writing: the file is there, but opening it for reading is
  // refused.
  std::filesystem::permissions(path, std::filesystem::perms::none);
  NullServices services;
  try {
    (void)Read_CourseFile(path, services);
    FAIL() << "no error";
  } catch (const CourseError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_EQ(e.path(), path);
  }
}

// ---- Whole courses -----------------------------------------------------------------------

// A course read from a file: the track point count, the lines joined with the file's own
// line end give the file back byte for byte, and the runs of lines agree with the bytes.
void Expect_CourseReads(const std::filesystem::path& Path, std::int32_t TrackPoints, std::size_t Lines,
                        const char* LineEnd, bool EndsWithLineEnd) {
  CountingServices services;
  const CourseText text = Read_CourseFile(Path.string(), services);
  EXPECT_EQ(Count_TrackPoints(text), TrackPoints) << Path;
  ASSERT_EQ(text.Line_Count(), Lines) << Path;
  // The division rounds down, so a file of fewer than 1,024 lines needs no call at all, while
  // 2,193 lines need at least 2.
  EXPECT_GE(services.Events, static_cast<long long>(Lines / 1024)) << Path;

  const std::string bytes = test::Read_Bytes(Path);
  EXPECT_TRUE(text.Bytes() == bytes) << Path;
  std::string joined;
  for (std::size_t i = 0; i < text.Line_Count(); ++i) {
    joined += text.Line(i);
    // One line end is used for all lines, so this suits only files that do not mix them. The last
    // line gets it only if the file ends that way.
    if (i + 1 < text.Line_Count() || EndsWithLineEnd) joined += LineEnd;
  }
  EXPECT_TRUE(joined == bytes) << Path << ": lines do not give the file back";
  // The whole text counts as CR LF only if the last line has that end too; a CR LF file with an
  // open last line must give false.
  EXPECT_EQ(text.Ends_InCrLf(0, text.Line_Count()), std::string_view(LineEnd) == "\r\n" && EndsWithLineEnd) << Path;
  EXPECT_TRUE(text.Lines_WithEnds(0, text.Line_Count()) == bytes) << Path;
}

struct MadeUpCourseCase {
  const char* What;
  const char* LineEnd;
  bool Minify;
  std::int32_t TrackPoints;
  // Includes the lines before and after the track, not just those of the points.
  std::size_t Lines;
};

class MadeUpCourses : public ::testing::TestWithParam<MadeUpCourseCase> {};

TEST_P(MadeUpCourses, ReadsLinesAndCountsTrackPoints) {
  const MadeUpCourseCase& c = GetParam();
  test::RideOptions options;
  options.Points = 240;  // 2,000 lines and more: past the first call for events
  options.LineEnd = c.LineEnd;
  // Two cues add 18 lines after the track, at 9 lines each.
  options.Cues = {{"Left", 500}, {"Right", 9000}};
  const std::string course = test::Ride_Course(options);
  TempFolder folder;
  const std::string path = folder.Write("ride.tcx", c.Minify ? test::Minified(course) : course);
  // A minified course has no line end after its last line, hence the negation.
  Expect_CourseReads(path, c.TrackPoints, c.Lines, c.LineEnd, !c.Minify);
}

// 11 lines before the track, 9 per point, "</Track>", 9 per cue and 3 to close.
INSTANTIATE_TEST_SUITE_P(Cases, MadeUpCourses,
                         ::testing::Values(MadeUpCourseCase{"CR LF", "\r\n", false, 240, 11 + 240 * 9 + 1 + 2 * 9 + 3},
                                           MadeUpCourseCase{"LF", "\n", false, 240, 11 + 240 * 9 + 1 + 2 * 9 + 3},
                                           MadeUpCourseCase{"lone CR", "\r", false, 240, 11 + 240 * 9 + 1 + 2 * 9 + 3},
                                           MadeUpCourseCase{"minified", "\n", true, 1, 2}));

// Course files written by other programs.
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
  // The same check as for the made-up courses, with the numbers from the table, so both kinds of
  // file must meet the same rules.
  Expect_CourseReads(path, c.TrackPoints, c.Lines, c.LineEnd, c.EndsWithLineEnd);
}

// For the CR LF rows the run over the whole file must be reported as CR LF, and for the LF rows it
// must not. The minified row has two lines with an LF between them and nothing after the second.
INSTANTIATE_TEST_SUITE_P(Files, RealCourses,
                         ::testing::Values(RealCourseCase{"alltrails-brighton-beach.tcx", 2402, 21650, "\n", true},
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
