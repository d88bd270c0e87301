// A course made from a route file's track or route (GPX, FIT): the text of a Training Center course in
// the layout this program writes one (one element per line, each track point as the block of
// course/TrackPoint.h, CR LF line ends), with distances, altitudes and times filled in and
// the waypoints near the track as course points, so that it loads and converts as any
// course does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/LoadOptions.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"
#include "format/gpx/GpxFile.h"

namespace korvelin {

// The farthest a waypoint may stand from the track to become a course point, in metres.
inline constexpr double WaypointReachMeters = 50;

struct RouteCourse {
  // The course, in a buffer a CourseText takes as it stands; empty (Size 0) when the GPX has
  // no point with a position.
  ByteBuffer Text;
  // For each line of Text, the 0-based line of the GPX file it comes from (of its point or
  // waypoint, else of the track or route); empty for a FIT file, which has no lines.
  std::vector<std::size_t> Origins;
  // For a FIT file: its blocks held as values (course/ValuedBlocks.h), each an empty line of
  // Text, as the blocks of the text written out would read back; empty for a GPX, whose
  // blocks Text holds in their lines.
  TrackPointTable Table;
  // One line per thing the GPX step did or chose, for LoadedCourse::Notes.
  std::vector<Note> Notes;
};

// Makes the course of Gpx; Path names the file. The notes name Gpx.Format and come with
// Gpx.Notes after the first.
//   - Track points: the points of Gpx with a position, a route's road shape included (its
//     use noted, as are elevations that were empty or unreadable) (a latitude or longitude of exactly 0
//     reads as none in a course, so such points are left out, noted). Distances are the WGS84
//     geodesic distance along the track (Compute_TrackDistances's). With
//     Options.Terrain.Folder, points take the terrain tiles' heights first (Terrain_Heights,
//     noted): those without an elevation, or all with Options.Terrain.Replace. Missing
//     elevations are then filled as Fill_MissingAltitudes fills them; with no elevation at
//     all, every point is at 0 m.
//   - Times: the GPX's own when every point has one, none lies before the one before it and
//     they do not stand still (one time over 100 m or more of the track, as when every
//     point has the same time). Otherwise made from Options.Start (else Gpx.Time, else 2000-01-01T00:00:00Z) at
//     Options.SpeedKmh (else the time pass's pace): each point at the start plus its distance
//     along the track at that speed, rounded to the second (never summed step by step), so
//     that the course lasts its length at the speed within a second however dense its points.
//   - Name: the track's or route's name, else the file name without its ending, else
//     "Course"; one line, whole (each output cuts it to its own limit, noted when the
//     Training Center one must).
//   - Course points: each waypoint within WaypointReachMeters of the track, at the nearest
//     place on the track's segments and the time there (a waypoint with its own Distance, at
//     that distance of the points' own distances when they are all given and never
//     decrease, unless that place lies farther than WaypointReachMeters from its position),
//     in the order of the track: its whole name (one line; each output shortens it to its own
//     limit, Unit_Names), the same as its notes, its point type from <type> or <sym> when one
//     of them names one (Point_TypeOf: Training Center's and FIT's names and planners',
//     Garmin's and icon sets' words for them, any case; FIT's newer types by FIT's name),
//     else Generic. The others are left out, noted.
// A FIT file's course holds its blocks as values (Table), not as lines: its text is the
// one Write_CourseDocument lays out with an empty line for each block. Every text is escaped
// for XML. Throws CourseError when Options.SpeedKmh lies outside (0, MaxRouteSpeedKmh], a
// time would fall outside the years 100-9999, or the terrain tiles' folder is none or holds a
// tile that cannot be read.
[[nodiscard]] RouteCourse Make_RouteCourse(const RouteFile& Gpx, std::string_view Path, const LoadOptions& Options);

}  // namespace korvelin
