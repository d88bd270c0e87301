// The preparation steps on a course given as lines, as the tests write courses: the lines
// become a course text, its table is read, the step collects its edits, and the edits are
// made into the lines the step leaves.
#pragma once

#include <cstdint>

#include "convert/CourseEdits.h"
#include "course/CourseText.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"

namespace korvelin::test {

// The track point blocks of Lines, as the steps are given them.
inline TrackPointTable Table_Of(const LineList& Lines) {
  NullServices services;
  return Read_TrackPointTable(CourseText::From_Lines(Lines), services);
}

// A preparation step: Compute_TrackDistances, Recompute_TrackDistances, Fill_MissingAltitudes.
using PreparationStep = std::int32_t (*)(const CourseText&, const TrackPointTable&, CourseEdits&);

// Runs Step on Lines and returns what it returns; Lines then hold the course with the step's
// edits made (edits.Apply(text).Lines()). When reading the table or the step throws, the
// exception passes through and Lines are left as they were.
inline std::int32_t Run_Step(PreparationStep Step, LineList& Lines) {
  const CourseText text = CourseText::From_Lines(Lines);
  NullServices services;
  const TrackPointTable table = Read_TrackPointTable(text, services);
  CourseEdits edits;
  const std::int32_t count = Step(text, table, edits);
  Lines = edits.Apply(text).Lines();
  return count;
}

}  // namespace korvelin::test
