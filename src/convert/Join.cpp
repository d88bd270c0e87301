/*
 * Walks the courses once, appending their points and course points to two common lists, each
 * shifted by offsets taken from the last point gathered so far. Operation_Document then makes the
 * result from those lists. Bridge notes are held back so that they follow the "joined of" note.
 */
#include "convert/Join.h"

#include <string>

#include "convert/CourseSummary.h"
#include "convert/Densify.h"
#include "convert/Distances.h"

namespace korvelin {

OperationCourse Join_Courses(const std::vector<CourseOperand>& Courses, double Pace) {
  std::vector<TrackPointData> points;
  std::vector<OperandCoursePoint> cues;
  std::vector<Note> notes;
  for (std::size_t c = 0; c < Courses.size(); ++c) {
    const CourseOperand& course = Courses[c];
    if (course.Points.empty()) continue;
    double distanceOffset = 0, timeOffset = 0;
    std::size_t skip = 0;
    if (!points.empty()) {
      // Copies, not references: the push_back of bridge points below may move the vector's
      // storage.
      const TrackPointData end = points.back(), start = course.Points.front();
      const double gap = Ground_Meters(end, start);
      if (gap > JoinReachMeters) {
        const double parts = Step_Parts(gap);
        // Both ends are course points already, so only the places between are made: 4 parts give 3
        // points, at shares 0.25, 0.5 and 0.75.
        for (double k = 1; k < parts; ++k) {
          const double share = k / parts;
          TrackPointData bridge;
          bridge.LatitudeDegrees = end.LatitudeDegrees + share * (start.LatitudeDegrees - end.LatitudeDegrees);
          bridge.LongitudeDegrees = end.LongitudeDegrees + share * (start.LongitudeDegrees - end.LongitudeDegrees);
          bridge.AltitudeMeters = end.AltitudeMeters + share * (start.AltitudeMeters - end.AltitudeMeters);
          bridge.DistanceMeters = end.DistanceMeters + share * gap;
          bridge.Time = end.Time + share * gap * Pace;
          points.push_back(bridge);
        }
        notes.push_back("a gap of " + Distance_Text(gap) + " between course " + std::to_string(c) + " and course " +
                        std::to_string(c + 1) + " bridged by a straight line");
      }
      // Only an exact match drops the start.
      if (gap == 0) skip = 1;
      // With an end at 1000 m, a gap of 20 m and a start at 5 m the offset is 1015, which puts the
      // start at 1020.
      distanceOffset = end.DistanceMeters + gap - start.DistanceMeters;
      timeOffset = end.Time + gap * Pace - start.Time;
    }
    for (std::size_t k = skip; k < course.Points.size(); ++k) {
      TrackPointData point = course.Points[k];
      point.DistanceMeters += distanceOffset;
      point.Time += timeOffset;
      points.push_back(point);
    }
    // Taken by value, since the operand is const and the cue is shifted.
    for (OperandCoursePoint cue : course.CoursePoints) {
      cue.AlongMeters += distanceOffset;
      cues.push_back(std::move(cue));
    }
  }
  const std::string name = Courses.empty() || Courses.front().Name.empty() ? "Course" : Courses.front().Name;
  OperationCourse result{Operation_Document(name, points, cues), {}};
  result.Notes.push_back("joined of " + std::to_string(Courses.size()) + " courses");
  result.Notes.insert(result.Notes.end(), notes.begin(), notes.end());
  return result;
}

}  // namespace korvelin
