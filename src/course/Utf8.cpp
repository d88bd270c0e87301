/*
 * Decodes one UTF-8 character by letting its lead byte fix the length and the least value allowed,
 * and checks whole strings by stepping through them with that decoder.
 */
#include "course/Utf8.h"

namespace korvelin {

std::optional<Utf8Character> Decode_Utf8(std::string_view Text, std::size_t At) noexcept {
  const auto byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[K]); };
  const unsigned char lead = byte(At);
  if (lead < 0x80) return Utf8Character{lead, 1};
  std::size_t count = 0;
  char32_t value = 0, least = 0;
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (At + count > Text.size()) return std::nullopt;
  for (std::size_t k = 1; k < count; ++k) {
    const unsigned char next = byte(At + k);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  // The bytes E0 80 80 pass the loop with value 0, below the least 0x800, and are refused here as
  // overlong.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return Utf8Character{value, count};
}

bool Is_ValidUtf8(std::string_view Bytes) noexcept {
  for (std::size_t at = 0; at < Bytes.size();) {
    if (static_cast<unsigned char>(Bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::optional<Utf8Character> c = Decode_Utf8(Bytes, at);
    if (!c) return false;
    at += c->Length;
  }
  return true;
}

}  // namespace korvelin
