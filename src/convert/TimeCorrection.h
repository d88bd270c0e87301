// Time correction: a block whose time lies before the previous block's, or more than
// 1e-4 days (8.64 s) after it, gets a new time from the previous block's time and the
// distance between them at a fixed pace of 3.6e-6 days per metre (none where the distance
// goes back: the new time is then the previous block's). Corrections run on.
#pragma once

#include "course/ConvertedCourse.h"

namespace korvelin {

inline constexpr double TimeGapLimitDays = 1e-4;
inline constexpr double PaceDaysPerMeter = 3.6e-6;

// Rewrites block times of Converted. Each block whose time line (block start + 1) is at most
// the highest line index - 10 is compared with the next block, also when other lines lie
// between them; a block without a time (serial 0) is no reference and is not corrected.
// Throws CourseError naming the converted line when a corrected time falls outside the years
// 100-9999.
void Correct_TrackPointTimes(ConvertedCourse& Converted);

}  // namespace korvelin
