/*
 * Holds a map's centre and scale and converts between ground metres and widget pixels with them.
 * To_Pixel and To_Ground undo each other for the same view and widget size. North grows upward
 * while pixel Y grows downward, so the vertical terms carry the opposite sign.
 */
#include "window/MapView.h"

#include <algorithm>
#include <cmath>

namespace korvelin {

void MapView::Fit(double West, double East, double South, double North, double Width, double Height, double Margin) {
  centre_ = {(West + East) / 2, (South + North) / 2};
  const double Across = std::max(1.0, Width - 2 * Margin), Up = std::max(1.0, Height - 2 * Margin);
  // The larger ratio wins so that both directions fit: 1000 m by 200 m in 220 x 120 pixels with
  // Margin 10 gives max(1000/200, 200/100) = 5.
  const double Needed = std::max((East - West) / Across, (North - South) / Up);
  metresPerPixel_ = Needed > 0 ? std::clamp(Needed, Closest, Farthest) : 1;
}

void MapView::Zoom_At(double Factor, PixelPoint Pixel, double Width, double Height) {
  // Negated so that NaN is refused along with zero and negative factors.
  if (!(Factor > 0)) return;
  const MapProjection::Point Under = To_Ground(Pixel, Width, Height);
  metresPerPixel_ = std::clamp(metresPerPixel_ / Factor, Closest, Farthest);
  // Move the centre so that the same ground lies under the pixel again.
  const MapProjection::Point Now = To_Ground(Pixel, Width, Height);
  centre_.East += Under.East - Now.East;
  centre_.North += Under.North - Now.North;
}

void MapView::Pan(double Dx, double Dy) {
  centre_.East -= Dx * metresPerPixel_;
  centre_.North += Dy * metresPerPixel_;
}

PixelPoint MapView::To_Pixel(const MapProjection::Point& Where, double Width, double Height) const noexcept {
  return {Width / 2 + (Where.East - centre_.East) / metresPerPixel_,
          Height / 2 - (Where.North - centre_.North) / metresPerPixel_};
}

MapProjection::Point MapView::To_Ground(PixelPoint Pixel, double Width, double Height) const noexcept {
  return {centre_.East + (Pixel.X - Width / 2) * metresPerPixel_,
          centre_.North - (Pixel.Y - Height / 2) * metresPerPixel_};
}

}  // namespace korvelin
