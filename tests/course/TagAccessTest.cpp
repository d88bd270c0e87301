/*
 * Checks reading and replacing the text between an opening and a closing tag on a line, and the
 * case-blind search and comparison of ASCII text. The first two are driven by tables of cases that
 * follow the same conditions: both tags must be on the line, the first pair counts, and tags in
 * the wrong order give empty text. Tags match in any case, while values and the rest of the line
 * keep their bytes. Folding is limited to A-Z so that accented letters are never changed or taken
 * for one another.
 */
#include "course/TagAccess.h"

#include <gtest/gtest.h>

#include <string>

namespace korvelin {
namespace {

// Tags are given whole, brackets included, because the search is a plain text search that knows
// nothing of element names. The row with "DistanceMeters>" shows that part of a tag matches too.
struct GetCase {
  const char* What;
  std::string Line;
  std::string Open;
  std::string Close;
  std::string Expected;
};

class GetTagValue : public ::testing::TestWithParam<GetCase> {};

// An empty Expected stands both for an empty element and for tags that are missing or in the wrong
// order. The result alone does not tell these apart, so a caller that needs to know has to search
// for the tags itself.
TEST_P(GetTagValue, ReturnsTheTextBetweenTheFirstTags) {
  const GetCase& c = GetParam();
  EXPECT_EQ(Get_TagValue(c.Line, c.Open, c.Close), c.Expected) << c.What;
}

// Stands for the indentation of a course line. Reading has to skip it, and replacing has to carry
// it over unchanged.
const std::string Blanks12(12, ' ');

// In the worked example the opening tag starts at 12 and is 16 characters long, so the value
// begins at 28 and ends before the closing tag at 33, which leaves "812.5".
INSTANTIATE_TEST_SUITE_P(
    Cases, GetTagValue,
    ::testing::Values(
        GetCase{"worked example", Blanks12 + "<DistanceMeters>812.5</DistanceMeters>", "<DistanceMeters>",
                "</DistanceMeters>", "812.5"},
        GetCase{"only the opening tag", Blanks12 + "<DistanceMeters>812.5", "<DistanceMeters>", "</DistanceMeters>",
                ""},
        GetCase{"only the closing tag", Blanks12 + "812.5</DistanceMeters>", "<DistanceMeters>", "</DistanceMeters>",
                ""},
        GetCase{"neither tag", Blanks12 + "<Position>", "<Time>", "</Time>", ""},
        GetCase{"empty element", "<Time></Time>", "<Time>", "</Time>", ""},
        GetCase{"lower-case tags in the line", "<altitudemeters>7</altitudemeters>", "<AltitudeMeters>",
                "</AltitudeMeters>", "7"},
        GetCase{"mixed-case tags, value keeps its case", "<TIME>2021-06-15t08:30:00z</tIME>", "<Time>", "</Time>",
                "2021-06-15t08:30:00z"},
        GetCase{"blanks inside the element are kept", "<Time> 2021-06-15T08:30:00Z </Time>", "<Time>", "</Time>",
                " 2021-06-15T08:30:00Z "},
        GetCase{"same element twice: first pair", "<Time>a</Time><Time>b</Time>", "<Time>", "</Time>", "a"},
        GetCase{"opening tag after the closing tag", "</Time>x<Time>", "<Time>", "</Time>", ""},
        GetCase{"opening tag ends inside the closing tag's span", "</Time><Time>", "<Time>", "</Time>", ""},
        GetCase{"text after the closing tag is not part of the value", "<AltitudeMeters>5</AltitudeMeters> <!-- 6 -->",
                "<AltitudeMeters>", "</AltitudeMeters>", "5"},
        GetCase{"8-bit bytes pass through", "<Name>Z\xFCrich\xE4</Name>", "<Name>", "</Name>", "Z\xFCrich\xE4"},
        GetCase{"tag inside a longer name still matches (plain search)", "<LapDistanceMeters>3</LapDistanceMeters>",
                "DistanceMeters>", "</LapDistanceMeters>", "3"}));

// Expected is the whole resulting line here, not just the value as in GetCase.
struct SetCase {
  const char* What;
  std::string Line;
  std::string Value;
  std::string Open;
  std::string Close;
  std::string Expected;
};

class SetTagValue : public ::testing::TestWithParam<SetCase> {};

// A line without a usable pair of tags gives empty text rather than the line itself, so a caller
// that stored the result unchecked would lose the line.
TEST_P(SetTagValue, ReplacesTheTextBetweenTheFirstTags) {
  const SetCase& c = GetParam();
  EXPECT_EQ(Set_TagValue(c.Line, c.Value, c.Open, c.Close), c.Expected) << c.What;
}

// An empty Value is allowed and leaves the two tags side by side. As a replaced line still holds
// both tags, an empty result can only mean that no usable pair was found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetTagValue,
    ::testing::Values(SetCase{"worked example", Blanks12 + "<AltitudeMeters>512.3</AltitudeMeters>", "513",
                              "<AltitudeMeters>", "</AltitudeMeters>",
                              Blanks12 + "<AltitudeMeters>513</AltitudeMeters>"},
                      SetCase{"only the opening tag gives empty text, not the line", "<AltitudeMeters>512.3", "513",
                              "<AltitudeMeters>", "</AltitudeMeters>", ""},
                      SetCase{"only the closing tag gives empty text", "512.3</AltitudeMeters>", "513",
                              "<AltitudeMeters>", "</AltitudeMeters>", ""},
                      SetCase{"lower-case tags of the line are kept", "  <altitudemeters>7</altitudemeters>", "8",
                              "<AltitudeMeters>", "</AltitudeMeters>", "  <altitudemeters>8</altitudemeters>"},
                      SetCase{"empty element is filled", "<Time></Time>", "2021-06-15T08:30:00Z", "<Time>", "</Time>",
                              "<Time>2021-06-15T08:30:00Z</Time>"},
                      SetCase{"blanks inside are replaced with the value", "<Time> x </Time>", "y", "<Time>", "</Time>",
                              "<Time>y</Time>"},
                      SetCase{"same element twice: only the first pair", "<Time>a</Time><Time>b</Time>", "c", "<Time>",
                              "</Time>", "<Time>c</Time><Time>b</Time>"},
                      SetCase{"opening tag after the closing tag", "</Time>x<Time>", "y", "<Time>", "</Time>", ""},
                      SetCase{"empty value", "<AltitudeMeters>5</AltitudeMeters>", "", "<AltitudeMeters>",
                              "</AltitudeMeters>", "<AltitudeMeters></AltitudeMeters>"},
                      SetCase{"everything around the tags is kept byte for byte",
                              "\t<AltitudeMeters>5</AltitudeMeters>\xE4 \r", "6", "<AltitudeMeters>",
                              "</AltitudeMeters>", "\t<AltitudeMeters>6</AltitudeMeters>\xE4 \r"}));

// From is where the search starts, but Expected counts from the start of Haystack: "abc" searched
// for in "abcABC" from 1 is found at 3, not at 2.
struct FindCase {
  std::string Haystack;
  std::string Needle;
  std::size_t From;
  std::size_t Expected;
};

class FindNoCase : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindNoCase, FindsTheFirstMatchIgnoringAsciiCase) {
  const FindCase& c = GetParam();
  EXPECT_EQ(Find_NoCase(c.Haystack, c.Needle, c.From), c.Expected)
      << '"' << c.Haystack << "\" / \"" << c.Needle << "\" from " << c.From;
}

constexpr std::size_t npos = std::string_view::npos;

// An empty needle is found at From as long as From is not past the end: at 3 in "abc", but not at
// 4. In "tracktrackpoint" the first five letters match before the sixth fails, so the search has
// to go on and find 5. The pairs "[" and "{", "@" and "`" differ by 0x20 just as "A" and "a" do,
// so folding by that bit alone would wrongly join them.
INSTANTIATE_TEST_SUITE_P(Cases, FindNoCase,
                         ::testing::Values(FindCase{"abcABC", "ABC", 0, 0}, FindCase{"abcABC", "abc", 1, 3},
                                           FindCase{"xTrackpoint", "trackPOINT", 0, 1},
                                           FindCase{"tracktrackpoint", "TRACKPOINT", 0, 5},
                                           FindCase{"abc", "abcd", 0, npos}, FindCase{"abc", "", 0, 0},
                                           FindCase{"abc", "", 3, 3}, FindCase{"abc", "", 4, npos},
                                           FindCase{"abc", "c", 3, npos}, FindCase{"", "a", 0, npos},
                                           // Only ASCII letters fold: the bytes 0xC4 and 0xE4 stay different.
                                           FindCase{"\xC4", "\xE4", 0, npos}, FindCase{"[@", "{`", 0, npos}));

// The slash keeps a closing tag from containing the opening one, so the two can be looked for
// separately on one line.
TEST(ContainsNoCase, MatchesTheTrackPointTagInAnyCase) {
  EXPECT_TRUE(Contains_NoCase("          <trackpoint>", "<Trackpoint>"));
  EXPECT_TRUE(Contains_NoCase("<TRACKPOINT>", "<Trackpoint>"));
  EXPECT_FALSE(Contains_NoCase("          </Trackpoint>", "<Trackpoint>"));
}

}  // namespace
}  // namespace korvelin

namespace korvelin {
namespace {

// The one ASCII case folding: letters A-Z only, never a byte of a UTF-8 character.
TEST(AsciiCase, FoldsOnlyTheAsciiCapitals) {
  // The characters next to the capitals in ASCII are in the text, "@" before A and "[" after Z, so
  // a range that is off by one at either end would show.
  EXPECT_EQ(Lower_Ascii("TrackPOINT <Z@[`{>"), "trackpoint <z@[`{>");
  EXPECT_EQ(Lower_Ascii("\xC3\x84rger \xC3\x9F"), "\xC3\x84rger \xC3\x9F");  // "Ärger ß" keeps its letters
  EXPECT_EQ(Lower_Ascii(""), "");
  struct Case {
    const char* A;
    const char* B;
    bool Equal;
  } const cases[] = {
      {"Summit", "sUMMIT", true},
      {"First Aid", "first aid", true},
      {"Summit", "Summits", false},
      {"\xC3\x84", "\xC3\xA4", false},  // Ä and ä are not ASCII
      {"@", "`", false},
      {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Equal_NoCase(c.A, c.B), c.Equal) << c.A << " / " << c.B;
  // The suffix may be the whole text. A text shorter than the suffix is no match: "x" has one
  // character against five, and an unsigned difference of the lengths would wrap around.
  EXPECT_TRUE(Ends_WithNoCase("Ride.XLSX", ".xlsx"));
  EXPECT_TRUE(Ends_WithNoCase(".xlsx", ".XLSX"));
  EXPECT_FALSE(Ends_WithNoCase("Ride.xls", ".xlsx"));
  EXPECT_FALSE(Ends_WithNoCase("x", ".xlsx"));
}

}  // namespace
}  // namespace korvelin
