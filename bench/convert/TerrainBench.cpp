// Heights from terrain tiles: how long the first height from a 1 arc-second tile takes,
// mapped and read, and the files to time korvelin-convert --dem against the plain
// conversion (with hyperfine, say): the bench's 100,000-point course and made-up tiles covering it.
//
//   bench_terrain DIR   writes DIR/course.crs and DIR/tiles/, prints the figures and the
//                       two command lines to time against each other
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CourseGenerator.h"
#include "convert/Load.h"
#include "course/Services.h"
#include "course/SystemFile.h"
#include "format/terrain/HgtTile.h"
#include "support/MadeUpTileBytes.h"

namespace {

namespace fs = std::filesystem;

// The bench's made-up ground: rolling between 200 and 1800 m.
double Rolling_Ground(double LatitudeDegrees, double LongitudeDegrees) {
  return 1000 + 600 * std::sin(LatitudeDegrees * 40) * std::cos(LongitudeDegrees * 30) +
         200 * std::sin(LatitudeDegrees * 300);
}

bool Write_File(const fs::path& Path, const std::string& Bytes) {
  std::FILE* file = std::fopen(Path.string().c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(Bytes.data(), 1, Bytes.size(), file) == Bytes.size();
  return std::fclose(file) == 0 && written;
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

// Milliseconds from reading the tile at Path to its first height, the median of Rounds.
double First_HeightMs(const std::string& Path, int Rounds) {
  std::vector<double> times;
  double sum = 0;
  for (int r = 0; r < Rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    const korvelin::HgtTile tile = korvelin::Read_HgtTile(Path, {47, 8});
    sum += tile.Height_At(47.5 + r * 0.001, 8.5).value_or(0);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (sum == 0) std::printf("(no height?)\n");
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_terrain DIR\n");
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder / "tiles");
  const fs::path course = folder / "course.crs";
  if (!korvelin::bench::Write_LargeCourse(course.string(), 100'000, 2024)) {
    std::fprintf(stderr, "cannot write %s\n", course.string().c_str());
    return 1;
  }
  // The tiles the course crosses, each of 1 arc-second.
  korvelin::NullServices services;
  const korvelin::LoadedCourse loaded = korvelin::Load_Course(course.string(), services);
  if (!loaded.Loaded()) {
    std::fprintf(stderr, "cannot load %s\n", course.string().c_str());
    return 1;
  }
  std::set<korvelin::TileCorner> corners;
  for (const korvelin::TrackPointBlock& block : loaded.TrackPoints)
    corners.insert(korvelin::Tile_CornerOf(block.Point.LatitudeDegrees, block.Point.LongitudeDegrees));
  corners.insert({47, 8});
  for (const korvelin::TileCorner& corner : corners)
    if (!Write_File(folder / "tiles" / (korvelin::Tile_Name(corner) + ".hgt"),
                    korvelin::test::Tile_Bytes(corner.South, corner.West, 3601, Rolling_Ground)))
      return 1;
  std::printf("course: %s, 100000 points over %zu tiles of 3601 x 3601 samples\n", course.string().c_str(),
              corners.size());

  // The first height from a tile (in the page cache, as a rider's tiles are once used).
  const std::string tile = (folder / "tiles" / "N47E008.hgt").string();
  const double read = First_HeightMs(tile, 21);
  korvelin::Ignore_LeaseBreakSignal();  // as korvelin-convert does: now tiles are mapped
  const double mapped = First_HeightMs(tile, 21);
  std::printf("first height from a 3601 x 3601 tile: %.3f ms mapped, %.3f ms read into memory\n", mapped, read);
  std::printf("\nhyperfine -N '%s -q %s' '%s -q --dem %s --dem-replace %s'\n", "korvelin-convert",
              course.string().c_str(), "korvelin-convert", (folder / "tiles").string().c_str(),
              course.string().c_str());
  return 0;
}
