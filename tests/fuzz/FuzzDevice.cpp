// Fuzz target for the reader of a unit's own description (GarminDevice.xml): whatever the
// bytes say, the folder it gives for courses stays inside the unit's volume and the file
// ending is letters and digits, or the file is refused with a reason and the path it was
// given; anything else (a crash, another exception, a broken invariant) is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/CourseError.h"
#include "format/garmin/GarminDevice.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace korvelin;

// Folder is relative, without empty, "." or ".." parts, drive letters or backslashes.
bool Stays_Inside(const std::string& Folder) {
  if (Folder.empty() || Folder.front() == '/' || Folder.back() == '/') return false;
  if (Folder.find('\\') != std::string::npos || Folder.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= Folder.size()) {
    const std::size_t end = std::min(Folder.find('/', start), Folder.size());
    const std::string_view part = std::string_view(Folder).substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Is_Ending(const std::string& Extension) {
  return !Extension.empty() && std::all_of(Extension.begin(), Extension.end(),
                                           [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  GarminDeviceFile read;
  try {
    read = Read_GarminDeviceFile(bytes, "GarminDevice.xml");
  } catch (const CourseError& error) {
    KORVELIN_FUZZ_CHECK(!error.reason().empty());
    KORVELIN_FUZZ_CHECK(error.path() == "GarminDevice.xml");
    KORVELIN_FUZZ_CHECK(error.line() >= 0 &&
                        error.line() <= static_cast<long long>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    return 0;
  }
  if (!read.Courses) return 0;
  KORVELIN_FUZZ_CHECK(Stays_Inside(read.Courses->Folder));
  KORVELIN_FUZZ_CHECK(Is_Ending(read.Courses->Extension));
  return 0;
}
