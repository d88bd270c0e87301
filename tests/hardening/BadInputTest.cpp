// Bad input for korvelin-convert, run as a child process the way a user runs it: each case
// builds a course (or something that is not one) in a temporary folder, puts an earlier
// "(conv).crs" next to it, and checks the exit status, the one stderr line that says what
// is wrong and where, that nothing was written on a failure (the earlier output unchanged,
// no temporary file left), and the output of the cases that must convert.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "hardening/BadInputCases.h"
#include "support/ChildProcess.h"

namespace korvelin::hardening {
namespace {

struct Outcome {
  int Exit = -1;         // exit status, or -1 when the child was killed
  std::string Abnormal;  // how it ended when it did not exit ("signal 25")
  std::string Out;       // standard output
  std::string Err;       // standard error
};

// Runs korvelin-convert with Args (no shell). FileSizeLimit > 0 caps the size of every file
// the child writes (RLIMIT_FSIZE). SIGXFSZ keeps its default action, which kills a process:
// the program itself must ignore it, so that a write past the cap fails with EFBIG as on a
// full disk and the temporary file is removed.
Outcome Run_Convert(const std::vector<std::string>& Args, const fs::path& Logs, std::uint64_t FileSizeLimit = 0) {
  test::ChildOptions options;
  options.FileSizeLimit = FileSizeLimit;
  const test::ChildOutcome child = test::Run_Child(KORVELIN_CONVERT_PROGRAM, Args, Logs, options);
  return Outcome{child.Exit, child.Abnormal, child.Out, child.Err};
}

TEST(BadInput, EachCaseFailsCleanlyOrConverts) {
  for (const BadInput& c : Bad_Inputs()) {
    SCOPED_TRACE(c.Name);
    if (c.FileSizeLimit != 0 && !test::Can_LimitFileSize()) {
      std::printf("case \"%s\" left out: this system has no cap on file sizes\n", c.Name);
      continue;
    }
    TempFolder work;
    TempFolder logs;
    const std::string input = c.Make(work);
    const fs::path output = Converted_Path(input);
    std::error_code ec;
    if (!fs::exists(output, ec)) work.Write(output.filename().string(), EarlierOutput);
    const auto before = Snapshot(work.path());

    const Outcome outcome = Run_Convert({input}, logs.path(), c.FileSizeLimit);
    EXPECT_EQ(outcome.Abnormal, "");
    EXPECT_EQ(outcome.Exit, c.Exit) << outcome.Err;

    auto after = Snapshot(work.path());
    if (c.Exit == 0) {
      // Notes on what was done beyond the usual conversion may follow on stderr, no failure.
      EXPECT_EQ(outcome.Err.find(input), std::string::npos) << outcome.Err;
      EXPECT_NE(outcome.Out.find(output.filename().string() + ": Number of trackpoints: "), std::string::npos)
          << outcome.Out;
      ASSERT_TRUE(fs::is_regular_file(output));
      if (c.Check_Output) c.Check_Output(Read_Bytes(output));
      // Nothing but the output changed.
      after.erase(output.filename().string());
      auto expected = before;
      expected.erase(output.filename().string());
      EXPECT_EQ(after, expected);
      continue;
    }
    EXPECT_EQ(outcome.Out, "") << "a failure printed a summary";
    // One line: the path, then what is wrong and where; short even for a 200 MB line
    // (an absurd number may still be written out in full).
    EXPECT_EQ(outcome.Err.rfind(input + ": ", 0), 0u) << outcome.Err;
    ASSERT_FALSE(outcome.Err.empty());
    EXPECT_EQ(outcome.Err.find('\n'), outcome.Err.size() - 1) << outcome.Err;
    EXPECT_LT(outcome.Err.size(), 1024u);
    for (const std::string& part : c.Message)
      EXPECT_NE(outcome.Err.find(part), std::string::npos) << outcome.Err << "lacks: " << part;
    // No partial output, no temporary file, the earlier output as it was.
    EXPECT_EQ(after, before);
  }
}

TEST(BadInput, AReadOnlyFolderKeepsTheEarlierOutput) {
#ifdef _WIN32
  GTEST_SKIP() << "a read-only folder takes new files on Windows";
#else
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the file size case covers a failed write";
#endif
  TempFolder work;
  TempFolder logs;
  const std::string input = Write_Lines(work, Good_Course());
  work.Write("Tour(conv).crs", EarlierOutput);
  fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto before = Snapshot(work.path());
  const Outcome outcome = Run_Convert({input}, logs.path());
  EXPECT_EQ(outcome.Exit, 1);
  EXPECT_EQ(outcome.Err.rfind(input + ": cannot write", 0), 0u) << outcome.Err;
  EXPECT_NE(outcome.Err.find("Permission denied"), std::string::npos) << outcome.Err;
  EXPECT_EQ(Snapshot(work.path()), before);
}

// A failing course does not stop the batch, and the exit status still says that one failed.
TEST(BadInput, ABadCourseInABatchDoesNotStopTheOthers) {
  TempFolder work;
  TempFolder logs;
  const std::string bad =
      work.Write("Bad.crs", Crlf_Text(Good_Course_With(1, 3, "<LatitudeDegrees>x</LatitudeDegrees>")));
  const std::string good = Write_Lines(work, Good_Course());
  const Outcome outcome = Run_Convert({bad, good}, logs.path());
  EXPECT_EQ(outcome.Exit, 1);
  EXPECT_EQ(outcome.Err.rfind(bad + ": line ", 0), 0u) << outcome.Err;
  EXPECT_FALSE(fs::exists(work.path() / "Bad(conv).crs"));
  EXPECT_TRUE(fs::is_regular_file(work.path() / "Tour(conv).crs"));
  EXPECT_NE(outcome.Out.find("Tour(conv).crs: Number of trackpoints: 5"), std::string::npos) << outcome.Out;
}

}  // namespace
}  // namespace korvelin::hardening
