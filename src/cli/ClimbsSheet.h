// The workbook's sheet "Climbs" of a course whose climbs were found: one row a climb, after a
// header row, beside the track points' sheet that --export writes.
#pragma once

#include <string_view>
#include <vector>

#include "convert/Climbs.h"
#include "export/ExtraSheet.h"

namespace korvelin::cli {

inline constexpr std::string_view ClimbsSheetName = "Climbs";

// The sheet of Climbs: columns "Climb" (1, 2, ...), "Category" (its point type, empty below
// the 4th), "Start [km]", "Start height [m]", "Top [km]", "Top height [m]", "Length [km]"
// (kilometres to the metre), "Height gained [m]", "Average grade [%]", "Steepest 100 m [%]"
// (to a tenth) and "Course point" (the name of a categorised climb's point); a header row
// alone without climbs.
[[nodiscard]] ExtraSheet Climbs_Sheet(const std::vector<Climb>& Climbs);

}  // namespace korvelin::cli
