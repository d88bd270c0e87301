#include "convert/PointTypes.h"

#include <cstdint>
#include <string>
#include <utility>

#include "course/CourseNames.h"
#include "course/TagAccess.h"
#include "format/fit/FitPointTypes.h"

namespace korvelin {
namespace {

// Words planners and devices use, each with the point type it means (as the course keeps it,
// format/fit/FitPointTypes); written in lower case with single blanks, as Comparable gives
// them. Training Center's and FIT's own names are the one list of format/fit/FitPointTypes.
constexpr std::pair<std::string_view, std::string_view> Words[] = {
    // Tops and bottoms.
    {"peak", "Summit"},
    {"mountain", "Summit"},
    {"mountain pass", "Summit"},
    {"pass", "Summit"},
    {"col", "Summit"},
    {"hill", "Summit"},
    {"top", "Summit"},
    {"high point", "Summit"},
    {"natural peak", "Summit"},  // OsmAnd's icons
    {"natural saddle", "Summit"},
    {"low point", "Valley"},
    // Water.
    {"water source", "Water"},
    {"drinking water", "Water"},
    {"potable water", "Water"},
    {"amenity drinking water", "Water"},
    {"water fountain", "Water"},
    {"fountain", "Water"},
    {"amenity fountain", "Water"},
    {"water tap", "Water"},
    {"water point", "Water"},
    {"amenity water point", "Water"},
    {"spring", "Water"},
    {"natural spring", "Water"},
    {"refill", "Water"},
    // Food.
    {"restaurant", "Food"},
    {"amenity restaurant", "Food"},
    {"fast food", "Food"},
    {"amenity fast food", "Food"},
    {"pizza", "Food"},
    {"cafe", "Food"},
    {"amenity cafe", "Food"},
    {"coffee", "Food"},
    {"bar", "Food"},
    {"bakery", "Food"},
    {"shop bakery", "Food"},
    {"grocery", "Food"},
    {"convenience store", "Food"},
    {"shop convenience", "Food"},
    {"shop supermarket", "Food"},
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
    {"sharp left", "Sharp Left"},
    {"slight left", "Slight Left"},
    {"keep left", "Slight Left"},
    {"bear left", "Slight Left"},
    {"turn right", "Right"},
    {"sharp right", "Sharp Right"},
    {"slight right", "Slight Right"},
    {"keep right", "Slight Right"},
    {"bear right", "Slight Right"},
    {"u turn", "U Turn"},
    {"uturn", "U Turn"},
    {"continue", "Straight"},
    {"straight on", "Straight"},
    {"go straight", "Straight"},
    // Help.
    {"medical facility", "First Aid"},
    {"hospital", "First Aid"},
    {"amenity hospital", "First Aid"},
    {"amenity doctors", "First Aid"},
    {"emergency", "First Aid"},
    // Rests.
    {"rest", "Rest Area"},
    {"rest stop", "Rest Area"},  // BRouter's
    {"cycling rest", "Rest Area"},
    {"picnic area", "Rest Area"},
    {"tourism picnic site", "Rest Area"},
    {"amenity shelter", "Shelter"},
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
};

// Text folded to ASCII, in lower case, with '-' and '_' as blanks and single blanks between
// words, without the size that icon sets add to a name ("water-24", "cafe-15").
std::string Comparable(std::string_view Text) {
  std::string comparable;
  for (const char c : Fold_ToAscii(Clean_Text(Text))) {
    const char d = c == '-' || c == '_' ? ' ' : Lower_Ascii(c);
    if (d == ' ' && (comparable.empty() || comparable.back() == ' ')) continue;
    comparable.push_back(d);
  }
  if (!comparable.empty() && comparable.back() == ' ') comparable.pop_back();
  for (const std::string_view size : {" 11", " 15", " 24"})
    if (comparable.size() > size.size() && comparable.ends_with(size))
      comparable.resize(comparable.size() - size.size());
  return comparable;
}

}  // namespace

std::optional<std::string_view> Point_TypeOf(std::string_view Text) {
  const std::string comparable = Comparable(Text);
  if (comparable.empty()) return std::nullopt;
  if (const std::optional<std::uint8_t> type = Fit_CoursePointType(comparable)) return Fit_PointTypeName(*type);
  for (const auto& [word, type] : Words)
    if (comparable == word) return type;
  return std::nullopt;
}

}  // namespace korvelin
