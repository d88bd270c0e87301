// Time correction: a block whose time lies before the previous block's, or more than
// 1e-4 days (8.64 s) after it, gets a new time from the previous block's time and the
// distance between them at a fixed pace of 3.6e-6 days per metre (none where the distance
// goes back: the new time is then the previous block's). Corrections run on.
#pragma once

#include <cstddef>
#include <vector>

#include "course/Variables.h"

namespace korvelin {

inline constexpr double TimeGapLimitDays = 1e-4;
inline constexpr double PaceDaysPerMeter = 3.6e-6;

// Rewrites time lines (block start + 1) of ConvertedLines in place. Each block whose time
// line index is at most the highest index - 10 is compared with the next track point block,
// also when other lines lie between them. Throws CourseError naming the converted line when
// a corrected time falls outside the years 100-9999 or a value cannot be read. BlockStarts,
// when given, must be what Find_TrackPointBlocks(ConvertedLines) gives (Insert_TrackPoints
// reports it), so that the lines need not be searched again; without it they are searched.
void Correct_TrackPointTimes(LineList& ConvertedLines,
                             const std::vector<std::size_t>* BlockStarts = nullptr);

}  // namespace korvelin
