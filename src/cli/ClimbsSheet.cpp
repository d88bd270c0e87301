/*
 * Builds the climbs' sheet as rows of cells, turning metres into kilometres and rounding each
 * figure before it is stored.
 */
#include "cli/ClimbsSheet.h"

#include <cmath>
#include <string>

#include "convert/ClimbPoints.h"

namespace korvelin::cli {
namespace {

// Rounds to the nearest multiple of Unit, which must not be 0: 12.3456 with 0.001 becomes 12346
// steps, so 12.346.
SheetCell Number(double Value, double Unit) { return {std::round(Value / Unit) * Unit, {}}; }

SheetCell Text(std::string Text) { return {std::nullopt, std::move(Text)}; }

}  // namespace

ExtraSheet Climbs_Sheet(const std::vector<Climb>& Climbs) {
  ExtraSheet sheet;
  sheet.Name = std::string(ClimbsSheetName);
  std::vector<SheetCell> header;
  for (const char* title :
       {"Climb", "Category", "Start [km]", "Start height [m]", "Top [km]", "Top height [m]", "Length [km]",
        "Height gained [m]", "Average grade [%]", "Steepest 100 m [%]", "Course point"})
    header.push_back(Text(title));
  sheet.Rows.push_back(std::move(header));
  for (std::size_t k = 0; k < Climbs.size(); ++k) {
    const Climb& c = Climbs[k];
    // Cells match the header by position alone, so a column added, dropped or moved here needs the
    // same change in the titles above.
    sheet.Rows.push_back({Number(static_cast<double>(k + 1), 1), Text(std::string(Category_PointType(c.Category))),
                          Number(c.StartDistance / 1000, 0.001), Number(c.StartAltitude, 0.1),
                          Number(c.TopDistance / 1000, 0.001), Number(c.TopAltitude, 0.1),
                          Number(c.Length / 1000, 0.001), Number(c.Gain, 0.1), Number(c.AverageGrade, 0.1),
                          Number(c.SteepestGrade, 0.1), Text(Climb_PointName(c))});
  }
  return sheet;
}

}  // namespace korvelin::cli
