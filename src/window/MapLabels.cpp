/*
 * Places labels in one greedy pass: each point tries eight candidate boxes and takes the first
 * that fits. A placed box never moves again, so earlier points take room from later ones. The
 * symbols are all boxed beforehand, which keeps a label off points whose turn has not come yet.
 */
#include "window/MapLabels.h"

#include <cmath>

namespace korvelin {

bool LabelBox::Overlaps(const LabelBox& Other) const noexcept {
  // The comparisons are strict, so boxes spanning 0 to 10 and 10 to 20 touch without overlapping.
  return Left < Other.Right() && Other.Left < Right() && Top < Other.Bottom() && Other.Top < Bottom();
}

std::vector<MapLabelPlace> Place_MapLabels(const std::vector<MapLabelRequest>& Points, double ViewWidth,
                                           double ViewHeight, double Radius, double Gap,
                                           const std::vector<LabelBox>& Clear) {
  std::vector<LabelBox> symbols;
  symbols.reserve(Points.size());
  for (const MapLabelRequest& point : Points)
    symbols.push_back({point.X - Radius, point.Y - Radius, 2 * Radius, 2 * Radius});

  std::vector<MapLabelPlace> places(Points.size());
  std::vector<LabelBox> placed;
  const auto works = [&](const LabelBox& Box) {
    if (Box.Left < 0 || Box.Top < 0 || Box.Right() > ViewWidth || Box.Bottom() > ViewHeight) return false;
    for (const LabelBox& other : placed)
      if (Box.Overlaps(other)) return false;
    for (const LabelBox& symbol : symbols)
      if (Box.Overlaps(symbol)) return false;
    for (const LabelBox& kept : Clear)
      if (Box.Overlaps(kept)) return false;
    return true;
  };
  for (std::size_t k = 0; k < Points.size(); ++k) {
    const MapLabelRequest& point = Points[k];
    // Skipping leaves the default place, with Shown false, so the result still matches Points
    // index by index.
    if (!std::isfinite(point.X) || !std::isfinite(point.Y) || !std::isfinite(point.Width) ||
        !std::isfinite(point.Height))
      continue;
    // With X 100, Width 40, Radius 5 and Gap 3, reach is 8: the right label starts at 108, the
    // left one at 52 and ends at 92. Corner labels start only Gap beside the centre, at 103,
    // because their height above or below already clears the symbol.
    const double w = point.Width, h = point.Height, reach = Radius + Gap;
    const double rightOf = point.X + reach, leftOf = point.X - reach - w;
    const double above = point.Y - reach - h, below = point.Y + reach;
    const LabelBox sides[] = {
        {rightOf, point.Y - h / 2, w, h},  // right
        {leftOf, point.Y - h / 2, w, h},   // left
        {point.X - w / 2, above, w, h},    // above
        {point.X - w / 2, below, w, h},    // below
        {point.X + Gap, above, w, h},      // above right
        {point.X + Gap, below, w, h},      // below right
        {point.X - Gap - w, above, w, h},  // above left
        {point.X - Gap - w, below, w, h},  // below left
    };
    for (const LabelBox& side : sides)
      if (works(side)) {
        places[k] = {true, side};
        placed.push_back(side);
        break;
      }
  }
  return places;
}

}  // namespace korvelin
