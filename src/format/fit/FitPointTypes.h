// Course point types: a course keeps FIT's whole set (0 generic .. 53 info) by name in its
// "<PointType>" lines, Training Center's sixteen names for FIT's types 0-15 and FIT's own
// names for the others ("Sharp Right", "Rest Area"); the one mapping to Training Center's
// nearest type and to the basic types 0-16 that every unit draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvelin {

// FIT's course point types that the course model and made cues name by number.
namespace fit_type {
inline constexpr std::uint8_t Generic = 0, Left = 6, Right = 7, Straight = 8, LeftFork = 16, RightFork = 17,
                              MiddleFork = 18, SlightLeft = 19, SharpLeft = 20, SlightRight = 21, SharpRight = 22,
                              UTurn = 23, RestArea = 29;
}  // namespace fit_type

// The most basic FIT type, and the highest FIT type this program knows by name.
inline constexpr std::uint8_t HighestBasicFitType = 16;
inline constexpr std::uint8_t HighestFitType = 53;

// The FIT course point type a "<PointType>" names: Training Center's names ("Summit",
// "4th Category") and FIT's own ("Sharp Right", "sharp_right", "Rest Area"); blanks around
// it, ASCII case and '_' for a blank ignored. Nothing for any other text.
[[nodiscard]] std::optional<std::uint8_t> Fit_CoursePointType(std::string_view PointType) noexcept;

// The name a course keeps for FIT type FitType in its "<PointType>": Training Center's for
// 0-15, FIT's own in words for the others up to HighestFitType ("Left Fork", "U Turn"),
// "Generic" for a number FIT does not name.
[[nodiscard]] std::string_view Fit_PointTypeName(std::uint8_t FitType) noexcept;

// The Training Center PointType name of FIT course point type FitType: 0-15 by name, the
// left forks and slight or sharp left turns (16, 19, 20) "Left", the right ones (17, 21, 22)
// "Right", the middle fork (18) "Straight", a segment's start (24) "Sprint", an aid station (28) "First Aid", energy
// gels (32) "Food", sports drinks (33) "Water", a sharp curve, a steep incline, an obstacle or an alert (42, 43, 46,
// 52) "Danger", any other "Generic" (u-turn, rest area, campsite ...).
[[nodiscard]] std::string_view Training_CenterPointType(std::uint8_t FitType) noexcept;

// FitType as a unit that knows only types 0-16 should get it: those as they are, the others
// as their Training Center type (Training_CenterPointType) by number.
[[nodiscard]] std::uint8_t Basic_FitType(std::uint8_t FitType) noexcept;

}  // namespace korvelin
