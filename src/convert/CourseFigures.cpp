/*
 * Adds up a course's summary figures, once from the course as read and once from the converted
 * one. Both ways share Duration_Of and count course points by the lines outside the track points
 * that hold an opening tag, so two tags on one line count once.
 */
#include "convert/CourseFigures.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "course/TagAccess.h"

namespace korvelin {
namespace {

constexpr double SecondsPerDay = 86400;
constexpr std::string_view CoursePointTag = "<CoursePoint>";

// The duration between the first and the last positive serial time Time(k) gives.
template <typename TimeOf>
std::optional<double> Duration_Of(std::size_t Count, TimeOf Time) {
  // Times that are not positive are skipped at both ends, NaN included because the test is
  // negated. Times 0, 10.0, 10.5, 0 give half a day, 43200 s; with a single positive time, last
  // stops at first + 1 and there is no duration.
  std::size_t first = 0;
  while (first < Count && !(Time(first) > 0)) ++first;
  std::size_t last = Count;
  while (last > first + 1 && !(Time(last - 1) > 0)) --last;
  if (first >= Count || last <= first + 1) return std::nullopt;
  return (Time(last - 1) - Time(first)) * SecondsPerDay;
}

std::int32_t Rounded(double Value) { return static_cast<std::int32_t>(std::lround(Value)); }

}  // namespace

CourseFigures Source_Figures(const CourseText& Text, const TrackPointTable& Table, std::int32_t TrackPointLines) {
  CourseFigures figures;
  figures.TrackPoints = TrackPointLines;
  const TrackPointBlock* first = nullptr;
  const TrackPointBlock* last = nullptr;
  // Blocks without an altitude are passed over, so a step may span them: 100, none, 105 adds 5 m
  // to the climb.
  const TrackPointBlock* previousAltitude = nullptr;
  double up = 0, down = 0;
  for (const TrackPointBlock& block : Table) {
    if (block.Has_Distance()) {
      if (first == nullptr) first = &block;
      last = &block;
    }
    if (block.Has_Altitude()) {
      if (previousAltitude != nullptr) {
        const double step = block.Point.AltitudeMeters - previousAltitude->Point.AltitudeMeters;
        (step > 0 ? up : down) += std::abs(step);
      }
      previousAltitude = &block;
    }
  }
  // last is set whenever first is; a single block with a distance gives 0.
  if (first != nullptr) figures.DistanceMeters = last->Point.DistanceMeters - first->Point.DistanceMeters;
  figures.DurationSeconds = Duration_Of(Table.size(), [&](std::size_t K) { return Table[K].Point.Time; });
  // Rounded only after summing: ten steps of 0.4 m make 4 m, where rounding each would make 0.
  figures.Climb = Rounded(up);
  figures.Descent = Rounded(down);
  // Course points stand between the blocks, whose lines need not be read again.
  For_LinesOutsideBlocks(Text, Table, [&](std::size_t I) {
    if (Contains_NoCase(Text.Line(I), CoursePointTag)) ++figures.CoursePoints;
  });
  return figures;
}

CourseFigures Converted_Figures(const ConvertedCourse& Converted, const ClimbTotals& Totals) {
  CourseFigures figures;
  const std::size_t blocks = Converted.Block_Count();
  figures.TrackPoints = static_cast<std::int32_t>(blocks);
  // Without blocks, blocks - 1 would wrap around to a huge index.
  if (blocks > 0)
    figures.DistanceMeters = Converted.Block(blocks - 1).DistanceMeters - Converted.Block(0).DistanceMeters;
  figures.DurationSeconds = Duration_Of(blocks, [&](std::size_t K) { return Converted.Block(K).Time; });
  figures.Climb = Totals.TotalIncrease;
  figures.Descent = Totals.TotalDecrease;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t i = piece.First; i < piece.First + piece.Count; ++i)
      if (Contains_NoCase(Converted.Source_Line(i), CoursePointTag)) ++figures.CoursePoints;
  }
  return figures;
}

}  // namespace korvelin
