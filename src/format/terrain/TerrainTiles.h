// A folder of SRTM terrain tiles, as riders keep them for their map programs: each tile
// named by its south-west corner (N46E007.hgt, or zipped, N46E007.hgt.zip), read the first
// time a position on it is asked for, and only once; never the whole folder at once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "format/terrain/HgtTile.h"

namespace korvelin {

// What the tiles say of one position.
struct TerrainHeight {
  enum class Outcome { Found, NoTile, Void };
  Outcome Result = Outcome::NoTile;
  double Meters = 0;  // the height, when Found
};

class TerrainTiles {
 public:
  // The tiles in Folder. Throws CourseError (line 0) naming Folder when it is not a folder.
  explicit TerrainTiles(std::string Folder);

  // The height at a position in degrees (bilinear between the four samples around it), or
  // why there is none: no tile in the folder for it (or no such position), or no data
  // there. Reads the tile on first use, mapped where the system allows (course/SystemFile.h,
  // Map_WholeFile), and keeps it. Throws CourseError (line 0) naming the file when a tile
  // that is there cannot be read or is no tile.
  TerrainHeight Height_At(double LatitudeDegrees, double LongitudeDegrees);

  // The names of the tiles asked for that the folder lacks ("N46E008"), south to north,
  // then west to east.
  [[nodiscard]] std::vector<std::string> Missing() const;

 private:
  const HgtTile* Tile_Of(TileCorner Corner);

  std::string folder_;
  std::map<TileCorner, std::optional<HgtTile>> tiles_;  // empty: looked for, not there
  TileCorner lastCorner_{1000, 1000};                   // no tile's
  const HgtTile* last_ = nullptr;
};

}  // namespace korvelin
