// The one builder of made-up Training Center courses for tests: a course put together step
// by step (name, lap, track points, course points) and given as its lines, one element per
// line, or as the bytes of a file in a chosen layout, line end and encoding.
//
//   const std::string bytes = CourseBuilder().Name("Ride").Point({"2024-05-01T10:00:00Z",
//       "47.1", "8.2", "400", "0"}).Line_End("\n").Encoding(TextEncoding::Utf16Le).Text();
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/CourseText.h"

namespace korvelin::test {

// One track point as written in the file; an empty text leaves its line out (both position
// texts empty leave the position out).
struct BuiltPoint {
  std::string Time;
  std::string Latitude;
  std::string Longitude;
  std::string Altitude;
  std::string Distance;
};

// A course point as written; an empty time leaves its line out.
struct BuiltCoursePoint {
  std::string Name;
  std::string Time;
  std::string Latitude;
  std::string Longitude;
  std::string PointType = "Generic";
};

struct BuiltLap {
  std::string TotalTimeSeconds;
  std::string DistanceMeters;
};

enum class TextEncoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be, Utf16LeWithoutMark, Utf32Le };

// Text (ASCII or UTF-8 of the Basic Multilingual Plane) in Encoding, with its byte order mark
// where the encoding has one here.
inline std::string Encoded(std::string_view Text, TextEncoding Encoding) {
  if (Encoding == TextEncoding::Utf8) return std::string(Text);
  if (Encoding == TextEncoding::Utf8WithMark) return "\xEF\xBB\xBF" + std::string(Text);
  std::u32string codes;
  for (std::size_t i = 0; i < Text.size();) {
    const auto b = static_cast<unsigned char>(Text[i]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t k = 1; k < length && i + k < Text.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(Text[i + k]) & 0x3F);
    codes.push_back(code);
    i += length;
  }
  std::string out;
  const auto put = [&](char32_t Code, std::size_t Width, bool Big) {
    for (std::size_t k = 0; k < Width; ++k) {
      const std::size_t shift = 8 * (Big ? Width - 1 - k : k);
      out.push_back(static_cast<char>((Code >> shift) & 0xFF));
    }
  };
  const bool big = Encoding == TextEncoding::Utf16Be;
  const std::size_t width = Encoding == TextEncoding::Utf32Le ? 4 : 2;
  if (Encoding != TextEncoding::Utf16LeWithoutMark) put(0xFEFF, width, big);
  for (const char32_t code : codes) put(code, width, big);
  return out;
}

class CourseBuilder {
 public:
  // The root element's opening line (the default declares the Training Center namespace).
  CourseBuilder& Root(std::string Line) {
    root_ = std::move(Line);
    return *this;
  }
  CourseBuilder& Name(std::string Name) {
    name_ = std::move(Name);
    return *this;
  }
  CourseBuilder& Lap(BuiltLap Lap) {
    lap_ = std::move(Lap);
    return *this;
  }
  CourseBuilder& Point(BuiltPoint Point) {
    points_.push_back(std::move(Point));
    return *this;
  }
  CourseBuilder& Points(const std::vector<BuiltPoint>& Points) {
    points_.insert(points_.end(), Points.begin(), Points.end());
    return *this;
  }
  CourseBuilder& Course_Point(BuiltCoursePoint Point) {
    coursePoints_.push_back(std::move(Point));
    return *this;
  }
  // Each line of Text() ends with End: CR LF (the default), LF or CR.
  CourseBuilder& Line_End(std::string End) {
    lineEnd_ = std::move(End);
    return *this;
  }
  // Text() as programs write it that put a whole document on one line (Minified()).
  CourseBuilder& Minified() {
    minified_ = true;
    return *this;
  }
  CourseBuilder& Encoding(TextEncoding Encoding) {
    encoding_ = Encoding;
    return *this;
  }

  // The block of one point in the usual layout (fewer lines where texts are empty).
  static LineList Block(const BuiltPoint& P) {
    LineList lines{"        <Trackpoint>"};
    if (!P.Time.empty()) lines.push_back("          <Time>" + P.Time + "</Time>");
    if (!P.Latitude.empty() || !P.Longitude.empty()) {
      lines.push_back("          <Position>");
      lines.push_back("            <LatitudeDegrees>" + P.Latitude + "</LatitudeDegrees>");
      lines.push_back("            <LongitudeDegrees>" + P.Longitude + "</LongitudeDegrees>");
      lines.push_back("          </Position>");
    }
    if (!P.Altitude.empty()) lines.push_back("          <AltitudeMeters>" + P.Altitude + "</AltitudeMeters>");
    if (!P.Distance.empty()) lines.push_back("          <DistanceMeters>" + P.Distance + "</DistanceMeters>");
    lines.push_back("        </Trackpoint>");
    return lines;
  }

  // The course one element per line, line ends left off.
  LineList Lines() const {
    LineList lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>", root_, "  <Courses>",
                      "    <Course>", "      <Name>" + name_ + "</Name>"};
    if (lap_) {
      lines.push_back("      <Lap>");
      lines.push_back("        <TotalTimeSeconds>" + lap_->TotalTimeSeconds + "</TotalTimeSeconds>");
      lines.push_back("        <DistanceMeters>" + lap_->DistanceMeters + "</DistanceMeters>");
      lines.push_back("        <Intensity>Active</Intensity>");
      lines.push_back("      </Lap>");
    }
    lines.push_back("      <Track>");
    for (const BuiltPoint& point : points_) {
      const LineList block = Block(point);
      lines.insert(lines.end(), block.begin(), block.end());
    }
    lines.push_back("      </Track>");
    for (const BuiltCoursePoint& point : coursePoints_) {
      lines.push_back("      <CoursePoint>");
      lines.push_back("        <Name>" + point.Name + "</Name>");
      if (!point.Time.empty()) lines.push_back("        <Time>" + point.Time + "</Time>");
      lines.push_back("        <Position>");
      lines.push_back("          <LatitudeDegrees>" + point.Latitude + "</LatitudeDegrees>");
      lines.push_back("          <LongitudeDegrees>" + point.Longitude + "</LongitudeDegrees>");
      lines.push_back("        </Position>");
      lines.push_back("        <PointType>" + point.PointType + "</PointType>");
      lines.push_back("      </CoursePoint>");
    }
    lines.push_back("    </Course>");
    lines.push_back("  </Courses>");
    lines.push_back("</TrainingCenterDatabase>");
    return lines;
  }

  // The bytes of the file: the lines, each ending with the line end, minified when asked,
  // in the encoding asked.
  std::string Text() const {
    std::string text;
    for (const std::string& line : Lines()) text.append(line).append(lineEnd_);
    if (minified_) text = Minify(text);
    return Encoded(text, encoding_);
  }

  // Text with its line ends and the blanks that open each line removed, as programs that
  // write a whole document on one line do (the declaration keeps a line of its own).
  static std::string Minify(std::string_view Text) {
    std::string out;
    bool lineStart = true;
    int lineEnds = 0;
    for (const char c : Text) {
      if (c == '\r' || c == '\n') {
        if (!lineStart && lineEnds++ == 0) out.push_back('\n');
        lineStart = true;
        continue;
      }
      if (lineStart && (c == ' ' || c == '\t')) continue;
      lineStart = false;
      out.push_back(c);
    }
    return out;
  }

 private:
  std::string root_ = "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">";
  std::string name_ = "Test";
  std::optional<BuiltLap> lap_;
  std::vector<BuiltPoint> points_;
  std::vector<BuiltCoursePoint> coursePoints_;
  std::string lineEnd_ = "\r\n";
  bool minified_ = false;
  TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace korvelin::test
