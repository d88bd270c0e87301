// Names and texts that another format brings into a course: made one clean line of UTF-8,
// shortened to the lengths a unit takes (Training Center's characters, FIT's bytes) keeping
// their telling words, accented letters written in ASCII for a device's display, numbered so
// that each course point's name is its own.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace korvelin {

// Training Center's limits, in characters: a course's name, a course point's name.
inline constexpr std::size_t CourseNameLimit = 15;
inline constexpr std::size_t CoursePointNameLimit = 10;

// What a limit counts: characters (Training Center) or bytes of UTF-8 (FIT).
enum class LimitUnit { Characters, Bytes };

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

// The first characters of valid UTF-8 Text that fit Limit Units, as Cut_ToCharacters; in
// bytes, never cutting a character apart.
[[nodiscard]] std::string Cut_To(std::string_view Text, std::size_t Limit, LimitUnit Unit);

// Text (valid UTF-8, one line) shortened to fit Limit Units, keeping the words that tell it:
// as it is when it fits; else, in turn until it fits, without a bracketed part that holds a
// digit (a distance, a number: "Main Rest 1 (28,24 km)" -> "Main Rest 1"; the unit shows
// the distance itself), without its articles and prepositions (de, la, du, des, le, di,
// del, von, vom, zum, zur, am, im, an, the, of, onto, to, on, any case; never its only
// word), without its inner words from the first one on (the first and the last word
// stay: "Pied Col Braus" -> "Pied Braus", "Turn left Oak Ave." -> "Turn Oak Ave."), with "right" and "left" written
// "rt" and "lt", "rechts" and "links" "re" and "li", as units write a turn's side ("Sharp
// right" -> "Sharp rt", "Scharf rechts" -> "Scharf re"), with its longest word shortened
// from its end down to four characters ("Col Colmiane" -> "Col Colmia"), without its last words, and last cut (Cut_To).
[[nodiscard]] std::string Shortened_Name(std::string_view Text, std::size_t Limit,
                                         LimitUnit Unit = LimitUnit::Characters);

// Valid UTF-8 Text with the accented Latin letters (Latin-1 and Latin Extended-A, the
// Romanian comma letters) written as their ASCII letters ("Zürich" -> "Zurich", "ß" -> "ss",
// "Æ" -> "AE") and combining accents dropped. Other characters stay as they are.
[[nodiscard]] std::string Fold_ToAscii(std::string_view Text);

// Names for Names (valid UTF-8, one line each) within Limit Units: each name shortened
// (Shortened_Name), except where names that differ would be shortened alike ("Ravitaillement
// Nord" and "Ravitaillement Sud" both "Ravitaille"): those keep the words that tell them
// apart ("Nord", "Sud"), after the words they share first where all of it fits ("Water 1
// km", "Water 5 km"), shortened to Limit. Names still alike after that are left to
// UniqueNames to number. ASCII case is ignored in telling names apart.
[[nodiscard]] std::vector<std::string> Telling_Names(const std::vector<std::string>& Names, std::size_t Limit,
                                                     LimitUnit Unit = LimitUnit::Characters);

// The names a unit shows for a course's points of these full Names (valid UTF-8, one line
// each): Telling_Names, then numbered by UniqueNames, all within Limit Units and distinct
// but for ASCII case. An empty name is taken as "Point".
[[nodiscard]] std::vector<std::string> Unit_Names(const std::vector<std::string>& Names, std::size_t Limit,
                                                  LimitUnit Unit = LimitUnit::Characters);

// Names given out one by one, each different from those before it (ASCII case ignored).
class UniqueNames {
 public:
  // Name (at most Limit Units) when no earlier name equals it, else the first of "Name 2",
  // "Name 3", ... that is free, Name cut (Cut_To) so that the whole stays within Limit
  // Units. An empty Name is taken as "Point".
  std::string Take(std::string_view Name, std::size_t Limit, LimitUnit Unit = LimitUnit::Characters);

 private:
  std::set<std::string> taken_;  // in ASCII lower case
  // The last number given to each cut name (with its limit and unit): those up to it are
  // taken, so the next of that name is looked for after it (thousands of "Left" turns).
  std::map<std::tuple<std::string, std::size_t, LimitUnit>, int> numbered_;
};

}  // namespace korvelin
