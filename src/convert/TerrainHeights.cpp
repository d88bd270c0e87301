#include "convert/TerrainHeights.h"

#include <cmath>

#include "convert/Altitudes.h"
#include "convert/Prepare.h"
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
    if (fill.Heights.empty()) fill.Heights.assign(Table.size(), std::nan(""));
    fill.Heights[i] = std::round(height.Meters * 100) / 100;
    ++fill.Given;
  }
  fill.MissingTiles = tiles.Missing();
  return fill;
}

std::vector<std::string> Terrain_Notes(const TerrainFill& Fill) {
  std::vector<std::string> notes;
  if (Fill.Given > 0) notes.push_back("Heights from terrain tiles for " + Count_Text(Fill.Given, "track point"));
  if (Fill.NoTile > 0) {
    std::string note = "No terrain tile for " + Count_Text(Fill.NoTile, "track point") + ", left unchanged";
    if (!Fill.MissingTiles.empty()) note += " (the folder lacks " + Tile_List(Fill.MissingTiles) + ")";
    notes.push_back(std::move(note));
  }
  if (Fill.Voids > 0)
    notes.push_back("No data in the terrain tiles for " + Count_Text(Fill.Voids, "track point") + ", left unchanged");
  return notes;
}

void Write_TerrainHeights(const CourseText& Text, const TrackPointTable& Table, const TerrainFill& Fill,
                          CourseEdits& Edits) {
  for (std::size_t i = 0; i < Fill.Heights.size(); ++i)
    if (!std::isnan(Fill.Heights[i])) Write_Altitude(Text, Table[i], Fill.Heights[i], Edits);
}

}  // namespace korvelin
