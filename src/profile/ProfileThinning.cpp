/*
 * Thins a series in one forward pass, run by run, with the column function deciding both where a
 * run ends and which points share it.
 */
#include "profile/ProfileThinning.h"

#include <algorithm>
#include <cmath>

namespace korvelin {

int Profile_Column(double DistanceKm, double XMinimum, double XMaximum, int Columns) noexcept {
  if (Columns < 1) Columns = 1;
  if (!(XMaximum > XMinimum)) return 0;
  const double position = (DistanceKm - XMinimum) / (XMaximum - XMinimum) * Columns;
  if (!(position >= 0)) return 0;  // also NaN
  // The right edge itself lands here: on a 0 to 10 km axis with 5 columns, 10 km gives 5.0 and
  // goes to column 4.
  if (position >= Columns) return Columns - 1;
  return static_cast<int>(position);
}

ProfileSeries Thin_Series(const ProfileSeries& Series, double XMinimum, double XMaximum, int Columns) {
  ProfileSeries thinned;
  const std::size_t count = Series.size();
  std::size_t start = 0;
  while (start < count) {
    const int column = Profile_Column(Series[start].DistanceKm, XMinimum, XMaximum, Columns);
    std::size_t lowest = start;
    std::size_t highest = start;
    std::size_t end = start + 1;
    while (end < count && Profile_Column(Series[end].DistanceKm, XMinimum, XMaximum, Columns) == column) {
      if (Series[end].AltitudeMeters < Series[lowest].AltitudeMeters) lowest = end;
      if (Series[end].AltitudeMeters > Series[highest].AltitudeMeters) highest = end;
      ++end;
    }
    // Sorting the indices restores the order of occurrence, and unique drops coinciding ones: a
    // run of one point gives the same index four times and keeps one.
    std::size_t keep[4] = {start, lowest, highest, end - 1};
    std::sort(std::begin(keep), std::end(keep));
    const std::size_t* last = std::unique(std::begin(keep), std::end(keep));
    for (const std::size_t* k = std::begin(keep); k != last; ++k) thinned.push_back(Series[*k]);
    start = end;
  }
  return thinned;
}

}  // namespace korvelin
