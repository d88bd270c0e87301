// GPS spikes: a lone position far off both its neighbours while they lie close together (a
// ride does not leave for tens of kilometres and come back within one point), or one within
// a hair of the equator or the prime meridian where its neighbours are far from there (a unit
// that wrote a missing coordinate as nearly 0). Such a point is left out before distances
// are judged, so that it neither lengthens the course nor fills it with inserted points.
#pragma once

#include <cstddef>
#include <vector>

#include "course/TrackPointTable.h"

namespace korvelin {

// A position this close to 0 degrees in one coordinate is taken for a missing one when its
// neighbours are far from it.
inline constexpr double NearZeroDegrees = 1e-6;

struct TrackSpike {
  std::size_t Block = 0;  // index into the table
  double Metres = 0;      // from the nearer of its neighbours
  bool NearZero = false;  // a coordinate within NearZeroDegrees of 0
};

// The spikes among the blocks with a position of Table, in order. A block is one when, with
// the blocks with a position before and after it:
//   - its neighbours lie within a tenth of the shorter step to it of each other, and: when
//     the three have times that run forward, both steps are 1 km or more and would take
//     more than 180 km/h; without such times, both steps are 20 km or more and two points
//     lie before and after it; or
//   - one of its coordinates lies within NearZeroDegrees of 0, both steps to it are 1 km or
//     more and its neighbours lie within a tenth of the shorter step of each other; the
//     first or last block so, when its one neighbour is 1 km or more away and the block
//     after that neighbour within a tenth of that.
// The track around it must run on close together as well (the steps into its neighbours
// within that tenth too), and a spike's neighbours are never spikes themselves: points far
// apart by turns are a route that goes there and back, not a spike.
[[nodiscard]] std::vector<TrackSpike> Find_TrackSpikes(const TrackPointTable& Table);

}  // namespace korvelin
