#include "convert/Smooth.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "course/CourseError.h"

namespace korvelin {
namespace {

// Value in at most six significant digits, for a message (locale-free).
std::string Short_Number(double Value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 6);
  return std::string(text, result.ptr);
}

// Rounds to a whole number, ties to even; fails, naming the altitude line of block Block,
// when the result does not fit in 32 bits.
std::int32_t Round_ToInt32(double Value, const ConvertedCourse& Converted, std::size_t Block) {
  // Ties to even, as the default rounding mode rounds: adding and taking away 2^52 leaves
  // the nearest whole number (what std::nearbyint gives, without a call).
  const double magnitude = std::fabs(Value);
  const double r = magnitude < 0x1p52 ? std::copysign((magnitude + 0x1p52) - 0x1p52, Value) : Value;
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
    throw CourseError(0, Message(MessageId::ReasonAltitudeOutOfRange,
                                 {Figure(Short_Number(Value)),
                                  Figure(static_cast<long long>(Converted.Block_Line(Block) + AltitudeOffset + 1))}));
  return static_cast<std::int32_t>(r);
}

void Add_Checked(std::int32_t& Sum, std::int64_t Step) {
  const std::int64_t total = static_cast<std::int64_t>(Sum) + Step;
  if (total > std::numeric_limits<std::int32_t>::max())
    throw CourseError(0, Message(MessageId::ReasonClimbTotalsOutOfRange, {}));
  Sum = static_cast<std::int32_t>(total);
}

}  // namespace

std::size_t Blocks_BeforeTheLastTenLines(const ConvertedCourse& Converted, std::size_t Offset) noexcept {
  const std::size_t lines = Converted.Line_Count();
  if (lines < 11) return 0;
  const std::size_t last = lines - 1 - 10;
  std::size_t count = Converted.Block_Count();
  // Only the blocks near the end can lie in the last lines.
  while (count > 0 && Converted.Block_Line(count - 1) + Offset > last) --count;
  return count;
}

ClimbTotals Smooth_Altitude(ConvertedCourse& Converted, SmoothedBlocks Which, FilledBlocks* Filled) {
  ClimbTotals totals;
  const std::size_t blocks =
      Which == SmoothedBlocks::All ? Converted.Block_Count() : Blocks_BeforeTheLastTenLines(Converted, AltitudeOffset);
  float smooth = 0;
  std::int32_t prevAlt = 0;
  std::size_t ready = Filled != nullptr ? 0 : blocks;  // blocks that may be read
  for (std::size_t b = 0; b < blocks; ++b) {
    if (b == ready && (ready = Filled->Wait_Beyond(b)) == 0) return totals;
    double& altitude = Converted.Block(b).AltitudeMeters;
    const double v = altitude;
    if (b == 0) {
      smooth = static_cast<float>(v);
      prevAlt = Round_ToInt32(v, Converted, b);
    }
    const float nine = smooth * 9.0f;  // rounded to single precision
    smooth = static_cast<float>((static_cast<double>(nine) + v) / 10.0);
    const std::int32_t a = Round_ToInt32(smooth, Converted, b);
    altitude = a;
    if (a > prevAlt)
      Add_Checked(totals.TotalIncrease, static_cast<std::int64_t>(a) - prevAlt);
    else
      Add_Checked(totals.TotalDecrease, static_cast<std::int64_t>(prevAlt) - a);
    prevAlt = a;
  }
  return totals;
}

}  // namespace korvelin
