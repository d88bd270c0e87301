// Positions for made-up courses whose distances must agree with their positions: a point so
// many metres along a circle around 47 degrees north, 8 degrees east, so that the distance
// stated for a point is the distance ridden along the circle to it (the straight line
// between two points is at most a hair shorter than the arc, well within what the
// preparation tolerates).
#pragma once

#include <cmath>
#include <numbers>
#include <utility>

namespace korvelin::test {

// Latitude and longitude in degrees of the point North and East metres from the centre of
// the circles, 47 degrees north, 8 degrees east.
inline std::pair<double, double> Position_Off(double North, double East) {
  constexpr double centreLatitude = 47.0, centreLongitude = 8.0;
  constexpr double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
  const double phi = centreLatitude * std::numbers::pi / 180;
  const double w = 1 - e2 * std::sin(phi) * std::sin(phi);
  // Metres per degree north and east at the centre (radii of curvature of the ellipsoid).
  const double north = a * (1 - e2) / (w * std::sqrt(w)) * std::numbers::pi / 180;
  const double east = a / std::sqrt(w) * std::cos(phi) * std::numbers::pi / 180;
  return {centreLatitude + North / north, centreLongitude + East / east};
}

// Latitude and longitude in degrees of the point Metres along a circle of RadiusMetres.
inline std::pair<double, double> Position_Along(double Metres, double RadiusMetres = 5000) {
  const double angle = Metres / RadiusMetres;
  return Position_Off(RadiusMetres * std::sin(angle), RadiusMetres * (1 - std::cos(angle)));
}

// The point Aside metres off the circle of RadiusMetres (outwards, inwards when negative)
// beside the point Metres along it.
inline std::pair<double, double> Position_Beside(double Metres, double Aside, double RadiusMetres = 5000) {
  const double angle = Metres / RadiusMetres;
  return Position_Off((RadiusMetres + Aside) * std::sin(angle),
                      RadiusMetres - (RadiusMetres + Aside) * std::cos(angle));
}

}  // namespace korvelin::test
