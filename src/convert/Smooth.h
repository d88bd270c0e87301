// Altitude smoothing and climb totals: every block's altitude in the converted course is
// replaced by an exponentially smoothed value (nine tenths old, one tenth new) in whole
// metres, and the climbs and descents of that profile are summed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/Variables.h"

namespace korvelin {

struct ClimbTotals {
  std::int32_t TotalIncrease = 0;  // metres
  std::int32_t TotalDecrease = 0;  // metres, positive
};

// Rewrites the altitude lines (block start + 6) of ConvertedLines in place, for blocks whose
// altitude line index is at most the highest index - 10; later blocks keep their altitude
// and do not count. Throws CourseError naming the converted line when an altitude is not a
// number or a rounded altitude or a total does not fit in 32 bits. BlockStarts, when given,
// must be what Find_TrackPointBlocks(ConvertedLines) gives (Insert_TrackPoints reports it), so
// that the lines need not be searched again; without it they are searched here.
ClimbTotals Smooth_Altitude(LineList& ConvertedLines,
                            const std::vector<std::size_t>* BlockStarts = nullptr);

}  // namespace korvelin
