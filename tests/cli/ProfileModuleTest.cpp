// Where korvelin-convert finds its profile drawing module (Linux): beside itself or where it
// is installed, as seen from its own path (never from the current folder), and what --profile
// says when the module is missing or broken. The program and the module are copied into
// layouts of a temporary folder and run from there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/ProgramRun.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Output_Lines;
using test::Read_Bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const fs::path Module = KORVELIN_PROFILE_MODULE_FILE;

struct Layout {
  const char* What;
  const char* ModuleAt;  // relative to the layout's root, "" for nowhere
  bool Broken;           // a file of the module's name that is no module
  bool ThroughLink;      // the program run through a symbolic link in another folder
  const char* Failure;   // what --profile's line says after the picture's name; "" when it draws
};

test::ChildOutcome Run_Copy(const fs::path& Program, const std::vector<std::string>& Args, const fs::path& Folder) {
  test::ChildOptions options;
  options.WorkingFolder = Folder;
  const test::ChildOutcome child = test::Run_Child(Program.string(), Args, Folder, options);
  EXPECT_EQ(child.Abnormal, "");
  return child;
}

TEST(ProfileModule, IsFoundBesideTheProgramOrWhereItIsInstalledAndOtherwiseNamesTheReason) {
  const std::string name = Module.filename().string();
  // The installed place, relative to the program's folder (bin/ here).
  const std::string installed = (fs::path("bin") / KORVELIN_PROFILE_MODULE_FOLDER / name).lexically_normal().string();
  const Layout layouts[] = {
      {"no module anywhere", "", false, false, "the profile drawing is not installed: neither "},
      {"the module in the current folder only", "work/", false, false,
       "the profile drawing is not installed: neither "},
      {"a broken module beside the program", "bin/", true, false, "the profile drawing cannot be loaded: "},
      {"the module beside the program", "bin/", false, false, ""},
      {"the module where it is installed", installed.c_str(), false, false, ""},
      {"the module beside the program, run through a link elsewhere", "bin/", false, true, ""},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.What);
    const test::TempFolder root;
    fs::create_directories(root.path() / "bin");
    fs::create_directories(root.path() / "work");
    const fs::path program = root.path() / "bin" / "korvelin-convert";
    fs::copy_file(KORVELIN_CONVERT_PROGRAM, program);
    fs::path run = program;
    if (layout.ThroughLink) {
      fs::create_directories(root.path() / "links");
      run = root.path() / "links" / "korvelin-convert";
      fs::create_symlink(program, run);
    }
    std::string placed;
    if (*layout.ModuleAt != '\0') {
      fs::path at = root.path() / layout.ModuleAt;
      if (std::string(layout.ModuleAt).ends_with('/')) at /= name;
      fs::create_directories(at.parent_path());
      if (layout.Broken)
        test::Write_Bytes(at, "not a module\n");
      else
        fs::copy_file(Module, at);
      placed = at.string();
    }
    const fs::path work = root.path() / "work";
    fs::copy_file(test::Data_File("road-three-points.crs"), work / "road-three-points.crs");

    const test::ChildOutcome drawn = Run_Copy(run, {"-q", "--profile", "road.png", "road-three-points.crs"}, work);
    // The course is converted whatever became of its picture.
    EXPECT_TRUE(fs::exists(work / "road-three-points(conv).crs"));
    EXPECT_EQ(drawn.Out, "");
    if (*layout.Failure == '\0') {
      EXPECT_EQ(drawn.Exit, 0);
      EXPECT_EQ(drawn.Err, "");
      EXPECT_THAT(Read_Bytes(work / "road.png"), StartsWith("\x89PNG\r\n"));
      continue;
    }
    EXPECT_EQ(drawn.Exit, 1);
    EXPECT_FALSE(fs::exists(work / "road.png"));
    // One line, naming the picture and the reason: both places looked at, or the loader's
    // own words on the file it could not load.
    EXPECT_THAT(
        Output_Lines(drawn.Err),
        ElementsAre(StartsWith(std::string("road-three-points.crs: cannot draw \"road.png\": ") + layout.Failure)));
    if (layout.Broken) {
      EXPECT_THAT(drawn.Err, HasSubstr(placed + ": "));
    } else {
      EXPECT_THAT(drawn.Err, HasSubstr((root.path() / "bin" / name).string()));
      EXPECT_THAT(drawn.Err, HasSubstr((root.path() / installed).string()));
    }

    // Without --profile the module is not looked for.
    fs::remove(work / "road-three-points(conv).crs");
    const test::ChildOutcome converted = Run_Copy(run, {"-q", "road-three-points.crs"}, work);
    EXPECT_EQ(converted.Exit, 0);
    EXPECT_THAT(converted.Err, IsEmpty());
    EXPECT_TRUE(fs::exists(work / "road-three-points(conv).crs"));
  }
}

}  // namespace
}  // namespace korvelin
