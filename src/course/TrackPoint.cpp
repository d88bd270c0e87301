#include "course/TrackPoint.h"

#include <cstring>
#include <iterator>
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

constexpr bool Opens_WithBracket() {
  for (const Field& field : Fields)
    if (field.Open.empty() || field.Open.front() != '<') return false;
  return true;
}
static_assert(Opens_WithBracket(), "Find_LineTags looks for the opening tags at each '<'");

constexpr std::string_view TrackPointOpen = "<Trackpoint>";

constexpr unsigned char Lower(unsigned char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// True when Tag stands at Line[Pos], ignoring ASCII case.
bool Tag_At(std::string_view Line, std::size_t Pos, std::string_view Tag) noexcept {
  if (Line.size() - Pos < Tag.size()) return false;
  for (std::size_t i = 0; i < Tag.size(); ++i)
    if (Lower(static_cast<unsigned char>(Line[Pos + i])) != Lower(static_cast<unsigned char>(Tag[i])))
      return false;
  return true;
}

// Where each field's opening tag first stands on a line (npos where it does not), and whether
// the line contains "<Trackpoint>": what Find_NoCase would give for each, in one walk over
// the line's '<' characters.
struct Line_Tags {
  std::size_t Open[std::size(Fields)];
  bool OpensTrackPoint = false;
};

Line_Tags Find_LineTags(std::string_view Line) noexcept {
  Line_Tags tags;
  for (std::size_t& open : tags.Open) open = std::string_view::npos;
  const char* const base = Line.data();
  std::size_t pos = 0;
  while (pos < Line.size()) {
    const void* hit = std::memchr(base + pos, '<', Line.size() - pos);
    if (hit == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    for (std::size_t f = 0; f < std::size(Fields); ++f)
      if (tags.Open[f] == std::string_view::npos && Tag_At(Line, pos, Fields[f].Open)) tags.Open[f] = pos;
    if (!tags.OpensTrackPoint && Tag_At(Line, pos, TrackPointOpen)) tags.OpensTrackPoint = true;
    ++pos;
  }
  return tags;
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
  return Read_TrackPointData(Lines, Index, Services, EndIndex, nullptr);
}

TrackPointData Read_TrackPointData(const LineList& Lines, std::size_t Index, Services& Services,
                                   std::size_t& EndIndex, bool* OpensAnother) {
  TrackPointData point;
  if (OpensAnother != nullptr) *OpensAnother = false;
  if (Index >= Lines.size()) {
    EndIndex = Index;
    return point;
  }
  const std::size_t last = Lines.empty() ? 0 : Lines.size() - 1;
  std::size_t k = Index;
  for (;;) {
    const std::string& line = Lines[k];
    const Line_Tags tags = Find_LineTags(line);
    if (k > Index && tags.OpensTrackPoint && OpensAnother != nullptr) *OpensAnother = true;
    for (std::size_t f = 0; f < std::size(Fields); ++f) {
      const Field& field = Fields[f];
      if (tags.Open[f] == std::string_view::npos) continue;
      const std::size_t close = Find_NoCase(line, field.Close);
      if (close == std::string_view::npos) continue;
      // The text between the first opening and the first closing tag, as Get_TagValue gives it.
      const std::size_t begin = tags.Open[f] + field.Open.size();
      const std::string_view text =
          begin <= close ? std::string_view(line).substr(begin, close - begin) : std::string_view();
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
