#include "course/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace korvelin {
namespace {

// The one UTF-8 decoder: what it takes as a character and what it refuses.
TEST(Utf8, DecodesWellFormedCharactersOnly) {
  const struct {
    const char* What;
    std::string Bytes;
    char32_t Code;  // 0: refused
    std::size_t Length;
  } cases[] = {
      {"ASCII", "A", U'A', 1},
      {"two bytes", "\xC3\x9F", U'\u00DF', 2},
      {"three bytes", "\xE2\x82\xAC", U'\u20AC', 3},
      {"four bytes", "\xF0\x9F\x9A\xB2", U'\U0001F6B2', 4},
      {"highest code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"stray continuation byte", "\x80", 0, 0},
      {"Latin-1 letter", "\xE4x", 0, 0},
      {"cut short", "\xE2\x82", 0, 0},
      {"overlong two bytes", "\xC0\xAF", 0, 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0, 0},
      {"overlong four bytes", "\xF0\x80\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"lead byte above F4", "\xF5\x80\x80\x80", 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<Utf8Character> decoded = Decode_Utf8(c.Bytes, 0);
    if (c.Code == 0) {
      EXPECT_FALSE(decoded.has_value()) << c.What;
      EXPECT_FALSE(Is_ValidUtf8(c.Bytes)) << c.What;
      continue;
    }
    ASSERT_TRUE(decoded.has_value()) << c.What;
    EXPECT_EQ(decoded->Code, c.Code) << c.What;
    EXPECT_EQ(decoded->Length, c.Length) << c.What;
    EXPECT_TRUE(Is_ValidUtf8(c.Bytes)) << c.What;
  }
  // A character in the middle of a text, and a text that goes wrong only at its end.
  EXPECT_EQ(Decode_Utf8("ab\xC3\xA4", 2)->Length, 2u);
  EXPECT_TRUE(Is_ValidUtf8(""));
  EXPECT_FALSE(
      Is_ValidUtf8("Stra\xC3\x9F"
                   "e\xC3"));
}

}  // namespace
}  // namespace korvelin
