// One SRTM terrain tile (.hgt): a square grid of big-endian signed 16-bit heights in metres
// over one degree of latitude and longitude, rows from north to south, each row from west
// to east; 1201 x 1201 samples (3 arc-seconds) or 3601 x 3601 (1 arc-second), told by its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "course/CourseText.h"

namespace korvelin {

// The height a tile gives for no data.
inline constexpr std::int16_t HgtVoid = -32768;

class HgtTile {
 public:
  // The tile whose south-west corner lies at SouthDegrees, WestDegrees (whole degrees), of
  // Bytes: 1201 x 1201 or 3601 x 3601 samples of two bytes each. Throws CourseError (line 0)
  // saying the size it has and the ones it may have when Bytes holds neither.
  HgtTile(ByteBuffer Bytes, int SouthDegrees, int WestDegrees);

  // The samples along each side: 1201 or 3601.
  std::size_t Side() const noexcept { return side_; }
  // The sample of Row (0 the northern edge) and Column (0 the western edge), both below
  // Side(); HgtVoid where the tile has no data.
  std::int16_t Sample(std::size_t Row, std::size_t Column) const noexcept;

  // The height in metres at a position in degrees, interpolated bilinearly between the four
  // samples around it; nothing when the position lies outside the tile (its edges belong to
  // it) or any of the four is a void.
  std::optional<double> Height_At(double LatitudeDegrees, double LongitudeDegrees) const noexcept;

 private:
  ByteBuffer bytes_;
  std::size_t side_ = 0;
  int south_ = 0;
  int west_ = 0;
};

// The tile that holds a position: its south-west corner in whole degrees (the degrees at or
// below the latitude and longitude).
struct TileCorner {
  int South = 0;
  int West = 0;
  bool operator<(const TileCorner& Other) const noexcept {
    return South != Other.South ? South < Other.South : West < Other.West;
  }
  bool operator==(const TileCorner& Other) const noexcept = default;
};
[[nodiscard]] TileCorner Tile_CornerOf(double LatitudeDegrees, double LongitudeDegrees) noexcept;

// A tile's name without its ending, by its south-west corner: "N46E007", "S01W072".
[[nodiscard]] std::string Tile_Name(TileCorner Corner);

// Reads the tile file at Path (a plain .hgt, mapped where the system allows, or a .hgt.zip
// holding one .hgt) as the tile of Corner. Throws CourseError (line 0) naming the file and
// the reason when it cannot be read or is no tile.
[[nodiscard]] HgtTile Read_HgtTile(const std::string& Path, TileCorner Corner);

}  // namespace korvelin
