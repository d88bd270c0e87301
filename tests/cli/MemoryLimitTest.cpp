// korvelin-convert under a cap on its address space, as "ulimit -v" sets one: a course
// either converts or fails with one line saying that memory ran out, never a crash, never a
// file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/ProgramRun.h"
#include "support/ChildProcess.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

#if defined(KORVELIN_PROGRAM_SANITIZED)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The files of Folder other than the course itself and the program's logs.
std::vector<std::string> Files_Beside(const fs::path& Folder, const std::string& Course) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder)) {
    const std::string name = entry.path().filename().string();
    if (name != Course && !name.starts_with(".child-")) names.push_back(name);
  }
  return names;
}

TEST(ConvertProgramMemory, UnderAMemoryLimitACourseConvertsOrFailsInOneLine) {
#if defined(_WIN32)
  GTEST_SKIP() << "an address space limit is set on POSIX systems only";
#endif
  if (Sanitized) GTEST_SKIP() << "a sanitizer reserves more address space than any limit worth testing";
  test::TempFolder folder;
  test::RideOptions ride;
  ride.Points = 40'000;  // about 11 MB: read, densified and written on several threads
  ride.StepMetres = 120;
  const std::string course = folder.Write("Long.crs", test::Ride_Course(ride));
  const std::string converted = (folder.path() / "Long(conv).crs").string();

  // The output without a limit, to compare with.
  const test::Outcome free = test::Run_Program({"--quiet", course}, folder.path());
  ASSERT_EQ(free.Status, 0) << free.Err;
  const std::string expected = test::Read_Bytes(converted);
  fs::remove(converted);

  // Caps from far too little to enough, and on to twice the first that converts: with more
  // room more threads start, each wanting room of its own, so a higher cap may fail again.
  int outOfMemory = 0;
  bool started = false, convertedOnce = false;
  std::uint64_t until = 4096;
  for (std::uint64_t mib = 32; mib <= until; mib += 16) {
    SCOPED_TRACE("limit " + std::to_string(mib) + " MiB");
    test::ChildOptions options;
    options.WorkingFolder = folder.path();
    options.AddressSpaceLimit = mib << 20;
    const test::ChildOutcome run =
        test::Run_Child(KORVELIN_CONVERT_PROGRAM, {"--quiet", course}, folder.path(), options);
    ASSERT_EQ(run.Abnormal, "") << run.Err;
    if (run.Exit == 0) {
      if (!convertedOnce) until = 2 * mib;
      started = convertedOnce = true;
      EXPECT_EQ(run.Err, "");
      EXPECT_TRUE(test::Read_Bytes(converted) == expected) << "the same bytes as without a limit";
      fs::remove(converted);
      continue;
    }
    // Under the lowest caps the system's loader cannot even start the program; once it
    // runs, it fails only in the one way.
    if (!started && run.Exit == 127) continue;
    started = true;
    ASSERT_EQ(run.Exit, 1) << run.Err;
    EXPECT_EQ(run.Err, "not enough memory to convert " + course + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Files_Beside(folder.path(), "Long.crs"), std::vector<std::string>{}) << "no output, no temporary file";
    ++outOfMemory;
  }
  EXPECT_TRUE(convertedOnce) << "the course never converted";
  EXPECT_GT(outOfMemory, 0) << "no limit was low enough to fail";
}

}  // namespace
}  // namespace korvelin
