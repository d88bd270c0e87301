/*
 * Turns degrees into metres east and north of one fixed position, which is thus the origin for the
 * distance and segment calculations, with the longitude scale worked out once in the constructor.
 */
#include "course/PlaneAround.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvelin {

PlaneAround::PlaneAround(double Latitude, double Longitude) noexcept
    : latitude_(Latitude),
      longitude_(Longitude),
      eastScale_(std::cos(Latitude * std::numbers::pi / 180.0) * MetresPerDegree) {}

double PlaneAround::East_Of(const TrackPointData& Point) const noexcept {
  // The remainder folds the difference into -180..180: from 179.9 to -179.9 it makes -359.8 into
  // 0.2 degrees east.
  return std::remainder(Point.LongitudeDegrees - longitude_, 360.0) * eastScale_;
}

double PlaneAround::North_Of(const TrackPointData& Point) const noexcept {
  return (Point.LatitudeDegrees - latitude_) * MetresPerDegree;
}

double PlaneAround::Metres_To(const TrackPointData& Point) const noexcept {
  return std::hypot(East_Of(Point), North_Of(Point));
}

SegmentNearness PlaneAround::Nearest_OnSegment(const TrackPointData& A, const TrackPointData& B) const noexcept {
  const double ax = East_Of(A), ay = North_Of(A);
  const double dx = East_Of(B) - ax, dy = North_Of(B) - ay;
  const double length2 = dx * dx + dy * dy;
  SegmentNearness nearness;
  // Foot of the perpendicular from the origin, held to the segment's ends: A (-3, 4) and B (1, 4)
  // give 12 / 16 = 0.75 and 4 metres. The test avoids dividing by zero.
  nearness.Fraction = length2 > 0 ? std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0) : 0.0;
  nearness.Metres = std::hypot(ax + nearness.Fraction * dx, ay + nearness.Fraction * dy);
  return nearness;
}

TrackPointData Position_Along(const TrackPointData& A, const TrackPointData& B, double Fraction) noexcept {
  TrackPointData at;
  at.LatitudeDegrees = A.LatitudeDegrees + Fraction * (B.LatitudeDegrees - A.LatitudeDegrees);
  at.LongitudeDegrees = A.LongitudeDegrees + Fraction * std::remainder(B.LongitudeDegrees - A.LongitudeDegrees, 360.0);
  return at;
}

}  // namespace korvelin
