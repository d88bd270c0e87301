// Track densification: builds the converted course from the course as read. Lines outside
// track points are copied; every track point with a position is rewritten as a fixed
// nine-line block, and evenly spaced points are inserted wherever two consecutive points
// are 50 m or more apart, so that no step of the converted track reaches 50 m.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin {

inline constexpr double PointSpacingMeters = 50;
// More converted track points than this is taken as a corrupt course, not as work to do.
inline constexpr std::int64_t MaxConvertedTrackPoints = 10'000'000;

// What densification tells the passes after it, beside the converted lines.
struct DensifyReport {
  // The index of every written block's "<Trackpoint>" line, in order: exactly what
  // Find_TrackPointBlocks gives for the result, since a copied line never contains that tag
  // (every such line of the course opens a block).
  std::vector<std::size_t> BlockStarts;
  // For every source point with a position, in order: the entry of BlockStarts of the block
  // written for it as the end of its segment (its repeated copy follows right after it,
  // unless it is the last point). The blocks of the segment from point k to point k + 1 are
  // then OwnBlocks[k], OwnBlocks[k] + 1 (the copy) ... OwnBlocks[k + 1].
  std::vector<std::size_t> OwnBlocks;
  // Source points left out for want of a position.
  std::int32_t LeftOut = 0;
  // "<Track>" elements left out because none of their points had a position (a track needs
  // at least one track point).
  std::int32_t EmptyTracks = 0;
};

// Returns the converted lines for CourseLines. Every source point but the last is written
// twice in a row (the second copy opens the next segment); a point without a position
// (latitude or longitude 0) is left out and the walk goes on as if it were not there. A
// "<Track>" element that is left without any block, and holds nothing but blank lines
// besides, is left out with its opening and closing lines.
// Drives both progress bars and asks for pending events once per line and inserted point.
// Throws CourseError naming the line for an unreadable value, a track point block that
// opens and closes on one line or is not closed by "</Trackpoint>", a time that cannot be
// written, or a course that would need more than MaxConvertedTrackPoints points; nothing
// large is allocated before that last check. Report, when given, receives what the passes
// after this one need (see DensifyReport).
LineList Insert_TrackPoints(const LineList& CourseLines, Services& Services,
                            DensifyReport* Report = nullptr);

}  // namespace korvelin
