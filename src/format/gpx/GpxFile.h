// GPX files (versions 1.0 and 1.1, as route planners and devices write them): recognised by
// their root element and read into the one track or route a course is made of, with the
// file's waypoints. Elements are matched by their names without a namespace prefix, so a
// file that declares the GPX namespace with a prefix reads as one without.
#pragma once

#include <string_view>

#include "format/RouteFile.h"

namespace korvelin {

// True when the first element of Bytes (after a byte order mark, blanks, the XML
// declaration, comments, processing instructions and a document type) is named "gpx", with
// or without a prefix. UTF-16 and UTF-32 files are parsed to tell.
[[nodiscard]] bool Is_GpxDocument(std::string_view Bytes);

// Reads Bytes, a GPX document in any encoding the XML parser knows (UTF-8 and the encoding
// its declaration names, or UTF-16/32 by byte order mark). The course is made of the first
// track (<trk>) that has a point (<trkpt> in its <trkseg>s), else of the first route (<rte>)
// that has one (<rtept>). A route point's road shape, as Garmin's programs write it
// (<extensions><gpxx:RoutePointExtension><gpxx:rpt lat lon>, the road from this route point
// to the next), follows it as Shape points, in order; a shape point at the very position of
// the point before it is left out, and one at the position of the next route point gives way
// to it. An <ele> that is empty or not a number is a missing elevation (counted). Throws
// CourseError when the parser refuses the bytes (its message with line and column), and
// naming the line, the element and the text for a point or waypoint whose "lat" or "lon" is
// missing, not a number or out of range, or a <time> (of a point or of the file) that is
// not a valid time. Lines are named for UTF-8 and Latin-1 files; for other encodings they
// are 0.
[[nodiscard]] RouteFile Read_GpxFile(std::string_view Bytes);

}  // namespace korvelin
