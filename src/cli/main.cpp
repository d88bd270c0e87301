// korvelin-convert: converts course files in a batch, as the window's Load and Convert
// buttons do, and writes "<name>(conv).crs" next to each.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ConvertCourse.h"
#include "cli/ProfilePicture.h"
#include "cli/TerminalProgress.h"
#include "convert/ConvertedOutput.h"

int main(int argc, char** argv) {
  using namespace korvelin::cli;
  korvelin::Ignore_FileSizeSignal();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Arguments arguments;
  std::string error;
  if (!Parse_Arguments(args, arguments, error)) {
    std::fprintf(stderr, "korvelin-convert: %s\nTry \"korvelin-convert --help\".\n",
                 error.c_str());
    return 2;
  }
  if (arguments.What == Arguments::Action::Help) {
    std::fputs(Usage_Text().c_str(), stdout);
    return 0;
  }
  if (arguments.What == Arguments::Action::Version) {
    std::puts("korvelin-convert " KORVELIN_VERSION);
    return 0;
  }

  std::optional<ProfileDrawing> drawing;
  if (Wants_Profile(arguments)) drawing.emplace(argc > 0 ? argv[0] : nullptr);
  std::optional<TerminalProgress> progress;
  if (!arguments.Quiet && Is_Terminal(stderr)) progress.emplace(stderr);
  Console console;
  console.Quiet = arguments.Quiet;
  console.Progress = progress ? &*progress : nullptr;

  bool allConverted = true;
  for (const CourseJob& job : arguments.Jobs)
    if (!Convert_Course(job, console)) allConverted = false;
  return allConverted ? 0 : 1;
}
