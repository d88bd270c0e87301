#include "window/profile/ProfileData.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "course/Services.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// The tag pairs in the order Read_TrackPointData tries them: on one line the first pair
// found decides which field the line sets.
constexpr std::string_view FieldTags[][2] = {
    {"<Time>", "</Time>"},
    {"<LatitudeDegrees>", "</LatitudeDegrees>"},
    {"<LongitudeDegrees>", "</LongitudeDegrees>"},
    {"<AltitudeMeters>", "</AltitudeMeters>"},
    {"<DistanceMeters>", "</DistanceMeters>"},
};
constexpr int AltitudeField = 3;
constexpr int DistanceField = 4;

// Index into FieldTags of the field Line sets, or -1.
int Field_SetBy(std::string_view Line) noexcept {
  for (int f = 0; f < 5; ++f)
    if (Contains_NoCase(Line, FieldTags[f][0]) && Contains_NoCase(Line, FieldTags[f][1])) return f;
  return -1;
}

std::optional<double> Number_At(const LineList& Lines, std::size_t Index, std::string_view Open,
                                std::string_view Close) noexcept {
  if (Index >= Lines.size()) return std::nullopt;
  const std::string_view text = Get_TagValue(Lines[Index], Open, Close);
  if (text.empty()) return std::nullopt;
  return Read_Number(text);
}

}  // namespace

ProfileSeries Read_SourceProfile(const LineList& CourseLines) {
  ProfileSeries series;
  NullServices services;
  std::size_t i = 0;
  while (i < CourseLines.size()) {
    if (!Contains_NoCase(CourseLines[i], "<Trackpoint>")) {
      ++i;
      continue;
    }
    std::size_t end = i;
    const TrackPointData point = Read_TrackPointData(CourseLines, i, services, end);
    // The reader examines lines i .. end - 1 (just line i when the block is cut short).
    const std::size_t stop = end > i ? end : i + 1;
    // A value other than 0 was written; only a 0 needs a look at which lines set what.
    bool hasAltitude = point.AltitudeMeters != 0;
    bool hasDistance = point.DistanceMeters != 0;
    for (std::size_t k = i; k < stop && !(hasAltitude && hasDistance); ++k) {
      const int field = Field_SetBy(CourseLines[k]);
      hasAltitude = hasAltitude || field == AltitudeField;
      hasDistance = hasDistance || field == DistanceField;
    }
    if (hasAltitude && hasDistance)
      series.push_back({point.DistanceMeters / 1000.0, point.AltitudeMeters});
    i = stop;
  }
  return series;
}

ProfileSeries Read_ConvertedProfile(const LineList& ConvertedLines) {
  ProfileSeries series;
  std::size_t i = 0;
  while (i < ConvertedLines.size()) {
    if (!Contains_NoCase(ConvertedLines[i], "<Trackpoint>")) {
      ++i;
      continue;
    }
    const auto altitude =
        Number_At(ConvertedLines, i + AltitudeOffset, "<AltitudeMeters>", "</AltitudeMeters>");
    const auto distance =
        Number_At(ConvertedLines, i + DistanceOffset, "<DistanceMeters>", "</DistanceMeters>");
    if (altitude && distance) {
      series.push_back({*distance / 1000.0, *altitude});
      i += BlockLines;  // the rest of a layout block holds no "<Trackpoint>"
    } else {
      ++i;
    }
  }
  return series;
}

ProfileData Build_ProfileData(const Variables& Course, const ClimbTotals& Totals) {
  ProfileData data;
  data.CourseName = std::filesystem::path(Course.CoursePath).filename().string();
  data.Source = Read_SourceProfile(Course.CourseLines);
  data.Converted = Read_ConvertedProfile(Course.ConvertedLines);
  data.TotalIncrease = Totals.TotalIncrease;
  data.TotalDecrease = Totals.TotalDecrease;
  return data;
}

}  // namespace korvelin
