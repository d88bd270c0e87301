// Names and texts that another format brings into a course: made one clean line of UTF-8,
// cut to the lengths Training Center allows, accented letters written in ASCII for a
// device's display, numbered so that each course point's name is its own.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// Training Center's limits, in characters: a course's name, a course point's name.
inline constexpr std::size_t CourseNameLimit = 15;
inline constexpr std::size_t CoursePointNameLimit = 10;

// Text (UTF-8 as a parser gives it) as one line: each byte that is not part of a valid UTF-8
// character becomes "?", control characters other than blanks and the two non-characters
// U+FFFE and U+FFFF (none of which XML allows) are dropped, every run of blanks (space, tab,
// line ends) becomes one space, and the text is trimmed of them.
[[nodiscard]] std::string Clean_Text(std::string_view Text);

// The number of characters (UTF-8 code points) of valid UTF-8 Text.
[[nodiscard]] std::size_t Character_Count(std::string_view Text) noexcept;

// The first Limit characters of valid UTF-8 Text (all of it when it is shorter), without the
// spaces that then end it. Never cuts a character apart.
[[nodiscard]] std::string Cut_ToCharacters(std::string_view Text, std::size_t Limit);

// Valid UTF-8 Text with the accented Latin letters (Latin-1 and Latin Extended-A, the
// Romanian comma letters) written as their ASCII letters ("Zürich" -> "Zurich", "ß" -> "ss",
// "Æ" -> "AE") and combining accents dropped. Other characters stay as they are.
[[nodiscard]] std::string Fold_ToAscii(std::string_view Text);

// Names for Names (valid UTF-8, one line each) within Limit characters: each name cut to
// Limit (Cut_ToCharacters), except where names that differ would be cut alike ("Col de la
// Colmiane" and "Col de la Couillole" both "Col de la"): those keep the words that tell
// them apart ("Colmiane", "Couillole"), after the words they share first where all of it
// fits ("Water 1 km", "Water 5 km"), cut to Limit. Names still alike after that are left to
// UniqueNames to number. ASCII case is ignored in telling names apart.
[[nodiscard]] std::vector<std::string> Telling_Names(const std::vector<std::string>& Names, std::size_t Limit);

// Names given out one by one, each different from those before it (ASCII case ignored).
class UniqueNames {
 public:
  // Name (at most Limit characters) when no earlier name equals it, else the first of
  // "Name 2", "Name 3", ... that is free, Name cut (Cut_ToCharacters) so that the whole
  // stays within Limit characters. An empty Name is taken as "Point".
  std::string Take(std::string_view Name, std::size_t Limit);

 private:
  std::set<std::string> taken_;  // in ASCII lower case
};

}  // namespace korvelin
