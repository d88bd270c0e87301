#include "convert/Reverse.h"

#include <string>

#include "convert/PointTypes.h"
#include "convert/Prepare.h"

namespace korvelin {

OperationCourse Reverse_Course(const CourseOperand& Course, double Pace) {
  const std::vector<TrackPointData>& from = Course.Points;
  const std::size_t count = from.size();
  const double length = Course.Length_Meters();
  std::vector<TrackPointData> points;
  points.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    TrackPointData point = from[count - 1 - k];
    point.DistanceMeters = length - point.DistanceMeters;
    if (k == 0) {
      point.Time = from.front().Time;
    } else {
      const TrackPointData &before = from[count - k], &here = from[count - 1 - k];
      const double took = before.Time - here.Time;
      const double step = point.DistanceMeters - points.back().DistanceMeters;
      point.Time = points.back().Time + (took > 0 ? took : step * Pace);
    }
    points.push_back(point);
  }

  std::vector<OperandCoursePoint> cues(Course.CoursePoints.rbegin(), Course.CoursePoints.rend());
  std::int32_t swapped = 0;
  for (OperandCoursePoint& cue : cues) {
    cue.AlongMeters = length - cue.AlongMeters;
    const std::string_view type = Point_TypeOf(cue.Type).value_or("Generic");
    if (type == "Left" || type == "Right") {
      cue.Type = type == "Left" ? "Right" : "Left";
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
