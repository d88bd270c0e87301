/*
 * Looks up terrain heights for the blocks of a table, reports the outcome as notes and writes the
 * heights as edits. Terrain_Heights changes nothing itself: it fills an array parallel to the
 * table, where NaN marks a block that takes no height. Write_TerrainHeights matches heights to
 * blocks by index, so it must be given the same table.
 */
#include "convert/TerrainHeights.h"

#include <cmath>

#include "convert/Altitudes.h"
#include "format/terrain/TerrainTiles.h"

namespace korvelin {
namespace {

std::string Tile_List(const std::vector<std::string>& Names) {
  std::string list;
  for (const std::string& name : Names) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

}  // namespace

TerrainFill Terrain_Heights(const TrackPointTable& Table, const TerrainChoice& Choice) {
  TerrainTiles tiles(Choice.Folder);
  TerrainFill fill;
  for (std::size_t i = 0; i < Table.size(); ++i) {
    const TrackPointBlock& block = Table[i];
    // Blocks skipped here enter none of the counts, so the notes do not mention them.
    if (!Has_Position(block.Point) || (block.Has_Altitude() && !Choice.Replace)) continue;
    const TerrainHeight height = tiles.Height_At(block.Point.LatitudeDegrees, block.Point.LongitudeDegrees);
    if (height.Result == TerrainHeight::Outcome::NoTile) {
      ++fill.NoTile;
      continue;
    }
    if (height.Result == TerrainHeight::Outcome::Void) {
      ++fill.Voids;
      continue;
    }
    // The array is made at the first height found; if there is none it stays empty and the write
    // loop does nothing.
    if (fill.Heights.empty()) fill.Heights.assign(Table.size(), std::nan(""));
    // Rounds to the centimetre: 512.3456 becomes 51235 and then 512.35.
    fill.Heights[i] = std::round(height.Meters * 100) / 100;
    ++fill.Given;
  }
  // Taken after the last lookup, so that it covers the whole table.
  fill.MissingTiles = tiles.Missing();
  return fill;
}

std::vector<Note> Terrain_Notes(const TerrainFill& Fill) {
  std::vector<Note> notes;
  if (Fill.Given > 0)
    notes.push_back(Counted(Fill.Given, MessageId::NoteHeightsFromTerrainTiles1TrackPoint,
                            MessageId::NoteHeightsFromTerrainTilesTrackPoints));
  if (Fill.NoTile > 0) {
    // The wording that lists tiles is used only when there are names to put in it.
    if (Fill.MissingTiles.empty())
      notes.push_back(
          Counted(Fill.NoTile, MessageId::NoteNoTerrainTile1TrackPoint, MessageId::NoteNoTerrainTileTrackPoints));
    else
      notes.push_back(Counted(Fill.NoTile, MessageId::NoteNoTerrainTile1TrackPointLacks,
                              MessageId::NoteNoTerrainTileTrackPointsLacks, {Tile_List(Fill.MissingTiles)}));
  }
  if (Fill.Voids > 0)
    notes.push_back(
        Counted(Fill.Voids, MessageId::NoteNoTerrainData1TrackPoint, MessageId::NoteNoTerrainDataTrackPoints));
  return notes;
}

void Write_TerrainHeights(const CourseText& Text, const TrackPointTable& Table, const TerrainFill& Fill,
                          CourseEdits& Edits) {
  for (std::size_t i = 0; i < Fill.Heights.size(); ++i)
    if (!std::isnan(Fill.Heights[i])) Write_Altitude(Text, Table[i], Fill.Heights[i], Edits);
}

}  // namespace korvelin
