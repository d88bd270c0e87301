#include "format/tcx/CourseDocument.h"

#include <cmath>

#include <pugixml.hpp>

#include "course/ConvertedCourse.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr double SecondsPerDay = 86400;

// The lines of the course as they are written, with the source line each comes from.
class DocumentWriter {
 public:
  void Line(std::string_view Text, long long From) {
    text_.append(Text).append("\r\n");
    Origin(From);
  }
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
    char block[BlockTextCapacity];
    const std::size_t size = Write_BlockText(Point, block);
    text_.append(block, size);
    for (std::size_t k = 0; k < BlockLines; ++k) Origin(From);
  }
  CourseDocumentText Finish() { return CourseDocumentText{std::move(text_), std::move(origins_)}; }

 private:
  void Origin(long long From) { origins_.push_back(From > 0 ? static_cast<std::size_t>(From - 1) : 0); }

  std::string text_;
  std::vector<std::size_t> origins_;
};

}  // namespace

std::string Decoded_XmlText(std::string_view Text) {
  if (Text.find('&') == std::string_view::npos) return std::string(Text);
  pugi::xml_document doc;
  const std::string wrapped = "<n>" + std::string(Text) + "</n>";
  if (!doc.load_buffer(wrapped.data(), wrapped.size())) return std::string(Text);
  return doc.child("n").text().get();
}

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
  DocumentWriter out;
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
  const TrackPointData& begin = Course.Points.front();
  const TrackPointData& end = Course.Points.back();
  out.Element("        ", "TotalTimeSeconds", Write_Number(std::round((end.Time - begin.Time) * SecondsPerDay)), top);
  out.Element("        ", "DistanceMeters", Write_Number(end.DistanceMeters), top);
  out.Position("        ", "BeginPosition", begin.LatitudeDegrees, begin.LongitudeDegrees, top);
  out.Position("        ", "EndPosition", end.LatitudeDegrees, end.LongitudeDegrees, top);
  out.Line("        <Intensity>Active</Intensity>", top);
  out.Line("      </Lap>", top);
  out.Line("      <Track>", top);
  for (std::size_t k = 0; k < Course.Points.size(); ++k)
    out.Block(Course.Points[k], k < Course.PointLines.size() ? Course.PointLines[k] : 0);
  out.Line("      </Track>", top);
  for (const DocumentCoursePoint& point : Course.CoursePoints) {
    const long long from = point.Line;
    out.Line("      <CoursePoint>", from);
    out.Element("        ", "Name", Escape_Xml(point.Name), from);
    out.Element("        ", "Time", Write_SerialTime(point.Time).value_or(std::string()), from);
    out.Position("        ", "Position", point.LatitudeDegrees, point.LongitudeDegrees, from);
    out.Element("        ", "PointType", point.PointType, from);
    if (!point.Notes.empty()) out.Element("        ", "Notes", Escape_Xml(point.Notes), from);
    out.Line("      </CoursePoint>", from);
  }
  out.Line("    </Course>", top);
  out.Line("  </Courses>", top);
  out.Line("</TrainingCenterDatabase>", top);
  return out.Finish();
}

}  // namespace korvelin
