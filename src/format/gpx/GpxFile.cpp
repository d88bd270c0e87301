/*
 * Recognises GPX documents and reads them into a RouteFile. Read_GpxFile parses the bytes, builds
 * a LineFinder from the encoding the parser reports, and gives it to a Reader, which turns
 * elements into points and throws errors that carry their line. One track or route is chosen as
 * the source, and its points pass through a single adding step that thins out repeated positions.
 * Is_GpxDocument works apart from this and, for byte-oriented text, scans only up to the root
 * element's name without parsing.
 */
#include "format/gpx/GpxFile.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "course/CourseError.h"
#include "course/CourseText.h"
#include "course/Values.h"
#include "format/XmlElements.h"
#include "format/tcx/Layout.h"

namespace korvelin {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A missing child and an empty one both give an empty string.
std::string Child_Text(const pugi::xml_node& Node, std::string_view Name) {
  const pugi::xml_node child = Child(Node, Name);
  return child ? std::string(child.child_value()) : std::string();
}

// The 1-based line of an offset into the parser's buffer, for the encodings whose offsets
// can be mapped back to the file's bytes.
class LineFinder {
 public:
  // Must be given the encoding the parser settled on, not a guess, since offsets are counted in
  // the buffer it converted to UTF-8. For encodings other than UTF-8 and Latin-1 nothing is built
  // and Line answers 0.
  LineFinder(std::string_view Bytes, pugi::xml_encoding Encoding)
      : bytes_(Bytes), latin1_(Encoding == pugi::encoding_latin1) {
    if (Encoding != pugi::encoding_utf8 && !latin1_) return;
    known_ = true;
    // The lines after the first, at their offsets in the parser's UTF-8 buffer.
    const std::vector<std::size_t> starts = Find_LineStarts(Bytes);
    // Both counters run on from line to line, so the file is walked once. In Latin-1, a first line
    // of one accented letter and a newline is 2 bytes in the file but 3 in the buffer, so the
    // second line is stored at 3.
    std::size_t i = 0, converted = 0;
    for (std::size_t k = 1; k + 1 < starts.size(); ++k) {
      for (; i < starts[k]; ++i) converted += static_cast<std::size_t>(Width(Bytes[i]));
      starts_.push_back(converted);
    }
  }

  bool Known() const noexcept { return known_; }

  long long Line(std::ptrdiff_t Offset) const noexcept {
    if (!known_ || Offset < 0) return 0;
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(Offset));
    return static_cast<long long>(after - starts_.begin()) + 1;
  }

  // The offset into the file's bytes of an offset into the parser's buffer.
  std::ptrdiff_t File_Offset(std::ptrdiff_t Offset) const noexcept {
    if (!latin1_) return Offset;
    std::size_t i = 0;
    // Walks the file's bytes until their converted length reaches Offset: with an accented letter
    // and an "a", offset 3 gives byte 2.
    for (std::ptrdiff_t converted = 0; i < bytes_.size() && converted < Offset; ++i) converted += Width(bytes_[i]);
    return static_cast<std::ptrdiff_t>(i);
  }

 private:
  // Bytes in the parser's buffer for one byte of the file.
  std::ptrdiff_t Width(char C) const noexcept { return latin1_ && static_cast<unsigned char>(C) >= 0x80 ? 2 : 1; }

  std::string_view bytes_;
  bool latin1_ = false;
  bool known_ = false;
  std::vector<std::size_t> starts_;  // where each line after the first starts
};

// Reads values out of elements and keeps no state of its own between calls. A bad position or time
// ends the whole read through Fail, while a bad elevation is only reported back to the caller.
class Reader {
 public:
  explicit Reader(const LineFinder& Lines) : lines_(Lines) {}

  long long Line_Of(const pugi::xml_node& Node) const noexcept { return lines_.Line(Node.offset_debug()); }

  // Being noreturn matters to the callers: they use the value they tested right after a call to
  // Fail, without another branch.
  [[noreturn]] void Fail(const pugi::xml_node& Node, Message Reason) const {
    throw CourseError(Line_Of(Node), std::move(Reason));
  }

  // The position of a point or waypoint element: its "lat" and "lon" attributes.
  void Read_Position(const pugi::xml_node& Node, double& Latitude, double& Longitude) const {
    std::string element("<");
    element.append(Local_Name(Node.name())).append(">");
    const auto read = [&](const char* Name, double Limit) {
      const pugi::xml_attribute attribute = Node.attribute(Name);
      if (!attribute) Fail(Node, Message(MessageId::ReasonGpxNoAttribute, {element, Name}));
      const std::optional<double> value = Read_Number(attribute.value());
      if (!value) Fail(Node, Message(MessageId::ReasonGpxAttributeNotANumber, {element, Name, attribute.value()}));
      // Written as a negated "within" so that a NaN, which fails every such comparison, is refused
      // too. The limits themselves, such as 90, are accepted.
      if (!(std::abs(*value) <= Limit))
        Fail(Node, Message(MessageId::ReasonGpxAttributeOutOfRange,
                           {element, Name, Figure(Write_Number(*value)), Figure(Write_Number(Limit))}));
      return *value;
    };
    Latitude = read("lat", 90);
    Longitude = read("lon", 180);
  }

  // No <time> is fine and gives none; one that is there but can't be read throws, with the line of
  // the <time> element and its untrimmed text.
  std::optional<double> Read_Time(const pugi::xml_node& Node) const {
    const pugi::xml_node time = Child(Node, "time");
    if (!time) return std::nullopt;
    const std::optional<double> value = Read_SerialTime(Trimmed(time.child_value()));
    if (!value) Fail(time, Message(MessageId::ReasonGpxTimeNotValid, {std::string(time.child_value())}));
    return value;
  }

  // Point; Unreadable is set when its <ele> is there but empty or not a number.
  RoutePoint Read_Point(const pugi::xml_node& Node, bool& Unreadable) const {
    RoutePoint point;
    point.Line = Line_Of(Node);
    Read_Position(Node, point.Latitude, point.Longitude);
    Unreadable = false;
    // Without an <ele> the elevation is missing but not Unreadable, so it isn't counted among the
    // unreadable ones.
    if (const pugi::xml_node ele = Child(Node, "ele")) {
      point.Elevation = Read_Number(Trimmed(ele.child_value()));
      Unreadable = !point.Elevation;
    }
    point.Time = Read_Time(Node);
    return point;
  }

  // The road shape after a route point: the <rpt> points of its route point extension.
  std::vector<RoutePoint> Read_Shape(const pugi::xml_node& Node) const {
    std::vector<RoutePoint> shape;
    // When no extension is found this is a null node, whose children are an empty range, so the
    // shape comes out empty.
    const pugi::xml_node extension = Child(Child(Node, "extensions"), "RoutePointExtension");
    for (const pugi::xml_node& child : extension.children()) {
      if (!Is_Named(child, "rpt")) continue;
      RoutePoint point;
      point.Line = Line_Of(child);
      point.Shape = true;
      Read_Position(child, point.Latitude, point.Longitude);
      shape.push_back(point);
    }
    return shape;
  }

  // Name, type and symbol are taken untrimmed, and each may be empty; only the position is
  // required.
  RouteWaypoint Read_Waypoint(const pugi::xml_node& Node) const {
    RouteWaypoint waypoint;
    waypoint.Line = Line_Of(Node);
    Read_Position(Node, waypoint.Latitude, waypoint.Longitude);
    waypoint.Name = Child_Text(Node, "name");
    waypoint.Type = Child_Text(Node, "type");
    waypoint.Symbol = Child_Text(Node, "sym");
    return waypoint;
  }

 private:
  const LineFinder& lines_;
};

// The points of a track (all its segments) or a route.
std::vector<pugi::xml_node> Point_Nodes(const pugi::xml_node& Node, RouteFile::Kind Kind) {
  // The nodes are handles into the parsed document and are usable only while it lives. Breaks
  // between track segments aren't kept: the points form one run in file order.
  std::vector<pugi::xml_node> nodes;
  if (Kind == RouteFile::Kind::Route) {
    for (const pugi::xml_node& point : Node.children())
      if (Is_Named(point, "rtept")) nodes.push_back(point);
    return nodes;
  }
  for (const pugi::xml_node& segment : Node.children())
    if (Is_Named(segment, "trkseg"))
      for (const pugi::xml_node& point : segment.children())
        if (Is_Named(point, "trkpt")) nodes.push_back(point);
  return nodes;
}

// Moves At past the next Close; false when there is none.
bool Skip_Past(std::string_view Bytes, std::size_t& At, std::string_view Close) noexcept {
  // On failure At stays where it was, so the caller must stop rather than try again.
  const std::size_t end = Bytes.find(Close, At);
  if (end == std::string_view::npos) return false;
  At = end + Close.size();
  return true;
}

}  // namespace

bool Is_GpxDocument(std::string_view Bytes) {
  // In wide text the ASCII marks searched for below are spread over several bytes, so the parser
  // has to decode it first.
  if (Is_WideText(Bytes)) {
    pugi::xml_document document;
    if (!document.load_buffer(Bytes.data(), Bytes.size(), pugi::parse_minimal, pugi::encoding_auto)) return false;
    return Local_Name(document.document_element().name()) == "gpx";
  }
  std::size_t at = Bytes.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
  while (at < Bytes.size()) {
    at = Bytes.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || Bytes[at] != '<') return false;
    const std::string_view rest = Bytes.substr(at);
    bool skipped = true;
    if (rest.starts_with("<?")) {
      skipped = Skip_Past(Bytes, at, "?>");
    } else if (rest.starts_with("<!--")) {
      skipped = Skip_Past(Bytes, at, "-->");
    } else if (rest.starts_with("<!")) {
      // A document type, with its internal subset in brackets when it has one.
      const std::size_t bracket = Bytes.find_first_of("[>", at);
      if (bracket != std::string_view::npos && Bytes[bracket] == '[') skipped = Skip_Past(Bytes, at, "]");
      skipped = skipped && Skip_Past(Bytes, at, ">");
    } else {
      // For "<gpx>" at 0 the end is 4 and the name 3 characters long. A prefix goes with the last
      // colon, so "x:gpx" matches as well.
      const std::size_t end = Bytes.find_first_of(" \t\r\n/>", at + 1);
      const std::string_view name = Bytes.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
      const std::size_t colon = name.rfind(':');
      return (colon == std::string_view::npos ? name : name.substr(colon + 1)) == "gpx";
    }
    // An unclosed construct leaves the position unmoved; going on would loop forever.
    if (!skipped) return false;
  }
  return false;
}

RouteFile Read_GpxFile(std::string_view Bytes) {
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(Bytes.data(), Bytes.size(), pugi::parse_default, pugi::encoding_auto);
  // Built before the result is checked, because the error below needs it to turn the parser's
  // offset into one in the file's bytes.
  const LineFinder lines(Bytes, result.encoding);
  if (!result) {
    if (lines.Known()) throw Xml_ParserError(Bytes, lines.File_Offset(result.offset), result.description());
    throw CourseError(0, Message(MessageId::ReasonNotWellFormedXml, {result.description()}));
  }
  const Reader reader(lines);
  const pugi::xml_node root = document.document_element();

  RouteFile gpx;
  gpx.Version = root.attribute("version").value();
  // GPX 1.1 keeps the file's time in <metadata>, 1.0 directly under the root. The root is asked
  // only when the metadata gives none.
  if (const pugi::xml_node metadata = Child(root, "metadata")) gpx.Time = reader.Read_Time(metadata);
  if (!gpx.Time) gpx.Time = reader.Read_Time(root);

  pugi::xml_node source;
  std::vector<pugi::xml_node> points;
  std::int32_t tracks = 0, routes = 0;  // with points
  // Tracks go first, so a track with points wins over a route that stands earlier in the file. The
  // passes run on after the source is found, to count the others.
  for (const RouteFile::Kind kind : {RouteFile::Kind::Track, RouteFile::Kind::Route}) {
    for (const pugi::xml_node& node : root.children()) {
      if (!Is_Named(node, kind == RouteFile::Kind::Track ? "trk" : "rte")) continue;
      std::vector<pugi::xml_node> own = Point_Nodes(node, kind);
      // A track or route without points is neither chosen nor counted.
      if (own.empty()) continue;
      ++(kind == RouteFile::Kind::Track ? tracks : routes);
      if (source) continue;
      source = node;
      points = std::move(own);
      gpx.Source = kind;
    }
  }
  if (source) {
    gpx.Name = Child_Text(source, "name");
    gpx.SourceLine = reader.Line_Of(source);
    // The source was counted too and is taken off its own kind: two tracks and one route with
    // points give one other track and one other route.
    gpx.OtherTracks = tracks - (gpx.Source == RouteFile::Kind::Track ? 1 : 0);
    gpx.OtherRoutes = routes - (gpx.Source == RouteFile::Kind::Route ? 1 : 0);
  }
  gpx.Points.reserve(points.size());
  // Adds Point, which gives way to a shape point before it at the same position, or which,
  // being a shape point itself, is left out at the position of the point before it.
  const auto add = [&gpx](const RoutePoint& Point) {
    if (!gpx.Points.empty()) {
      RoutePoint& last = gpx.Points.back();
      // Positions must be exactly equal. Route point A with shape points A, M, B, followed by
      // route point B, gives A, M, B, where the last is the route point. Two neighbours that
      // aren't shape points are both kept.
      if (last.Latitude == Point.Latitude && last.Longitude == Point.Longitude) {
        if (Point.Shape) return;
        if (last.Shape) {
          last = Point;
          return;
        }
      }
    }
    gpx.Points.push_back(Point);
  };
  for (const pugi::xml_node& node : points) {
    bool unreadable = false;
    add(reader.Read_Point(node, unreadable));
    // The count goes up for each such point, but the line is stored only while the count was still
    // 0.
    if (unreadable && gpx.UnreadableElevations++ == 0) gpx.FirstUnreadableElevationLine = reader.Line_Of(node);
    if (gpx.Source != RouteFile::Kind::Route) continue;
    const std::vector<RoutePoint> shape = reader.Read_Shape(node);
    if (shape.empty()) continue;
    // Counts route points that have a shape, even if the adding step then leaves some of its
    // points out.
    ++gpx.ShapedRoutePoints;
    for (const RoutePoint& point : shape) add(point);
  }
  // Waypoints are read whether or not a source was found, so a file may give waypoints and no
  // points.
  for (const pugi::xml_node& node : root.children())
    if (Is_Named(node, "wpt")) gpx.Waypoints.push_back(reader.Read_Waypoint(node));
  return gpx;
}

}  // namespace korvelin
