/*
 * Writes a course as the text of a Training Center document, and turns single texts into and out
 * of XML's escaped form. Write_CourseDocument hands its lines in order to a DocumentWriter, which
 * appends them to one growing buffer and, if asked, notes a source line for each. Track points are
 * written as full blocks, or as one empty line each when the caller holds their values. Finish
 * moves the buffer out and so has to be the writer's last call.
 */
#include "format/tcx/CourseDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

#include "course/ConvertedCourse.h"
#include "course/SystemFile.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// Course times are counted in days; this turns a difference between two of them into seconds.
constexpr double SecondsPerDay = 86400;

// The lines of the course as they are written, with the source line each comes from (when
// asked for), into a buffer grown in place.
class DocumentWriter {
 public:
  explicit DocumentWriter(bool WithOrigins) : withOrigins_(WithOrigins) {}
  // Text goes out as it stands. One origin and one count for each line keep origins_ and lines_ in
  // step.
  void Line(std::string_view Text, long long From) {
    Room(Text.size() + 2);
    Put(Text);
    Put("\r\n");
    Origin(From);
    ++lines_;
  }
  // Value isn't escaped here; free text such as names and notes has to go through Escape_Xml
  // first.
  void Element(std::string_view Indent, std::string_view Name, std::string_view Value, long long From) {
    std::string line(Indent);
    line.append("<").append(Name).append(">").append(Value).append("</").append(Name).append(">");
    Line(line, From);
  }
  void Position(std::string_view Indent, std::string_view Name, double Latitude, double Longitude, long long From) {
    const std::string inner = std::string(Indent) + "  ";
    Line(std::string(Indent) + "<" + std::string(Name) + ">", From);
    Element(inner, "LatitudeDegrees", Write_Number(Latitude), From);
    Element(inner, "LongitudeDegrees", Write_Number(Longitude), From);
    Line(std::string(Indent) + "</" + std::string(Name) + ">", From);
  }
  void Block(const TrackPointData& Point, long long From) {
    // Room comes first because the block is written straight into the buffer and growing may move
    // it. The pointer is therefore taken only after this call.
    Room(BlockTextCapacity);
    bytes_.Size += Write_BlockText(Point, bytes_.Data.get() + bytes_.Size);
    for (std::size_t k = 0; k < BlockLines; ++k) Origin(From);
    lines_ += BlockLines;
  }
  // A point whose values the caller keeps: one empty line.
  void Valued_Block(long long From) { Line({}, From); }
  // Room for about Points blocks and Lines other lines, made at once.
  void Expect(std::size_t Points, std::size_t Lines) {
    // Only an estimate that saves regrowing; Room still enlarges the buffer when it falls short.
    Room(Points * ExpectedBlockBytes + Lines * 64);
    if (withOrigins_) origins_.reserve(Points * BlockLines + Lines);
  }
  // The lines written so far.
  std::size_t Lines() const noexcept { return lines_; }
  CourseDocumentText Finish() { return CourseDocumentText{std::move(bytes_), std::move(origins_), 0}; }

 private:
  // A block as a course planner's points make it, about: enough for most without growing.
  static constexpr std::size_t ExpectedBlockBytes = 400;

  // At least Bytes more, and one past them (a text's buffer is one longer than the text).
  void Room(std::size_t Bytes) {
    // The strict comparison leaves one byte free past the text.
    if (bytes_.Size + Bytes < capacity_) return;
    // Doubling keeps the number of regrowths small. From nothing, a need of 100 bytes gives 4096,
    // since 101 and 0 are both smaller.
    capacity_ = std::max({bytes_.Size + Bytes + 1, capacity_ * 2, std::size_t{1} << 12});
    Resize_Bytes(bytes_.Data, capacity_);
  }
  void Put(std::string_view Text) {
    // (the empty line of a block held as values may be a view of nothing at all)
    if (Text.empty()) return;
    std::memcpy(bytes_.Data.get() + bytes_.Size, Text.data(), Text.size());
    bytes_.Size += Text.size();
  }
  void Origin(long long From) {
    if (withOrigins_) origins_.push_back(From > 0 ? static_cast<std::size_t>(From - 1) : 0);
  }

  bool withOrigins_;
  ByteBuffer bytes_;
  std::size_t capacity_ = 0;
  // One entry for each line written, or empty when origins weren't asked for.
  std::vector<std::size_t> origins_;
  std::size_t lines_ = 0;
};

}  // namespace

std::string Decoded_XmlText(std::string_view Text) {
  // Without an ampersand there is no reference to resolve, which spares most plain texts the
  // parser.
  if (Text.find('&') == std::string_view::npos) return std::string(Text);
  pugi::xml_document doc;
  // The parser needs a root element, so the text is wrapped in one. A text that doesn't parse this
  // way, for example with a stray '<', is returned undecoded.
  const std::string wrapped = "<n>" + std::string(Text) + "</n>";
  if (!doc.load_buffer(wrapped.data(), wrapped.size())) return std::string(Text);
  return doc.child("n").text().get();
}

// Goes through the source once, character by character, so the ampersands it adds are never
// escaped again. Text that is already escaped would be escaped a second time.
std::string Escape_Xml(std::string_view Text) {
  std::string escaped;
  escaped.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&':
        escaped.append("&amp;");
        break;
      case '<':
        escaped.append("&lt;");
        break;
      case '>':
        escaped.append("&gt;");
        break;
      case '"':
        escaped.append("&quot;");
        break;
      case '\'':
        escaped.append("&apos;");
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

CourseDocumentText Write_CourseDocument(const CourseDocument& Course) {
  const long long top = Course.Line;
  DocumentWriter out(Course.WithOrigins);
  const bool valued = Course.ValuedPoints > 0;
  // (a valued point's line is two bytes: 32 of them to the 64 an other line is given)
  out.Expect(valued ? 0 : Course.Points.size(), 32 + Course.ValuedPoints / 32 + 12 * Course.CoursePoints.size());
  out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>", top);
  out.Line(
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2 "
      "http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd\">",
      top);
  out.Line("  <Courses>", top);
  out.Line("    <Course>", top);
  out.Element("      ", "Name", Escape_Xml(Course.Name), top);
  out.Line("      <Lap>", top);
  // Points must not be empty, even when the points are held as values, because the lap is made
  // from the first and the last.
  const TrackPointData& begin = Course.Points.front();
  const TrackPointData& end = Course.Points.back();
  // Rounding to whole seconds hides the small error of subtracting day fractions: half a day gives
  // 43200.
  out.Element("        ", "TotalTimeSeconds", Write_Number(std::round((end.Time - begin.Time) * SecondsPerDay)), top);
  // The last point's distance is used as the total, not a difference from the first.
  out.Element("        ", "DistanceMeters", Write_Number(end.DistanceMeters), top);
  out.Position("        ", "BeginPosition", begin.LatitudeDegrees, begin.LongitudeDegrees, top);
  out.Position("        ", "EndPosition", end.LatitudeDegrees, end.LongitudeDegrees, top);
  out.Line("        <Intensity>Active</Intensity>", top);
  out.Line("      </Lap>", top);
  out.Line("      <Track>", top);
  // The count of lines so far is also the index, from 0, of the first point's line. It has to be
  // taken before any point is written.
  const std::size_t firstPointLine = out.Lines();
  if (valued)
    for (std::size_t k = 0; k < Course.ValuedPoints; ++k)
      out.Valued_Block(k < Course.PointLines.size() ? Course.PointLines[k] : 0);
  else
    for (std::size_t k = 0; k < Course.Points.size(); ++k)
      out.Block(Course.Points[k], k < Course.PointLines.size() ? Course.PointLines[k] : 0);
  out.Line("      </Track>", top);
  for (const DocumentCoursePoint& point : Course.CoursePoints) {
    const long long from = point.Line;
    out.Line("      <CoursePoint>", from);
    out.Element("        ", "Name", Escape_Xml(point.Name), from);
    // A time that can't be written leaves the element empty instead of stopping the document.
    out.Element("        ", "Time", Write_SerialTime(point.Time).value_or(std::string()), from);
    out.Position("        ", "Position", point.LatitudeDegrees, point.LongitudeDegrees, from);
    out.Element("        ", "PointType", point.PointType, from);
    if (!point.Notes.empty()) out.Element("        ", "Notes", Escape_Xml(point.Notes), from);
    out.Line("      </CoursePoint>", from);
  }
  out.Line("    </Course>", top);
  out.Line("  </Courses>", top);
  out.Line("</TrainingCenterDatabase>", top);
  CourseDocumentText text = out.Finish();
  text.FirstPointLine = firstPointLine;
  return text;
}

}  // namespace korvelin
