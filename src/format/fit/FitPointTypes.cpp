#include "format/fit/FitPointTypes.h"

#include <array>

#include "course/TagAccess.h"

namespace korvelin {
namespace {

// FIT's course point types by number; 0-15 as Training Center names them, the others as FIT's
// profile names them, in words. 26 is unnamed.
constexpr std::array<std::string_view, HighestFitType + 1> PointTypeNames = {
    "Generic",
    "Summit",
    "Valley",
    "Water",
    "Food",
    "Danger",
    "Left",
    "Right",
    "Straight",
    "First Aid",
    "4th Category",
    "3rd Category",
    "2nd Category",
    "1st Category",
    "Hors Category",
    "Sprint",
    "Left Fork",
    "Right Fork",
    "Middle Fork",
    "Slight Left",
    "Sharp Left",
    "Slight Right",
    "Sharp Right",
    "U Turn",
    "Segment Start",
    "Segment End",
    "",
    "Campsite",
    "Aid Station",
    "Rest Area",
    "General Distance",
    "Service",
    "Energy Gel",
    "Sports Drink",
    "Mile Marker",
    "Checkpoint",
    "Shelter",
    "Meeting Spot",
    "Overlook",
    "Toilet",
    "Shower",
    "Gear",
    "Sharp Curve",
    "Steep Incline",
    "Tunnel",
    "Bridge",
    "Obstacle",
    "Crossing",
    "Store",
    "Transition",
    "Navaid",
    "Transport",
    "Alert",
    "Info",
};

// A and B alike but for ASCII case and '_' standing for a blank.
bool Same_Name(std::string_view A, std::string_view B) noexcept {
  if (A.size() != B.size()) return false;
  for (std::size_t k = 0; k < A.size(); ++k) {
    const char a = A[k] == '_' ? ' ' : Lower_Ascii(A[k]);
    const char b = B[k] == '_' ? ' ' : Lower_Ascii(B[k]);
    if (a != b) return false;
  }
  return true;
}

}  // namespace

std::optional<std::uint8_t> Fit_CoursePointType(std::string_view PointType) noexcept {
  const std::size_t first = PointType.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  PointType = PointType.substr(first, PointType.find_last_not_of(" \t\r\n") - first + 1);
  for (std::size_t k = 0; k < PointTypeNames.size(); ++k)
    if (!PointTypeNames[k].empty() && Same_Name(PointType, PointTypeNames[k])) return static_cast<std::uint8_t>(k);
  return std::nullopt;
}

std::string_view Fit_PointTypeName(std::uint8_t FitType) noexcept {
  if (FitType < PointTypeNames.size() && !PointTypeNames[FitType].empty()) return PointTypeNames[FitType];
  return PointTypeNames[0];
}

std::string_view Training_CenterPointType(std::uint8_t FitType) noexcept {
  if (FitType < 16) return PointTypeNames[FitType];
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
    case 24:  // a segment's start: a timed effort's, as a sprint's
      return "Sprint";
    case 28:  // aid station
      return "First Aid";
    case 32:  // energy gel
      return "Food";
    case 33:  // sports drink
      return "Water";
    case 42:  // sharp curve
    case 43:  // steep incline
    case 46:  // obstacle
    case 52:  // alert
      return "Danger";
    default:
      return "Generic";
  }
}

std::uint8_t Basic_FitType(std::uint8_t FitType) noexcept {
  if (FitType <= HighestBasicFitType) return FitType;
  return Fit_CoursePointType(Training_CenterPointType(FitType)).value_or(0);
}

}  // namespace korvelin
