// Terrain tiles made up for tests: SRTM tiles (.hgt) of either size whose heights are a
// known function of the position, written plain or zipped one to an archive (libzip: a test
// that uses these links PkgConfig::LIBZIP).
#pragma once

#include <zip.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/MadeUpTileBytes.h"
#include "support/TestSupport.h"

namespace korvelin::test {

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
