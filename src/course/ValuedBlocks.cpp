/*
 * Makes one-line blocks whose values stand in the table, and writes them back as text by copying
 * the lines between them and putting each block's lines where its empty line stood.
 */
#include "course/ValuedBlocks.h"

#include <algorithm>
#include <cstring>

#include "course/ConvertedCourse.h"
#include "course/SystemFile.h"

namespace korvelin {

TrackPointBlock Valued_Block(std::size_t Line, const TrackPointData& Point) noexcept {
  TrackPointBlock block;
  block.Begin = block.End = Line;
  block.TimeLine = block.LatitudeLine = block.LongitudeLine = block.AltitudeLine = block.DistanceLine = Line;
  block.PositionEnd = Line;
  block.Point = Point;
  return block;
}

CourseText With_BlockLines(const CourseText& Text, const TrackPointTable& Table, Services* Services) {
  ByteBuffer out;
  std::size_t capacity = 0;
  const auto room = [&](std::size_t Bytes) {
    if (out.Size + Bytes < capacity) return;
    capacity = std::max({out.Size + Bytes + 1, capacity * 2, std::size_t{1} << 12});
    Resize_Bytes(out.Data, capacity);
  };
  const auto put = [&](std::string_view Bytes) {
    room(Bytes.size());
    std::memcpy(out.Data.get() + out.Size, Bytes.data(), Bytes.size());
    out.Size += Bytes.size();
  };
  // Only a first estimate: each later write calls room itself, so a low one just costs a resize.
  room(Text.Bytes().size() + Table.size() * 320);
  std::size_t line = 0;  // the first line not yet copied
  for (const TrackPointBlock& block : Table) {
    if (!Is_ValuedBlock(block)) continue;
    put(Text.Lines_WithEnds(line, block.Begin - line));
    room(BlockTextCapacity);
    out.Size += Write_BlockText(block.Point, out.Data.get() + out.Size);
    // Steps over the empty line. Blocks must come in ascending order, or block.Begin - line would
    // wrap; for blocks at 3 and 4 it is 0.
    line = block.Begin + 1;
  }
  put(Text.Lines_WithEnds(line, Text.Line_Count() - line));
  return CourseText(std::move(out), Services);
}

}  // namespace korvelin
