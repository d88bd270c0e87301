// A route or track as a file format gives it, before it is a course: its points with
// position, elevation and time, the waypoints or course points beside it, its name and time.
// GPX and FIT readers fill it; Make_RouteCourse (convert/RouteCourse.h) makes a course of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/Message.h"

namespace korvelin {

// A track or route point.
struct RoutePoint {
  double Latitude = 0;              // degrees, -90..90
  double Longitude = 0;             // degrees, -180..180
  std::optional<double> Elevation;  // metres (GPX <ele>); none where it is missing, empty or unreadable
  std::optional<double> Time;       // serial time (course/Values.h) (GPX <time>)
  long long Line = 0;               // 1-based line of the file where the point opens; 0 when unknown
  // A point of the road's shape between two route points (GPX: Garmin's <gpxx:rpt>), not a
  // route point of its own.
  bool Shape = false;
  // Metres along the route as the file gives them (FIT records); unset for GPX.
  std::optional<double> Distance;
};

struct RouteWaypoint {
  double Latitude = 0;  // degrees, -90..90
  double Longitude = 0;
  // Its name, type and symbol as the file gives them (GPX: <name>, <type> and <sym> with
  // entities decoded), UTF-8, empty where the waypoint has none. A format whose course
  // points carry a Training Center point type gives its name ("Left", "Summit") as Type.
  std::string Name;
  std::string Type;
  std::string Symbol;
  long long Line = 0;
  // Metres along the route where the file places it (FIT course points); unset for GPX.
  // Where it is set, the point stands at that distance of the points' own Distance.
  std::optional<double> Distance;
  // False for a course point the file gives without a position (it is then placed by
  // Distance alone).
  bool Positioned = true;
};

struct RouteFile {
  enum class Kind { None, Track, Route };
  std::string Format = "GPX";  // the format's name for the notes ("GPX", "FIT")
  std::string Version;         // the format's version as written (GPX: "1.0", "1.1"; FIT: its file kind)
  Kind Source = Kind::None;    // where Points come from; None when no track or route has a point
  std::string Name;            // the <name> of that track or route, as the parser gives it
  long long SourceLine = 0;    // the line where it opens
  // Its points in order (for a track, those of all its segments one after the other).
  std::vector<RoutePoint> Points;
  // The waypoints (GPX: directly under <gpx>) or course points, in order.
  std::vector<RouteWaypoint> Waypoints;
  // The file's own time (GPX: <metadata><time> in 1.1, else <time> directly under <gpx>).
  std::optional<double> Time;
  // The route points whose road shape (Shape points after them) was read.
  std::int32_t ShapedRoutePoints = 0;
  // The points whose elevation was given but empty or unreadable, and the line of the first.
  std::int32_t UnreadableElevations = 0;
  long long FirstUnreadableElevationLine = 0;
  // The tracks and routes with at least one point that are not Source.
  std::int32_t OtherTracks = 0;
  std::int32_t OtherRoutes = 0;
  // Set when the file ends before the size it gives itself (a FIT file cut short) and was
  // not to be salvaged: the reason, where it ends and the size it should have; nothing else
  // is then read.
  std::optional<Message> CutShort;
  // What the reader did beyond reading (parts of the file left out), one line each, for the
  // course's notes.
  std::vector<Note> Notes;
};

}  // namespace korvelin
