/*
 * Walks the course's points from last to first, turning each distance into what remains of the
 * length and building the times one step at a time from the old start time. The course points are
 * reversed and measured from the old end likewise, with left and right turns swapped. Both lists
 * then go to Operation_Document.
 */
#include "convert/Reverse.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "convert/PointTypes.h"
#include "convert/Prepare.h"
#include "format/fit/FitPointTypes.h"

namespace korvelin {
namespace {

// The FIT type of a turn the other way round (left for right, a slight or sharp one and a
// fork's as well); nothing for a type that is no turn.
std::optional<std::uint8_t> Mirrored_Turn(std::uint8_t FitType) noexcept {
  using namespace fit_type;
  // Each pair is matched from either side, so mirroring twice gives the first type back.
  constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 4> pairs = {
      {{Left, Right}, {LeftFork, RightFork}, {SlightLeft, SlightRight}, {SharpLeft, SharpRight}}};
  for (const auto& [left, right] : pairs) {
    if (FitType == left) return right;
    if (FitType == right) return left;
  }
  return std::nullopt;
}

}  // namespace

OperationCourse Reverse_Course(const CourseOperand& Course, double Pace) {
  const std::vector<TrackPointData>& from = Course.Points;
  const std::size_t count = from.size();
  const double length = Course.Length_Meters();
  std::vector<TrackPointData> points;
  points.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    TrackPointData point = from[count - 1 - k];
    // With a length of 100, points at 0, 40 and 100 come out as 0, 60 and 100.
    point.DistanceMeters = length - point.DistanceMeters;
    if (k == 0) {
      point.Time = from.front().Time;
    } else {
      // The point before is the one added last round, later in the old order, so old times that
      // rise give a took above 0.
      const TrackPointData &before = from[count - k], &here = from[count - 1 - k];
      const double took = before.Time - here.Time;
      const double step = point.DistanceMeters - points.back().DistanceMeters;
      point.Time = points.back().Time + (took > 0 ? took : step * Pace);
    }
    points.push_back(point);
  }

  // Subtracting from the length flips the order of distances, so the list is reversed too.
  std::vector<OperandCoursePoint> cues(Course.CoursePoints.rbegin(), Course.CoursePoints.rend());
  std::int32_t swapped = 0;
  for (OperandCoursePoint& cue : cues) {
    cue.AlongMeters = length - cue.AlongMeters;
    // Generic stands in for the lookup only; cue.Type is overwritten just when a mirror is found.
    const std::optional<std::uint8_t> type = Fit_CoursePointType(Point_TypeOf(cue.Type).value_or("Generic"));
    if (const std::optional<std::uint8_t> mirrored = type ? Mirrored_Turn(*type) : std::nullopt) {
      cue.Type = std::string(Fit_PointTypeName(*mirrored));
      ++swapped;
    }
  }
  OperationCourse result{Operation_Document(Course.Name, points, cues), {}};
  result.Notes.push_back("reversed: starts at its old end");
  if (swapped > 0)
    result.Notes.push_back(Count_Text(swapped, "turn cue") + " made the other way (Left and Right swapped)");
  return result;
}

}  // namespace korvelin
