// Course points (cues such as turns or summits, "<CoursePoint>" elements) carry a time that
// places them along the course. Once the converted track has been re-timed, each course point
// takes the time of the converted track point nearest to it, so that the cues stay in step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/Variables.h"

namespace korvelin {

// Run on ConvertedLines after Correct_TrackPointTimes. For every "<CoursePoint>" element
// (up to the next "</CoursePoint>" line) that holds a non-zero latitude and longitude and a
// "<Time>" line, the text of that time is replaced by the time text of the track point block
// nearest to the course point's position; of equally near blocks the first in the course.
// Blocks are read at the fixed offsets of the converted layout (course/TrackPoint.h); blocks
// without a position or a time are passed over. Nearness is measured in metres north and
// east on a flat projection around the course point, which agrees with the geodesic to well
// under a percent over the few kilometres that matter here. Course points without a position
// or a time are left as they are, and so is everything when the track has no block with a
// position. Returns the number of course points given a time (also when it was already
// that time). Cost: one walk over the lines, sorting the blocks by latitude once, then a
// short sweep outwards in latitude per course point. BlockStarts, when given, are the block
// starts of ConvertedLines (as Insert_TrackPoints hands them on); the walk then looks only at
// the lines between blocks.
std::int32_t Retime_CoursePoints(LineList& ConvertedLines,
                                 const std::vector<std::size_t>* BlockStarts = nullptr);

}  // namespace korvelin
