// Getting a course that another program wrote ready for the conversion, once it is laid out
// one element per line: missing distances are computed from the positions, distances that
// disagree with the positions are computed anew, and missing altitudes are filled in. A
// course in the usual layout with all fields, whose distances agree, is left as read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/LoadOptions.h"
#include "course/CourseText.h"
#include "course/Message.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// A course on its way to the conversion: its text, the blocks of that text, and for every
// line of the text the 0-based line of the file it comes from (empty while they are the
// file's own lines).
struct PreparedCourse {
  SharedCourseText Text;
  TrackPointTable Table;
  std::vector<std::size_t> Origins;

  // The 1-based line of the file that 1-based Line of the text comes from.
  long long File_Line(long long Line) const noexcept;
};

// Runs the preparation steps on Course, replacing its text and table when they change;
// with Terrain.Folder set, heights from its tiles come before missing altitudes are filled.
// Returns one short line for the user per thing done ("Distances computed from positions
// for 78 track points", ...), empty when nothing was needed. Throws CourseError (with the
// line of the text) when the course cannot be prepared; Course is then left as it was
// before the failing step.
std::vector<Note> Prepare_Course(PreparedCourse& Course, Services& Services,
                                 const TerrainChoice& Terrain = TerrainChoice());

// "1 track point", "2 track points": Count and Thing for a note, in singular or plural.
[[nodiscard]] std::string Count_Text(std::int32_t Count, std::string_view Thing);

}  // namespace korvelin
