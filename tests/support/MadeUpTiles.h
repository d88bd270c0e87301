// Terrain tiles made up for tests: SRTM tiles (.hgt) of either size whose heights are a
// known function of the position, written plain or zipped one to an archive (libzip: a test
// that uses these links PkgConfig::LIBZIP).
#pragma once

#include <zip.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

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

// Writes an archive at Path holding Bytes as its one file Entry.
inline void Write_Zipped(const std::filesystem::path& Path, const std::string& Entry, const std::string& Bytes) {
  int error = 0;
  zip_t* archive = zip_open(Path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << "libzip error " << error;
  zip_source_t* source = zip_source_buffer(archive, Bytes.data(), Bytes.size(), 0);
  ASSERT_NE(source, nullptr);
  ASSERT_GE(zip_file_add(archive, Entry.c_str(), source, ZIP_FL_OVERWRITE), 0) << zip_strerror(archive);
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

}  // namespace korvelin::test
