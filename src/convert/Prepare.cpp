#include "convert/Prepare.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "convert/Altitudes.h"
#include "convert/CourseEdits.h"
#include "convert/Distances.h"
#include "convert/Spikes.h"
#include "convert/TerrainHeights.h"

namespace korvelin {
namespace {

// Metres with one decimal, for a note.
std::string Metres(double Value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 1);
  return std::string(text, result.ptr) + " m";
}

// Kilometres with one decimal, for a note.
std::string Kilometres(double Metres) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, Metres / 1000, std::chars_format::fixed, 1);
  return std::string(text, result.ptr) + " km";
}

// Makes the edits in Course: a new text, its table, and where its lines come from.
void Apply(PreparedCourse& Course, const CourseEdits& Edits, Services& Services) {
  std::vector<std::size_t> origins;
  auto text = std::make_shared<const CourseText>(Edits.Apply(*Course.Text, &origins));
  TrackPointTable table = Read_TrackPointTable(*text, Services);
  if (!Course.Origins.empty())
    for (std::size_t& origin : origins) origin = Course.Origins[origin];
  Course.Text = std::move(text);
  Course.Table = std::move(table);
  Course.Origins = std::move(origins);
}

}  // namespace

long long PreparedCourse::File_Line(long long Line) const noexcept {
  if (Line <= 0 || Origins.empty() || static_cast<std::size_t>(Line) > Origins.size()) return Line;
  return static_cast<long long>(Origins[static_cast<std::size_t>(Line) - 1]) + 1;
}

std::string Count_Text(std::int32_t Count, std::string_view Thing) {
  std::string text = std::to_string(Count);
  text.append(" ").append(Thing);
  if (Count != 1) text.push_back('s');
  return text;
}

namespace {

// The line of the file where the first of Spikes opens.
std::string First_Line(const PreparedCourse& Course, const std::vector<TrackSpike>& Spikes) {
  return std::to_string(Course.File_Line(static_cast<long long>(Course.Table[Spikes.front().Block].Begin) + 1));
}

}  // namespace

std::vector<std::string> Prepare_Course(PreparedCourse& Course, Services& Services, const TerrainChoice& Terrain) {
  std::vector<std::string> notes;
  if (const std::vector<TrackSpike> spikes = Find_TrackSpikes(Course.Table); !spikes.empty()) {
    std::vector<TrackSpike> far, zero;
    for (const TrackSpike& spike : spikes) (spike.NearZero ? zero : far).push_back(spike);
    if (!far.empty()) {
      double farthest = 0;
      for (const TrackSpike& spike : far) farthest = std::max(farthest, spike.Metres);
      notes.push_back(far.size() == 1 ? "1 GPS spike left out at line " + First_Line(Course, far) + ": a position " +
                                            Kilometres(farthest) + " off both neighbours while they lie close together"
                                      : std::to_string(far.size()) + " GPS spikes left out, the first at line " +
                                            First_Line(Course, far) + ": positions up to " + Kilometres(farthest) +
                                            " off both neighbours while they lie close together");
    }
    if (!zero.empty())
      notes.push_back(
          (zero.size() == 1 ? "1 position at 0 degrees left out at line "
                            : std::to_string(zero.size()) + " positions at 0 degrees left out, the first at line ") +
          First_Line(Course, zero) + ": a coordinate within 0.000001 of 0 where the neighbours are far from it");
    CourseEdits edits;
    for (const TrackSpike& spike : spikes) edits.Remove(Course.Table[spike.Block].Begin, Course.Table[spike.Block].End);
    Apply(Course, edits, Services);
  }
  {
    CourseEdits edits;
    if (const std::int32_t n = Compute_TrackDistances(*Course.Text, Course.Table, edits); n > 0) {
      notes.push_back("Distances computed from positions for " + Count_Text(n, "track point"));
    } else if (const std::optional<DistanceDisagreement> off = Check_TrackDistances(Course.Table)) {
      const std::int32_t given = Recompute_TrackDistances(*Course.Text, Course.Table, edits);
      std::string note = "Distances recomputed from positions for " + Count_Text(given, "track point") +
                         ": the course's own disagree with them (line " + std::to_string(Course.File_Line(off->Line)) +
                         ": ";
      if (off->Stated != 0 || off->Measured != 0)
        note += Metres(off->Stated) + " stated where the positions are " + Metres(off->Measured) + " apart)";
      else
        note += "a track point without a distance)";
      notes.push_back(std::move(note));
    }
    if (!edits.Empty()) Apply(Course, edits, Services);
  }
  if (!Terrain.Folder.empty()) {
    const TerrainFill fill = Terrain_Heights(Course.Table, Terrain);
    const std::vector<std::string> terrain = Terrain_Notes(fill);
    notes.insert(notes.end(), terrain.begin(), terrain.end());
    if (fill.Given > 0) {
      CourseEdits edits;
      Write_TerrainHeights(*Course.Text, Course.Table, fill, edits);
      Apply(Course, edits, Services);
    }
  }
  CourseEdits edits;
  if (const std::int32_t n = Fill_MissingAltitudes(*Course.Text, Course.Table, edits); n > 0) {
    notes.push_back("Altitudes filled in for " + Count_Text(n, "track point"));
    Apply(Course, edits, Services);
  }
  return notes;
}

}  // namespace korvelin
