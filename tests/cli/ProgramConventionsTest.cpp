// What both programs, korvelin-convert and the window korvelin, do alike on the command
// line, run as their users run them: --version with the licence, --help within 80 columns
// and without the program's path, options spelled as getopt_long takes them, and a usage
// error with exit status 2. (The window answers these without opening a window.)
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
using test::Folder;
using test::Outcome;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

struct Program {
  std::string Name;  // as the user types it
  std::string Path;
};

std::vector<Program> Programs() {
  std::vector<Program> programs = {{"korvelin-convert", KORVELIN_CONVERT_PROGRAM}};
#ifdef KORVELIN_WINDOW_PROGRAM
  programs.push_back({"korvelin", KORVELIN_WINDOW_PROGRAM});
#endif
  return programs;
}

Outcome Run_As(const Program& Program, const std::vector<std::string>& Args, const fs::path& Dir) {
  test::ChildOptions options;
  options.WorkingFolder = Dir;
  const test::ChildOutcome child = test::Run_Child(Program.Path, Args, Dir, options);
  EXPECT_EQ(child.Abnormal, "") << Program.Name;
  return Outcome{child.Exit, child.Out, child.Err};
}

std::string Named(const Program& Program, const std::vector<std::string>& Args) {
  std::string name = Program.Name;
  for (const std::string& arg : Args) name += " " + arg;
  return name;
}

// Characters (not bytes) of a UTF-8 line.
std::size_t Columns(const std::string& Line) {
  std::size_t count = 0;
  for (const char c : Line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(ProgramConventions, VersionNamesTheProgramTheCopyrightAndTheLicence) {
  Folder dir;
  for (const Program& program : Programs()) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"--vers"}, {"--v"}}) {
      const Outcome run = Run_As(program, args, dir.path());
      EXPECT_EQ(run.Status, 0) << Named(program, args);
      EXPECT_EQ(run.Err, "") << Named(program, args);
      EXPECT_THAT(run.Out, AllOf(StartsWith(program.Name + " " KORVELIN_VERSION "\n"),
                                 HasSubstr("\nCopyright (C) 2026-2027 The Korvelin developers\n"),
                                 HasSubstr("\nLicense GPL-3.0-or-later: GNU GPL version 3 or later\n"),
                                 HasSubstr("NO WARRANTY")))
          << Named(program, args);
    }
  }
}

TEST(ProgramConventions, HelpFitsEightyColumnsNamesFitFilesAndEndsWithWhereToReportBugs) {
  Folder dir;
  for (const Program& program : Programs()) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"}, {"--he"}, {"-h"}}) {
      const std::string name = Named(program, args);
      const Outcome run = Run_As(program, args, dir.path());
      EXPECT_EQ(run.Status, 0) << name;
      EXPECT_EQ(run.Err, "") << name;
      // The name the user types, not the path the program was started by.
      EXPECT_THAT(run.Out, StartsWith("Usage: " + program.Name + " ")) << name;
      EXPECT_THAT(run.Out, testing::Not(HasSubstr(fs::path(program.Path).parent_path().string()))) << name;
      EXPECT_THAT(run.Out, HasSubstr(".fit")) << name;
      EXPECT_THAT(run.Out, EndsWith("\n\nReport bugs to the project's issue tracker.\n")) << name;
      for (const std::string& line : test::Output_Lines(run.Out)) EXPECT_LE(Columns(line), 80u) << name << ": " << line;
    }
  }
}

TEST(ProgramConventions, UsageErrorsSayWhatIsWrongAndExitWithTwo) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  struct Case {
    const char* Program;
    std::vector<std::string> Args;
    const char* Error;
  };
  const Case cases[] = {
      {"korvelin-convert", {"--frobnicate", "road-three-points.crs"}, "unknown option \"--frobnicate\""},
      {"korvelin-convert",
       {"--s", "json", "road-three-points.crs"},
       "option \"--s\" is ambiguous: --summary, --start, --speed, --salvage, --split-every, --split-at"},
      {"korvelin-convert", {"--quiet=yes", "road-three-points.crs"}, "--quiet takes no value"},
      {"korvelin-convert", {"-qx", "road-three-points.crs"}, "unknown option \"-qx\""},
      {"korvelin-convert", {"road-three-points.crs", "-o"}, "--output-dir needs a folder"},
      {"korvelin", {"--frobnicate", "road-three-points.crs"}, "unknown option \"--frobnicate\""},
      {"korvelin", {"-x"}, "unknown option \"-x\""},
      {"korvelin", {"--vers=1"}, "--version takes no value"},
  };
  for (const Program& program : Programs()) {
    for (const Case& c : cases) {
      if (program.Name != c.Program) continue;
      const std::string name = Named(program, c.Args);
      const Outcome run = Run_As(program, c.Args, dir.path());
      EXPECT_EQ(run.Status, 2) << name;
      EXPECT_EQ(run.Out, "") << name;
      EXPECT_EQ(run.Err, program.Name + ": " + c.Error + "\nTry \"" + program.Name + " --help\".\n") << name;
    }
  }
  EXPECT_FALSE(fs::exists(dir.path() / "road-three-points(conv).crs"));
}

// korvelin-convert's options by beginnings of their names, with values attached to their
// letters, letters together: each run writes where it was asked to. A value of its own is
// taken as it is ("-o --vers" writes into the folder "--vers").
TEST(ProgramConventions, ShortenedNamesAndAttachedValuesReachTheirOptions) {
  struct Case {
    std::vector<std::string> Args;
    const char* Written;
  };
  const Case cases[] = {
      {{"-oout", "road-three-points.crs"}, "out/road-three-points(conv).crs"},
      {{"-qoout", "-j2", "road-three-points.crs"}, "out/road-three-points(conv).crs"},
      {{"--out=out", "--form", "fit", "road-three-points.crs"}, "out/road-three-points(conv).fit"},
      {{"--output", "out", "--fo=crs,fit", "road-three-points.crs"}, "out/road-three-points(conv).fit"},
      {{"-o", "--vers", "road-three-points.crs"}, "--vers/road-three-points(conv).crs"},
      {{"--qu", "--rep", "run.csv", "road-three-points.crs"}, "run.csv"},
  };
  for (const Case& c : cases) {
    Folder dir;
    dir.Copy("road-three-points.crs");
    const std::string name = Named(Programs()[0], c.Args);
    const Outcome run = Run_As(Programs()[0], c.Args, dir.path());
    EXPECT_EQ(run.Status, 0) << name << ": " << run.Err;
    EXPECT_EQ(run.Err, "") << name;
    EXPECT_TRUE(fs::is_regular_file(dir.path() / c.Written)) << name;
    if (c.Args[0] == "-qoout" || c.Args[0] == "--qu") {
      EXPECT_EQ(run.Out, "") << name;  // quiet
    }
  }
}

}  // namespace
}  // namespace korvelin
