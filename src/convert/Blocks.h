// Where the track point blocks of a converted course start. The altitude and time passes
// only look at these blocks, at the fixed offsets of the block layout (course/TrackPoint.h).
#pragma once

#include <cstddef>
#include <vector>

#include "course/Variables.h"

namespace korvelin {

// Indices of the lines of Lines that contain "<Trackpoint>", in order.
std::vector<std::size_t> Find_TrackPointBlocks(const LineList& Lines);

// True when Line contains "<Trackpoint>" (ASCII case-insensitive). The opening line of a
// block written by Add_TrackPointData is recognised without a search.
bool Opens_TrackPoint(const std::string& Line) noexcept;

}  // namespace korvelin
