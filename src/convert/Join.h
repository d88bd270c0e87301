// Courses joined into one, in the order given: each begins where the one before ends, a gap
// between them bridged by a straight line of points, course points and times following along.
#pragma once

#include <vector>

#include "convert/CourseOperand.h"

namespace korvelin {

// The farthest one course may end from the next one's start without a bridge, in metres.
inline constexpr double JoinReachMeters = 50;

// Courses (two or more, each with a point) as one course named after the first ("Course"
// when it has none). Where a course ends more than JoinReachMeters (on the ground) from the
// next start, points in a straight line (in degrees, altitude in proportion) below 50 m apart
// (Step_Parts) bridge the gap, noted with its length; a nearer next start follows directly,
// one at the same place is taken once. Distances run on from 0; each course after the first
// starts when the one before ends plus the bridge's length at Pace (days per metre) and keeps
// its own steps' times; course points keep their places along each course.
[[nodiscard]] OperationCourse Join_Courses(const std::vector<CourseOperand>& Courses, double Pace);

}  // namespace korvelin
