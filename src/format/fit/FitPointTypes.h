// Course point types between Training Center and FIT: Training Center's sixteen PointType
// names (the one list of them) are FIT's course point types 0-15 by name; FIT's newer turn
// kinds read back as the nearest of those, and a course point may carry its FIT type beside
// its PointType (FitTypeOpen).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvelin {

// The FIT course point type (0 generic .. 15 sprint) of a Training Center PointType name
// ("Summit", "4th Category"; blanks around it and ASCII case ignored); nothing for any
// other text.
[[nodiscard]] std::optional<std::uint8_t> Fit_CoursePointType(std::string_view PointType) noexcept;

// The Training Center PointType name of FIT course point type FitType: 0-15 by name, the
// left forks and slight or sharp left turns (16, 19, 20) "Left", the right ones (17, 21, 22)
// "Right", the middle fork (18) "Straight", any other "Generic".
[[nodiscard]] std::string_view Training_CenterPointType(std::uint8_t FitType) noexcept;

// A course point whose FIT type Training Center has no name for (a slight or sharp turn, a
// u-turn) carries it in its Extensions, on a line of its own, by its FIT profile name:
//   <FitType xmlns="urn:korvelin:fit">sharp_left</FitType>
// Its PointType is then the nearest Training Center type; a FIT course takes the FIT type.
inline constexpr std::string_view FitTypeOpen = "<FitType xmlns=\"urn:korvelin:fit\">";
inline constexpr std::string_view FitTypeClose = "</FitType>";
// Beside it, the point's name where FIT's 15 bytes hold more of it than Training Center's
// 10 characters do ("Sharp right" where the Name is "Sharp rt"); a FIT course takes it.
inline constexpr std::string_view FitNameOpen = "<FitName xmlns=\"urn:korvelin:fit\">";
inline constexpr std::string_view FitNameClose = "</FitName>";

// The FIT course point type of its FIT profile name, 0 generic .. 25 segment_end
// ("left", "sharp_left", "u_turn"; ASCII case ignored); nothing for any other text.
[[nodiscard]] std::optional<std::uint8_t> Fit_CoursePointTypeNamed(std::string_view Name) noexcept;

}  // namespace korvelin
