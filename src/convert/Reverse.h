// A course ridden the other way round: its places in reverse order, distances from 0 at its
// old end, times forward, course points at their places in the new order, a turn cue of
// Left or Right made the other way.
#pragma once

#include "convert/CourseOperand.h"

namespace korvelin {

// The reversed course of Course (at least one point). Its start time is Course's; each
// step takes the time the same step took the other way where that was above 0, else its
// length at Pace (days per metre). Course points keep their names, notes and positions;
// a Left becomes a Right and a Right a Left, noted with how many.
[[nodiscard]] OperationCourse Reverse_Course(const CourseOperand& Course, double Pace);

}  // namespace korvelin
