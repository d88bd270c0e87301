#include "convert/Prepare.h"

#include "convert/Altitudes.h"
#include "convert/Distances.h"
#include "course/CourseFile.h"
#include "course/Layout.h"

namespace korvelin {

std::vector<std::string> Prepare_Course(Variables& Course) {
  std::vector<std::string> notes;
  LineList& lines = Course.CourseLines;
  bool changed = false;
  if (Reformat_CourseLines(lines)) {
    notes.emplace_back("Layout reformatted to one element per line");
    changed = true;
  }
  if (const std::int32_t n = Compute_TrackDistances(lines); n > 0) {
    notes.push_back("Distances computed from positions for " + std::to_string(n) + " track points");
    changed = true;
  }
  if (const std::int32_t n = Fill_MissingAltitudes(lines); n > 0) {
    notes.push_back("Altitudes filled in for " + std::to_string(n) + " track points");
    changed = true;
  }
  if (changed) Course.TrackPointCount = Count_TrackPoints(lines);
  return notes;
}

}  // namespace korvelin
