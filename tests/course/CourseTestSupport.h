// Helpers shared by the course text model tests: a temporary folder that removes itself,
// whole-file reading and writing, and a Services that counts what the core asks of it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "course/Services.h"

namespace korvelin::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-course-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes Bytes exactly as given to the file Name inside the folder and returns its path.
  std::string Write(const std::string& Name, std::string_view Bytes) const {
    const std::filesystem::path file = path_ / Name;
    std::ofstream out(file, std::ios::binary);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

inline std::string Read_File(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << Path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the calls, so tests can check how often the core lets the window breathe.
class CountingServices final : public Services {
 public:
  void Process_PendingEvents() override { ++Events; }
  void Set_ProgressMaximum(ProgressBar, long long) override {}
  void Set_ProgressValue(ProgressBar, long long) override {}
  long long Events = 0;
};

}  // namespace korvelin::test
