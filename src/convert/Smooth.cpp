#include "convert/Smooth.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "convert/Blocks.h"
#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr std::string_view Open = "<AltitudeMeters>";
constexpr std::string_view Close = "</AltitudeMeters>";

// Value in at most six significant digits, for a message (locale-free).
std::string Short_Number(double Value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

// Rounds to a whole number, ties to even; fails when the result does not fit in 32 bits.
std::int32_t Round_ToInt32(double Value, std::size_t Line) {
  const double r = std::nearbyint(Value);  // default rounding mode: ties to even
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    throw CourseError(0, "altitude " + Short_Number(Value) + " m at line " + std::to_string(Line + 1) +
                             " of the converted course is out of range");
  return static_cast<std::int32_t>(r);
}

void Add_Checked(std::int32_t& Sum, std::int64_t Step) {
  const std::int64_t total = static_cast<std::int64_t>(Sum) + Step;
  if (total > std::numeric_limits<std::int32_t>::max())
    throw CourseError(0, "the climb totals are out of range");
  Sum = static_cast<std::int32_t>(total);
}

}  // namespace

ClimbTotals Smooth_Altitude(LineList& ConvertedLines, const std::vector<std::size_t>* BlockStarts) {
  ClimbTotals totals;
  const std::size_t lineCount = ConvertedLines.size();
  if (lineCount < 11) return totals;
  const std::size_t lastAltitudeLine = lineCount - 1 - 10;

  float smooth = 0;
  std::int32_t prevAlt = 0;
  bool first = true;
  std::vector<std::size_t> found;
  if (BlockStarts == nullptr) {
    found = Find_TrackPointBlocks(ConvertedLines);
    BlockStarts = &found;
  }
  for (const std::size_t block : *BlockStarts) {
    const std::size_t i = block + AltitudeOffset;
    if (i > lastAltitudeLine) break;
    std::string& line = ConvertedLines[i];
    const std::string_view text = Get_TagValue(line, Open, Close);
    if (text.empty()) continue;
    const std::optional<double> v = Read_Number(text);
    if (!v)
      throw CourseError(0, "altitude \"" + std::string(text.substr(0, 40)) + "\" at line " +
                               std::to_string(i + 1) + " of the converted course is not a number");
    if (first) {
      smooth = static_cast<float>(*v);
      prevAlt = Round_ToInt32(*v, i);
      totals = {};
      first = false;
    }
    const float nine = smooth * 9.0f;  // rounded to single precision
    smooth = static_cast<float>((static_cast<double>(nine) + *v) / 10.0);
    const std::int32_t a = Round_ToInt32(smooth, i);
    // The altitude text is a view into the line itself: replace it in place.
    line.replace(static_cast<std::size_t>(text.data() - line.data()), text.size(), std::to_string(a));
    if (a > prevAlt)
      Add_Checked(totals.TotalIncrease, static_cast<std::int64_t>(a) - prevAlt);
    else
      Add_Checked(totals.TotalDecrease, static_cast<std::int64_t>(prevAlt) - a);
    prevAlt = a;
  }
  return totals;
}

}  // namespace korvelin
