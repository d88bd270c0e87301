#include "profile/ProfileData.h"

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

ProfileData Build_ProfileData(const LoadedCourse& Course) {
  ProfileData data;
  data.CourseName = Path_Text(File_Path(Course.CoursePath).filename());
  data.Source = Read_SourceProfile(Course.TrackPoints);
  data.Converted = Read_ConvertedProfile(Course.Converted);
  data.TotalIncrease = Course.Totals.TotalIncrease;
  data.TotalDecrease = Course.Totals.TotalDecrease;
  return data;
}

}  // namespace korvelin
