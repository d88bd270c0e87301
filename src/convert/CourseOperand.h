// A converted course taken apart for an operation on the whole course (reverse, split,
// join): its places once each, its course points with their distance along it, its name;
// and the course an operation puts together, loaded again through the one load path so that
// it is as sound as any converted course.
#pragma once

#include <string>
#include <vector>

#include "convert/Load.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {

// A course point of an operand: as the document writes it, and where it stands.
struct OperandCoursePoint {
  DocumentCoursePoint Point;
  std::string Type = "Generic";  // its <PointType> as written
  double AlongMeters = 0;        // metres from the course's first place
};

struct CourseOperand {
  std::string Name;  // the course's <Name>, entities decoded; empty when it has none
  // The converted blocks, each place once (a block alike in position and distance to the one
  // before left out), distances from 0 and never back, times forward, altitudes as read (before smoothing,
  // in proportion between the blocks as read; the smoothed ones where the course's table is
  // empty).
  std::vector<TrackPointData> Points;
  // In the order of the course.
  std::vector<OperandCoursePoint> CoursePoints;

  double Length_Meters() const noexcept {
    return Points.empty() ? 0 : Points.back().DistanceMeters - Points.front().DistanceMeters;
  }
};

// The operand of a loaded course (Course.Loaded() must hold). A course point stands where
// its time falls on the converted track (between the two places around it, in proportion),
// the place nearest its position where it has no time or its time lies outside the track's,
// at the start when it has neither. Course points the load made itself (turn cues from the
// track's shape, climbs' tops: ConvertedCourse::Insert_MadeLines) are left out: the load of
// what the operation makes, with the same options, makes them again for its own shape.
[[nodiscard]] CourseOperand Read_CourseOperand(const LoadedCourse& Course);

// The place at Along metres (of the points' own distances) on Points (not empty, distances
// never decreasing): position, altitude and time in proportion between the two points around
// it; the first or last point beyond the ends.
[[nodiscard]] TrackPointData Place_At(const std::vector<TrackPointData>& Points, double Along);

// The document of an operation's course: Name, Points (written as a course holds them once
// written) and the course points placed along them at their AlongMeters, each given the time
// of its place, its type the name the course keeps for Type (Point_TypeOf; Generic when it
// names none).
[[nodiscard]] CourseDocument Operation_Document(const std::string& Name, const std::vector<TrackPointData>& Points,
                                                const std::vector<OperandCoursePoint>& CoursePoints);

// What an operation made: the document of a course and what was done, one line each.
struct OperationCourse {
  CourseDocument Document;
  std::vector<Note> Notes;
};

// Loads the course Document lays out through Load_CourseBytes as a course recorded as Path
// (the file it was made of), with Options but without mapping, salvaging or terrain tiles
// (Document's heights are the converted course's); Notes (what the operation did) come before
// the load's own. A document that does not load gives the refusal as any file would.
[[nodiscard]] LoadedCourse Load_OperationCourse(const CourseDocument& Document, const std::string& Path,
                                                const std::vector<Note>& Notes, Services& Services,
                                                const LoadOptions& Options);

}  // namespace korvelin
