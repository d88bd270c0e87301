#include "course/TrackPoint.h"

#include <optional>
#include <string>
#include <string_view>

#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

struct Field {
  std::string_view Open;
  std::string_view Close;
  double TrackPointData::*Member;
  bool IsTime;
};

constexpr Field Fields[] = {
    {"<Time>", "</Time>", &TrackPointData::Time, true},
    {"<LatitudeDegrees>", "</LatitudeDegrees>", &TrackPointData::LatitudeDegrees, false},
    {"<LongitudeDegrees>", "</LongitudeDegrees>", &TrackPointData::LongitudeDegrees, false},
    {"<AltitudeMeters>", "</AltitudeMeters>", &TrackPointData::AltitudeMeters, false},
    {"<DistanceMeters>", "</DistanceMeters>", &TrackPointData::DistanceMeters, false},
};

// The text found, quoted and cut to a length that fits a message. Control bytes are shown
// as \xNN: a NUL would cut the message short, and others would garble a terminal.
std::string Quote(std::string_view Text) {
  constexpr std::size_t limit = 40;
  std::string out = "\"";
  for (const char c : Text.substr(0, limit)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char hex[] = "0123456789abcdef";
      out.append("\\x").push_back(hex[byte >> 4]);
      out.push_back(hex[byte & 0xf]);
    } else {
      out.push_back(c);
    }
  }
  if (Text.size() > limit) out.append("...");
  out.push_back('"');
  return out;
}

// Indent, Open, the number and Close as one line, allocated once at its final size.
std::string Number_Line(std::string_view Indent, std::string_view Open, double Value,
                        std::string_view Close) {
  char number[NumberTextCapacity];
  const std::size_t size = Write_Number(Value, number);
  std::string line;
  line.reserve(Indent.size() + Open.size() + size + Close.size());
  line.append(Indent).append(Open).append(number, size).append(Close);
  return line;
}

}  // namespace

TrackPointData Read_TrackPointData(const LineList& Lines, std::size_t Index, Services& Services,
                                   std::size_t& EndIndex) {
  TrackPointData point;
  if (Index >= Lines.size()) {
    EndIndex = Index;
    return point;
  }
  const std::size_t last = Lines.empty() ? 0 : Lines.size() - 1;
  std::size_t k = Index;
  for (;;) {
    const std::string& line = Lines[k];
    for (const Field& field : Fields) {
      if (!Contains_NoCase(line, field.Open) || !Contains_NoCase(line, field.Close)) continue;
      const std::string_view text = Get_TagValue(line, field.Open, field.Close);
      const long long lineNumber = static_cast<long long>(k) + 1;
      if (text.empty())
        throw CourseError(lineNumber, std::string(field.Open) + " value is empty");
      const std::optional<double> value = field.IsTime ? Read_SerialTime(text) : Read_Number(text);
      if (!value)
        throw CourseError(lineNumber, std::string(field.Open) + " value " + Quote(text) +
                                          (field.IsTime ? " is not a valid time" : " is not a number"));
      point.*field.Member = *value;
      break;
    }
    ++k;
    Services.Process_PendingEvents();
    if (k >= last || Contains_NoCase(Lines[k], "</Trackpoint>")) break;
  }
  EndIndex = k < last ? k : last;
  return point;
}

void Add_TrackPointData(LineList& Lines, std::size_t& LineIndex, const TrackPointData& Point) {
  char time[SerialTimeTextSize];
  if (!Write_SerialTime(Point.Time, time)) throw CourseError(0, "time outside the years 100-9999 cannot be written");

  Lines.resize(LineIndex);
  Lines.emplace_back("          <Trackpoint>");
  std::string& timeLine = Lines.emplace_back();
  timeLine.reserve(18 + SerialTimeTextSize + 7);
  timeLine.append("            <Time>").append(time, SerialTimeTextSize).append("</Time>");
  Lines.emplace_back("            <Position>");
  Lines.push_back(Number_Line("              ", "<LatitudeDegrees>", Point.LatitudeDegrees, "</LatitudeDegrees>"));
  Lines.push_back(Number_Line("              ", "<LongitudeDegrees>", Point.LongitudeDegrees, "</LongitudeDegrees>"));
  Lines.emplace_back("            </Position>");
  Lines.push_back(Number_Line("            ", "<AltitudeMeters>", Point.AltitudeMeters, "</AltitudeMeters>"));
  Lines.push_back(Number_Line("            ", "<DistanceMeters>", Point.DistanceMeters, "</DistanceMeters>"));
  Lines.emplace_back("          </Trackpoint>");
  LineIndex += BlockLines;
}

}  // namespace korvelin
