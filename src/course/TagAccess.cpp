/*
 * Matches bytes without regard to ASCII case and, on top of that, reads or replaces the text
 * between two tags on a line. Find_NoCase does the searching: Find_Value calls it for both tags
 * and hands back offsets, which Get_TagValue turns into a view and Set_TagValue into a rebuilt
 * string. No state is kept between calls. The view points into the caller's text and must not
 * outlive it.
 */
#include "course/TagAccess.h"

#include <algorithm>
#include <cstring>

namespace korvelin {

std::string Lower_Ascii(std::string_view Text) {
  std::string lower(Text);
  for (char& c : lower) c = Lower_Ascii(c);
  return lower;
}

bool Equal_NoCase(std::string_view A, std::string_view B) noexcept {
  // The sizes are compared first because std::equal reads as many bytes of B as A has.
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [](char a, char b) { return Lower_Ascii(a) == Lower_Ascii(b); });
}

bool Ends_WithNoCase(std::string_view Text, std::string_view Ending) noexcept {
  return Text.size() >= Ending.size() && Equal_NoCase(Text.substr(Text.size() - Ending.size()), Ending);
}

std::size_t Find_NoCase(std::string_view Haystack, std::string_view Needle, std::size_t From) noexcept {
  if (Needle.empty()) return From <= Haystack.size() ? From : std::string_view::npos;
  // From is tested first so that the subtraction cannot wrap; passing both tests also keeps
  // lastStart below from wrapping.
  if (From >= Haystack.size() || Haystack.size() - From < Needle.size()) return std::string_view::npos;
  const char first = Lower_Ascii(Needle.front());
  const char firstUpper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
  const char* const base = Haystack.data();
  // The last position where Needle still fits: 10 bytes and a 3-byte needle give 7.
  const std::size_t lastStart = Haystack.size() - Needle.size();
  std::size_t pos = From;
  while (pos <= lastStart) {
    // Jump to the next candidate for the first character (in either case).
    const void* lo = std::memchr(base + pos, static_cast<unsigned char>(first), lastStart - pos + 1);
    const void* up = first == firstUpper
                         ? nullptr
                         : std::memchr(base + pos, static_cast<unsigned char>(firstUpper), lastStart - pos + 1);
    const char* hit = static_cast<const char*>(lo);
    // The nearer of the two hits is taken, or an earlier match in the other case would be skipped.
    if (up != nullptr && (hit == nullptr || static_cast<const char*>(up) < hit)) hit = static_cast<const char*>(up);
    if (hit == nullptr) return std::string_view::npos;
    pos = static_cast<std::size_t>(hit - base);
    std::size_t k = 1;
    while (k < Needle.size() && Lower_Ascii(base[pos + k]) == Lower_Ascii(Needle[k])) ++k;
    if (k == Needle.size()) return pos;
    ++pos;
  }
  return std::string_view::npos;
}

namespace {

// Start and end of the value between the first opening and first closing tag, or false when
// either tag is missing or the opening tag ends after the closing tag begins.
bool Find_Value(std::string_view Line, std::string_view OpenTag, std::string_view CloseTag, std::size_t& Begin,
                std::size_t& End) noexcept {
  // Searched from the line's start, not from the opening tag: "</Time><Time>5</Time>" gives Begin
  // 13 and End 0, so false.
  const std::size_t close = Find_NoCase(Line, CloseTag);
  if (close == std::string_view::npos) return false;
  const std::size_t open = Find_NoCase(Line, OpenTag);
  if (open == std::string_view::npos) return false;
  Begin = open + OpenTag.size();
  End = close;
  // Equal offsets are an empty element, which Set_TagValue can still fill: "<Time></Time>" gives 6
  // and 6.
  return Begin <= End;
}

}  // namespace

std::string_view Get_TagValue(std::string_view Line, std::string_view OpenTag, std::string_view CloseTag) noexcept {
  std::size_t begin = 0, end = 0;
  if (!Find_Value(Line, OpenTag, CloseTag, begin, end)) return {};
  return Line.substr(begin, end - begin);
}

std::string Set_TagValue(std::string_view Line, std::string_view Value, std::string_view OpenTag,
                         std::string_view CloseTag) {
  std::size_t begin = 0, end = 0;
  if (!Find_Value(Line, OpenTag, CloseTag, begin, end)) return {};
  std::string result;
  result.reserve(begin + Value.size() + (Line.size() - end));
  result.append(Line.substr(0, begin));
  result.append(Value);
  result.append(Line.substr(end));
  return result;
}

}  // namespace korvelin
