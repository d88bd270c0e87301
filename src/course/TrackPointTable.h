// The track point blocks of a course, found once: where each block stands, which of its lines
// hold its fields, and its values. Densification, the preparation of courses from other
// programs, the course points and the profile work from this table instead of searching the
// lines again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/CourseText.h"
#include "course/Services.h"
#include "course/TrackPoint.h"
#include "course/UnsetElements.h"

namespace korvelin {

// A line of the course (0-based), in four bytes: the table of a course of a million blocks is
// read, prepared and densified with it beside the converted blocks, and a course of more lines
// than this counts is refused (Read_TrackPointTable).
using BlockLineIndex = std::uint32_t;

struct TrackPointBlock {
  static constexpr BlockLineIndex NoLine = static_cast<BlockLineIndex>(-1);
  BlockLineIndex Begin = 0;  // the line holding "<Trackpoint>"
  BlockLineIndex End = 0;    // the line holding "</Trackpoint>"
  // The last line that set each field (the one whose value counts), NoLine where none did.
  BlockLineIndex TimeLine = NoLine;
  BlockLineIndex LatitudeLine = NoLine;
  BlockLineIndex LongitudeLine = NoLine;
  BlockLineIndex AltitudeLine = NoLine;
  BlockLineIndex DistanceLine = NoLine;
  BlockLineIndex PositionEnd = NoLine;  // the first line holding "</Position>"
  TrackPointData Point;                 // as Read_TrackPointBlock reads the block

  bool Has_Altitude() const noexcept { return AltitudeLine != NoLine; }
  bool Has_Distance() const noexcept { return DistanceLine != NoLine; }
};

// (resize and a count alone leave the new blocks unset, for the long walk to copy its runs in
// on several threads: give a block to copy, TrackPointTable(Count, TrackPointBlock{}))
using TrackPointTable = UnsetVector<TrackPointBlock>;

// What the walk that reads the table sees of all lines on the way.
struct TrackPointTableFacts {
  // Every line is simple (BlockLine::Simple): the course needs no laying out.
  bool AllSimple = true;
  // The lines that contain "<Trackpoint>" (Count_TrackPoints without another walk).
  std::int32_t TrackPointLines = 0;
};

// The blocks of Text in order: each opens at a line containing "<Trackpoint>" (outside a
// block) and is read as Read_TrackPointBlock reads it, up to the next line containing
// "</Trackpoint>". Throws CourseError, as the walk meets it, for a value that is empty or
// cannot be read (its line), a block that opens and closes on one line, or one that is not
// closed by "</Trackpoint>" before another line containing "<Trackpoint>" or the text's end
// (the line where it opens). A closing line that also holds "<Trackpoint>" opens no block.
// A text of more lines than TrackPointBlock::NoLine is refused at once ("has more than
// 4,294,967,295 lines"), naming no line.
// Facts, when given, receives what the walk saw; it is not set when the call throws. Asks
// Services for pending events now and then (not when a long text is read on several threads).
[[nodiscard]] TrackPointTable Read_TrackPointTable(const CourseText& Text, Services& Services,
                                                   TrackPointTableFacts* Facts = nullptr);

// Calls Visit(Index) for every line of Text, in order, that lies outside the blocks of Table
// (its table): the lines that hold what a course has besides its track points, such as its
// course points. The blocks' lines are not looked at.
template <typename Visitor>
void For_LinesOutsideBlocks(const CourseText& Text, const TrackPointTable& Table, Visitor&& Visit) {
  std::size_t next = 0;  // the next block of Table
  for (std::size_t i = 0; i < Text.Line_Count(); ++i) {
    if (next < Table.size() && Table[next].Begin == i)
      i = Table[next++].End;
    else
      Visit(i);
  }
}

}  // namespace korvelin
