/*
 * Works out altitudes for track points that have a position but no altitude, and records them as
 * line edits. Missing_Altitudes reads the table alone and returns one value per block;
 * Fill_MissingAltitudes hands each real value to Write_Altitude, which adds the edit. The table
 * itself stays as it was, so a filled altitude never serves as a neighbour for another block.
 */
#include "convert/Altitudes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "course/Values.h"

namespace korvelin {
namespace {

constexpr std::size_t NoLine = TrackPointBlock::NoLine;

// The altitude at Target between the blocks Before and After, which both have one.
double Interpolate(const TrackPointTable& Blocks, std::size_t Before, std::size_t Target, std::size_t After) {
  const TrackPointBlock& a = Blocks[Before];
  const TrackPointBlock& t = Blocks[Target];
  const TrackPointBlock& b = Blocks[After];
  double fraction = 0;
  const double da = a.Point.DistanceMeters;
  const double db = b.Point.DistanceMeters;
  // With distances of 100, 150 and 300 m and altitudes of 10 and 30 m, the fraction is 0.25 and
  // the result 15 m. Requiring db > da also keeps the divisor from being zero.
  if (a.Has_Distance() && t.Has_Distance() && b.Has_Distance() && db > da) {
    fraction = std::clamp((t.Point.DistanceMeters - da) / (db - da), 0.0, 1.0);
  } else {
    fraction = static_cast<double>(Target - Before) / static_cast<double>(After - Before);
  }
  const double ha = a.Point.AltitudeMeters;
  const double hb = b.Point.AltitudeMeters;
  return ha + fraction * (hb - ha);
}

}  // namespace

std::vector<double> Missing_Altitudes(const TrackPointTable& Table) {
  const std::size_t count = Table.size();
  bool anyMissing = false, anyAltitude = false;
  for (const TrackPointBlock& block : Table) {
    anyAltitude = anyAltitude || block.Has_Altitude();
    anyMissing = anyMissing || (!block.Has_Altitude() && Has_Position(block.Point));
  }
  // Past this return at least one block has an altitude, so each block has a neighbour on one side
  // or the other, and the last branch below can index with after[i].
  if (!anyMissing || !anyAltitude) return {};
  std::vector<double> altitudes(count, std::nan(""));

  // Nearest block with an altitude at or before each block, and at or after it.
  std::vector<std::size_t> before(count, NoLine), after(count, NoLine);
  for (std::size_t i = 0, last = NoLine; i < count; ++i) {
    if (Table[i].Has_Altitude()) last = i;
    before[i] = last;
  }
  // The index is tested before it is decremented, so the body sees count - 1 down to 0 although
  // the type is unsigned.
  for (std::size_t i = count, next = NoLine; i-- > 0;) {
    if (Table[i].Has_Altitude()) next = i;
    after[i] = next;
  }

  for (std::size_t i = 0; i < count; ++i) {
    const TrackPointBlock& block = Table[i];
    if (block.Has_Altitude() || !Has_Position(block.Point)) continue;
    if (before[i] != NoLine && after[i] != NoLine) {
      altitudes[i] = Interpolate(Table, before[i], i, after[i]);
    } else if (before[i] != NoLine) {
      altitudes[i] = Table[before[i]].Point.AltitudeMeters;
    } else {
      altitudes[i] = Table[after[i]].Point.AltitudeMeters;
    }
  }
  return altitudes;
}

std::int32_t Fill_MissingAltitudes(const CourseText& Text, const TrackPointTable& Table, CourseEdits& Edits) {
  const std::vector<double> altitudes = Missing_Altitudes(Table);
  std::int32_t filled = 0;
  for (std::size_t i = 0; i < altitudes.size(); ++i) {
    // NaN marks a block to leave alone, since 0 m is a real altitude.
    if (std::isnan(altitudes[i])) continue;
    Write_Altitude(Text, Table[i], altitudes[i], Edits);
    ++filled;
  }
  return filled;
}

void Write_Altitude(const CourseText& Text, const TrackPointBlock& Block, double Meters, CourseEdits& Edits) {
  const bool replaced = Block.Has_Altitude();
  // The line chosen here also lends its indentation to the new one.
  std::size_t at = replaced ? Block.AltitudeLine : Block.PositionEnd != NoLine ? Block.PositionEnd : Block.LatitudeLine;
  if (at == NoLine) at = Block.Begin;
  std::string line(Indentation_Of(Text.Line(at)));
  line.append("<AltitudeMeters>").append(Write_Number(Meters)).append("</AltitudeMeters>");
  if (replaced)
    Edits.Replace(at, std::move(line));
  else
    Edits.Insert_After(at, std::move(line));
}

}  // namespace korvelin
