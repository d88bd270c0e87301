// The course point type (Summit, Water, Sharp Right, Rest Area, ...) that a waypoint's type or
// symbol names, as route planners and Garmin's programs write them: the type's own name
// (Training Center's or FIT's), or a common word or icon of theirs for it ("Peak", "Water
// Source", "water-24", "potable-water", "amenity_drinking_water", "Restaurant", "Danger
// Area", "Cat 2", "rest_stop").
#pragma once

#include <optional>
#include <string_view>

namespace korvelin {

// The point type Text names, as the course keeps it (Fit_PointTypeName: Training Center's
// names for FIT's types 0-15, FIT's own for the others): Training Center's and FIT's names and
// the words of the table in PointTypes.cpp, matched after folding accents to ASCII and
// ignoring case, blanks, '-' and '_' between words and an icon's size at the end ("-24").
// Nothing for any other text (the caller takes Generic).
[[nodiscard]] std::optional<std::string_view> Point_TypeOf(std::string_view Text);

}  // namespace korvelin
