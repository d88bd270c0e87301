#include "convert/Prepare.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "convert/Altitudes.h"
#include "convert/CourseEdits.h"
#include "convert/Distances.h"
#include "convert/Spikes.h"
#include "convert/TerrainHeights.h"
#include "course/ValuedBlocks.h"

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

// A course whose blocks are held as values gets their lines before a step reads or edits
// them: the text they come from, and its table read from it.
void Write_OutBlocks(PreparedCourse& Course, Services& Services) {
  if (!Holds_ValuedBlocks(Course.Table)) return;
  auto text = std::make_shared<const CourseText>(With_BlockLines(*Course.Text, Course.Table, &Services));
  Course.Table = Read_TrackPointTable(*text, Services);
  Course.Text = std::move(text);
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
Message First_Line(const PreparedCourse& Course, const std::vector<TrackSpike>& Spikes) {
  return Figure(Course.File_Line(static_cast<long long>(Course.Table[Spikes.front().Block].Begin) + 1));
}

}  // namespace

std::vector<Note> Prepare_Course(PreparedCourse& Course, Services& Services, const TerrainChoice& Terrain) {
  std::vector<Note> notes;
  if (const std::vector<TrackSpike> spikes = Find_TrackSpikes(Course.Table); !spikes.empty()) {
    Write_OutBlocks(Course, Services);  // the spikes' lines are named, and taken out
    std::vector<TrackSpike> far, zero;
    for (const TrackSpike& spike : spikes) (spike.NearZero ? zero : far).push_back(spike);
    if (!far.empty()) {
      double farthest = 0;
      for (const TrackSpike& spike : far) farthest = std::max(farthest, spike.Metres);
      notes.push_back(Counted(static_cast<long long>(far.size()), MessageId::NoteOneGPSSpikeLeftOutLine,
                              MessageId::NoteManyGPSSpikesLeftOutFirstLine,
                              {First_Line(Course, far), Kilometres(farthest)}));
    }
    if (!zero.empty())
      notes.push_back(Counted(static_cast<long long>(zero.size()), MessageId::NoteOnePosition0DegreesLeftOut,
                              MessageId::NoteManyPositions0DegreesLeftOutFirst, {First_Line(Course, zero)}));
    CourseEdits edits;
    for (const TrackSpike& spike : spikes) edits.Remove(Course.Table[spike.Block].Begin, Course.Table[spike.Block].End);
    Apply(Course, edits, Services);
  }
  {
    CourseEdits edits;
    // (a block held as values has its distance: none is computed for it)
    std::optional<DistanceDisagreement> off;
    if (const std::int32_t n = Compute_TrackDistances(*Course.Text, Course.Table, edits); n > 0) {
      notes.push_back(Counted(n, MessageId::NoteDistancesComputedFromPositions1Track,
                              MessageId::NoteDistancesComputedFromPositionsTrackPoints));
    } else if ((off = Check_TrackDistances(Course.Table))) {
      // The lines the distances are written into, and the one the note names.
      if (Holds_ValuedBlocks(Course.Table)) {
        Write_OutBlocks(Course, Services);
        off = Check_TrackDistances(Course.Table);
      }
      const std::int32_t given = Recompute_TrackDistances(*Course.Text, Course.Table, edits);
      const Message why =
          off->Stated != 0 || off->Measured != 0
              ? Message(MessageId::NoteManyStatedWherePositionsAreApart, {Metres(off->Stated), Metres(off->Measured)})
              : Message(MessageId::NoteTrackPointWithoutDistance, {});
      notes.push_back(Counted(given, MessageId::NoteDistancesRecomputedFromPositions1Track,
                              MessageId::NoteDistancesRecomputedFromPositionsTrackPoints,
                              {Figure(Course.File_Line(off->Line)), why}));
    }
    if (!edits.Empty()) Apply(Course, edits, Services);
  }
  if (!Terrain.Folder.empty()) {
    const TerrainFill fill = Terrain_Heights(Course.Table, Terrain);
    const std::vector<Note> terrain = Terrain_Notes(fill);
    notes.insert(notes.end(), terrain.begin(), terrain.end());
    if (fill.Given > 0) {
      Write_OutBlocks(Course, Services);
      CourseEdits edits;
      Write_TerrainHeights(*Course.Text, Course.Table, fill, edits);
      Apply(Course, edits, Services);
    }
  }
  // (a block held as values has its altitude: none is filled in for it)
  CourseEdits edits;
  if (const std::int32_t n = Fill_MissingAltitudes(*Course.Text, Course.Table, edits); n > 0) {
    notes.push_back(
        Counted(n, MessageId::NoteAltitudesFilledIn1TrackPoint, MessageId::NoteAltitudesFilledInTrackPoints));
    Apply(Course, edits, Services);
  }
  return notes;
}

}  // namespace korvelin
