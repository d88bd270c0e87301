#include "format/fit/FitPointTypes.h"

#include <array>

#include "course/TagAccess.h"

namespace korvelin {
namespace {

constexpr std::array<std::string_view, 16> PointTypeNames = {
    "Generic",  "Summit",    "Valley",       "Water",        "Food",         "Danger",       "Left",          "Right",
    "Straight", "First Aid", "4th Category", "3rd Category", "2nd Category", "1st Category", "Hors Category", "Sprint",
};

// FIT's names of its course point types 0-25, as its profile spells them.
constexpr std::array<std::string_view, 26> FitTypeNames = {
    "generic",         "summit",         "valley",          "water",          "food",
    "danger",          "left",           "right",           "straight",       "first_aid",
    "fourth_category", "third_category", "second_category", "first_category", "hors_category",
    "sprint",          "left_fork",      "right_fork",      "middle_fork",    "slight_left",
    "sharp_left",      "slight_right",   "sharp_right",     "u_turn",         "segment_start",
    "segment_end",
};

}  // namespace

std::optional<std::uint8_t> Fit_CoursePointTypeNamed(std::string_view Name) noexcept {
  for (std::size_t k = 0; k < FitTypeNames.size(); ++k)
    if (Equal_NoCase(Name, FitTypeNames[k])) return static_cast<std::uint8_t>(k);
  return std::nullopt;
}

std::optional<std::uint8_t> Fit_CoursePointType(std::string_view PointType) noexcept {
  const std::size_t first = PointType.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  PointType = PointType.substr(first, PointType.find_last_not_of(" \t\r\n") - first + 1);
  for (std::size_t k = 0; k < PointTypeNames.size(); ++k)
    if (Equal_NoCase(PointType, PointTypeNames[k])) return static_cast<std::uint8_t>(k);
  return std::nullopt;
}

std::string_view Training_CenterPointType(std::uint8_t FitType) noexcept {
  if (FitType < PointTypeNames.size()) return PointTypeNames[FitType];
  switch (FitType) {
    case 16:  // left fork
    case 19:  // slight left
    case 20:  // sharp left
      return "Left";
    case 17:  // right fork
    case 21:  // slight right
    case 22:  // sharp right
      return "Right";
    case 18:  // middle fork
      return "Straight";
    default:
      return "Generic";
  }
}

}  // namespace korvelin
