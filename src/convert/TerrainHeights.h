// Heights from terrain tiles (format/terrain) for a course without heights, or a ride whose
// barometer drifted: a step of the preparation, before missing altitudes are filled from the
// neighbours and before smoothing, so that the notes and the summary see the new heights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/CourseEdits.h"
#include "convert/LoadOptions.h"
#include "course/CourseText.h"
#include "course/Message.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// What the tiles gave the blocks of a table.
struct TerrainFill {
  // One per block: the tiles' height in metres (to the centimetre) for each block that takes
  // one, NaN for every other; empty when none takes one.
  std::vector<double> Heights;
  std::int32_t Given = 0;                 // blocks that take a height
  std::int32_t NoTile = 0;                // blocks asked for that no tile of the folder holds
  std::int32_t Voids = 0;                 // blocks asked for where the tile has no data
  std::vector<std::string> MissingTiles;  // the tiles those lie on ("N46E009"), in order
};

// The tiles' heights for the blocks of Table that have a position and, unless
// Choice.Replace, no "<AltitudeMeters>" (Has_Altitude). Each tile is read once, when the
// first block on it is reached. Throws CourseError (line 0) when Choice.Folder is not a folder
// or a tile in it cannot be read or is no tile. Choice.Folder must not be empty.
[[nodiscard]] TerrainFill Terrain_Heights(const TrackPointTable& Table, const TerrainChoice& Choice);

// The notes on Fill for the user: "Heights from terrain tiles for 12 track points", and for
// the blocks left as they were, the tiles missing ("No terrain tile for 3 track points, left
// unchanged (the folder lacks N46E009)") and the voids. Empty when no block was asked for.
[[nodiscard]] std::vector<Note> Terrain_Notes(const TerrainFill& Fill);

// Writes Fill's heights into the blocks of Table (of Text) as Edits (Write_Altitude):
// their altitude line replaced, or one added where they have none.
void Write_TerrainHeights(const CourseText& Text, const TrackPointTable& Table, const TerrainFill& Fill,
                          CourseEdits& Edits);

}  // namespace korvelin
