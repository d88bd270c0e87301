/*
 * Brings course bytes into UTF-8 for cells, re-encoding only when needed.
 */
#include "export/CellText.h"

namespace korvelin {

std::string To_CellText(std::string_view Bytes) {
  if (Is_ValidUtf8(Bytes)) return std::string(Bytes);
  std::string out;
  out.reserve(Bytes.size() * 2);
  for (const char c : Bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      // 0xE4 becomes 0xC3 0xA4: top two bits, then low six.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

}  // namespace korvelin
