/*
 * Checks how the lines of a <Trackpoint> block are recognised, read into values, gathered into a
 * table for a whole course and written into a converted course. Each stage is held against
 * another: line scans against a plain search, the table against single block reads, one thread
 * against several, and written blocks against their text read back. Where two readings must agree,
 * values are compared bit by bit instead of within a tolerance. Most cases are small edits of a
 * few constant line lists, so an index in a case refers to the list after its edits.
 */
#include "course/TrackPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/CourseText.h"
#include "course/Parallel.h"
#include "course/TagAccess.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"
#include "support/ConvertedBlocks.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::CountingServices;
using test::Text_Of;

// Gives the time as a number of days, with seconds as fractions of 1/86400 and 1899-12-30 as 0.
// Expected times go through the same parser as the times under test, so the two can be compared
// bit for bit. A text that cannot be read is recorded as a failure and gives 0, so the caller
// carries on.
double Serial(const char* Text) {
  const std::optional<double> value = Read_SerialTime(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

// Does for decimals what Serial does for times: the expected double comes from the course reader's
// own conversion, and no assumption is needed that a literal such as 47.7 ends up with the same
// last bit.
double Number(const char* Text) {
  const std::optional<double> value = Read_Number(Text);
  EXPECT_TRUE(value.has_value()) << Text;
  return value.value_or(0);
}

// Bit for bit, so that a value that differs in its last place (or in the sign of a zero
// where that would show) does not pass as equal.
std::uint64_t Bits(double Value) { return std::bit_cast<std::uint64_t>(Value); }

// Unlike ==, this takes a NaN as equal to the same NaN and tells 0 from -0. The five checks do not
// stop at the first difference, so a failure lists each field that differs. Streams print six
// significant digits by default, so two numbers in a message can look alike and still differ in
// their bits.
void Expect_SameValues(const TrackPointData& Got, const TrackPointData& Want, const std::string& What) {
  EXPECT_EQ(Bits(Got.Time), Bits(Want.Time)) << What << ": time " << Got.Time << " vs " << Want.Time;
  EXPECT_EQ(Bits(Got.LatitudeDegrees), Bits(Want.LatitudeDegrees))
      << What << ": latitude " << Got.LatitudeDegrees << " vs " << Want.LatitudeDegrees;
  EXPECT_EQ(Bits(Got.LongitudeDegrees), Bits(Want.LongitudeDegrees))
      << What << ": longitude " << Got.LongitudeDegrees << " vs " << Want.LongitudeDegrees;
  EXPECT_EQ(Bits(Got.AltitudeMeters), Bits(Want.AltitudeMeters))
      << What << ": altitude " << Got.AltitudeMeters << " vs " << Want.AltitudeMeters;
  EXPECT_EQ(Bits(Got.DistanceMeters), Bits(Want.DistanceMeters))
      << What << ": distance " << Got.DistanceMeters << " vs " << Want.DistanceMeters;
}

// Takes the list by value and returns the changed copy, so shared constants such as FullBlock stay
// as they are and calls can be nested. Index must be below the number of lines; it is not checked.
LineList With(LineList Lines, std::size_t Index, std::string Line) {
  Lines[Index] = std::move(Line);
  return Lines;
}

// The new line ends up at Index and the lines from there on move down by one. An Index equal to
// the number of lines appends.
LineList Inserted(LineList Lines, std::size_t Index, std::string Line) {
  Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(Index), std::move(Line));
  return Lines;
}

// The lines after Index move up by one. Nested calls therefore remove the highest index first:
// taking 5, 4, 3 and then 2 out of FullBlock removes its whole position, while the reverse order
// would hit other lines.
LineList Without(LineList Lines, std::size_t Index) {
  Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(Index));
  return Lines;
}

// ---- What one line of a block means ------------------------------------------------------

struct ScanCase {
  const char* What;
  std::string Line;
  // None with an empty Text means that the line has no field. A field with an empty Text means
  // that both tags are there but no text lies between them in the right order.
  BlockField Field;
  std::string Text;
  // The flags are independent of Field, and a line may set several. Rows are filled by position,
  // so one that sets a later flag has to spell out those before it.
  bool Opens = false;
  bool Closes = false;
  bool ClosesPosition = false;
};

// The plain reading of the contract: the first field, in the order of BlockField, whose
// opening and closing tags both stand on the line, with its text as Get_TagValue gives it;
// the flags by plain search.
BlockLine Model_Scan(std::string_view Line) {
  BlockLine model;
  // The order of this list decides, not the place on the line: with a distance first and a time
  // after it, the loop stops at the time.
  for (const BlockField field :
       {BlockField::Time, BlockField::Latitude, BlockField::Longitude, BlockField::Altitude, BlockField::Distance}) {
    // Only the presence of both tags is asked here, not their order. "</Time>x<Time>" therefore
    // passes, gets an empty text from Get_TagValue, and the break keeps a complete altitude on the
    // same line from being taken instead.
    if (Contains_NoCase(Line, Open_Tag(field)) && Contains_NoCase(Line, Close_Tag(field))) {
      model.Field = field;
      model.Text = Get_TagValue(Line, Open_Tag(field), Close_Tag(field));
      break;
    }
  }
  // The flags are set whether or not a field was found, and they say nothing about order:
  // "<Trackpoint></Trackpoint>" and "</Trackpoint><Trackpoint>" set the same two.
  model.OpensTrackPoint = Contains_NoCase(Line, "<Trackpoint>");
  model.ClosesTrackPoint = Contains_NoCase(Line, "</Trackpoint>");
  model.ClosesPosition = Contains_NoCase(Line, "</Position>");
  return model;
}

// The fields are cast to numbers so that a failure prints something readable. The line is repeated
// in each message because the random test has no other name for its cases.
void Expect_SameScan(std::string_view Line, const BlockLine& Got, const BlockLine& Want) {
  EXPECT_EQ(static_cast<int>(Got.Field), static_cast<int>(Want.Field)) << '"' << Line << '"';
  EXPECT_EQ(Got.Text, Want.Text) << '"' << Line << '"';
  EXPECT_EQ(Got.OpensTrackPoint, Want.OpensTrackPoint) << '"' << Line << '"';
  EXPECT_EQ(Got.ClosesTrackPoint, Want.ClosesTrackPoint) << '"' << Line << '"';
  EXPECT_EQ(Got.ClosesPosition, Want.ClosesPosition) << '"' << Line << '"';
}

class ScanBlockLine : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanBlockLine, FindsTheFieldItsTextAndTheBlockTags) {
  const ScanCase& c = GetParam();
  const BlockLine got = Scan_BlockLine(c.Line);
  BlockLine want;
  want.Field = c.Field;
  want.Text = c.Text;
  want.OpensTrackPoint = c.Opens;
  want.ClosesTrackPoint = c.Closes;
  want.ClosesPosition = c.ClosesPosition;
  SCOPED_TRACE(c.What);
  Expect_SameScan(c.Line, got, want);
  // Holding the model against the same rows shows that it agrees with the results written out by
  // hand, before the random lines rely on it as their only yardstick.
  Expect_SameScan(c.Line, got, Model_Scan(c.Line));
  // The text is a view into the line, not a copy.
  if (!got.Text.empty()) {
    const std::string_view line = c.Line;
    // Both ends are checked: a copy would lie elsewhere in memory, and a view with a wrong length
    // would run past the line. Empty texts are left out because an empty view need not point into
    // the line at all. The view is usable only as long as the line lives.
    EXPECT_GE(got.Text.data(), line.data());
    EXPECT_LE(got.Text.data() + got.Text.size(), line.data() + line.size());
  }
}

using F = BlockField;

// Tags are compared up to and including their ">". "<Times>" shares its first five characters with
// "<Time>" and fails at the sixth, and "<Time zone=" fails at the same place. The rows that end in
// a lone "<" make sure that a tag cut off by the end of the line is neither matched nor read past.
INSTANTIATE_TEST_SUITE_P(
    TwoTags, ScanBlockLine,
    ::testing::Values(
        ScanCase{"time", "            <Time>2021-06-15T08:30:15Z</Time>", F::Time, "2021-06-15T08:30:15Z"},
        ScanCase{"latitude", "<LatitudeDegrees>47.5589</LatitudeDegrees>", F::Latitude, "47.5589"},
        ScanCase{"longitude", "  <LongitudeDegrees>-7.5</LongitudeDegrees>  ", F::Longitude, "-7.5"},
        ScanCase{"altitude", "<AltitudeMeters>260.4</AltitudeMeters>", F::Altitude, "260.4"},
        ScanCase{"distance", "<DistanceMeters>812.5</DistanceMeters>", F::Distance, "812.5"},
        ScanCase{"blanks in the text are kept", "<AltitudeMeters> 1 \t</AltitudeMeters>", F::Altitude, " 1 \t"},
        ScanCase{"an empty element", "<DistanceMeters></DistanceMeters>", F::Distance, ""},
        ScanCase{"text after the closing tag", "<Time>x</Time>junk", F::Time, "x"},
        ScanCase{"the closing tag before the opening one", "</Time>x<Time>", F::Time, ""},
        ScanCase{"closing latitude before opening", "</LatitudeDegrees><LatitudeDegrees>", F::Latitude, ""},
        ScanCase{"lower-case tags", "<time>x</time>", F::Time, "x"},
        ScanCase{"upper-case tags", "<DISTANCEMETERS>4</DISTANCEMETERS>", F::Distance, "4"},
        ScanCase{"tags of mixed case", "<latitudeDEGREES>1</LatitudeDegrees>", F::Latitude, "1"},
        ScanCase{"tags of two fields do not make a field", "<Time>x</AltitudeMeters>", F::None, ""},
        ScanCase{"a longer name is not the tag", "<Times>x</Times>", F::None, ""},
        ScanCase{"a tag with attributes is not the tag", "<Time zone=\"z\">x</Time>", F::None, ""},
        ScanCase{"other elements", "<Name>x</Name>", F::None, ""},
        ScanCase{"the start of a tag at the line's end", "<Time>x<", F::None, ""},
        ScanCase{"a lone \"<\"", "<", F::None, ""}, ScanCase{"two \"<\" and nothing else", "<<", F::None, ""},
        ScanCase{"a block opens and closes", "<Trackpoint></Trackpoint>", F::None, "", true, true},
        ScanCase{"position and block close", "</Position></Trackpoint>", F::None, "", false, true, true},
        ScanCase{"position opens and closes", "<Position></Position>", F::None, "", false, false, true}));

// With fewer than two tags no field is possible, whatever the tag, but a single tag can still set
// a flag. "<Track>" agrees with "<Trackpoint>" for six characters and must not open a block.
INSTANTIATE_TEST_SUITE_P(
    OneTagOrNone, ScanBlockLine,
    ::testing::Values(ScanCase{"empty line", "", F::None, ""}, ScanCase{"blanks", " \t ", F::None, ""},
                      ScanCase{"no tag", "47.5", F::None, ""},
                      ScanCase{"only the opening tag", "<AltitudeMeters>260.4", F::None, ""},
                      ScanCase{"only the closing tag", "260.4</AltitudeMeters>", F::None, ""},
                      ScanCase{"block opens", "          <Trackpoint>", F::None, "", true},
                      ScanCase{"block opens, lower case", "<trackpoint>", F::None, "", true},
                      ScanCase{"block opens, upper case", "<TRACKPOINT>", F::None, "", true},
                      ScanCase{"block closes", "          </Trackpoint>", F::None, "", false, true},
                      ScanCase{"block closes, mixed case", "</TrackPoint>", F::None, "", false, true},
                      ScanCase{"a tag with attributes does not open", "<Trackpoint id=\"1\">", F::None, ""},
                      ScanCase{"position opens", "<Position>", F::None, ""},
                      ScanCase{"position closes", "            </Position>", F::None, "", false, false, true},
                      ScanCase{"position closes, lower case", "</position>", F::None, "", false, false, true},
                      ScanCase{"the track is not a block", "<Track>", F::None, ""}));

// Here several fields compete for one line, and only one of them is reported. In
// "<Time>x<AltitudeMeters>5</AltitudeMeters>" the time lacks its closing tag, so the altitude is
// taken. In "</Time><AltitudeMeters>5</AltitudeMeters><Time>" the time has both tags and wins with
// no text, so the 5 is not reported. A position written on one line gives its latitude and loses
// its longitude for the same reason.
INSTANTIATE_TEST_SUITE_P(
    ThreeOrMoreTags, ScanBlockLine,
    ::testing::Values(
        ScanCase{"time wins over what stands before it",
                 "<DistanceMeters>1</DistanceMeters><AltitudeMeters>9</AltitudeMeters><Time>T</Time>", F::Time, "T"},
        ScanCase{"latitude wins over altitude",
                 "<AltitudeMeters>9</AltitudeMeters><LatitudeDegrees>1</LatitudeDegrees>", F::Latitude, "1"},
        ScanCase{"latitude wins over longitude",
                 "<LongitudeDegrees>2</LongitudeDegrees><LatitudeDegrees>1</LatitudeDegrees>", F::Latitude, "1"},
        ScanCase{"longitude wins over altitude and distance",
                 "<DistanceMeters>4</DistanceMeters><AltitudeMeters>3</AltitudeMeters>"
                 "<LongitudeDegrees>2</LongitudeDegrees>",
                 F::Longitude, "2"},
        ScanCase{"altitude wins over distance", "<DistanceMeters>4</DistanceMeters><AltitudeMeters>3</AltitudeMeters>",
                 F::Altitude, "3"},
        ScanCase{"a position on one line gives its latitude",
                 "<Position><LatitudeDegrees>47.6</LatitudeDegrees><LongitudeDegrees>7.6</LongitudeDegrees></Position>",
                 F::Latitude, "47.6", false, false, true},
        ScanCase{"a field without its closing tag does not count", "<Time>x<AltitudeMeters>5</AltitudeMeters>",
                 F::Altitude, "5"},
        ScanCase{"a field closed before it opens still wins, with no text",
                 "</Time><AltitudeMeters>5</AltitudeMeters><Time>", F::Time, ""},
        ScanCase{"the first opening and the first closing tag count", "<Time>a</Time><Time>b</Time>", F::Time, "a"},
        ScanCase{"a \"<\" inside the text", "<Time>a<b</Time>", F::Time, "a<b"},
        ScanCase{"case is ignored", "<altitudemeters>3</ALTITUDEMETERS><TIME>t</time>", F::Time, "t"},
        ScanCase{"the opening line of a block with a field", "<Trackpoint><AltitudeMeters>5</AltitudeMeters>",
                 F::Altitude, "5", true},
        ScanCase{"the closing line of a block with a field", "</Trackpoint><DistanceMeters>9</DistanceMeters>",
                 F::Distance, "9", false, true},
        ScanCase{"a field and the block's end", "<Time>x</Time></Trackpoint>", F::Time, "x", false, true},
        ScanCase{"a whole block on one line",
                 "<Trackpoint><Time>t</Time><Position><LatitudeDegrees>1</LatitudeDegrees>"
                 "<LongitudeDegrees>2</LongitudeDegrees></Position></Trackpoint>",
                 F::Time, "t", true, true, true},
        ScanCase{"a block closes and the next opens", "</Trackpoint><Trackpoint><Name>x</Name>", F::None, "", true,
                 true},
        ScanCase{"tags that are none of ours", "<a><b><c>", F::None, ""}));

TEST(ScanBlockLine, AgreesWithPlainSearchOnRandomLines) {
  // Lines put together from pieces of tags, in every case and order, each checked against
  // the plain reading of the contract.
  const std::vector<std::string> pieces = {"<Time>",
                                           "</Time>",
                                           "<time>",
                                           "</TIME>",
                                           "<LatitudeDegrees>",
                                           "</LatitudeDegrees>",
                                           "<longitudedegrees>",
                                           "</LongitudeDegrees>",
                                           "<AltitudeMeters>",
                                           "</altitudemeters>",
                                           "<DistanceMeters>",
                                           "</DistanceMeters>",
                                           "<Trackpoint>",
                                           "</Trackpoint>",
                                           "<TRACKPOINT>",
                                           "</trackpoint>",
                                           "<Position>",
                                           "</Position>",
                                           "</POSITION>",
                                           "<Name>",
                                           "</Name>",
                                           "<Times>",
                                           "<Tim",
                                           "e>",
                                           "</",
                                           "<",
                                           ">",
                                           "x",
                                           "12.5",
                                           " ",
                                           "\t",
                                           "2021-06-15T08:30:15Z"};
  // The fixed seed gives the same lines on each run with one standard library; another library may
  // draw different ones, as the distributions are not laid down exactly. Pieces such as "<Tim" and
  // "e>" can join to a tag or leave broken ones behind.
  std::mt19937 random(77);
  std::uniform_int_distribution<std::size_t> anyPiece(0, pieces.size() - 1);
  // A count of zero is possible, so the empty line is tried as well, and seven pieces leave room
  // for three pairs of tags and a stray piece.
  std::uniform_int_distribution<int> anyCount(0, 7);
  for (int i = 0; i < 50000; ++i) {
    std::string line;
    for (int n = anyCount(random); n > 0; --n) line += pieces[anyPiece(random)];
    const BlockLine got = Scan_BlockLine(line);
    const BlockLine want = Model_Scan(line);
    Expect_SameScan(line, got, want);
    // Stops at the first line that disagrees, as one wrong rule could otherwise fill the log with
    // thousands of like messages.
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(BlockTags, EachFieldHasItsTags) {
  EXPECT_EQ(Open_Tag(F::Time), "<Time>");
  EXPECT_EQ(Close_Tag(F::Time), "</Time>");
  EXPECT_EQ(Open_Tag(F::Latitude), "<LatitudeDegrees>");
  EXPECT_EQ(Close_Tag(F::Latitude), "</LatitudeDegrees>");
  EXPECT_EQ(Open_Tag(F::Longitude), "<LongitudeDegrees>");
  EXPECT_EQ(Close_Tag(F::Longitude), "</LongitudeDegrees>");
  EXPECT_EQ(Open_Tag(F::Altitude), "<AltitudeMeters>");
  EXPECT_EQ(Close_Tag(F::Altitude), "</AltitudeMeters>");
  EXPECT_EQ(Open_Tag(F::Distance), "<DistanceMeters>");
  EXPECT_EQ(Close_Tag(F::Distance), "</DistanceMeters>");
  // None has empty tags, and Find_NoCase finds an empty needle at once. Code that goes through the
  // fields has to leave None out, as Model_Scan does, or it would match on lines without a field.
  EXPECT_EQ(Open_Tag(F::None), "");
  EXPECT_EQ(Close_Tag(F::None), "");
}

// ---- Reading a block ---------------------------------------------------------------------

const LineList FullBlock = {
    "          <Trackpoint>",
    "            <Time>2021-06-15T08:30:15Z</Time>",
    "            <Position>",
    "              <LatitudeDegrees>47.5589</LatitudeDegrees>",
    "              <LongitudeDegrees>7.5886</LongitudeDegrees>",
    "            </Position>",
    "            <AltitudeMeters>260.4</AltitudeMeters>",
    "            <DistanceMeters>812.5</DistanceMeters>",
    "          </Trackpoint>",
    "        </Track>",
};

struct ReadCase {
  const char* What;
  LineList Lines;
  // Line of the opening tag, counted from 0 in the whole text.
  std::size_t Index;
  // Filled by position in the order time, latitude, longitude, altitude, distance. A field that
  // the block lacks is expected as 0.
  TrackPointData Expected;
  // Line of the closing tag, counted from the start of the text like Index. If no closing tag
  // comes, it is the text's last line, which is then not read for fields.
  std::size_t EndIndex;
  // True if a second opening tag stands between the opening and the closing line. The single block
  // reader only reports this and reads on; the table turns it into an error.
  bool OpensAnother = false;
};

class ReadTrackPoint : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTrackPoint, ReadsTheFieldsOfOneBlock) {
  const ReadCase& c = GetParam();
  const CourseText text = Text_Of(c.Lines);
  // Guards the setup: had the lines been joined and split differently, Index and EndIndex would
  // point at the wrong places.
  ASSERT_EQ(text.Line_Count(), c.Lines.size());
  CountingServices services;
  const BlockRead read = Read_TrackPointBlock(text, c.Index, services);
  const TrackPointData& point = read.Point;
  const std::size_t end = read.EndIndex;
  const bool opensAnother = read.OpensAnother;
  // The time alone has a tolerance, 1e-9 of a day or about 0.09 ms, since a time with an offset
  // may take another path through the arithmetic. The other fields must be equal exactly.
  EXPECT_NEAR(point.Time, c.Expected.Time, 1e-9) << c.What;
  EXPECT_EQ(point.LatitudeDegrees, c.Expected.LatitudeDegrees) << c.What;
  EXPECT_EQ(point.LongitudeDegrees, c.Expected.LongitudeDegrees) << c.What;
  EXPECT_EQ(point.AltitudeMeters, c.Expected.AltitudeMeters) << c.What;
  EXPECT_EQ(point.DistanceMeters, c.Expected.DistanceMeters) << c.What;
  EXPECT_EQ(end, c.EndIndex) << c.What;
  EXPECT_EQ(opensAnother, c.OpensAnother) << c.What;
  // An event is counted for each line from the opening one up to, but not including, the closing
  // one: 8 for the nine lines of FullBlock.
  EXPECT_EQ(services.Events, static_cast<long long>(c.EndIndex - c.Index)) << "once per line";

  // Without a caller that counts events the same block is read.
  NullServices quiet;
  // Reads with services that do nothing, so the values and the end cannot depend on who is
  // listening. The comparison is bit for bit this time, as the input is the same.
  const BlockRead again = Read_TrackPointBlock(text, c.Index, quiet);
  Expect_SameValues(again.Point, point, c.What);
  EXPECT_EQ(again.EndIndex, end) << c.What;
}

// The time in FullBlock. The row with 10:30:15+02:00 expects it too, since two hours less is
// 08:30:15 in UTC.
const double T = Serial("2021-06-15T08:30:15Z");

// EndIndex follows the edits: removing one line moves the closing tag from 8 to 7, removing the
// four lines of the position moves it to 4, and inserting one moves it to 9. As a missing field
// reads as 0, these values alone cannot tell it from a written zero. The closing tag is looked for
// before the fields of its line, so neither a distance nor a faulty time behind it has an effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTrackPoint,
    ::testing::Values(
        ReadCase{"full block", FullBlock, 0, {T, 47.5589, 7.5886, 260.4, 812.5}, 8},
        ReadCase{"no altitude line", Without(FullBlock, 6), 0, {T, 47.5589, 7.5886, 0, 812.5}, 7},
        ReadCase{
            "no position", Without(Without(Without(Without(FullBlock, 5), 4), 3), 2), 0, {T, 0, 0, 260.4, 812.5}, 4},
        ReadCase{"no time", Without(FullBlock, 1), 0, {0, 47.5589, 7.5886, 260.4, 812.5}, 7},
        ReadCase{"lower-case tags",
                 LineList{"<trackpoint>", "<time>2021-06-15T08:30:15Z</time>", "<latitudedegrees>1.5</latitudedegrees>",
                          "<LONGITUDEDEGREES>2.5</LONGITUDEDEGREES>", "<altitudeMeters>3</altitudeMeters>",
                          "<distancemeters>4</distancemeters>", "</trackpoint>", ""},
                 0,
                 {T, 1.5, 2.5, 3, 4},
                 6},
        ReadCase{"a field twice keeps the later value",
                 Inserted(FullBlock, 8, "<AltitudeMeters>300</AltitudeMeters>"),
                 0,
                 {T, 47.5589, 7.5886, 300, 812.5},
                 9},
        ReadCase{"the first matching field of a line decides",
                 With(FullBlock, 2,
                      "<DistanceMeters>1</DistanceMeters><AltitudeMeters>9</AltitudeMeters>"
                      "<Time>2000-01-01T00:00:00Z</Time>"),
                 0,
                 {Serial("2000-01-01T00:00:00Z"), 47.5589, 7.5886, 260.4, 812.5},
                 8},
        ReadCase{"a line needs both tags of a field",
                 With(FullBlock, 6, "<AltitudeMeters>260.4"),
                 0,
                 {T, 47.5589, 7.5886, 0, 812.5},
                 8},
        ReadCase{"the opening line is examined too",
                 With(FullBlock, 0, "<Trackpoint><AltitudeMeters>5</AltitudeMeters>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 8},
        ReadCase{"the closing line is not examined",
                 With(Without(FullBlock, 7), 7, "</Trackpoint><DistanceMeters>9</DistanceMeters>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 0},
                 7},
        ReadCase{"a bad value on the closing line is not read",
                 With(FullBlock, 8, "</Trackpoint><Time>soon</Time>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 8},
        ReadCase{"lower-case closing tag ends the block",
                 With(FullBlock, 7, "</trackpoint>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 0},
                 7},
        ReadCase{"the text's last line is not examined",
                 LineList(FullBlock.begin(), FullBlock.begin() + 8),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 0},
                 7},
        ReadCase{"a block that starts further down",
                 [] {
                   // Two lines in front shift the block, so it opens at 2 and closes at 10. A
                   // reader that returned an end relative to the opening would give 8 and fail.
                   LineList lines = {"<Course>", "<Track>"};
                   lines.insert(lines.end(), FullBlock.begin(), FullBlock.end());
                   return lines;
                 }(),
                 2,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 10},
        ReadCase{"another block opens before this one closes",
                 With(FullBlock, 5, "          <Trackpoint>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 8,
                 true},
        ReadCase{"another block opens on a line with a field",
                 With(FullBlock, 6, "<Trackpoint><AltitudeMeters>7</AltitudeMeters>"),
                 0,
                 {T, 47.5589, 7.5886, 7, 812.5},
                 8,
                 true},
        ReadCase{"an opening tag on the closing line is not another block",
                 With(FullBlock, 8, "</Trackpoint><Trackpoint>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 8},
        ReadCase{"a time with an offset is read as UTC",
                 With(FullBlock, 1, "<Time>2021-06-15T10:30:15+02:00</Time>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 8},
        ReadCase{"blanks around a value are allowed",
                 With(FullBlock, 6, "<AltitudeMeters> 260.4\t</AltitudeMeters>"),
                 0,
                 {T, 47.5589, 7.5886, 260.4, 812.5},
                 8}));

struct ErrorCase {
  std::size_t Index;  // line of FullBlock that is replaced
  std::string Line;
  long long LineNumber;
  std::string Message;
};

class ReadTrackPointFails : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadTrackPointFails, SaysWhichLineElementAndText) {
  const ErrorCase& c = GetParam();
  // The extra line keeps the possible ways of counting apart. For the opening line, the place in
  // the block is 0, its index in the text is 1 and its line number is 2.
  LineList lines = {"<Course>"};
  const LineList block = With(FullBlock, c.Index, c.Line);
  lines.insert(lines.end(), block.begin(), block.end());
  const CourseText text = Text_Of(lines);
  NullServices services;
  try {
    (void)Read_TrackPointBlock(text, 1, services);
    // Records the failure without leaving the test, so the table below is still tried with the
    // same line.
    ADD_FAILURE() << "no error for " << c.Line;
  } catch (const CourseError& e) {
    // The error carries the line as a number as well as in its message, and both have to name the
    // same line.
    EXPECT_EQ(e.line(), c.LineNumber);
    EXPECT_EQ(std::string(e.what()), c.Message);
  }
  // The table reads the block the same way and fails the same way.
  try {
    (void)Read_TrackPointTable(text, services);
    ADD_FAILURE() << "no error from the table for " << c.Line;
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), c.LineNumber);
    EXPECT_EQ(std::string(e.what()), c.Message);
  }
}

// A value must be a number from its first to its last character, so "47.5N" and "12,5" fail
// although they begin with one, and "nan" fails although common parsers accept it. Tags ignore
// case but times do not: a lower-case t and z make the time invalid. The year 1900 was no leap
// year, being divisible by 100 but not by 400, so its 29 February is rejected. Closing before
// opening counts as an empty value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTrackPointFails,
    ::testing::Values(ErrorCase{6, "<AltitudeMeters>12,5</AltitudeMeters>", 8,
                                "line 8: <AltitudeMeters> value \"12,5\" is not a number"},
                      ErrorCase{3, "<LatitudeDegrees>47.5N</LatitudeDegrees>", 5,
                                "line 5: <LatitudeDegrees> value \"47.5N\" is not a number"},
                      ErrorCase{4, "<LongitudeDegrees>nan</LongitudeDegrees>", 6,
                                "line 6: <LongitudeDegrees> value \"nan\" is not a number"},
                      ErrorCase{7, "<DistanceMeters></DistanceMeters>", 9, "line 9: <DistanceMeters> value is empty"},
                      ErrorCase{7, "</DistanceMeters><DistanceMeters>", 9, "line 9: <DistanceMeters> value is empty"},
                      ErrorCase{1, "<Time>2021-06-15t08:30:15z</Time>", 3,
                                "line 3: <Time> value \"2021-06-15t08:30:15z\" is not a valid time"},
                      ErrorCase{1, "<Time>1900-02-29T00:00:00Z</Time>", 3,
                                "line 3: <Time> value \"1900-02-29T00:00:00Z\" is not a valid time"},
                      ErrorCase{1, "<Time>May 20 2008, 16:58:11</Time>", 3,
                                "line 3: <Time> value \"May 20 2008, 16:58:11\" is not a valid time"},
                      ErrorCase{0, "<Trackpoint><AltitudeMeters>x</AltitudeMeters>", 2,
                                "line 2: <AltitudeMeters> value \"x\" is not a number"}));

// ---- The table of a course's blocks ------------------------------------------------------

constexpr std::size_t No = TrackPointBlock::NoLine;

// A small course with blocks of different shapes.
const LineList SmallCourse = {
    /*  0 */ "<Course>",
    /*  1 */ "  <Time>not a time: outside any block, never read</Time>",
    /*  2 */ "  <DistanceMeters>1234</DistanceMeters>",
    /*  3 */ "  <Track>",
    // A block as courses usually have it.
    /*  4 */ "    <Trackpoint>",
    /*  5 */ "      <Time>2021-06-15T08:30:15Z</Time>",
    /*  6 */ "      <Position>",
    /*  7 */ "        <LatitudeDegrees>47.5</LatitudeDegrees>",
    /*  8 */ "        <LongitudeDegrees>7.5</LongitudeDegrees>",
    /*  9 */ "      </Position>",
    /* 10 */ "      <AltitudeMeters>260</AltitudeMeters>",
    /* 11 */ "      <DistanceMeters>0</DistanceMeters>",
    /* 12 */ "    </Trackpoint>",
    // No position and no altitude; a time given twice (the later counts).
    /* 13 */ "    <trackpoint>",
    /* 14 */ "      <Time>2021-06-15T08:30:20Z</Time>",
    /* 15 */ "      <Time>2021-06-15T08:30:25Z</Time>",
    /* 16 */ "      <DistanceMeters>40</DistanceMeters>",
    /* 17 */ "    </TRACKPOINT>",
    "",
    // A position on one line (it sets the latitude only), then each coordinate again;
    // two lines close the position (the first counts).
    /* 19 */ "    <Trackpoint>",
    /* 20 */
    "      <Position><LatitudeDegrees>47.6</LatitudeDegrees><LongitudeDegrees>7.6</LongitudeDegrees></Position>",
    /* 21 */ "      <LongitudeDegrees>7.7</LongitudeDegrees>",
    /* 22 */ "      <LatitudeDegrees>47.7</LatitudeDegrees>",
    /* 23 */ "      </Position>",
    /* 24 */ "      <AltitudeMeters>270.5</AltitudeMeters>",
    /* 25 */ "    </Trackpoint>",
    /* 26 */ "  </Track>",
    /* 27 */ "</Course>",
};

struct ExpectedBlock {
  // Line indices from 0 in the whole text, with No for a field that the block lacks. All eight
  // have the same type, so a row with two of them swapped still compiles; the order is that of the
  // declaration.
  std::size_t Begin, End, TimeLine, LatitudeLine, LongitudeLine, AltitudeLine, DistanceLine, PositionEnd;
  TrackPointData Point;
};

void Expect_Block(const TrackPointBlock& Got, const ExpectedBlock& Want, const std::string& What) {
  EXPECT_EQ(Got.Begin, Want.Begin) << What;
  EXPECT_EQ(Got.End, Want.End) << What;
  EXPECT_EQ(Got.TimeLine, Want.TimeLine) << What;
  EXPECT_EQ(Got.LatitudeLine, Want.LatitudeLine) << What;
  EXPECT_EQ(Got.LongitudeLine, Want.LongitudeLine) << What;
  EXPECT_EQ(Got.AltitudeLine, Want.AltitudeLine) << What;
  EXPECT_EQ(Got.DistanceLine, Want.DistanceLine) << What;
  EXPECT_EQ(Got.PositionEnd, Want.PositionEnd) << What;
  // Whether a field is present follows from its line and not from its value. The first block of
  // SmallCourse has a written distance of 0 and counts as having one; the third has no distance
  // line and holds 0 as well.
  EXPECT_EQ(Got.Has_Altitude(), Want.AltitudeLine != No) << What;
  EXPECT_EQ(Got.Has_Distance(), Want.DistanceLine != No) << What;
  Expect_SameValues(Got.Point, Want.Point, What);
}

TEST(TrackPointTable, FindsEachBlockAndTheLinesOfItsFields) {
  const CourseText text = Text_Of(SmallCourse);
  NullServices services;
  const TrackPointTable table = Read_TrackPointTable(text, services);
  // Ends the test on a wrong count, because the three entries are accessed by index below.
  ASSERT_EQ(table.size(), 3u);
  Expect_Block(table[0], {4, 12, 5, 7, 8, 10, 11, 9, {Serial("2021-06-15T08:30:15Z"), 47.5, 7.5, 260, 0}},
               "usual block");
  Expect_Block(table[1], {13, 17, 15, No, No, No, 16, No, {Serial("2021-06-15T08:30:25Z"), 0, 0, 0, 40}},
               "block without position");
  Expect_Block(table[2], {19, 25, No, 22, 21, 24, No, 20, {0, Number("47.7"), Number("7.7"), Number("270.5"), 0}},
               "block with a position on one line");
}

TEST(TrackPointTable, ReadsEachBlockAsReadTrackPointDataDoes) {
  // Every line that opens a block opens one entry, with the values and the end the block
  // reader gives, on courses made up in the usual layouts.
  for (const bool distances : {true, false}) {
    for (const char* lineEnd : {"\r\n", "\n"}) {
      test::RideOptions options;
      options.Points = 50;
      options.Distances = distances;
      options.LineEnd = lineEnd;
      options.Cues = {{"Left", 300}, {"Right", 2000, false}};
      const CourseText text(test::Ride_Course(options));
      NullServices services;
      const TrackPointTable table = Read_TrackPointTable(text, services);
      ASSERT_EQ(table.size(), 50u);
      EXPECT_EQ(static_cast<std::int32_t>(table.size()), Count_TrackPoints(text));
      std::size_t b = 0;
      for (std::size_t i = 0; i < text.Line_Count(); ++i) {
        // The walk goes over the lines of the text and not over the table, so a block that the
        // table had left out would shift the comparison and show at once.
        if (!Contains_NoCase(text.Line(i), "<Trackpoint>")) continue;
        ASSERT_LT(b, table.size());
        const TrackPointBlock& block = table[b++];
        const std::string what = "block at line " + std::to_string(i + 1);
        const BlockRead read = Read_TrackPointBlock(text, i, services);
        Expect_SameValues(block.Point, read.Point, what);
        EXPECT_EQ(block.Begin, i) << what;
        EXPECT_EQ(block.End, read.EndIndex) << what;
        // The distance from the opening to the closing line, one less than the number of lines:
        // nine lines with a distance, eight without.
        EXPECT_EQ(block.End - block.Begin, distances ? 8u : 7u) << what;
        EXPECT_TRUE(Has_Position(block.Point)) << what;
        // From here on the offsets are those of the usual layout: time 1, latitude 3, longitude 4,
        // end of the position 5, altitude 6 and distance 7 below the opening line. Offset 2 is the
        // line that opens the position, which the table does not record.
        EXPECT_EQ(block.TimeLine, i + 1) << what;
        EXPECT_EQ(block.LatitudeLine, i + 3) << what;
        EXPECT_EQ(block.LongitudeLine, i + 4) << what;
        EXPECT_EQ(block.PositionEnd, i + 5) << what;
        EXPECT_EQ(block.AltitudeLine, i + 6) << what;
        EXPECT_EQ(block.DistanceLine, distances ? i + 7 : No) << what;
      }
    }
  }
}

TEST(TrackPointTable, EdgeShapesThatAreNoFault) {
  NullServices services;
  // No block at all, and the empty text.
  EXPECT_TRUE(Read_TrackPointTable(Text_Of({"<Course>", "</Course>"}), services).empty());
  EXPECT_TRUE(Read_TrackPointTable(CourseText(), services).empty());
  // A block closed on the text's last line (which is otherwise never examined).
  {
    // There is no line break after the closing tag, so it stands on the last line. The table still
    // has to accept the block as closed there, although a last line is not read for fields.
    const CourseText text(std::string("<Trackpoint>\n<AltitudeMeters>5</AltitudeMeters>\n</Trackpoint>"));
    const TrackPointTable table = Read_TrackPointTable(text, services);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].End, 2u);
    EXPECT_EQ(table[0].AltitudeLine, 1u);
    EXPECT_EQ(table[0].Point.AltitudeMeters, 5);
  }
  // Blocks back to back, with nothing between them.
  {
    // The "x" at the end keeps the second closing tag off the last line, so this case tests only
    // that a new block may open right after a closed one. It also shows that a block without
    // fields is valid and has No for its lines.
    const TrackPointTable table = Read_TrackPointTable(
        Text_Of({"<Trackpoint>", "</Trackpoint>", "<Trackpoint>", "</Trackpoint>", "x"}), services);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].Begin, 0u);
    EXPECT_EQ(table[0].End, 1u);
    EXPECT_EQ(table[1].Begin, 2u);
    EXPECT_EQ(table[1].End, 3u);
    EXPECT_EQ(table[1].TimeLine, No);
    EXPECT_FALSE(table[1].Has_Altitude());
  }
}

struct TableFaultCase {
  const char* What;
  LineList Lines;
  // Counted from 1, so it is one more than the index in the edited list.
  long long Line;
  // The message without the leading "line N: ", which the test adds when it compares the full
  // text.
  std::string Reason;
};

const std::string OneLine =
    "a whole <Trackpoint> block stands on one line; the course must be written one element per line";
const std::string NotClosed = "<Trackpoint> block is not closed by </Trackpoint>";

class TrackPointTableFails : public ::testing::TestWithParam<TableFaultCase> {};

// If a course has several faults, the one reported is the one reached first when reading from the
// top. Callers can rely on this when they point a user to a line.
TEST_P(TrackPointTableFails, NamesTheFirstFaultAndItsLine) {
  const TableFaultCase& c = GetParam();
  NullServices services;
  try {
    (void)Read_TrackPointTable(Text_Of(c.Lines), services);
    FAIL() << c.What << ": no error";
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), c.Line) << c.What;
    EXPECT_EQ(e.reason(), c.Reason) << c.What;
    EXPECT_EQ(std::string(e.what()), "line " + std::to_string(c.Line) + ": " + c.Reason) << c.What;
  }
}

// Keeps the first Count lines. Count must not exceed the length of the list; it is not checked.
LineList Cut(const LineList& Lines, std::size_t Count) { return LineList(Lines.begin(), Lines.begin() + Count); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackPointTableFails,
    ::testing::Values(
        TableFaultCase{"a block on one line", With(SmallCourse, 13, "<Trackpoint></Trackpoint>"), 14, OneLine},
        TableFaultCase{"a whole block with its fields on one line",
                       Inserted(SmallCourse, 3, "<Trackpoint><Time>2021-06-15T08:30:15Z</Time></Trackpoint>"), 4,
                       OneLine},
        TableFaultCase{"closed before it opens, on one line", With(SmallCourse, 19, "</Trackpoint><Trackpoint>"), 20,
                       OneLine},
        TableFaultCase{"the first block is not closed before the next opens", Without(SmallCourse, 12), 5, NotClosed},
        TableFaultCase{"the next block opens on a line with a field",
                       With(SmallCourse, 16, "<Trackpoint><DistanceMeters>40</DistanceMeters>"), 14, NotClosed},
        TableFaultCase{"the text ends inside the last block", Cut(SmallCourse, 25), 20, NotClosed},
        TableFaultCase{"the text ends with the opening line", Cut(SmallCourse, 20), 20, NotClosed},
        TableFaultCase{"the last block is never closed", Without(SmallCourse, 25), 20, NotClosed},
        TableFaultCase{
            "a value fault before a later one-line block",
            With(With(SmallCourse, 10, "<AltitudeMeters>high</AltitudeMeters>"), 19, "<Trackpoint></Trackpoint>"), 11,
            "<AltitudeMeters> value \"high\" is not a number"},
        TableFaultCase{"a value fault before a later unclosed block",
                       With(Without(SmallCourse, 17), 10, "<AltitudeMeters></AltitudeMeters>"), 11,
                       "<AltitudeMeters> value is empty"},
        TableFaultCase{"a value fault before a block cut off at the end",
                       Cut(With(SmallCourse, 16, "<DistanceMeters>4O</DistanceMeters>"), 22), 17,
                       "<DistanceMeters> value \"4O\" is not a number"},
        TableFaultCase{
            "a one-line block before a later value fault",
            With(With(SmallCourse, 3, "<Trackpoint></Trackpoint>"), 24, "<AltitudeMeters>x</AltitudeMeters>"), 4,
            OneLine},
        TableFaultCase{"an unclosed block before a later value fault",
                       With(Without(SmallCourse, 12), 23, "<AltitudeMeters>x</AltitudeMeters>"), 5, NotClosed},
        // The block's values are read as its lines are, before it is known not to close.
        TableFaultCase{"a value fault inside a block that is never closed",
                       With(Without(SmallCourse, 12), 10, "<AltitudeMeters>x</AltitudeMeters>"), 11,
                       "<AltitudeMeters> value \"x\" is not a number"}));

TEST(TrackPointTable, EventsKeepComingThroughALongCourse) {
  // At least once per 256 lines, whatever the length of the blocks.
  for (const bool distances : {true, false}) {
    test::RideOptions options;
    options.Points = 2000;
    // Both block lengths are tried because 8 divides 256 and 9 does not. An event tied to blocks
    // that start on a multiple of 256, say, would come only once in 2304 lines with nine-line
    // blocks.
    options.Distances = distances;
    const CourseText text(test::Ride_Course(options));
    CountingServices services;
    EXPECT_EQ(Read_TrackPointTable(text, services).size(), 2000u);
    // The two bounds hold the rate between one event in 256 lines and one in 10. For 2000 blocks
    // of nine lines, 18000 lines, that is at least 70 and fewer than 1800 events; further lines of
    // the course raise both bounds a little.
    EXPECT_GE(services.Events, static_cast<long long>(text.Line_Count() / 256))
        << text.Line_Count() << " lines in blocks of " << (distances ? 9 : 8);
    EXPECT_LT(services.Events, static_cast<long long>(text.Line_Count() / 10)) << "not once per line";
  }
}

// The table of Text read on Threads threads, or the fault it stops at.
struct TableOutcome {
  // Stays empty after a fault, because the exception leaves Read_TrackPointTable before anything
  // is assigned. Two faulty outcomes therefore agree in size.
  TrackPointTable Table;
  long long FaultLine = 0;
  // Empty if the course was read without a fault; this, and not FaultLine, tells success from
  // failure.
  std::string Fault;
};

// Turns a fault into data so that outcomes for different thread counts can be compared field by
// field.
TableOutcome Read_On(const CourseText& Text, unsigned Threads) {
  Set_WorkerThreads(Threads);
  TableOutcome outcome;
  NullServices services;
  try {
    outcome.Table = Read_TrackPointTable(Text, services);
  } catch (const CourseError& e) {
    outcome.FaultLine = e.line();
    outcome.Fault = e.what();
  }
  // Stands after the catch, so the setting is put back after a faulty course just as after a good
  // one and does not reach the next test.
  Set_WorkerThreads(0);
  return outcome;
}

struct LongCourseCase {
  const char* What;
  // Changes the lines of the long course (LineList) before it is read; Fraction tells where
  // along the course.
  double Fraction;
  std::string Line;  // put in place of the block's line at Offset; "" removes it
  // Lines below the opening tag of the chosen block: 0 is the tag itself, 1 the time, 6 the
  // altitude and 8 the closing tag.
  std::size_t Offset;
  // Checked against the reading on one thread, so a row whose edit does not have the intended
  // effect fails even if all thread counts agree.
  bool Faulty;
};

class LongCourseTable : public ::testing::TestWithParam<LongCourseCase> {};

TEST_P(LongCourseTable, ReadsTheSameOnOneThreadAndOnSeveral) {
  // Long enough to be shared out among threads in runs.
  const LongCourseCase& c = GetParam();
  test::RideOptions options;
  // At nine lines a block this makes 288000 lines, above the 262144 that the check on the line
  // count asks for. With fewer points the test would pass without work being shared out.
  options.Points = 32000;
  LineList lines = test::Lines_Of(test::Ride_Course(options));
  if (c.Fraction >= 0) {
    // The block that opens nearest that far along.
    std::size_t at = static_cast<std::size_t>(c.Fraction * static_cast<double>(lines.size()));
    while (!Contains_NoCase(lines[at], "<Trackpoint>")) ++at;
    if (c.Line.empty())
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at + c.Offset));
    else
      lines[at + c.Offset] = c.Line;
  }
  const CourseText text = Text_Of(lines);
  ASSERT_GE(text.Line_Count(), 4u * 65536) << "too short to be shared out";
  // One thread gives the yardstick: the result of reading from top to bottom, which the other
  // counts have to reproduce exactly.
  const TableOutcome one = Read_On(text, 1);
  EXPECT_EQ(one.Fault.empty(), !c.Faulty) << c.What << ": " << one.Fault;
  // Three threads cannot split the work into halves as 2, 4 and 8 can, so the runs meet at other
  // lines.
  for (const unsigned threads : {2u, 3u, 4u, 8u}) {
    SCOPED_TRACE(std::string(c.What) + " on " + std::to_string(threads) + " threads");
    const TableOutcome many = Read_On(text, threads);
    // The same message and line must come out wherever the fault falls, also where a block begins
    // in one thread's share and the lack of its closing tag shows only in the next.
    EXPECT_EQ(many.Fault, one.Fault);
    EXPECT_EQ(many.FaultLine, one.FaultLine);
    ASSERT_EQ(many.Table.size(), one.Table.size());
    for (std::size_t b = 0; b < one.Table.size(); ++b) {
      const TrackPointBlock& x = many.Table[b];
      const TrackPointBlock& y = one.Table[b];
      const std::string what = "block " + std::to_string(b);
      // Turns the block read on one thread into the expected one. Line indices are compared as
      // well as values, so a run that counted from its own start instead of the start of the text
      // would fail.
      Expect_Block(x,
                   {y.Begin, y.End, y.TimeLine, y.LatitudeLine, y.LongitudeLine, y.AltitudeLine, y.DistanceLine,
                    y.PositionEnd, y.Point},
                   what);
      if (::testing::Test::HasFailure()) break;
    }
  }
  // Only the unchanged course has a known number of blocks. This also keeps the yardstick itself
  // from being wrong in the same way on all thread counts.
  if (c.Fraction < 0) {
    EXPECT_EQ(one.Table.size(), 32000u);
    EXPECT_EQ(static_cast<std::int32_t>(one.Table.size()), Count_TrackPoints(text));
  }
}

// An empty Line with Offset 8 removes a closing tag. "</Trackpoint><Trackpoint>" in that place is
// no fault: inside an open block the closing tag ends it and the rest of the line is ignored. The
// same text where no block is open is reported as a one-line block by the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongCourseTable,
    ::testing::Values(LongCourseCase{"as made", -1, "", 0, false},
                      LongCourseCase{"a bad value early on", 0.1, "<AltitudeMeters>x</AltitudeMeters>", 6, true},
                      LongCourseCase{"a bad value near the end", 0.95, "<AltitudeMeters>x</AltitudeMeters>", 6, true},
                      LongCourseCase{"a bad value in a run's first block", 0.5, "<Time>x</Time>", 1, true},
                      LongCourseCase{"a one-line block in the middle", 0.5, "<Trackpoint></Trackpoint>", 0, true},
                      LongCourseCase{"a block not closed before a run's first block", 0.5, "", 8, true},
                      LongCourseCase{"a block closed where the next opens", 0.75, "</Trackpoint><Trackpoint>", 8,
                                     false},
                      LongCourseCase{"a block not closed at the end", 0.9999, "", 8, true}));

// ---- Writing a block ---------------------------------------------------------------------

const LineList ZeroBlock = {
    "          <Trackpoint>",
    "            <Time>1899-12-30T00:00:00Z</Time>",
    "            <Position>",
    "              <LatitudeDegrees>0</LatitudeDegrees>",
    "              <LongitudeDegrees>0</LongitudeDegrees>",
    "            </Position>",
    "            <AltitudeMeters>0</AltitudeMeters>",
    "            <DistanceMeters>0</DistanceMeters>",
    "          </Trackpoint>",
};

// The converted course as text, line by line.
LineList Lines_Of(const ConvertedCourse& Converted) {
  // Each use also checks that the count kept by the converted course matches the lines it really
  // gives.
  const LineList lines = Converted.Lines();
  EXPECT_EQ(lines.size(), Converted.Line_Count());
  return lines;
}

// A converted course made from a source of Count lines "old 0", "old 1", ..., all kept.
ConvertedCourse Kept_Lines(std::size_t Count) {
  LineList source;
  for (std::size_t i = 0; i < Count; ++i) source.push_back("old " + std::to_string(i));
  // The course is given its source first and then takes lines from it by index, so a kept line has
  // to exist in the source. After the loop the course has Count lines and no blocks.
  ConvertedCourse converted(test::Shared_Text(source));
  for (std::size_t i = 0; i < Count; ++i) converted.Add_SourceLine(i);
  return converted;
}

TEST(AddTrackPoint, AllZeroRecordWritesTheEpochAndZeros) {
  ConvertedCourse converted;
  ASSERT_EQ(converted.Line_Count(), 0u);
  std::size_t index = 0;
  // The index goes in as the line where the block is to start and comes back as the line after it,
  // ready for the next call.
  test::Add_TrackPointData(converted, index, TrackPointData{});
  EXPECT_EQ(Lines_Of(converted), ZeroBlock);
  EXPECT_EQ(index, 9u);
  ASSERT_EQ(converted.Block_Count(), 1u);
  // Blocks are numbered apart from lines: this asks for the line at which block 0 starts.
  EXPECT_EQ(converted.Block_Line(0), 0u);
  Expect_SameValues(converted.Block(0), TrackPointData{}, "zero block");
}

TEST(AddTrackPoint, WritesRoundedValuesInTheFixedLayout) {
  ConvertedCourse converted;
  std::size_t index = 0;
  // Each value tests a rounding rule: 0.6 seconds past a whole second are written as the next
  // second, and coordinates end at the eighth decimal, so -122.4194155123 becomes -122.41941551.
  // The altitude and the distance are short enough to be written in full, without padding zeros.
  const TrackPointData point{Serial("2021-06-15T08:30:15Z") + 0.6 / 86400, 47.123456785, -122.4194155123, 512, 812.5};
  test::Add_TrackPointData(converted, index, point);
  const LineList expected = {
      "          <Trackpoint>",
      "            <Time>2021-06-15T08:30:16Z</Time>",
      "            <Position>",
      "              <LatitudeDegrees>47.12345678</LatitudeDegrees>",
      "              <LongitudeDegrees>-122.41941551</LongitudeDegrees>",
      "            </Position>",
      "            <AltitudeMeters>512</AltitudeMeters>",
      "            <DistanceMeters>812.5</DistanceMeters>",
      "          </Trackpoint>",
  };
  EXPECT_EQ(Lines_Of(converted), expected);

  // The offsets the later passes rely on point at the right lines.
  EXPECT_EQ(Get_TagValue(converted.Lines().at(TimeOffset), "<Time>", "</Time>"), "2021-06-15T08:30:16Z");
  EXPECT_EQ(Get_TagValue(converted.Lines().at(LatitudeOffset), "<LatitudeDegrees>", "</LatitudeDegrees>"),
            "47.12345678");
  EXPECT_EQ(Get_TagValue(converted.Lines().at(LongitudeOffset), "<LongitudeDegrees>", "</LongitudeDegrees>"),
            "-122.41941551");
  EXPECT_EQ(Get_TagValue(converted.Lines().at(AltitudeOffset), "<AltitudeMeters>", "</AltitudeMeters>"), "512");
  EXPECT_EQ(Get_TagValue(converted.Lines().at(DistanceOffset), "<DistanceMeters>", "</DistanceMeters>"), "812.5");

  // The block holds its values as written, not as given.
  ASSERT_EQ(converted.Block_Count(), 1u);
  // Expected values are parsed from the written texts. Later work on the course thus computes with
  // the numbers a reader of the file will see, not with digits that were lost in writing.
  Expect_SameValues(converted.Block(0),
                    {Serial("2021-06-15T08:30:16Z"), Number("47.12345678"), Number("-122.41941551"), 512, 812.5},
                    "written values");
  // Makes sure that rounding changed these two values at all. Otherwise the check above could pass
  // for a block that merely kept what it was given.
  EXPECT_NE(converted.Block(0).LatitudeDegrees, point.LatitudeDegrees);
  EXPECT_NE(converted.Block(0).Time, point.Time);
}

struct IndexCase {
  const char* What;
  std::size_t LinesBefore;
  // Where the block is to start, at most LinesBefore in these rows. Lines from here on are dropped
  // first.
  std::size_t LineIndex;
};

class AddTrackPointIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(AddTrackPointIndex, BlockBecomesTheLastLinesAndIndexMovesPastIt) {
  const IndexCase& c = GetParam();
  ConvertedCourse converted = Kept_Lines(c.LinesBefore);
  std::size_t index = c.LineIndex;
  test::Add_TrackPointData(converted, index, TrackPointData{});

  EXPECT_EQ(index, c.LineIndex + 9) << c.What;
  ASSERT_EQ(converted.Line_Count(), c.LineIndex + 9) << c.What << ": highest index is LineIndex + 8";
  const LineList lines = Lines_Of(converted);
  for (std::size_t i = 0; i < c.LineIndex; ++i)
    EXPECT_EQ(lines[i], "old " + std::to_string(i)) << c.What << " line " << i;
  EXPECT_EQ(LineList(lines.begin() + static_cast<std::ptrdiff_t>(c.LineIndex), lines.end()), ZeroBlock) << c.What;
  ASSERT_EQ(converted.Block_Count(), 1u);
  EXPECT_EQ(converted.Block_Line(0), c.LineIndex) << c.What;
}

INSTANTIATE_TEST_SUITE_P(Cases, AddTrackPointIndex,
                         ::testing::Values(IndexCase{"start at 5 on 5 lines: ends at 13, LineIndex 14", 5, 5},
                                           IndexCase{"start at 5 on 20 lines: the rest is dropped", 20, 5},
                                           IndexCase{"start at 5 on 6 lines: line 5 is dropped", 6, 5},
                                           IndexCase{"start at 0 on one line: the line is dropped", 1, 0},
                                           IndexCase{"start at 0 on a course without lines", 0, 0}));

TEST(AddTrackPoint, BlocksFollowEachOther) {
  ConvertedCourse converted = Kept_Lines(1);
  // Set once only; each call moves it on by nine, through 10 and 19 to 28, so a loop over points
  // needs no arithmetic of its own.
  std::size_t index = 1;
  TrackPointData point{Serial("2021-06-15T08:30:15Z"), 47.5, 7.5, 260, 0};
  for (int i = 0; i < 3; ++i) {
    point.DistanceMeters = 40.0 * i;
    test::Add_TrackPointData(converted, index, point);
  }
  const LineList lines = Lines_Of(converted);
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(index, 28u);
  EXPECT_EQ(lines[0], "old 0");
  ASSERT_EQ(converted.Block_Count(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // One kept line shifts the blocks, which start at 1, 10 and 19.
    EXPECT_EQ(converted.Block_Line(k), 1 + 9 * k);
    EXPECT_EQ(lines[converted.Block_Line(k)], "          <Trackpoint>");
    EXPECT_EQ(Get_TagValue(lines[1 + 9 * k + DistanceOffset], "<DistanceMeters>", "</DistanceMeters>"),
              std::to_string(40 * k));
    EXPECT_EQ(converted.Block(k).DistanceMeters, 40.0 * static_cast<double>(k));
  }
}

TEST(AddTrackPoint, CutsBackToLineIndexAcrossBlocksAndKeptLines) {
  // One kept line, three blocks, two more kept lines: 1 + 27 + 2 lines.
  ConvertedCourse converted(test::Shared_Text({"<Track>", "</Track>", "</Course>"}));
  converted.Add_SourceLine(0);
  std::size_t index = 1;
  // The distances 0, 10 and 20 mark the blocks, so that the checks below can tell which ones
  // survived a cut.
  for (int k = 0; k < 3; ++k) test::Add_TrackPointData(converted, index, TrackPointData{1.0 + k, 1, 1, 1, 10.0 * k});
  converted.Add_SourceLine(1);
  converted.Add_SourceLine(2);
  ASSERT_EQ(converted.Line_Count(), 30u);

  // Back to just after the first block: the later blocks and the kept lines after them go.
  index = 10;
  // The cut at 10 falls on a boundary between blocks. It takes the blocks at 10 and 19 and the two
  // kept lines behind them, and the new block then fills 10 to 18.
  test::Add_TrackPointData(converted, index, TrackPointData{5, 2, 2, 2, 99});
  EXPECT_EQ(index, 19u);
  EXPECT_EQ(converted.Line_Count(), 19u);
  ASSERT_EQ(converted.Block_Count(), 2u);
  EXPECT_EQ(converted.Block(0).DistanceMeters, 0);
  EXPECT_EQ(converted.Block(1).DistanceMeters, 99);
  EXPECT_EQ(converted.Block_Line(1), 10u);
  LineList lines = Lines_Of(converted);
  EXPECT_EQ(lines[0], "<Track>");
  EXPECT_EQ(lines[10], "          <Trackpoint>");
  EXPECT_EQ(lines.back(), "          </Trackpoint>");

  // Back to the kept line alone.
  index = 1;
  // Cuts in front of the first block, so both blocks go and the new one becomes block 0.
  test::Add_TrackPointData(converted, index, TrackPointData{6, 3, 3, 3, 7});
  EXPECT_EQ(index, 10u);
  ASSERT_EQ(converted.Block_Count(), 1u);
  EXPECT_EQ(converted.Block(0).DistanceMeters, 7);
  lines = Lines_Of(converted);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "<Track>");

  // Kept lines after the blocks, then back to the end of the blocks.
  converted.Add_SourceLine(1);
  converted.Add_SourceLine(2);
  ASSERT_EQ(converted.Line_Count(), 12u);
  index = 10;
  // This cut falls behind the last block and removes kept lines only; the block at 1 has to stay,
  // and the new one becomes the second.
  test::Add_TrackPointData(converted, index, TrackPointData{7, 4, 4, 4, 8});
  EXPECT_EQ(index, 19u);
  ASSERT_EQ(converted.Block_Count(), 2u);
  EXPECT_EQ(converted.Block_Line(1), 10u);
  lines = Lines_Of(converted);
  // The source still holds "</Track>", so finding none among the lines shows that the kept line
  // was taken out and not just covered by the new block.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "</Track>"), 0);
}

TEST(AddTrackPoint, TimeThatCannotBeWrittenFailsAndLeavesTheCourse) {
  // The first two are the days just past either end of the range, 10000-01-01 and the day before
  // 0100-01-01. The third lies on the last valid day but about 0.04 seconds before midnight, so it
  // is out of range only once rounded to a whole second. NaN fails ordinary comparisons, so a
  // check that merely asks whether it is below or above a limit would let it through.
  for (const double time : {2958466.0, -657435.0, 2958465.0 + 0x1.fffffp-1, std::numeric_limits<double>::quiet_NaN()}) {
    ConvertedCourse converted = Kept_Lines(2);
    std::size_t index = 2;
    test::Add_TrackPointData(converted, index, TrackPointData{1, 1, 1, 1, 1});
    const LineList before = converted.Lines();
    index = 2;  // would replace the block
    TrackPointData point;
    point.Time = time;
    try {
      test::Add_TrackPointData(converted, index, point);
      ADD_FAILURE() << "no error for serial " << time;
    } catch (const CourseError& e) {
      EXPECT_EQ(e.line(), 0);
      EXPECT_NE(std::string(e.what()).find("100-9999"), std::string::npos) << e.what();
    }
    // The time has to be checked before anything is cut. With the index at 2 the existing block
    // would be dropped to make room, and a failure after that would leave the course without it.
    EXPECT_EQ(converted.Lines(), before);
    EXPECT_EQ(converted.Block_Count(), 1u);
    EXPECT_EQ(index, 2u);
  }
}

TEST(AddTrackPoint, BlocksHoldTheValuesTheirWrittenTextReadsBackAs) {
  // Values of every kind a pass may hand over: each block holds exactly what reading its
  // written lines gives, and the lines read back as the blocks of the course.
  std::mt19937_64 random(4711);
  // The upper end stays 0.01 of a day, more than 14 minutes, below the end of the year 9999, so
  // rounding to seconds cannot push a time out of range.
  std::uniform_real_distribution<double> anyTime(-657434.0, 2958465.99);
  std::uniform_real_distribution<double> anyLatitude(-90, 90), anyLongitude(-180, 180);
  std::uniform_real_distribution<double> anyAltitude(-500, 9000), anyDistance(0, 3e7);
  std::vector<TrackPointData> points;
  for (int i = 0; i < 2000; ++i)
    points.push_back(
        {anyTime(random), anyLatitude(random), anyLongitude(random), anyAltitude(random), anyDistance(random)});
  points.push_back({Serial("2016-02-29T23:59:59Z"), -33.86785, 151.20732, -4.25, 123456.75});
  // These sit at the edge of what is written: half a second, values too small for the eighth
  // decimal, and halves of its last place. The small negative longitude matters because a zero
  // with a sign has other bits than a plain one.
  points.push_back({Serial("2016-02-29T23:59:59Z") + 0.5 / 86400, 1e-9, -1e-9, 0.000000005, 0.000000015});
  // The last second that can be written, and coordinates within half a unit of the last decimal of
  // the pole and the antimeridian.
  points.push_back({Serial("9999-12-31T23:59:59Z"), 89.999999995, -179.999999995, 1e7, 123456789.123456789});

  ConvertedCourse converted(test::Shared_Text({"<Track>", "</Track>"}));
  converted.Add_SourceLine(0);
  std::size_t index = 1;
  for (const TrackPointData& point : points) test::Add_TrackPointData(converted, index, point);
  converted.Add_SourceLine(1);
  ASSERT_EQ(converted.Block_Count(), points.size());

  // Goes the whole way round: the written lines become a text again, and that text is read as if
  // it came from a file.
  const CourseText text = CourseText::From_Lines(converted.Lines());
  NullServices services;
  const TrackPointTable table = Read_TrackPointTable(text, services);
  ASSERT_EQ(table.size(), points.size());
  for (std::size_t b = 0; b < points.size(); ++b) {
    const std::string what = "block " + std::to_string(b);
    EXPECT_EQ(table[b].Begin, converted.Block_Line(b)) << what;
    // Begin and End both name lines of the block, so the closing tag is at the start plus
    // BlockLines - 1.
    EXPECT_EQ(table[b].End, converted.Block_Line(b) + BlockLines - 1) << what;
    Expect_SameValues(converted.Block(b), table[b].Point, what);
    // A third way to the same numbers, straight from the given values without any lines. If only
    // this comparison fails, the rounding helpers and the block writer disagree. The optional time
    // can be dereferenced because the points above have times within the range.
    const TrackPointData written{*Written_SerialTime(points[b].Time), Written_Number(points[b].LatitudeDegrees),
                                 Written_Number(points[b].LongitudeDegrees), Written_Number(points[b].AltitudeMeters),
                                 Written_Number(points[b].DistanceMeters)};
    Expect_SameValues(converted.Block(b), written, what);
    if (::testing::Test::HasFailure()) break;
  }
}

// ---- Whole courses -----------------------------------------------------------------------

// Reads every block of Text both ways (one by one and as a table) and checks that both agree
// and that a course of nine-line blocks has positions and growing distances.
void Expect_EveryTrackPointReads(const CourseText& Text, bool NineLineBlocks) {
  // In a helper function an ASSERT leaves only the helper; the test that called it goes on, but
  // with the failure recorded.
  ASSERT_GT(Count_TrackPoints(Text), 0);
  NullServices services;
  const TrackPointTable table = Read_TrackPointTable(Text, services);
  ASSERT_EQ(static_cast<std::int32_t>(table.size()), Count_TrackPoints(Text));
  std::size_t b = 0;
  // Starts below zero so that a first distance of 0 passes.
  double lastDistance = -1;
  for (std::size_t i = 0; i < Text.Line_Count(); ++i) {
    if (!Contains_NoCase(Text.Line(i), "<Trackpoint>")) continue;
    const BlockRead read = Read_TrackPointBlock(Text, i, services);
    const TrackPointData& point = read.Point;
    const std::size_t end = read.EndIndex;
    const std::string what = "line " + std::to_string(i + 1);
    ASSERT_LT(b, table.size());
    EXPECT_EQ(table[b].Begin, i) << what;
    EXPECT_EQ(table[b].End, end) << what;
    Expect_SameValues(table[b].Point, point, what);
    ++b;
    // A block without a time reads as 0, so this also demands that each block has one.
    EXPECT_GT(point.Time, 0) << what;
    if (NineLineBlocks) {
      EXPECT_EQ(end - i, 8u) << what;
      EXPECT_TRUE(Has_Position(point)) << what;
      // Equal distances are allowed, as a recording may stand still; only going back is a fault.
      EXPECT_GE(point.DistanceMeters, lastDistance) << what;
      lastDistance = point.DistanceMeters;
    }
  }
  // The loop can only show that each opening line has its entry; this shows that the table has no
  // entries beyond those.
  EXPECT_EQ(b, table.size());
}

TEST(MadeUpCourseBlocks, EveryTrackPointReads) {
  for (const bool distances : {true, false}) {
    test::RideOptions options;
    options.Points = 300;
    options.Distances = distances;
    options.LineEnd = "\n";
    SCOPED_TRACE(distances ? "with distances" : "without distances");
    // The distances flag doubles as the second argument: without distances a block has eight lines
    // and reads 0 for each distance, so the checks on length and growth do not apply.
    Expect_EveryTrackPointReads(CourseText(test::Ride_Course(options)), distances);
  }
}

struct RealBlocksCase {
  const char* File;
  // Set for files in which each block has the full nine lines with a position and a distance. For
  // the others only the agreement of both readings and a time in each block are checked.
  bool NineLineBlocks;
};

class RealCourseBlocks : public ::testing::TestWithParam<RealBlocksCase> {};

TEST_P(RealCourseBlocks, EveryTrackPointReads) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const RealBlocksCase& c = GetParam();
  const std::filesystem::path path = test::Shared_Course(c.File);
  // A file that is not there skips its case instead of failing it, so a run without the files says
  // nothing about them; the log shows which were skipped.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
  NullServices services;
  Expect_EveryTrackPointReads(Read_CourseFile(path.string(), services), c.NineLineBlocks);
}

INSTANTIATE_TEST_SUITE_P(Files, RealCourseBlocks,
                         ::testing::Values(RealBlocksCase{"alltrails-brighton-beach.tcx", true},
                                           RealBlocksCase{"course-blumberg.tcx", true},
                                           RealBlocksCase{"course-from-activity-2022-08-21.tcx", true},
                                           RealBlocksCase{"strava-route-lower-manhattan.tcx", true},
                                           RealBlocksCase{"gtc-course-thursride.tcx", false},
                                           RealBlocksCase{"activity-fitbit-bom-offsets.tcx", false},
                                           RealBlocksCase{"activity-forerunner110-crlf.tcx", false}));

}  // namespace
}  // namespace korvelin
