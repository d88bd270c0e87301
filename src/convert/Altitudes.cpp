#include "convert/Altitudes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "convert/Distances.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr std::size_t NoLine = SourceTrackPoint::NoLine;

bool Has_Altitude(const SourceTrackPoint& Block) noexcept { return Block.AltitudeLine != NoLine; }
bool Has_Distance(const SourceTrackPoint& Block) noexcept { return Block.DistanceLine != NoLine; }

// The altitude at Target between the blocks Before and After, which both have one.
double Interpolate(const std::vector<SourceTrackPoint>& Blocks, std::size_t Before,
                   std::size_t Target, std::size_t After) {
  const SourceTrackPoint& a = Blocks[Before];
  const SourceTrackPoint& t = Blocks[Target];
  const SourceTrackPoint& b = Blocks[After];
  double fraction = 0;
  const double da = a.Point.DistanceMeters;
  const double db = b.Point.DistanceMeters;
  if (Has_Distance(a) && Has_Distance(t) && Has_Distance(b) && db > da) {
    fraction = std::clamp((t.Point.DistanceMeters - da) / (db - da), 0.0, 1.0);
  } else {
    fraction = static_cast<double>(Target - Before) / static_cast<double>(After - Before);
  }
  const double ha = a.Point.AltitudeMeters;
  const double hb = b.Point.AltitudeMeters;
  return ha + fraction * (hb - ha);
}

}  // namespace

std::int32_t Fill_MissingAltitudes(LineList& CourseLines) {
  if (const BlockTagSummary quick = Summarize_BlockTags(CourseLines);
      quick.Regular && !quick.AnyLatitudeWithoutAltitude)
    return 0;
  const std::vector<SourceTrackPoint> blocks = Find_SourceTrackPoints(CourseLines);
  const std::size_t count = blocks.size();
  // Nearest block with an altitude at or before each block, and at or after it.
  std::vector<std::size_t> before(count, NoLine), after(count, NoLine);
  for (std::size_t i = 0, last = NoLine; i < count; ++i) {
    if (Has_Altitude(blocks[i])) last = i;
    before[i] = last;
  }
  for (std::size_t i = count, next = NoLine; i-- > 0;) {
    if (Has_Altitude(blocks[i])) next = i;
    after[i] = next;
  }

  std::vector<std::pair<std::size_t, std::string>> insertions;
  for (std::size_t i = 0; i < count; ++i) {
    const SourceTrackPoint& block = blocks[i];
    if (Has_Altitude(block) || !Has_Position(block.Point)) continue;
    double altitude = 0;
    if (before[i] != NoLine && after[i] != NoLine) {
      altitude = Interpolate(blocks, before[i], i, after[i]);
    } else if (before[i] != NoLine) {
      altitude = blocks[before[i]].Point.AltitudeMeters;
    } else if (after[i] != NoLine) {
      altitude = blocks[after[i]].Point.AltitudeMeters;
    } else {
      return 0;  // no block has an altitude: nothing to go by
    }
    std::size_t at = block.PositionEnd != NoLine ? block.PositionEnd : block.LatitudeLine;
    if (at == NoLine) at = block.Begin;
    std::string line(Indentation_Of(CourseLines[at]));
    line.append("<AltitudeMeters>").append(Write_Number(altitude)).append("</AltitudeMeters>");
    insertions.emplace_back(at, std::move(line));
  }
  Insert_Lines(CourseLines, insertions);
  return static_cast<std::int32_t>(insertions.size());
}

}  // namespace korvelin
