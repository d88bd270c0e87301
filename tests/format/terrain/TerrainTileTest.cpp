// SRTM terrain tiles: their names, heights between the samples, voids, sizes, zipped tiles
// and the folder that reads each tile once, on made-up tiles whose heights are known.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "course/CourseError.h"
#include "format/terrain/HgtTile.h"
#include "format/terrain/TerrainTiles.h"
#include "support/MadeUpTiles.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

ByteBuffer Buffer_Of(const std::string& Bytes) {
  ByteBuffer buffer;
  buffer.Data = Allocate_Bytes(Bytes.size());
  std::copy(Bytes.begin(), Bytes.end(), buffer.Data.get());
  buffer.Size = Bytes.size();
  return buffer;
}

// Where the message of the CourseError that Call throws says Expected.
template <typename Call>
void Expect_Refused(Call&& What, const std::string& Expected) {
  try {
    What();
    ADD_FAILURE() << "no error, expected " << Expected;
  } catch (const CourseError& error) {
    EXPECT_THAT(error.what(), HasSubstr(Expected));
  }
}

TEST(TerrainTile, TakesItsNameFromItsSouthWestCorner) {
  struct Case {
    double Latitude, Longitude;
    const char* Name;
  };
  const Case cases[] = {
      {46.5, 7.2, "N46E007"}, {47.0, 8.0, "N47E008"},    {-0.5, -71.5, "S01W072"},
      {0.2, -0.3, "N00W001"}, {-33.9, 151.2, "S34E151"}, {64.1, -21.9, "N64W022"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tile_Name(Tile_CornerOf(c.Latitude, c.Longitude)), c.Name) << c.Name;
}

// Both sizes: a position on a sample reads it, one between samples the bilinear mix of the
// four around it; rows run from north to south, columns from west to east.
TEST(TerrainTile, ReadsBetweenTheFourSamplesAroundAPosition) {
  for (const int side : {1201, 3601}) {
    // A ground that is not a plane, so that bilinear interpolation is told from others.
    const auto ground = [](double Latitude, double Longitude) {
      return 500 + 8000 * (Latitude - 46) + 3000 * (Longitude - 7) + 20000 * (Latitude - 46) * (Longitude - 7);
    };
    const HgtTile tile(Buffer_Of(test::Tile_Bytes(46, 7, side, ground)), 46, 7);
    EXPECT_EQ(tile.Side(), static_cast<std::size_t>(side));
    EXPECT_EQ(tile.Sample(0, 0), 8500);                                  // the north-west corner
    EXPECT_EQ(tile.Sample(static_cast<std::size_t>(side - 1), 0), 500);  // south-west
    const double cell = 1.0 / (side - 1);
    // The corners and edges belong to the tile.
    EXPECT_DOUBLE_EQ(*tile.Height_At(46, 7), 500);
    EXPECT_DOUBLE_EQ(*tile.Height_At(47, 8), 31500);
    EXPECT_DOUBLE_EQ(*tile.Height_At(46, 8), 3500);
    // On a sample, and between four: the mean of the four at the middle, a quarter of the
    // way from the north-west one.
    const auto sample = [&](int Row, int Column) { return static_cast<double>(tile.Sample(Row, Column)); };
    EXPECT_NEAR(*tile.Height_At(47 - 10 * cell, 7 + 20 * cell), sample(10, 20), 1e-6);
    EXPECT_NEAR(*tile.Height_At(47 - 10.5 * cell, 7 + 20.5 * cell),
                (sample(10, 20) + sample(10, 21) + sample(11, 20) + sample(11, 21)) / 4, 1e-6);
    const double north = sample(10, 20) + 0.25 * (sample(10, 21) - sample(10, 20));
    const double south = sample(11, 20) + 0.25 * (sample(11, 21) - sample(11, 20));
    EXPECT_NEAR(*tile.Height_At(47 - 10.75 * cell, 7 + 20.25 * cell), north + 0.75 * (south - north), 1e-6);
    // Anywhere: within a metre of the ground (the samples are whole metres).
    for (const auto& [latitude, longitude] : {std::pair{46.1234, 7.5678}, {46.9, 7.01}, {46.0001, 7.9999}})
      EXPECT_NEAR(*tile.Height_At(latitude, longitude), ground(latitude, longitude), 1.0) << latitude;
    // Beyond its edges: nothing.
    EXPECT_FALSE(tile.Height_At(45.9999, 7.5));
    EXPECT_FALSE(tile.Height_At(46.5, 8.0001));
    EXPECT_FALSE(tile.Height_At(47.0001, 7.5));
  }
}

TEST(TerrainTile, AVoidAroundAPositionGivesNoHeight) {
  const auto voids = [](double Latitude, double Longitude) {
    return Latitude > 46.5 && Latitude < 46.51 && Longitude > 7.5 && Longitude < 7.51;
  };
  const HgtTile tile(Buffer_Of(test::Tile_Bytes(46, 7, 1201, test::Made_UpGround, voids)), 46, 7);
  EXPECT_FALSE(tile.Height_At(46.505, 7.505));
  // Just south of the void, the two northern samples of the four are missing: still none.
  EXPECT_FALSE(tile.Height_At(46.5004, 7.505));
  EXPECT_TRUE(tile.Height_At(46.498, 7.505));
  EXPECT_NEAR(*tile.Height_At(46.498, 7.505), test::Made_UpGround(46.498, 7.505), 0.6);
}

TEST(TerrainTile, OnlyTheTwoSizesAreTiles) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1201 * 1201 * 2 - 2}, std::size_t{1201 * 1201 * 2 + 1},
                                 std::size_t{2401 * 2401 * 2}})
    Expect_Refused([&] { const HgtTile tile(Buffer_Of(std::string(size, '\0')), 46, 7); },
                   "holds " + std::to_string(size) + " bytes, not 2884802 (3 arc-seconds) or 25934402 (1 arc-second)");
  test::TempFolder dir;
  const std::string path = dir.Write("N46E007.hgt", std::string(1000, '\0'));
  Expect_Refused(
      [&] {
        (void)Read_HgtTile(path, {46, 7});
      },
      "cannot read the terrain tile \"" + path + "\": it holds 1000 bytes");
}

TEST(TerrainTile, AZippedTileIsReadAsThePlainOne) {
  test::TempFolder dir;
  const std::string bytes = test::Tile_Bytes(46, 7, 1201);
  const auto zipped = dir.path() / "N46E007.hgt.zip";
  test::Write_Zipped(zipped, "N46E007.hgt", bytes);
  const HgtTile tile = Read_HgtTile(zipped.string(), {46, 7});
  EXPECT_EQ(tile.Side(), 1201u);
  EXPECT_NEAR(*tile.Height_At(46.3, 7.7), test::Made_UpGround(46.3, 7.7), 0.6);

  // An archive without a tile, or with a file of another size, is no tile.
  const auto empty = dir.path() / "none.hgt.zip";
  test::Write_Zipped(empty, "readme.txt", "no tile here");
  Expect_Refused([&] { (void)Read_HgtTile(empty.string(), {46, 7}); }, "the archive holds no .hgt file");
  const auto small = dir.path() / "small.hgt.zip";
  test::Write_Zipped(small, "N46E007.hgt", bytes.substr(0, 5000));
  Expect_Refused([&] { (void)Read_HgtTile(small.string(), {46, 7}); }, "it holds 5000 bytes");
  const std::string notZip = dir.Write("broken.hgt.zip", "PK not really");
  Expect_Refused([&] { (void)Read_HgtTile(notZip, {46, 7}); }, "cannot read the terrain tile \"" + notZip + "\": ");
}

// A folder with one tile of each size (one zipped, one named in lower case): positions on
// either read their tile, each tile read once and kept (the file may go afterwards), the
// tiles that are not there named.
TEST(TerrainTiles, ReadEachTileOnceAndNameTheMissingOnes) {
  test::TempFolder dir;
  dir.Write("N46E007.hgt", test::Tile_Bytes(46, 7, 3601));
  test::Write_Zipped(dir.path() / "n46e008.hgt.zip", "N46E008.hgt", test::Tile_Bytes(46, 8, 1201));
  TerrainTiles tiles(dir.path().string());
  const TerrainHeight west = tiles.Height_At(46.25, 7.75);
  ASSERT_EQ(west.Result, TerrainHeight::Outcome::Found);
  EXPECT_NEAR(west.Meters, test::Made_UpGround(46.25, 7.75), 0.6);
  std::filesystem::remove(dir.path() / "N46E007.hgt");
  EXPECT_NEAR(tiles.Height_At(46.75, 7.25).Meters, test::Made_UpGround(46.75, 7.25), 0.6);
  const TerrainHeight east = tiles.Height_At(46.5, 8.5);
  ASSERT_EQ(east.Result, TerrainHeight::Outcome::Found);
  EXPECT_NEAR(east.Meters, test::Made_UpGround(46.5, 8.5), 0.6);
  // The edge between the two tiles: both give the same height there.
  EXPECT_NEAR(tiles.Height_At(46.5, 8.0).Meters, test::Made_UpGround(46.5, 8.0), 0.6);
  EXPECT_EQ(tiles.Height_At(46.5, 9.5).Result, TerrainHeight::Outcome::NoTile);
  EXPECT_EQ(tiles.Height_At(45.5, 7.5).Result, TerrainHeight::Outcome::NoTile);
  EXPECT_EQ(tiles.Height_At(95, 7.5).Result, TerrainHeight::Outcome::NoTile);  // no position on Earth
  EXPECT_THAT(tiles.Missing(), ElementsAre("N45E007", "N46E009"));

  Expect_Refused([&] { const TerrainTiles none((dir.path() / "nothing").string()); },
                 "the folder of terrain tiles \"" + (dir.path() / "nothing").string() + "\" is not a folder");
}

}  // namespace
}  // namespace korvelin
