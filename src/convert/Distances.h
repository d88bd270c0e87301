// Courses without distances: some programs write track points with positions but no
// "<DistanceMeters>". The distance along the track is then computed from the positions on
// the WGS84 ellipsoid and written into the course as read, so that densification, time
// correction and the converted course have it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "course/TrackPoint.h"
#include "course/Variables.h"

namespace korvelin {

// Where one track point block of the course as read stands and what it holds. Line indices
// are into the lines it was found in; NoLine where the block has no such line.
struct SourceTrackPoint {
  static constexpr std::size_t NoLine = static_cast<std::size_t>(-1);
  std::size_t Begin = 0;                // the line holding "<Trackpoint>"
  std::size_t End = 0;                  // the line holding "</Trackpoint>"
  std::size_t PositionEnd = NoLine;     // the line holding "</Position>"
  std::size_t LatitudeLine = NoLine;    // the line holding the latitude element
  std::size_t AltitudeLine = NoLine;    // the line holding the altitude element
  std::size_t DistanceLine = NoLine;    // the line holding the distance element
  TrackPointData Point;                 // as Read_TrackPointData reads the block
};

// The track point blocks of Lines in order: each opens at a line containing "<Trackpoint>"
// and closes at the next line containing "</Trackpoint>". A block that opens and closes on
// one line or is never closed is left out (densification reports it). Throws CourseError as
// Read_TrackPointData does for an empty or unreadable value.
std::vector<SourceTrackPoint> Find_SourceTrackPoints(const LineList& Lines);

// A quick look at the tags of the track point blocks of Lines, reading no value. Regular is
// false when a block stands on one line, opens before the previous one closed, or is never
// closed; the other fields are then not to be relied on. Otherwise: AnyDistance, some line
// inside a block holds "<DistanceMeters>" and "</DistanceMeters>"; AnyLatitudeWithoutAltitude,
// some block has a line (its opening line included) holding the latitude tags but no line
// after the opening one holding the altitude tags. Lets the preparation steps leave a course
// that has all fields alone without reading its values. With StopAtDistance the look ends at
// the first distance found (the blocks before it were all regular).
struct BlockTagSummary {
  bool Regular = true;
  bool AnyDistance = false;
  bool AnyLatitudeWithoutAltitude = false;
};
BlockTagSummary Summarize_BlockTags(const LineList& Lines, bool StopAtDistance = false) noexcept;

// When no track point block of CourseLines has a "<DistanceMeters>" element, gives every
// block that has a position (latitude and longitude both non-zero) a "<DistanceMeters>"
// line: the geodesic distance in metres along the track from the first block with a position
// (0 there), summed over the steps between consecutive blocks with a position, written with
// Write_Number. The line goes after the block's altitude line, or after its "</Position>"
// line when it has no altitude, indented like that line. Blocks without a position get no
// distance. Returns the number of blocks given a distance; 0 (and CourseLines untouched)
// when the course has distances or no position. Throws CourseError naming the line of a
// latitude outside -90..90 degrees, and as Find_SourceTrackPoints; CourseLines is then left
// as it was.
std::int32_t Compute_TrackDistances(LineList& CourseLines);

// How far the stated distances of a course stray from its positions, where they stray most.
struct DistanceDisagreement {
  long long Line = 0;     // 1-based line of the block (or its distance) where it shows most
  double Stated = 0;      // metres the course states over that stretch
  double Measured = 0;    // metres between the positions over that stretch
};

// The longest stretch on the ground that densification may leave between two track points
// of a course whose distances agree with its positions: 50 m, and the percent by which
// programs that measure on a sphere differ from the ellipsoid.
inline constexpr double GroundStepLimit = 50.5;

// Whether the "<DistanceMeters>" values of the blocks with a position agree with the
// positions. They disagree when a block with a position has no distance while others have
// one; when a step would leave a stretch of GroundStepLimit or more on the ground after
// densification (the step's geodesic length divided by the parts its stated length is cut
// into); or when
// over a stretch of the course (a single step, the course from its start, or stretches of
// about a kilometre) the stated and the measured lengths differ by more than 100 m and by
// more than a fifth of the measured length. Returns the worst such stretch, nothing when
// they agree (or no block has a distance). Steps are measured on the WGS84 ellipsoid (a
// local approximation for steps under 10 km, good to well under a millimetre at 50 m).
std::optional<DistanceDisagreement> Check_TrackDistances(const std::vector<SourceTrackPoint>& Blocks);

// Gives every block with a position the geodesic distance along the track from the first
// block with a position, as Compute_TrackDistances does: an existing distance line gets the
// new value, a block without one gets a new line. Blocks without a position are left alone.
// Returns the number of blocks given a distance. Throws CourseError as
// Compute_TrackDistances does; CourseLines is then left as it was.
std::int32_t Recompute_TrackDistances(LineList& CourseLines);

// Inserts each line of Insertions (index of the line it follows, text) into Lines in one
// pass; Insertions must be sorted by index. Shared by the passes that add lines to blocks.
void Insert_Lines(LineList& Lines,
                  const std::vector<std::pair<std::size_t, std::string>>& Insertions);

// The blanks and tabs that open Line.
std::string_view Indentation_Of(std::string_view Line) noexcept;

}  // namespace korvelin
