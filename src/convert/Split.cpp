/*
 * Cuts a course into consecutive stages, each built as a document of its own with distances
 * restarting at 0. The two Cuts functions turn a step length or course point names into distances
 * along the course, and Split_Course sorts these, drops the unusable ones and then builds the
 * stages from start to end. It walks the points and course points once, so both must be in order
 * along the course.
 */
#include "convert/Split.h"

#include <algorithm>
#include <cmath>

#include "convert/CourseSummary.h"
#include "course/CourseNames.h"
#include "course/TagAccess.h"

namespace korvelin {

std::vector<double> Cuts_Every(const CourseOperand& Course, double EveryMeters) {
  std::vector<double> cuts;
  const double length = Course.Length_Meters();
  if (!(EveryMeters > 0)) return cuts;
  // Multiplying instead of adding up keeps rounding errors from growing. The end itself is no cut:
  // 100 km every 25 km gives 25, 50 and 75.
  for (double k = 1; k * EveryMeters < length; ++k) cuts.push_back(k * EveryMeters);
  return cuts;
}

std::vector<double> Cuts_AtCoursePoints(const CourseOperand& Course, const std::vector<std::string>& Names,
                                        std::optional<std::string>& Unnamed) {
  std::vector<double> cuts;
  Unnamed.reset();
  for (const std::string& name : Names) {
    bool found = false;
    for (const OperandCoursePoint& point : Course.CoursePoints)
      if (Equal_NoCase(point.Point.Name, name)) {
        cuts.push_back(point.AlongMeters);
        found = true;
      }
    // One unmatched name discards the cuts already gathered; Unnamed tells this empty result from
    // that of an empty Names.
    if (!found) {
      Unnamed = name;
      return {};
    }
  }
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

std::vector<OperationCourse> Split_Course(const CourseOperand& Course, std::vector<double> Cuts) {
  const double length = Course.Length_Meters();
  std::sort(Cuts.begin(), Cuts.end());
  // The stages' ends, and what was left out to keep each stage at least the shortest.
  std::vector<double> ends;
  // Until the end is added below, notes holds one entry more than ends: its last belongs to the
  // stage still open.
  std::vector<std::vector<Note>> notes(1);
  const auto joined = [](double At) { return "a stage under 1 km at " + Distance_Text(At) + " joined to this one"; };
  for (const double cut : Cuts) {
    if (!(cut > 0) || !(cut < length)) continue;
    const double start = ends.empty() ? 0 : ends.back();
    if (cut == start) continue;
    // With length 5000 and cuts 600, 1400 and 4500, 600 is dropped here, 1400 and 4500 are kept,
    // and 4500 goes below because only 500 m would remain.
    if (cut - start < ShortestStageMeters) {
      notes.back().push_back(joined(cut));
      continue;
    }
    ends.push_back(cut);
    notes.emplace_back();
  }
  // Removing one cut is enough, since the stage before it already has the shortest length. The
  // notes of the removed stage move along with it.
  if (!ends.empty() && length - ends.back() < ShortestStageMeters) {
    std::vector<Note>& before = notes[notes.size() - 2];
    before.push_back(joined(ends.back()));
    before.insert(before.end(), notes.back().begin(), notes.back().end());
    ends.pop_back();
    notes.pop_back();
  }
  ends.push_back(length);

  const std::string name = Course.Name.empty() ? std::string("Course") : Course.Name;
  const std::size_t stages = ends.size();
  std::vector<OperationCourse> result;
  std::size_t point = 0, cue = 0;
  for (std::size_t s = 0; s < stages; ++s) {
    const double from = s == 0 ? 0 : ends[s - 1], to = ends[s];
    std::vector<TrackPointData> points;
    const TrackPointData first = Place_At(Course.Points, from);
    points.push_back(first);
    while (point < Course.Points.size() && Course.Points[point].DistanceMeters <= from) ++point;
    // A point exactly at the cut is left to Place_At, and the next stage skips it too, so neither
    // stage holds it twice.
    while (point < Course.Points.size() && Course.Points[point].DistanceMeters < to)
      points.push_back(Course.Points[point++]);
    points.push_back(Place_At(Course.Points, to));
    for (TrackPointData& p : points) p.DistanceMeters -= from;

    std::vector<OperandCoursePoint> cues;
    // A course point on a cut goes to the stage that ends there. The last stage takes the rest,
    // even those beyond the end, which the clamp moves back onto it.
    while (cue < Course.CoursePoints.size() && (s + 1 == stages || Course.CoursePoints[cue].AlongMeters <= to)) {
      OperandCoursePoint c = Course.CoursePoints[cue++];
      c.AlongMeters = std::clamp(c.AlongMeters - from, 0.0, to - from);
      cues.push_back(std::move(c));
    }
    std::string stageName = name;
    if (stages > 1) {
      // The number is built first so that a long name is shortened and not the number: " 12"
      // leaves the limit less 3.
      std::string number(1, ' ');
      number.append(std::to_string(s + 1));
      stageName = Cut_ToCharacters(name, CourseNameLimit - number.size()) + number;
    }
    OperationCourse stage{Operation_Document(stageName, points, cues), {}};
    if (stages > 1)
      stage.Notes.push_back("stage " + std::to_string(s + 1) + " of " + std::to_string(stages) + ": " +
                            Distance_Text(from) + " to " + Distance_Text(to) + " of the course");
    stage.Notes.insert(stage.Notes.end(), notes[s].begin(), notes[s].end());
    result.push_back(std::move(stage));
  }
  return result;
}

}  // namespace korvelin
