// Runs a fuzz target's entry point once on every file named on the command line (folders
// are walked recursively, notes ending in ".md" are skipped), without fuzzing: the seed corpus and the regression cases
// become an ordinary test. A fault aborts the program; otherwise it prints how many files
// it ran and exits 0. A folder that is missing counts as a failure, so a wrong path cannot
// make the test pass on nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

namespace fs = std::filesystem;

bool Run_File(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", Path.string().c_str());
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::fprintf(stderr, "running %s (%zu bytes)\n", Path.string().c_str(), bytes.size());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t files = 0;
  bool ok = true;
  for (int a = 1; a < argc; ++a) {
    const fs::path root = argv[a];
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() != ".md") found.push_back(entry.path());
      std::sort(found.begin(), found.end());
      for (const fs::path& file : found) {
        ok = Run_File(file) && ok;
        ++files;
      }
    } else if (fs::is_regular_file(root, ec)) {
      ok = Run_File(root) && ok;
      ++files;
    } else {
      std::fprintf(stderr, "no such file or folder: %s\n", root.string().c_str());
      ok = false;
    }
  }
  std::printf("ran %zu inputs\n", files);
  return ok ? 0 : 1;
}
