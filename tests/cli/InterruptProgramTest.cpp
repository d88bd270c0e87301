// korvelin-convert stopped at several moments of converting a long course (Ctrl-C, SIGTERM,
// SIGHUP, kill -9), next to the course and on a unit: nothing is left but the course and
// complete outputs, the program ends with the signal and says which output was left as it
// was, and the next run writes the output as ever.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#if defined(__linux__)  // the tests see the unnamed output file in /proc

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CourseGenerator.h"  // bench/convert
#include "cli/ProgramRun.h"
#include "support/FakeUnits.h"
#include "support/StoppedChild.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Files_Below;
using test::Folder;
using test::Read_Bytes;

enum class Moment {
  AtStart,       // as soon as it is started
  WhileWriting,  // once its output file is open (unseen in the folder)
};

struct Stop {
  int Signal;
  const char* Name;
  Moment When;
};

const Stop Stops[] = {
    {SIGINT, "SIGINT", Moment::WhileWriting}, {SIGTERM, "SIGTERM", Moment::WhileWriting},
    {SIGHUP, "SIGHUP", Moment::WhileWriting}, {SIGKILL, "SIGKILL", Moment::WhileWriting},
    {SIGTERM, "SIGTERM", Moment::AtStart},    {SIGKILL, "SIGKILL", Moment::AtStart},
};

// Runs korvelin-convert with Args in Dir and stops it as Stop says; Output is the folder its
// output goes into. Checks how it ended and what it said; Target is the output as named in
// its message, Existed whether it was there before.
void Run_AndStop(const Stop& Stop, const std::vector<std::string>& Args, const fs::path& Dir, const fs::path& Output,
                 const test::TempFolder& Logs, const std::string& Target, bool Existed) {
  test::StoppedChild child(KORVELIN_CONVERT_PROGRAM, Args, Dir, Logs.path() / "out", Logs.path() / "err");
  if (Stop.When == Moment::WhileWriting) {
    ASSERT_TRUE(child.Wait_Until([&] { return child.Holds_UnnamedFileIn(Output); })) << child.Err();
    // Held while the file is still unnamed, so that the signal comes before it is complete.
    ASSERT_TRUE(child.Hold());
    ASSERT_TRUE(child.Holds_UnnamedFileIn(Output));
  }
  const int status = child.Stop(Stop.Signal);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << ": " << child.Err();
  EXPECT_EQ(WTERMSIG(status), Stop.Signal);
  if (Stop.When == Moment::WhileWriting && Stop.Signal != SIGKILL) {
    EXPECT_THAT(test::Output_Lines(child.Err()),
                ::testing::Contains("korvelin-convert: interrupted (" + std::string(Stop.Name) + "); \"" + Target +
                                    (Existed ? "\" is left as it was" : "\" was not written")));
  }
}

class InterruptedProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    course_ = new Folder;
    ASSERT_TRUE(bench::Write_LargeCourse((course_->path() / "Long.crs").string(), 60'000, 11));
  }
  static void TearDownTestSuite() {
    delete course_;
    course_ = nullptr;
  }
  void SetUp() override { KORVELIN_SKIP_STOPPED_CHILD_UNDER_TSAN(); }
  static Folder* course_;
};
Folder* InterruptedProgram::course_ = nullptr;

TEST_F(InterruptedProgram, LeavesOnlyTheCourseAndCompleteOutputsNextToIt) {
  Folder dir, logs;
  fs::copy_file(course_->path() / "Long.crs", dir.path() / "Long.crs");
  // What a run that is not stopped writes.
  Folder whole;
  fs::copy_file(course_->path() / "Long.crs", whole.path() / "Long.crs");
  ASSERT_EQ(test::Run_Program({"Long.crs"}, whole.path()).Status, 0);
  const std::string expected = Read_Bytes(whole.path() / "Long(conv).crs");

  for (const bool existed : {false, true}) {
    if (existed) fs::copy_file(whole.path() / "Long(conv).crs", dir.path() / "Long(conv).crs");
    for (const Stop& stop : Stops) {
      SCOPED_TRACE(std::string(stop.Name) + (stop.When == Moment::AtStart ? " at start" : " while writing") +
                   (existed ? ", an earlier output there" : ""));
      Run_AndStop(stop, {"Long.crs"}, dir.path(), dir.path(), logs, "Long(conv).crs", existed);
      const std::vector<std::string> left =
          existed ? std::vector<std::string>{"Long(conv).crs", "Long.crs"} : std::vector<std::string>{"Long.crs"};
      EXPECT_EQ(dir.Names(), left);
      if (existed) {
        EXPECT_TRUE(Read_Bytes(dir.path() / "Long(conv).crs") == expected);
      }
    }
  }
  // The next run writes the output as ever, and nothing else.
  ASSERT_EQ(test::Run_Program({"Long.crs"}, dir.path()).Status, 0);
  EXPECT_THAT(dir.Names(), ::testing::ElementsAre("Long(conv).crs", "Long.crs"));
  EXPECT_TRUE(Read_Bytes(dir.path() / "Long(conv).crs") == expected);
}

TEST_F(InterruptedProgram, LeavesNothingButCompleteCoursesOnTheUnit) {
  Folder dir, logs;
  fs::copy_file(course_->path() / "Long.crs", dir.path() / "Long.crs");
  const fs::path unit = test::Make_Unit(dir.path(), "unit", test::Newer_UnitXml());
  const fs::path newFiles = unit / "GARMIN" / "NEWFILES";
  fs::create_directories(newFiles);
  const std::vector<std::string> before = Files_Below(unit);
  const std::vector<std::string> args = {"--device", "unit", "Long.crs"};
  for (const Stop& stop : Stops) {
    SCOPED_TRACE(std::string(stop.Name) + (stop.When == Moment::AtStart ? " at start" : " while writing"));
    Run_AndStop(stop, args, dir.path(), newFiles, logs, "unit/GARMIN/NEWFILES/Long(conv).fit", false);
    EXPECT_EQ(Files_Below(unit), before);
  }
  const test::Outcome run = test::Run_Program(args, dir.path());
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(Files_Below(unit),
              ::testing::UnorderedElementsAre("GARMIN/GarminDevice.xml", "GARMIN/NEWFILES/Long(conv).fit"));
  EXPECT_THAT(test::Output_Lines(run.Out),
              ::testing::Contains("the unit \"unit\" may now be ejected: the courses written are on its disk"));
}

}  // namespace
}  // namespace korvelin

#endif
