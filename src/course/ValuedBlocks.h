// A course whose track point blocks are held as values only: each block stands in the text
// as one empty line, and the table holds its values as the nine lines of the converted
// block would read back. A course made from a FIT file is held so; the lines are written
// out only where a step must read or edit them.
#pragma once

#include <cstddef>

#include "course/CourseText.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// The block of a course held as values: it stands at the (empty) line Line, and every one
// of its fields is set there, so that it has its altitude and distance.
[[nodiscard]] TrackPointBlock Valued_Block(std::size_t Line, const TrackPointData& Point) noexcept;

// Whether Block is held as values: it opens and closes at one line, which no block read from
// lines does (Read_TrackPointTable refuses one).
[[nodiscard]] inline bool Is_ValuedBlock(const TrackPointBlock& Block) noexcept { return Block.Begin == Block.End; }

// Whether the blocks of Table are held as values (a table holds them all so or none).
[[nodiscard]] inline bool Holds_ValuedBlocks(const TrackPointTable& Table) noexcept {
  return !Table.empty() && Is_ValuedBlock(Table.front());
}

// The text of Text with each block of Table that is held as values written out in its nine
// lines (Write_BlockText, CR LF), every other line as it stands: the text the course would
// have had with its blocks' lines. Read_TrackPointTable of it gives Table's values again.
// Table is Text's own. Asks Services, when given, for pending events while the lines of the
// new text are found.
[[nodiscard]] CourseText With_BlockLines(const CourseText& Text, const TrackPointTable& Table,
                                         Services* Services = nullptr);

}  // namespace korvelin
