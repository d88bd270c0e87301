#include "convert/Prepare.h"

#include "convert/Altitudes.h"
#include "convert/Distances.h"
#include "course/CourseFile.h"
#include "course/Layout.h"

namespace korvelin {

std::string Count_Text(std::int32_t Count, std::string_view Thing) {
  std::string text = std::to_string(Count);
  text.append(" ").append(Thing);
  if (Count != 1) text.push_back('s');
  return text;
}

std::vector<std::string> Prepare_Course(Variables& Course) {
  std::vector<std::string> notes;
  LineList& lines = Course.CourseLines;
  bool changed = false;
  if (Reformat_CourseLines(lines)) {
    notes.emplace_back("Layout reformatted to one element per line");
    changed = true;
  }
  if (const std::int32_t n = Compute_TrackDistances(lines); n > 0) {
    notes.push_back("Distances computed from positions for " + Count_Text(n, "track point"));
    changed = true;
  }
  if (const std::int32_t n = Fill_MissingAltitudes(lines); n > 0) {
    notes.push_back("Altitudes filled in for " + Count_Text(n, "track point"));
    changed = true;
  }
  if (changed) Course.TrackPointCount = Count_TrackPoints(lines);
  return notes;
}

}  // namespace korvelin
