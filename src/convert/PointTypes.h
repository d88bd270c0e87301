// The Training Center point type (Summit, Water, Left, ...) that a waypoint's type or symbol
// names, as route planners and Garmin's programs write them: the type's own name, or a
// common word of theirs for it ("Peak", "Water Source", "Aid Station", "Restaurant",
// "Drinking Water", "Danger Area", "Cat 2").
#pragma once

#include <optional>
#include <string_view>

namespace korvelin {

// The point type Text names: Training Center's own names and the words of the table in
// PointTypes.cpp, matched after folding accents to ASCII and ignoring case, blanks, '-' and
// '_' between words. Nothing for any other text (the caller takes Generic).
[[nodiscard]] std::optional<std::string_view> Point_TypeOf(std::string_view Text);

}  // namespace korvelin
