#include "convert/Prepare.h"

#include <charconv>

#include "convert/Altitudes.h"
#include "convert/Distances.h"
#include "course/CourseFile.h"

namespace korvelin {
namespace {

// Metres with one decimal, for a note.
std::string Metres(double Value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 1);
  return std::string(text, result.ptr) + " m";
}

}  // namespace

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
  if (const std::int32_t n = Compute_TrackDistances(lines); n > 0) {
    notes.push_back("Distances computed from positions for " + Count_Text(n, "track point"));
    changed = true;
  } else if (const std::optional<DistanceDisagreement> off =
                 Check_TrackDistances(Find_SourceTrackPoints(lines))) {
    const std::int32_t given = Recompute_TrackDistances(lines);
    std::string note = "Distances recomputed from positions for " + Count_Text(given, "track point") +
                       ": the course's own disagree with them";
    if (off->Stated != 0 || off->Measured != 0)
      note += " (line " + std::to_string(off->Line) + ": " + Metres(off->Stated) +
              " stated where the positions are " + Metres(off->Measured) + " apart)";
    else
      note += " (line " + std::to_string(off->Line) + ": a track point without a distance)";
    notes.push_back(std::move(note));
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
