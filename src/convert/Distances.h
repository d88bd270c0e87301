// Distances along the track: computed from the positions on the WGS84 ellipsoid when a course
// has none, and computed anew when the course's own disagree with its positions, so that
// densification, time correction and the converted course have distances that hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "convert/CourseEdits.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// The longest stretch on the ground that densification may leave between two track points
// of a course whose distances agree with its positions: 50 m, and the percent by which
// programs that measure on a sphere differ from the ellipsoid.
inline constexpr double GroundStepLimit = 50.5;

// Metres between two positions on the WGS84 ellipsoid. Steps under 10 km are measured on
// the plane that touches the ellipsoid halfway between them (good to well under a
// millimetre at 50 m), longer ones with GeographicLib's geodesic.
[[nodiscard]] double Ground_Meters(const TrackPointData& A, const TrackPointData& B);

// The distance along a track, summed point by point over the WGS84 geodesic steps between
// consecutive points, as Compute_TrackDistances measures it.
class DistanceAlong {
 public:
  // Metres from the first point passed to Point (0 for the first). Point has a position
  // with a latitude within -90..90 degrees.
  double To(const TrackPointData& Point);

 private:
  bool started_ = false;
  double latitude_ = 0, longitude_ = 0;
  double distance_ = 0;
};

// When no block of Table has a "<DistanceMeters>" element, gives every block that has a
// position (latitude and longitude both non-zero) a "<DistanceMeters>" line in Edits: the
// geodesic distance in metres along the track from the first block with a position (0
// there), summed over the steps between consecutive blocks with a position, written with
// Write_Number. The line goes after the block's altitude line, or after its "</Position>"
// line when it has no altitude, or before its "</Trackpoint>", indented like that line.
// Returns the number of blocks given a distance; 0 (and no edit) when the course has
// distances or no position. Throws CourseError naming the line of a latitude outside
// -90..90 degrees.
std::int32_t Compute_TrackDistances(const CourseText& Text, const TrackPointTable& Table, CourseEdits& Edits);

// How far the stated distances of a course stray from its positions, where they stray most.
struct DistanceDisagreement {
  long long Line = 0;   // 1-based line of the block (or its distance) where it shows most
  double Stated = 0;    // metres the course states over that stretch
  double Measured = 0;  // metres between the positions over that stretch
};

// Whether the "<DistanceMeters>" values of the blocks with a position agree with the
// positions. They disagree when a block with a position has no distance while others have
// one; when a step would leave a stretch of GroundStepLimit or more on the ground after
// densification (the step's geodesic length divided by the parts its stated length is cut
// into); or when over a stretch of the course (a single step, the course from its start, or
// stretches of about a kilometre) the stated and the measured lengths differ by more than
// 100 m and by more than a fifth of the measured length. Returns the worst such stretch,
// nothing when they agree (or no block has a distance).
[[nodiscard]] std::optional<DistanceDisagreement> Check_TrackDistances(const TrackPointTable& Table);

// Gives every block with a position the geodesic distance along the track, as
// Compute_TrackDistances does: in Edits, a distance line gets the new value (each such line
// of the block), a block without one gets a new line. Blocks without a position are left
// alone. Returns the number of blocks given a distance. Throws as Compute_TrackDistances.
std::int32_t Recompute_TrackDistances(const CourseText& Text, const TrackPointTable& Table, CourseEdits& Edits);

}  // namespace korvelin
