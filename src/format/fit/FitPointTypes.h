// Course point types between Training Center and FIT: Training Center's sixteen PointType
// names (the one list of them) are FIT's course point types 0-15 by name; FIT's newer turn
// kinds read back as the nearest of those.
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

}  // namespace korvelin
