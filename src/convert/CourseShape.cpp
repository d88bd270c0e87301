#include "convert/CourseShape.h"

#include <algorithm>
#include <vector>

#include "convert/Densify.h"
#include "course/ValuedBlocks.h"

namespace korvelin {
namespace {

// The same point: position and distance (smoothing gives each copy its own altitude, and the
// time pass may re-time one copy and leave the other).
bool Alike(const TrackPointData& A, const TrackPointData& B) noexcept {
  return A.LatitudeDegrees == B.LatitudeDegrees && A.LongitudeDegrees == B.LongitudeDegrees &&
         A.DistanceMeters == B.DistanceMeters;
}

// The block stands in the nine lines the converted course writes, or is held as the values
// those lines read back as.
bool In_ConvertedLayout(const TrackPointBlock& Block) noexcept {
  if (Is_ValuedBlock(Block)) return true;
  return Block.End == Block.Begin + BlockLines - 1 && Block.TimeLine == Block.Begin + TimeOffset &&
         Block.LatitudeLine == Block.Begin + LatitudeOffset && Block.LongitudeLine == Block.Begin + LongitudeOffset &&
         Block.AltitudeLine == Block.Begin + AltitudeOffset && Block.DistanceLine == Block.Begin + DistanceOffset;
}

}  // namespace

bool Has_NoLength(const TrackPointTable& Table) noexcept {
  const TrackPointData* first = nullptr;
  double lowest = 0, highest = 0;
  for (const TrackPointBlock& block : Table) {
    if (!Has_Position(block.Point)) continue;
    if (first == nullptr) {
      first = &block.Point;
      lowest = highest = block.Point.DistanceMeters;
    } else if (block.Point.LatitudeDegrees != first->LatitudeDegrees ||
               block.Point.LongitudeDegrees != first->LongitudeDegrees) {
      return false;
    }
    lowest = std::min(lowest, block.Point.DistanceMeters);
    highest = std::max(highest, block.Point.DistanceMeters);
  }
  return first != nullptr && highest - lowest < 1;
}

bool Was_ConvertedBefore(const TrackPointTable& Table) noexcept {
  // This program writes the blocks in their nine lines, no step of 50 m or more, and each
  // source point but the last twice in a row, with the points it inserted into a long step
  // after the copy. So the blocks alike come in runs of an even length (a point and its
  // copy, or a few such pairs where the source repeated a point, as a ride that pauses does),
  // between them lie single blocks only as many as densification inserts into that stretch,
  // and the last run, which ends in the last point, is odd.
  // The blocks with a position are looked at as the table is walked, so that a course that
  // is not one so is told at its first block that differs, without a list of them all.
  struct Run {
    const TrackPointData* First;
    const TrackPointData* Last;
    std::size_t Count;
  };
  std::vector<Run> runs;
  const TrackPointData* previous = nullptr;
  std::size_t n = 0;  // the blocks with a position
  for (const TrackPointBlock& block : Table) {
    if (!Has_Position(block.Point)) continue;
    ++n;
    if (!In_ConvertedLayout(block)) return false;
    if (previous != nullptr && !(block.Point.DistanceMeters - previous->DistanceMeters < PointSpacingMeters))
      return false;
    if (previous != nullptr && Alike(*previous, block.Point)) {
      ++runs.back().Count;
      runs.back().Last = &block.Point;
    } else {
      runs.push_back({&block.Point, &block.Point, 1});
    }
    previous = &block.Point;
  }
  if (n < 5) return false;
  if (runs.size() < 2 || runs.front().Count % 2 != 0 || runs.back().Count % 2 == 0) return false;
  std::size_t pairs = runs.front().Count / 2, singles = 0;
  const TrackPointData* end = runs.front().Last;  // the last block of the run before
  for (std::size_t r = 1; r < runs.size(); ++r) {
    const Run& run = runs[r];
    const bool last = r + 1 == runs.size();
    if (!last && run.Count == 1) {
      ++singles;  // a point inserted into the step, or a source point without its copy
      continue;
    }
    if (!last && run.Count % 2 != 0) return false;
    const double step = run.First->DistanceMeters - end->DistanceMeters;
    if (Step_Parts(step) != static_cast<double>(singles + 1)) return false;
    pairs += run.Count / 2;
    singles = 0;
    end = run.Last;
  }
  return pairs >= 2;
}

}  // namespace korvelin
