// The map's course point labels: in crowded views none covers another, a symbol or a part
// kept clear, none passes the view's edge, and a label that cannot stand anywhere is left
// out rather than drawn over another; one that fits beside its point is moved there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "window/MapLabels.h"

namespace korvelin {
namespace {

constexpr double Radius = 9;
constexpr double Gap = 3;

struct CrowdedCase {
  std::string What;
  std::vector<MapLabelRequest> Points;
  double Width, Height;
  std::vector<LabelBox> Clear;
  int LeastShown;  // at least this many labels stand
};

std::vector<MapLabelRequest> Row(int Count, double X, double Y, double StepX, double StepY, double LabelWidth) {
  std::vector<MapLabelRequest> points;
  for (int k = 0; k < Count; ++k) points.push_back({X + k * StepX, Y + k * StepY, LabelWidth, 16});
  return points;
}

TEST(MapLabels, CrowdedViewsNeverOverlapAndStayInside) {
  const std::vector<CrowdedCase> cases = {
      {"one point in the middle", Row(1, 200, 150, 0, 0, 80), 400, 300, {}, 1},
      {"twenty points on one spot", Row(20, 200, 150, 0, 0, 80), 400, 300, {}, 0},
      {"a row 4 px apart", Row(40, 20, 150, 4, 0, 70), 400, 300, {}, 2},
      {"a column 5 px apart", Row(40, 200, 10, 0, 5, 70), 400, 300, {}, 2},
      {"a diagonal 8 px apart", Row(30, 10, 10, 8, 8, 90), 300, 300, {}, 2},
      {"hugging the right edge", Row(10, 395, 20, 0, 28, 120), 400, 300, {}, 5},
      {"hugging the left edge", Row(10, 2, 20, 0, 28, 120), 400, 300, {}, 5},
      {"at the top and bottom edges", {{50, 1, 60, 16}, {150, 299, 60, 16}, {250, 0, 60, 16}}, 400, 300, {}, 3},
      {"labels wider than the view", Row(5, 100, 50, 30, 40, 500), 400, 300, {}, 0},
      {"a scale bar and a button kept clear",
       Row(30, 5, 5, 13, 10, 100),
       400,
       300,
       {{0, 260, 140, 40}, {340, 0, 60, 30}},
       3},
      {"a tiny view", Row(6, 20, 20, 10, 5, 40), 60, 40, {}, 0},
      {"points outside the view", {{-50, 100, 40, 16}, {450, 100, 40, 16}, {200, 400, 40, 16}}, 400, 300, {}, 0},
  };
  for (const CrowdedCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::vector<MapLabelPlace> places = Place_MapLabels(c.Points, c.Width, c.Height, Radius, Gap, c.Clear);
    ASSERT_EQ(places.size(), c.Points.size());
    int shown = 0;
    for (std::size_t a = 0; a < places.size(); ++a) {
      if (!places[a].Shown) continue;
      ++shown;
      const LabelBox& box = places[a].Box;
      EXPECT_GE(box.Left, 0);
      EXPECT_GE(box.Top, 0);
      EXPECT_LE(box.Right(), c.Width);
      EXPECT_LE(box.Bottom(), c.Height);
      EXPECT_DOUBLE_EQ(box.Width, c.Points[a].Width);
      EXPECT_DOUBLE_EQ(box.Height, c.Points[a].Height);
      // Beside its own point: within the symbol and the gap of it on some side.
      const double dx = std::max({box.Left - c.Points[a].X, c.Points[a].X - box.Right(), 0.0});
      const double dy = std::max({box.Top - c.Points[a].Y, c.Points[a].Y - box.Bottom(), 0.0});
      EXPECT_LE(std::max(dx, dy), Radius + Gap + 1e-9) << "label " << a;
      for (std::size_t b = 0; b < places.size(); ++b) {
        if (b != a && places[b].Shown) {
          EXPECT_FALSE(box.Overlaps(places[b].Box)) << "labels " << a << " and " << b;
        }
        const LabelBox symbol{c.Points[b].X - Radius, c.Points[b].Y - Radius, 2 * Radius, 2 * Radius};
        EXPECT_FALSE(box.Overlaps(symbol)) << "label " << a << " over symbol " << b;
      }
      for (const LabelBox& kept : c.Clear) EXPECT_FALSE(box.Overlaps(kept)) << "label " << a;
    }
    EXPECT_GE(shown, c.LeastShown);
  }
}

TEST(MapLabels, ALabelMovesToASideWhereItFitsAndTheFirstComesFirst) {
  // Right of a point at the right edge there is no room: the label goes left of it.
  const auto edge = Place_MapLabels({{390, 100, 80, 16}}, 400, 300, Radius, Gap);
  ASSERT_TRUE(edge[0].Shown);
  EXPECT_LT(edge[0].Box.Right(), 390);
  // Two points one above the other: the first keeps its right side, the second's label,
  // which would cover the first one's there, moves.
  const auto pair = Place_MapLabels({{100, 100, 80, 30}, {90, 125, 80, 30}}, 400, 300, Radius, Gap);
  ASSERT_TRUE(pair[0].Shown);
  EXPECT_DOUBLE_EQ(pair[0].Box.Left, 100 + Radius + Gap);
  ASSERT_TRUE(pair[1].Shown);
  EXPECT_NE(pair[1].Box.Left, 90 + Radius + Gap);
  EXPECT_FALSE(pair[1].Box.Overlaps(pair[0].Box));
  // Of many points on one spot, the first one's label stands whenever one can.
  const auto pile = Place_MapLabels(std::vector<MapLabelRequest>(10, {200, 150, 60, 16}), 400, 300, Radius, Gap);
  EXPECT_TRUE(pile[0].Shown);
  int shown = 0;
  for (const MapLabelPlace& place : pile) shown += place.Shown ? 1 : 0;
  EXPECT_GE(shown, 2);
  EXPECT_LE(shown, 8);
  // Nothing placed for a label without a finite place.
  EXPECT_FALSE(Place_MapLabels({{NAN, 10, 10, 10}}, 400, 300, Radius, Gap)[0].Shown);
}

}  // namespace
}  // namespace korvelin
