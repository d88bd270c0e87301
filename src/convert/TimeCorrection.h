// Time correction: a block whose time lies before the previous block's, or more than
// 1e-4 days (8.64 s) after it, gets a new time from the previous block's time and the
// distance between them at a pace (by default 3.6e-6 days per metre, about 11.6 km/h; none
// where the distance goes back: the new time is then the previous block's). Corrections run
// on, each from the exact running time rather than from the second the block before was
// rounded to, so that a track re-set over its whole length lasts its length at the pace. A block without a time (one
// that reads as 0, or none) is given the time the pace gives from the last block with one, so that no time of the track
// goes backwards.
#pragma once

#include "convert/FilledBlocks.h"
#include "course/ConvertedCourse.h"

namespace korvelin {

inline constexpr double TimeGapLimitDays = 1e-4;
inline constexpr double PaceDaysPerMeter = 3.6e-6;

// Rewrites block times of Converted. Each block whose time line (block start + 1) is at most
// the highest line index - 10 is compared with the next block, also when other lines lie
// between them. Blocks re-set one after the other take the running time that the pace gives,
// exactly, from the last block whose own time was kept (a repeated copy of a point, at the
// same time and distance, is no new start), each written rounded to its second. A block without a time (serial time 0
// or below) is never a reference: it is given the time Pace (days per metre, above 0) gives from the last block before
// it that has a time, and blocks before the first one with a time are given times back from it at Pace. A course
// without any time is left as it is. Throws CourseError naming the converted line when a corrected time falls outside
// the years 100-9999. Filled, when given, tells how far the blocks' values are filled in:
// the pass reads each block only once it is, and stops, leaving the times partly set, when
// the fill is abandoned.
void Correct_TrackPointTimes(ConvertedCourse& Converted, double Pace = PaceDaysPerMeter,
                             FilledBlocks* Filled = nullptr);

}  // namespace korvelin
