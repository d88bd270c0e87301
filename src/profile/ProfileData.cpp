/*
 * Turns a loaded course into plain series in kilometres and metres and answers lookups on them.
 * Build_ProfileData runs the converters once; Altitude_At, Climb_At and Climb_Outline then work on
 * the result without changing it. A climb's Start and Top index the converted series, which holds
 * only while Read_ConvertedProfile emits one point per block and skips none.
 */
#include "profile/ProfileData.h"

#include <algorithm>

#include "course/SystemFile.h"

namespace korvelin {

ProfileSeries Read_SourceProfile(const TrackPointTable& Table) {
  ProfileSeries series;
  series.reserve(Table.size());
  for (const TrackPointBlock& block : Table)
    if (block.Has_Altitude() && block.Has_Distance())
      series.push_back({block.Point.DistanceMeters / 1000.0, block.Point.AltitudeMeters});
  return series;
}

ProfileSeries Read_ConvertedProfile(const ConvertedCourse& Converted) {
  ProfileSeries series;
  series.reserve(Converted.Block_Count());
  for (const TrackPointData& block : Converted.Blocks())
    series.push_back({block.DistanceMeters / 1000.0, block.AltitudeMeters});
  return series;
}

std::vector<ProfileClimb> Profile_Climbs(const std::vector<Climb>& Climbs) {
  std::vector<ProfileClimb> shaded;
  for (const Climb& climb : Climbs)
    if (climb.Category != ClimbCategory::None)
      shaded.push_back({climb.Start, climb.Top, climb.StartDistance / 1000.0, climb.TopDistance / 1000.0,
                        climb.Length / 1000.0, climb.Gain, climb.AverageGrade, climb.SteepestGrade, climb.Category});
  return shaded;
}

std::optional<ProfileClimb> Climb_At(const std::vector<ProfileClimb>& Climbs, double DistanceKm) {
  for (const ProfileClimb& climb : Climbs)
    if (DistanceKm >= climb.StartKm && DistanceKm <= climb.TopKm) return climb;
  return std::nullopt;
}

std::optional<double> Altitude_At(const ProfileSeries& Series, double DistanceKm) {
  // The negated comparisons also turn away a NaN distance, which would fail a plain "less than"
  // test and slip through.
  if (Series.empty() || !(DistanceKm >= Series.front().DistanceKm) || !(DistanceKm <= Series.back().DistanceKm))
    return std::nullopt;
  const auto after = std::partition_point(
      Series.begin(), Series.end(), [DistanceKm](const ProfilePoint& Point) { return Point.DistanceKm < DistanceKm; });
  if (after == Series.end()) return Series.back().AltitudeMeters;
  // Past this line a lies strictly before DistanceKm and b strictly after it, so the division has
  // a positive divisor. Where several points share DistanceKm, the first one's altitude is
  // returned. Between (2 km, 100 m) and (4 km, 180 m), 2.5 km gives 100 + 0.25 * 80 = 120 m.
  if (after == Series.begin() || after->DistanceKm == DistanceKm) return after->AltitudeMeters;
  const ProfilePoint& a = *(after - 1);
  const ProfilePoint& b = *after;
  return a.AltitudeMeters +
         (DistanceKm - a.DistanceKm) / (b.DistanceKm - a.DistanceKm) * (b.AltitudeMeters - a.AltitudeMeters);
}

ProfileSeries Climb_Outline(const ProfileSeries& Converted, const ProfileClimb& Climb) {
  // Top inside the series and Start below Top together make both indexes valid. Start 10 and Top
  // 14 give five points, as the top is included.
  if (Climb.Top >= Converted.size() || Climb.Top <= Climb.Start) return {};
  const auto from = Converted.begin() + static_cast<std::ptrdiff_t>(Climb.Start);
  return ProfileSeries(from, from + static_cast<std::ptrdiff_t>(Climb.Top - Climb.Start + 1));
}

ProfileData Build_ProfileData(const LoadedCourse& Course) {
  ProfileData data;
  data.CourseName = Path_Text(File_Path(Course.CoursePath).filename());
  data.Source = Read_SourceProfile(Course.TrackPoints);
  data.Converted = Read_ConvertedProfile(Course.Converted);
  data.TotalIncrease = Course.Totals.TotalIncrease;
  data.TotalDecrease = Course.Totals.TotalDecrease;
  if (Course.Climbs) data.Climbs = Profile_Climbs(*Course.Climbs);
  return data;
}

}  // namespace korvelin
