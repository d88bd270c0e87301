// Reading UTF-8, the one decoder of the core: names from other formats, the JSON of the
// summary and the workbook's cells all judge a byte sequence by it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace korvelin {

// One character of UTF-8 text: its code point and the number of its bytes (1-4).
struct Utf8Character {
  char32_t Code = 0;
  std::size_t Length = 1;
};

// The character that starts at Text[At] (At below Text.size()); nothing for a byte that
// starts no well-formed UTF-8 character (a stray continuation byte, a sequence cut short,
// overlong forms, surrogates and values above U+10FFFF).
[[nodiscard]] std::optional<Utf8Character> Decode_Utf8(std::string_view Text, std::size_t At) noexcept;

// True when Bytes is well-formed UTF-8 throughout.
[[nodiscard]] bool Is_ValidUtf8(std::string_view Bytes) noexcept;

}  // namespace korvelin
