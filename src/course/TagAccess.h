// Field access on one course line: the text between an element's opening and closing tag.
// Tags are found by plain, ASCII case-insensitive substring search; the line is not parsed
// as XML and nothing is checked beyond finding the two tags.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvelin {

// C in ASCII lower case; every byte but 'A'..'Z' stays as it is. The one case folding of
// tags, names and file endings: nothing here depends on the user's locale.
[[nodiscard]] constexpr char Lower_Ascii(char C) noexcept {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

// Text with every ASCII capital in lower case.
[[nodiscard]] std::string Lower_Ascii(std::string_view Text);

// True when A and B are equal, ignoring ASCII case.
[[nodiscard]] bool Equal_NoCase(std::string_view A, std::string_view B) noexcept;

// True when Text ends with Ending, ignoring ASCII case.
[[nodiscard]] bool Ends_WithNoCase(std::string_view Text, std::string_view Ending) noexcept;

// Position of the first ASCII case-insensitive occurrence of Needle in Haystack, or npos.
[[nodiscard]] std::size_t Find_NoCase(std::string_view Haystack, std::string_view Needle,
                                      std::size_t From = 0) noexcept;

// True when Haystack contains Needle, ignoring ASCII case.
[[nodiscard]] inline bool Contains_NoCase(std::string_view Haystack, std::string_view Needle) noexcept {
  return Find_NoCase(Haystack, Needle) != std::string_view::npos;
}

// The text between the first OpenTag and the first CloseTag on Line, exactly as written
// (blanks kept). Empty when either tag is missing, when the element is empty, or when the
// first opening tag ends after the first closing tag begins.
[[nodiscard]] std::string_view Get_TagValue(std::string_view Line, std::string_view OpenTag,
                                            std::string_view CloseTag) noexcept;

// Line with the text between the first OpenTag and the first CloseTag replaced by Value;
// the line's own tags and everything around them are kept byte for byte. Returns the empty
// text (not the unchanged line) when either tag is missing or the tags are out of order, as
// Get_TagValue does.
[[nodiscard]] std::string Set_TagValue(std::string_view Line, std::string_view Value, std::string_view OpenTag,
                                       std::string_view CloseTag);

}  // namespace korvelin
