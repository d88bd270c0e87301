// Thinning a profile series for drawing: a line through a few points per pixel column that
// covers exactly the pixels the full series would, so that courses of hundreds of thousands
// of points draw as fast as small ones.
#pragma once

#include "profile/ProfileData.h"

namespace korvelin {

// The pixel column (0 .. Columns - 1) of DistanceKm on an axis running from XMinimum at the
// left edge of column 0 to XMaximum at the right edge of the last column. Distances outside
// the axis go to the nearest edge column; Columns below 1 is taken as 1, and an axis with
// XMaximum <= XMinimum puts everything into column 0.
int Profile_Column(double DistanceKm, double XMinimum, double XMaximum, int Columns) noexcept;

// Series reduced for drawing into Columns columns (Profile_Column): every run of
// consecutive points that fall into one column keeps its first point, its lowest and its
// highest altitude (the first of equal ones) and its last point, in the order they occur,
// each once. So every column keeps its minimum and maximum, and the segments between
// columns join the same points as in the full series. Series of at most four points per
// column come back unchanged.
ProfileSeries Thin_Series(const ProfileSeries& Series, double XMinimum, double XMaximum, int Columns);

}  // namespace korvelin
