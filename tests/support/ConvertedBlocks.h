// Building converted courses in tests: a block written at a given converted line, as the
// passes would leave it.
#pragma once

#include <cstddef>

#include "course/ConvertedCourse.h"
#include "course/CourseError.h"

namespace korvelin::test {

// Writes Point as one block into Converted at converted line LineIndex (the end of the course
// or the start of one of its lines or blocks): the course is first cut back to LineIndex
// lines, and LineIndex ends just past the block. The block's values are kept as Written_Block
// gives them. Throws CourseError (line 0) when the time cannot be written; Converted is then
// unchanged.
inline void Add_TrackPointData(ConvertedCourse& Converted, std::size_t& LineIndex, const TrackPointData& Point) {
  TrackPointData written;
  if (!Written_Block(Point, written)) throw CourseError(0, "time outside the years 100-9999 cannot be written");
  Converted.Truncate(LineIndex);
  Converted.Block(Converted.Add_Blocks(1)) = written;
  LineIndex = Converted.Line_Count();
}

}  // namespace korvelin::test
