// The bytes of made-up SRTM terrain tiles (.hgt) of either size, whose heights are a known
// function of the position: for the tests (through MadeUpTiles.h) and the terrain bench,
// which needs neither GoogleTest nor libzip.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace korvelin::test {

// The made-up ground: rising 12 m per thousandth of a degree northwards and 6 m eastwards
// (about 10 and 5 m from sample to sample of a 3 arc-second tile), so that a sample off by
// one row or column is seen, yet within a 16-bit tile from 46 N 7 E to 47 N 9 E.
inline double Made_UpGround(double LatitudeDegrees, double LongitudeDegrees) {
  return 100 + 12000 * (LatitudeDegrees - 46) + 6000 * (LongitudeDegrees - 7);
}

// The bytes of the tile with south-west corner South, West and Side samples a side (1201 or
// 3601): each sample Height(latitude, longitude) of its place, rounded to the metre, or
// HgtVoid's -32768 where Void(latitude, longitude) says so.
inline std::string Tile_Bytes(int South, int West, int Side,
                              const std::function<double(double, double)>& Height = Made_UpGround,
                              const std::function<bool(double, double)>& Void = nullptr) {
  std::string bytes(static_cast<std::size_t>(Side) * Side * 2, '\0');
  const double cells = Side - 1;
  std::size_t at = 0;
  for (int row = 0; row < Side; ++row) {
    const double latitude = South + 1 - row / cells;
    for (int column = 0; column < Side; ++column) {
      const double longitude = West + column / cells;
      const auto sample = Void && Void(latitude, longitude)
                              ? std::int16_t{-32768}
                              : static_cast<std::int16_t>(std::lround(Height(latitude, longitude)));
      const auto bits = static_cast<std::uint16_t>(sample);
      bytes[at++] = static_cast<char>(bits >> 8);
      bytes[at++] = static_cast<char>(bits & 0xff);
    }
  }
  return bytes;
}

}  // namespace korvelin::test
