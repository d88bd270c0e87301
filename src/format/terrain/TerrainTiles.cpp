/*
 * Answers height queries from a folder by finding the tile under a position and leaving the
 * interpolation to it. Tile_Of keeps an entry for each corner it has settled, empty where no file
 * was found, so neither a load nor a failed search is repeated. Missing reads those empty entries
 * and so knows only of positions already queried.
 */
#include "format/terrain/TerrainTiles.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"

namespace korvelin {

TerrainTiles::TerrainTiles(std::string Folder) : folder_(std::move(Folder)) {
  std::error_code ec;
  if (!std::filesystem::is_directory(File_Path(folder_), ec))
    throw CourseError(0, Message(MessageId::ReasonTerrainFolderNotAFolder, {folder_}), folder_);
}

const HgtTile* TerrainTiles::Tile_Of(TileCorner Corner) {
  // Holds for a missing tile too: its null is remembered as well.
  if (Corner == lastCorner_) return last_;
  auto found = tiles_.find(Corner);
  if (found == tiles_.end()) {
    std::optional<HgtTile> tile;
    const std::string name = Tile_Name(Corner);
    const std::string lower = Lower_Ascii(name);
    // The first file present wins, plain before zipped.
    for (const std::string& file : {name + ".hgt", name + ".hgt.zip", lower + ".hgt", lower + ".hgt.zip"}) {
      const std::filesystem::path path = File_Path(folder_) / File_Path(file);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      // If this throws, nothing is stored, and the next query for the corner tries again.
      tile.emplace(Read_HgtTile(Path_Text(path), Corner));
      break;
    }
    found = tiles_.emplace(Corner, std::move(tile)).first;
  }
  lastCorner_ = Corner;
  // Map nodes stay in place, so the pointer survives later insertions.
  last_ = found->second ? &*found->second : nullptr;
  return last_;
}

TerrainHeight TerrainTiles::Height_At(double LatitudeDegrees, double LongitudeDegrees) {
  TerrainHeight height;
  // NaN fails here too, before it can reach the integer casts.
  if (!(std::abs(LatitudeDegrees) < 90 && std::abs(LongitudeDegrees) <= 180)) return height;
  const HgtTile* tile = Tile_Of(Tile_CornerOf(LatitudeDegrees, LongitudeDegrees));
  if (tile == nullptr) return height;
  const std::optional<double> meters = tile->Height_At(LatitudeDegrees, LongitudeDegrees);
  height.Result = meters ? TerrainHeight::Outcome::Found : TerrainHeight::Outcome::Void;
  height.Meters = meters.value_or(0);
  return height;
}

std::vector<std::string> TerrainTiles::Missing() const {
  std::vector<std::string> names;
  for (const auto& [corner, tile] : tiles_)
    if (!tile) names.push_back(Tile_Name(corner));
  return names;
}

}  // namespace korvelin
