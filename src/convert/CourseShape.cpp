#include "convert/CourseShape.h"

#include <algorithm>
#include <vector>

#include "convert/Densify.h"

namespace korvelin {
namespace {

// The same point: position and distance (smoothing gives each copy its own altitude, and the
// time pass may re-time one copy and leave the other).
bool Alike(const TrackPointData& A, const TrackPointData& B) noexcept {
  return A.LatitudeDegrees == B.LatitudeDegrees && A.LongitudeDegrees == B.LongitudeDegrees &&
         A.DistanceMeters == B.DistanceMeters;
}

// The block stands in the nine lines the converted course writes.
bool In_ConvertedLayout(const TrackPointBlock& Block) noexcept {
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
  std::vector<const TrackPointBlock*> blocks;
  for (const TrackPointBlock& block : Table)
    if (Has_Position(block.Point)) blocks.push_back(&block);
  const std::size_t n = blocks.size();
  if (n < 5) return false;
  if (!Alike(blocks[0]->Point, blocks[1]->Point) || Alike(blocks[n - 2]->Point, blocks[n - 1]->Point)) return false;
  std::size_t pairs = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!In_ConvertedLayout(*blocks[k])) return false;
    if (k == 0) continue;
    const TrackPointData& a = blocks[k - 1]->Point;
    const TrackPointData& b = blocks[k]->Point;
    if (!(b.DistanceMeters - a.DistanceMeters < PointSpacingMeters)) return false;
    if (Alike(a, b)) {
      if (k >= 2 && Alike(blocks[k - 2]->Point, a)) return false;
      ++pairs;
    }
  }
  return pairs >= 2;
}

}  // namespace korvelin
