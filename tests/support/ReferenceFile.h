// The expected outputs of the byte-for-byte tests, kept as whole files in tests/reference.
// To write them anew on purpose (after a change of output that is meant), run
//   KORVELIN_REGENERATE_REFERENCE=1 ctest --test-dir build -R Reference
// and look at the difference in git before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "support/TestSupport.h"

namespace korvelin::test {

inline bool Regenerating_References() {
  const char* value = std::getenv("KORVELIN_REGENERATE_REFERENCE");
  return value != nullptr && std::string_view(value) == "1";
}

// Bytes compared as a whole with the reference file Name; when the references are being
// regenerated, Bytes become the file instead.
inline void Expect_SameAsReference(const std::string& Name, std::string_view Bytes) {
  const std::filesystem::path path = Reference_File(Name);
  if (Regenerating_References()) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path.string();
    std::printf("regenerated %s\n", path.string().c_str());
    return;
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(path))
      << path.string() << " is missing (KORVELIN_REGENERATE_REFERENCE=1 writes it)";
  const std::string expected = Read_Bytes(path);
  if (expected == Bytes) return;
  // Where they part, as a line of the reference, rather than megabytes of both.
  std::size_t at = 0;
  while (at < expected.size() && at < Bytes.size() && expected[at] == Bytes[at]) ++at;
  const std::size_t line = static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + at, '\n')) + 1;
  ADD_FAILURE() << "differs from " << path.string() << " (" << expected.size() << " bytes, given " << Bytes.size()
                << ") from byte " << at << ", line " << line;
}

}  // namespace korvelin::test
