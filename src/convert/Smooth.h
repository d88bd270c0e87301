// Altitude smoothing and climb totals: every block's altitude in the converted course is
// replaced by an exponentially smoothed value (nine tenths old, one tenth new) in whole
// metres, and the climbs and descents of that profile are summed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/FilledBlocks.h"
#include "course/ConvertedCourse.h"

namespace korvelin {

struct ClimbTotals {
  std::int32_t TotalIncrease = 0;  // metres
  std::int32_t TotalDecrease = 0;  // metres, positive
};

// Which blocks the smoothing reaches.
enum class SmoothedBlocks {
  // Those whose altitude line (block start + 6) is at most the course's highest line index
  // - 10, as a course file is smoothed: later blocks keep their altitude and do not count.
  BeforeTheLastTenLines,
  // Every block: a course made from a route, whose closing lines are this program's own.
  All,
};

// Replaces the altitude of the blocks of Converted that Which reaches. Throws CourseError
// naming the converted line when a rounded altitude or a total does not fit in 32 bits.
// Filled, when given, tells how far the blocks' values are filled in: the pass reads each
// block only once it is, and stops (totals not to be used) when the fill is abandoned.
ClimbTotals Smooth_Altitude(ConvertedCourse& Converted, SmoothedBlocks Which = SmoothedBlocks::BeforeTheLastTenLines,
                            FilledBlocks* Filled = nullptr);

// The number of blocks of Converted, from the first, whose line at Offset within the block
// is at most the highest line index - 10: the blocks the altitude and time passes look at.
[[nodiscard]] std::size_t Blocks_BeforeTheLastTenLines(const ConvertedCourse& Converted, std::size_t Offset) noexcept;

}  // namespace korvelin
