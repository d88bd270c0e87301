/*
 * Checks the geometry of a plane laid around a centre point: signed offsets and distances in
 * metres, the nearest place on a segment between two track points, and the position a given
 * fraction of the way between two others. The test distances are about a hundred metres, which
 * keeps flat reckoning within a millimetre of the sphere. Points on either side of 180 degrees of
 * longitude count as neighbours.
 */
#include "course/PlaneAround.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

TrackPointData At(double Latitude, double Longitude) {
  TrackPointData point;
  point.LatitudeDegrees = Latitude;
  point.LongitudeDegrees = Longitude;
  return point;
}

TEST(PlaneAround, MetresFollowTheMeanSphere) {
  const PlaneAround plane(0, 10);
  // A thousandth of a degree is 111.195 m both ways at the equator.
  EXPECT_NEAR(plane.Metres_To(At(0.001, 10)), 111.195, 0.001);
  EXPECT_NEAR(plane.Metres_To(At(0, 10.001)), 111.195, 0.001);
  // At 60 degrees a degree of longitude is half as long.
  EXPECT_NEAR(PlaneAround(60, 10).East_Of(At(60, 10.002)), 111.195, 0.001);
  // Offsets are signed: 59.999 lies south of the centre at 60, so north comes out negative.
  EXPECT_NEAR(PlaneAround(60, 10).North_Of(At(59.999, 10)), -111.195, 0.001);
}

TEST(PlaneAround, NearestPlaceOnASegment) {
  const struct {
    const char* What;
    PlaneAround Around;
    TrackPointData A, B;
    double Fraction, Metres;
  } cases[] = {
      {"on the segment, a third of the way", PlaneAround(0, 10.001), At(0, 10), At(0, 10.003), 1.0 / 3, 0},
      {"beside it, halfway", PlaneAround(0.001, 10.001), At(0, 10), At(0, 10.002), 0.5, 111.195},
      {"before its start: the start", PlaneAround(0, 9.999), At(0, 10), At(0, 10.002), 0, 111.195},
      {"past its end: the end", PlaneAround(0, 10.003), At(0, 10), At(0, 10.002), 1, 111.195},
      {"no length: its point", PlaneAround(0.001, 10), At(0, 10), At(0, 10), 0, 111.195},
      {"across the antimeridian", PlaneAround(0, 180), At(0, 179.999), At(0, -179.999), 0.5, 0},
  };
  for (const auto& c : cases) {
    // Fraction runs from 0 at A to 1 at B and stays within that range: a centre at 9.999 before a
    // start at 10 gives 0 and the distance to A.
    const SegmentNearness nearness = c.Around.Nearest_OnSegment(c.A, c.B);
    EXPECT_NEAR(nearness.Fraction, c.Fraction, 1e-9) << c.What;
    EXPECT_NEAR(nearness.Metres, c.Metres, 0.001) << c.What;
  }
}

TEST(PlaneAround, PositionAlongGoesTheShortWayRound) {
  // As numbers the longitudes lie 359.998 apart, but the short way is 0.002, so half of it leads
  // from 179.999 to 180. A plain mean would give 0.
  const TrackPointData half = Position_Along(At(10, 179.999), At(12, -179.999), 0.5);
  EXPECT_NEAR(half.LatitudeDegrees, 11, 1e-12);
  EXPECT_NEAR(half.LongitudeDegrees, 180, 1e-9);
  const TrackPointData quarter = Position_Along(At(0, 10), At(4, 14), 0.25);
  EXPECT_DOUBLE_EQ(quarter.LatitudeDegrees, 1);
  EXPECT_DOUBLE_EQ(quarter.LongitudeDegrees, 11);
}

}  // namespace
}  // namespace korvelin
