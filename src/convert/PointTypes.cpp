#include "convert/PointTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "convert/CourseNames.h"
#include "course/TagAccess.h"
#include "format/fit/FitPointTypes.h"

namespace korvelin {
namespace {

// Words planners and devices use, each with the point type it means; written in lower case
// with single blanks, as Comparable gives them. Training Center's own names are the one list
// of format/fit/FitPointTypes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 62> Words = {{
    // Tops and bottoms.
    {"peak", "Summit"},
    {"mountain", "Summit"},
    {"mountain pass", "Summit"},
    {"pass", "Summit"},
    {"col", "Summit"},
    {"hill", "Summit"},
    {"top", "Summit"},
    {"high point", "Summit"},
    {"low point", "Valley"},
    // Water.
    {"water source", "Water"},
    {"drinking water", "Water"},
    {"water fountain", "Water"},
    {"fountain", "Water"},
    {"water tap", "Water"},
    {"spring", "Water"},
    {"refill", "Water"},
    // Food.
    {"restaurant", "Food"},
    {"fast food", "Food"},
    {"pizza", "Food"},
    {"cafe", "Food"},
    {"coffee", "Food"},
    {"bar", "Food"},
    {"bakery", "Food"},
    {"grocery", "Food"},
    {"convenience store", "Food"},
    {"shopping center", "Food"},
    {"store", "Food"},
    {"snack", "Food"},
    {"feed zone", "Food"},
    {"food station", "Food"},
    // Danger.
    {"danger area", "Danger"},
    {"hazard", "Danger"},
    {"caution", "Danger"},
    {"warning", "Danger"},
    {"skull and crossbones", "Danger"},
    // Turns.
    {"turn left", "Left"},
    {"sharp left", "Left"},
    {"slight left", "Left"},
    {"keep left", "Left"},
    {"bear left", "Left"},
    {"turn right", "Right"},
    {"sharp right", "Right"},
    {"slight right", "Right"},
    {"keep right", "Right"},
    {"bear right", "Right"},
    {"continue", "Straight"},
    {"straight on", "Straight"},
    {"go straight", "Straight"},
    // Help.
    {"aid station", "First Aid"},
    {"medical facility", "First Aid"},
    {"hospital", "First Aid"},
    // Climbs.
    {"cat 4", "4th Category"},
    {"cat 3", "3rd Category"},
    {"cat 2", "2nd Category"},
    {"cat 1", "1st Category"},
    {"hc", "Hors Category"},
    {"hors categorie", "Hors Category"},
    {"category 4", "4th Category"},
    {"category 3", "3rd Category"},
    {"category 2", "2nd Category"},
    {"category 1", "1st Category"},
    // A timed effort's start.
    {"segment start", "Sprint"},
}};

// Text folded to ASCII, in lower case, with '-' and '_' as blanks and single blanks between
// words.
std::string Comparable(std::string_view Text) {
  std::string comparable;
  for (const char c : Fold_ToAscii(Clean_Text(Text))) {
    const char d = c == '-' || c == '_' ? ' ' : Lower_Ascii(c);
    if (d == ' ' && (comparable.empty() || comparable.back() == ' ')) continue;
    comparable.push_back(d);
  }
  if (!comparable.empty() && comparable.back() == ' ') comparable.pop_back();
  return comparable;
}

}  // namespace

std::optional<std::string_view> Point_TypeOf(std::string_view Text) {
  const std::string comparable = Comparable(Text);
  if (comparable.empty()) return std::nullopt;
  if (const std::optional<std::uint8_t> type = Fit_CoursePointType(comparable)) return Training_CenterPointType(*type);
  for (const auto& [word, type] : Words)
    if (comparable == word) return type;
  return std::nullopt;
}

}  // namespace korvelin
