// What a caller may choose about a load beyond the file itself: the start time and the speed
// from which the times of a GPX route without its own times are made, the speed being the
// time pass's pace as well; whether a file cut short is salvaged; whether climbs are marked;
// the terrain tiles that give track points their heights.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvelin {

// The highest speed LoadOptions::SpeedKmh may give.
inline constexpr double MaxRouteSpeedKmh = 100;
// The longest lead the command line and the window give LoadOptions::CueLeadMetres.
inline constexpr double MaxCueLeadMetres = 1000;

// Heights from terrain tiles (convert/TerrainHeights.h): where they come from and which
// track points take them.
struct TerrainChoice {
  // The folder of SRTM tiles (N46E007.hgt, N46E007.hgt.zip); empty: no heights from tiles.
  std::string Folder;
  // Every track point takes the tiles' height (a recorded ride whose barometer drifted), not
  // only those without one.
  bool Replace = false;
};

struct LoadOptions {
  // The time of the first track point of a GPX route whose times are made (serial time,
  // days since 1899-12-30, see course/Values.h; rounded to its second). Unset: the GPX's own
  // time (<metadata><time>, or <time> under <gpx>), else 2000-01-01T00:00:00Z.
  std::optional<double> Start;
  // The speed in km/h of those times and of the time pass (which re-sets the times of steps
  // that go backwards or take longer than 8.64 s), above 0 and at most MaxRouteSpeedKmh (any
  // other value makes the load fail). Unset: the time pass's own pace, 3.6e-6 days per metre
  // (about 11.6 km/h), so that the plain conversion is unchanged, and made times at that pace
  // are left as they are.
  std::optional<double> SpeedKmh;
  // Map a long file instead of reading it into memory, where the system allows it under a
  // read lease (course/SystemFile.h, Map_WholeFile): for a load whose course is converted
  // and let go at once, as the command line does, never for one that is kept open (the
  // window): another program that opens the file to write waits while it is loaded.
  bool MapFile = false;
  // Convert what can be read of a file cut short (a FIT file that ends before the size its
  // header gives: a download or a unit's file cut off), noted, instead of refusing it.
  bool Salvage = false;
  // Heights from the terrain tiles in Terrain.Folder, when set, for the track points without
  // one (or all, Terrain.Replace), before missing altitudes are filled from the neighbours;
  // noted. A folder that is not one, or a tile there that cannot be read, makes the load fail.
  TerrainChoice Terrain;
  // Find the converted course's climbs (LoadedCourse::Climbs) and give each categorised one a
  // course point at its top (convert/ClimbPoints.h), noted.
  bool Climbs = false;
  // Make turn cues from the track's shape for a course without turn cues of its own
  // (convert/TurnCues.h), noted; a course with some keeps exactly its own.
  bool TurnCues = false;
  // Metres (0 or more) each made turn cue stands before its turn along the track, never
  // before the start; any other value makes the load fail.
  double CueLeadMetres = 0;
  // The made turn cues' names in TurnKind's order (slight left, left, sharp left, slight
  // right, right, sharp right, u-turn), as the window says them in its language (valid
  // UTF-8, one line each); any other count: the English of Words_Of.
  std::vector<std::string> TurnCueNames;
  // The caller reads nothing of the table of the course's blocks after the load: no profile,
  // no course operation, no workbook of a course whose blocks are held as values
  // (Course_WithBlockLines). The table then gives its memory back while densification passes
  // it and the loaded course holds none (LoadedCourse::TrackPoints empty); the converted
  // course, the notes and the summary are those of a load that keeps it. For a course that is
  // converted and let go, as the command line does; never for one that is kept open.
  bool LetTableGo = false;
};

// The time pass's pace for Options, in days per metre: SpeedKmh's, else PaceDaysPerMeter
// (convert/TimeCorrection.h). SpeedKmh must be above 0 when set.
[[nodiscard]] double Time_Pace(const LoadOptions& Options) noexcept;

}  // namespace korvelin
