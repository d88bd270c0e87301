// gpx_sample_files FOLDER: writes the GPX files of our own (GpxFixtures.h) into FOLDER, one
// file each by its name, for scripts/windows to convert with both builds. Exit status 1 when
// a file cannot be written.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "gpx/GpxFixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gpx_sample_files FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const korvelin::test::NamedGpx& gpx : korvelin::test::Gpx_Fixtures()) {
    std::ofstream out(folder / gpx.Name, std::ios::binary | std::ios::trunc);
    out << gpx.Text;
    if (!out.flush()) {
      std::cerr << "cannot write " << (folder / gpx.Name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
