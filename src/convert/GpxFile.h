// GPX files (versions 1.0 and 1.1, as route planners and devices write them): recognised by
// their root element and read into the one track or route a course is made of, with the
// file's waypoints. Elements are matched by their names without a namespace prefix, so a
// file that declares the GPX namespace with a prefix reads as one without.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// A track or route point.
struct GpxPoint {
  double Latitude = 0;              // degrees, -90..90
  double Longitude = 0;             // degrees, -180..180
  std::optional<double> Elevation;  // metres, from <ele>
  std::optional<double> Time;       // serial time (course/Values.h), from <time>
  long long Line = 0;               // 1-based line of the file where the point opens; 0 when unknown
};

struct GpxWaypoint {
  double Latitude = 0;  // degrees, -90..90
  double Longitude = 0;
  // The texts of <name>, <type> and <sym> as the parser gives them (entities decoded,
  // UTF-8), empty where the waypoint has none.
  std::string Name;
  std::string Type;
  std::string Symbol;
  long long Line = 0;
};

struct GpxFile {
  enum class Kind { None, Track, Route };
  std::string Version;       // the version attribute of <gpx> ("1.0", "1.1"), as written
  Kind Source = Kind::None;  // where Points come from; None when no track or route has a point
  std::string Name;          // the <name> of that track or route, as the parser gives it
  long long SourceLine = 0;  // the line where it opens
  // Its points in order (for a track, those of all its segments one after the other).
  std::vector<GpxPoint> Points;
  // The waypoints directly under <gpx>, in order.
  std::vector<GpxWaypoint> Waypoints;
  // The file's own time: <metadata><time> (1.1), else <time> directly under <gpx> (1.0).
  std::optional<double> Time;
  // The tracks and routes with at least one point that are not Source.
  std::int32_t OtherTracks = 0;
  std::int32_t OtherRoutes = 0;
};

// True when the first element of Bytes (after a byte order mark, blanks, the XML
// declaration, comments, processing instructions and a document type) is named "gpx", with
// or without a prefix. UTF-16 and UTF-32 files are parsed to tell.
bool Is_GpxDocument(std::string_view Bytes);

// Reads Bytes, a GPX document in any encoding the XML parser knows (UTF-8 and the encoding
// its declaration names, or UTF-16/32 by byte order mark). The course is made of the first
// track (<trk>) that has a point (<trkpt> in its <trkseg>s), else of the first route (<rte>)
// that has one (<rtept>). Throws CourseError when the parser refuses the bytes (its message
// with line and column), and naming the line, the element and the text for a point or
// waypoint whose "lat" or "lon" is missing, not a number or out of range, an <ele> that is
// not a number, or a <time> (of a point or of the file) that is not a valid time. Lines are
// named for UTF-8 and Latin-1 files; for other encodings they are 0.
GpxFile Read_GpxFile(std::string_view Bytes);

}  // namespace korvelin
