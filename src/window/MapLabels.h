// Where the map writes its course points' names: each label beside its point, moved to
// another side or left out where it would cover another label, a point's symbol or a part
// of the map kept clear, or would pass the edge of the view. Plain C++ without Qt.
#pragma once

#include <vector>

namespace korvelin {

// A rectangle in the view's pixels, y downwards.
struct LabelBox {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;

  double Right() const noexcept { return Left + Width; }
  double Bottom() const noexcept { return Top + Height; }
  // True when the two share more than an edge.
  bool Overlaps(const LabelBox& Other) const noexcept;
};

// A course point to label: its symbol's centre in pixels and the size of its label's text.
struct MapLabelRequest {
  double X = 0;
  double Y = 0;
  double Width = 0;  // pixels, >= 0
  double Height = 0;
};

// Where a label goes: Shown false when it was left out.
struct MapLabelPlace {
  bool Shown = false;
  LabelBox Box;
};

// Places the labels of Points (in order of priority: earlier ones first) in a view of
// ViewWidth x ViewHeight pixels. Each point's symbol is a circle of Radius pixels; a label
// stands Gap pixels from it, on the first side that works of: right, left, above, below,
// then the four corners. A side works when the label's box lies wholly inside the view,
// overlaps no label placed before it, no point's symbol (its own included) and none of
// Clear (a scale bar, a button). A label for which no side works is left out. Returns one
// place per point, in the order of Points. Non-finite positions are left out.
std::vector<MapLabelPlace> Place_MapLabels(const std::vector<MapLabelRequest>& Points, double ViewWidth,
                                           double ViewHeight, double Radius, double Gap,
                                           const std::vector<LabelBox>& Clear = {});

}  // namespace korvelin
