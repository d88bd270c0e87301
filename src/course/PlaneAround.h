// Nearness to one position, judged on the plane that touches a sphere of the Earth's mean
// radius there: it agrees with the geodesic to well under a percent over the few kilometres
// where nearness matters (a waypoint or course point and the track beside it).
#pragma once

#include <numbers>

#include "course/TrackPoint.h"

namespace korvelin {

// Metres per degree of latitude on a sphere of the Earth's mean radius.
inline constexpr double MetresPerDegree = 6371008.8 * std::numbers::pi / 180.0;

// Where a segment passes nearest to the position.
struct SegmentNearness {
  double Fraction = 0;  // of the way from the segment's start to its end, 0..1
  double Metres = 0;    // from the position to that place
};

class PlaneAround {
 public:
  // The plane around Latitude/Longitude (degrees).
  PlaneAround(double Latitude, double Longitude) noexcept;

  // Metres east and north of the position to Point's position (longitudes the short way
  // round, across the antimeridian too).
  [[nodiscard]] double East_Of(const TrackPointData& Point) const noexcept;
  [[nodiscard]] double North_Of(const TrackPointData& Point) const noexcept;
  // Metres from the position to Point's position.
  [[nodiscard]] double Metres_To(const TrackPointData& Point) const noexcept;
  // The place on the segment from A to B nearest to the position (A itself for a segment of
  // no length).
  [[nodiscard]] SegmentNearness Nearest_OnSegment(const TrackPointData& A, const TrackPointData& B) const noexcept;

 private:
  double latitude_, longitude_;
  double eastScale_;  // metres per degree of longitude at the position's latitude
};

// The position Fraction (0..1) of the way from A to B: latitude and longitude (the short way
// round, so it may lie just outside -180..180 near the antimeridian); other fields stay 0.
[[nodiscard]] TrackPointData Position_Along(const TrackPointData& A, const TrackPointData& B, double Fraction) noexcept;

}  // namespace korvelin
