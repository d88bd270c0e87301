/*
 * Checks that To_CellText leaves well-formed UTF-8 unchanged and otherwise turns each byte into
 * the character with the same Latin-1 number.
 */
#include "export/CellText.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

TEST(CellText, KeepsUtf8AndConvertsEverythingElseFromLatin1) {
  const struct {
    // Literals are cut before an "e", which a preceding hex escape would otherwise take as one
    // more digit.
    std::string Bytes;
    bool Valid;
    // Bytes from 80 up become two: DF is split into its top two bits and low six, giving C3 9F.
    std::string Cell;
  } cases[] = {
      {"", true, ""},
      {"plain 12.5", true, "plain 12.5"},
      {"Stra\xC3\x9F"
       "e \xE2\x82\xAC \xF0\x9F\x9A\xB2",
       true,
       "Stra\xC3\x9F"
       "e \xE2\x82\xAC \xF0\x9F\x9A\xB2"},
      {"Stra\xDF"
       "e",
       false,
       "Stra\xC3\x9F"
       "e"},
      {"\xFF\x80", false, "\xC3\xBF\xC2\x80"},
      {"\xC3", false, "\xC3\x83"},                                      // cut short
      {"\xC0\xAF", false, "\xC3\x80\xC2\xAF"},                          // overlong "/"
      {"\xE0\x80\xAF", false, "\xC3\xA0\xC2\x80\xC2\xAF"},              // overlong, three bytes
      {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80"},              // surrogate
      {"\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // above U+10FFFF
      {"\xE4\xF6\xFC", false, "\xC3\xA4\xC3\xB6\xC3\xBC"},              // looks like a lead byte, is not
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Is_ValidUtf8(c.Bytes), c.Valid) << testing::PrintToString(c.Bytes);
    EXPECT_EQ(To_CellText(c.Bytes), c.Cell) << testing::PrintToString(c.Bytes);
  }
}

}  // namespace
}  // namespace korvelin
