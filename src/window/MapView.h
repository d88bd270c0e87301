// What part of the course the map shows: the place at the middle of the widget and the
// metres on the ground per pixel. Fitting, zooming about a point and dragging are plain
// arithmetic on these two, without Qt, so that they can be checked on their own.
#pragma once

#include "window/CourseMap.h"

namespace korvelin {

struct PixelPoint {
  double X = 0;  // right
  double Y = 0;  // down
};

class MapView {
 public:
  // The least and the most metres per pixel the view goes to.
  static constexpr double Closest = 0.05;
  static constexpr double Farthest = 20000;

  MapProjection::Point Centre() const noexcept { return centre_; }
  double Metres_PerPixel() const noexcept { return metresPerPixel_; }

  // Shows the rectangle West..East, South..North (metres) whole and centred in a widget of
  // Width x Height pixels, with Margin pixels free on every side; a point or an empty
  // rectangle at 1 m per pixel.
  void Fit(double West, double East, double South, double North, double Width, double Height, double Margin);
  // Zooms by Factor (above 1: closer) keeping the place under Pixel where it is.
  void Zoom_At(double Factor, PixelPoint Pixel, double Width, double Height);
  // Moves the picture by Dx, Dy pixels (as a drag does: the ground follows the mouse).
  void Pan(double Dx, double Dy);
  // Puts Where at the middle.
  void Centre_On(const MapProjection::Point& Where) { centre_ = Where; }

  PixelPoint To_Pixel(const MapProjection::Point& Where, double Width, double Height) const noexcept;
  MapProjection::Point To_Ground(PixelPoint Pixel, double Width, double Height) const noexcept;

 private:
  MapProjection::Point centre_;
  double metresPerPixel_ = 1;
};

}  // namespace korvelin
