// A sheet of a workbook beside the track points' sheet: its name and its rows of cells, as
// a caller makes them from what it knows of the course (its climbs, say).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvelin {

// A number cell when Number is set, else a text cell holding Text (UTF-8, never a formula;
// empty: the cell stays empty).
struct SheetCell {
  std::optional<double> Number;
  std::string Text;
};

struct ExtraSheet {
  std::string Name;  // at most 31 characters, none of []:*?/\ (a sheet name's rules)
  // From row 1 (a header row, as the caller makes it) down, each from column A.
  std::vector<std::vector<SheetCell>> Rows;
};

}  // namespace korvelin
