#include "course/CourseNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "course/TagAccess.h"
#include "course/Utf8.h"

namespace korvelin {
namespace {

// The code point that starts at Text[At] and the number of its bytes; nothing for a byte
// that starts no valid UTF-8 character.
std::optional<char32_t> Decode(std::string_view Text, std::size_t At, std::size_t& Length) noexcept {
  const std::optional<Utf8Character> c = Decode_Utf8(Text, At);
  if (!c) return std::nullopt;
  Length = c->Length;
  return c->Code;
}

// The length of the valid UTF-8 character that starts with Lead.
std::size_t Length_Of(unsigned char Lead) noexcept {
  if (Lead < 0x80) return 1;
  if (Lead < 0xE0) return 2;
  if (Lead < 0xF0) return 3;
  return 4;
}

bool Is_Blank(char32_t C) noexcept { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

// ASCII for U+00C0 .. U+017F, one entry per code point; empty where the character is kept.
constexpr std::array<const char*, 0x180 - 0xC0> Folded = {
    // U+00C0
    "A",
    "A",
    "A",
    "A",
    "A",
    "A",
    "AE",
    "C",
    "E",
    "E",
    "E",
    "E",
    "I",
    "I",
    "I",
    "I",
    // U+00D0 (U+00D7 is the multiplication sign)
    "D",
    "N",
    "O",
    "O",
    "O",
    "O",
    "O",
    "",
    "O",
    "U",
    "U",
    "U",
    "U",
    "Y",
    "TH",
    "ss",
    // U+00E0
    "a",
    "a",
    "a",
    "a",
    "a",
    "a",
    "ae",
    "c",
    "e",
    "e",
    "e",
    "e",
    "i",
    "i",
    "i",
    "i",
    // U+00F0 (U+00F7 is the division sign)
    "d",
    "n",
    "o",
    "o",
    "o",
    "o",
    "o",
    "",
    "o",
    "u",
    "u",
    "u",
    "u",
    "y",
    "th",
    "y",
    // U+0100
    "A",
    "a",
    "A",
    "a",
    "A",
    "a",
    "C",
    "c",
    "C",
    "c",
    "C",
    "c",
    "C",
    "c",
    "D",
    "d",
    // U+0110
    "D",
    "d",
    "E",
    "e",
    "E",
    "e",
    "E",
    "e",
    "E",
    "e",
    "E",
    "e",
    "G",
    "g",
    "G",
    "g",
    // U+0120
    "G",
    "g",
    "G",
    "g",
    "H",
    "h",
    "H",
    "h",
    "I",
    "i",
    "I",
    "i",
    "I",
    "i",
    "I",
    "i",
    // U+0130
    "I",
    "i",
    "IJ",
    "ij",
    "J",
    "j",
    "K",
    "k",
    "k",
    "L",
    "l",
    "L",
    "l",
    "L",
    "l",
    "L",
    // U+0140
    "l",
    "L",
    "l",
    "N",
    "n",
    "N",
    "n",
    "N",
    "n",
    "n",
    "N",
    "n",
    "O",
    "o",
    "O",
    "o",
    // U+0150
    "O",
    "o",
    "OE",
    "oe",
    "R",
    "r",
    "R",
    "r",
    "R",
    "r",
    "S",
    "s",
    "S",
    "s",
    "S",
    "s",
    // U+0160
    "S",
    "s",
    "T",
    "t",
    "T",
    "t",
    "T",
    "t",
    "U",
    "u",
    "U",
    "u",
    "U",
    "u",
    "U",
    "u",
    // U+0170
    "U",
    "u",
    "U",
    "u",
    "W",
    "w",
    "Y",
    "y",
    "Y",
    "Z",
    "z",
    "Z",
    "z",
    "Z",
    "z",
    "s",
};
static_assert(Folded.back() != nullptr, "one entry for each code point up to U+017F");

// The ASCII of one code point, or nothing to keep it as it is; "" drops it.
std::optional<std::string_view> Fold(char32_t C) noexcept {
  if (C >= 0x0300 && C <= 0x036F) return std::string_view();  // combining accents
  if (C >= 0xC0 && C < 0x180) {
    const std::string_view folded = Folded[C - 0xC0];
    if (folded.empty()) return std::nullopt;
    return folded;
  }
  switch (C) {
    case 0x218:
      return std::string_view("S");
    case 0x219:
      return std::string_view("s");
    case 0x21A:
      return std::string_view("T");
    case 0x21B:
      return std::string_view("t");
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string Clean_Text(std::string_view Text) {
  std::string clean;
  clean.reserve(Text.size());
  bool blank = false;  // a blank is pending between words
  for (std::size_t i = 0; i < Text.size();) {
    std::size_t length = 1;
    const std::optional<char32_t> c = Decode(Text, i, length);
    if (c && Is_Blank(*c)) {
      blank = true;
    } else if (!c || !(*c < 0x20 || (*c >= 0x7F && *c < 0xA0) || *c == 0xFFFE || *c == 0xFFFF)) {
      if (blank && !clean.empty()) clean.push_back(' ');
      blank = false;
      if (c)
        clean.append(Text.substr(i, length));
      else
        clean.push_back('?');
    }
    i += length;
  }
  return clean;
}

std::size_t Character_Count(std::string_view Text) noexcept {
  std::size_t count = 0;
  for (std::size_t i = 0; i < Text.size(); i += Length_Of(static_cast<unsigned char>(Text[i]))) ++count;
  return count;
}

std::string Cut_ToCharacters(std::string_view Text, std::size_t Limit) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < Text.size() && count < Limit; ++count)
    end += Length_Of(static_cast<unsigned char>(Text[end]));
  end = std::min(end, Text.size());
  while (end > 0 && Text[end - 1] == ' ') --end;
  return std::string(Text.substr(0, end));
}

std::string Cut_To(std::string_view Text, std::size_t Limit, LimitUnit Unit) {
  if (Unit == LimitUnit::Characters) return Cut_ToCharacters(Text, Limit);
  std::size_t end = 0;
  while (end < Text.size()) {
    const std::size_t next = end + Length_Of(static_cast<unsigned char>(Text[end]));
    if (next > Limit || next > Text.size()) break;
    end = next;
  }
  while (end > 0 && Text[end - 1] == ' ') --end;
  return std::string(Text.substr(0, end));
}

std::string Fold_ToAscii(std::string_view Text) {
  std::string folded;
  folded.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    std::size_t length = 1;
    const std::optional<char32_t> c = Decode(Text, i, length);
    const std::optional<std::string_view> ascii = c ? Fold(*c) : std::nullopt;
    if (ascii)
      folded.append(*ascii);
    else
      folded.append(Text.substr(i, length));
    i += length;
  }
  return folded;
}

namespace {

// The words of Text, split at blanks.
std::vector<std::string> Words_Of(std::string_view Text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < Text.size()) {
    const std::size_t begin = Text.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) break;
    const std::size_t end = std::min(Text.find(' ', begin), Text.size());
    words.emplace_back(Text.substr(begin, end - begin));
    at = end;
  }
  return words;
}

std::string Joined(const std::vector<std::string>& Words) {
  std::string text;
  for (const std::string& word : Words) text += (text.empty() ? "" : " ") + word;
  return text;
}

std::size_t Size_Of(std::string_view Text, LimitUnit Unit) noexcept {
  return Unit == LimitUnit::Characters ? Character_Count(Text) : Text.size();
}

// The articles and prepositions a name can do without, in lower case.
constexpr std::string_view SmallWords[] = {"de",  "la", "du", "des", "le",  "di", "del",  "von", "vom", "zum",
                                           "zur", "am", "im", "an",  "the", "of", "onto", "to",  "on"};

bool Is_SmallWord(std::string_view Word) {
  const std::string lower = Lower_Ascii(Word);
  return std::find(std::begin(SmallWords), std::end(SmallWords), lower) != std::end(SmallWords);
}

bool Has_Digit(std::string_view Text) noexcept {
  return std::any_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// The characters of Word without its last one.
std::string Without_LastCharacter(const std::string& Word) {
  std::size_t end = Word.size();
  while (end > 0 && (static_cast<unsigned char>(Word[end - 1]) & 0xC0) == 0x80) --end;
  return Word.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace

std::string Shortened_Name(std::string_view Text, std::size_t Limit, LimitUnit Unit) {
  if (Size_Of(Text, Unit) <= Limit) return std::string(Text);
  const auto fits = [&](const std::vector<std::string>& Words) { return Size_Of(Joined(Words), Unit) <= Limit; };
  std::vector<std::string> words = Words_Of(Text);
  if (fits(words)) return Joined(words);
  // A bracketed part with a digit in it: a distance or a number the unit shows itself.
  std::vector<std::string> kept;
  for (std::size_t k = 0; k < words.size();) {
    if (words[k].front() == '(' || words[k].front() == '[') {
      const char close = words[k].front() == '(' ? ')' : ']';
      std::size_t end = k;
      while (end < words.size() && words[end].back() != close) ++end;
      if (end < words.size()) {
        std::string part;
        for (std::size_t w = k; w <= end; ++w) part += words[w];
        if (Has_Digit(part)) {
          k = end + 1;
          continue;
        }
      }
    }
    kept.push_back(words[k++]);
  }
  if (!kept.empty()) words = std::move(kept);
  if (fits(words)) return Joined(words);
  // Articles and prepositions.
  kept.clear();
  for (const std::string& word : words)
    if (!Is_SmallWord(word)) kept.push_back(word);
  if (!kept.empty()) words = std::move(kept);
  // Inner words, from the first one on: the kind of place or the turn comes first, its
  // name last.
  while (!fits(words) && words.size() > 2) words.erase(words.begin() + 1);
  // The sides of a turn as units write them short ("Sharp right" -> "Sharp rt").
  for (std::string& word : words) {
    if (fits(words)) break;
    if (Equal_NoCase(word, "right") || Equal_NoCase(word, "left"))
      word = std::string(1, word.front()) + word.back();
    else if (Equal_NoCase(word, "rechts") || Equal_NoCase(word, "links"))
      word = word.substr(0, 2);
  }
  // The longest word shortened from its end, the last of the longest first.
  constexpr std::size_t ShortestWord = 4;
  while (!fits(words)) {
    std::size_t longest = words.size();
    for (std::size_t k = 0; k < words.size(); ++k)
      if (Character_Count(words[k]) > ShortestWord &&
          (longest == words.size() || Character_Count(words[k]) >= Character_Count(words[longest])))
        longest = k;
    if (longest == words.size()) break;
    words[longest] = Without_LastCharacter(words[longest]);
  }
  while (!fits(words) && words.size() > 1) words.pop_back();
  return Cut_To(Joined(words), Limit, Unit);
}
std::vector<std::string> Telling_Names(const std::vector<std::string>& Names, std::size_t Limit, LimitUnit Unit) {
  std::vector<std::string> told;
  told.reserve(Names.size());
  for (const std::string& name : Names) told.push_back(Shortened_Name(name, Limit, Unit));
  // The names cut alike, by their cut in lower case.
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t k = 0; k < Names.size(); ++k) groups[Lower_Ascii(told[k])].push_back(k);
  for (const auto& [cut, members] : groups) {
    if (members.size() < 2) continue;
    // How many of the group's names hold each word (in lower case), and how many are the same
    // name: a word that every name holds tells none of them apart.
    std::map<std::string, std::size_t> holding, same;
    std::vector<std::vector<std::string>> words;
    for (const std::size_t k : members) {
      words.push_back(Words_Of(Names[k]));
      std::set<std::string> own;
      for (const std::string& word : words.back()) own.insert(Lower_Ascii(word));
      for (const std::string& word : own) ++holding[word];
      ++same[Lower_Ascii(Names[k])];
    }
    for (std::size_t m = 0; m < members.size(); ++m) {
      const std::size_t k = members[m];
      if (same[Lower_Ascii(Names[k])] == members.size()) continue;  // one name, repeated: numbered
      std::vector<std::string> shared, telling;
      for (const std::string& word : words[m])
        (holding[Lower_Ascii(word)] == members.size() ? shared : telling).push_back(word);
      if (telling.empty()) continue;  // the same words as another name: numbered
      const std::string both = Joined(shared) + " " + Joined(telling);
      told[k] = Shortened_Name(Size_Of(both, Unit) <= Limit ? both : Joined(telling), Limit, Unit);
    }
  }
  return told;
}

std::string UniqueNames::Take(std::string_view Name, std::size_t Limit, LimitUnit Unit) {
  const std::string base = Cut_To(Name.empty() ? std::string_view("Point") : Name, Limit, Unit);
  int& last = numbered_[{base, Limit, Unit}];
  for (int number = last + 1;; ++number) {
    std::string name = base;
    if (number > 1) {
      std::string suffix(" ");
      suffix += std::to_string(number);
      name = Cut_To(base, Limit > suffix.size() ? Limit - suffix.size() : 0, Unit) + suffix;
    }
    if (taken_.insert(Lower_Ascii(name)).second) {
      last = number;
      return name;
    }
  }
}

std::vector<std::string> Unit_Names(const std::vector<std::string>& Names, std::size_t Limit, LimitUnit Unit) {
  std::vector<std::string> full;
  full.reserve(Names.size());
  for (const std::string& name : Names) full.push_back(name.empty() ? std::string("Point") : name);
  std::vector<std::string> named = Telling_Names(full, Limit, Unit);
  UniqueNames unique;
  for (std::string& name : named) name = unique.Take(name, Limit, Unit);
  return named;
}

}  // namespace korvelin
