// The window's command line, read before any window (or display) is opened: the courses to
// load once the window is up, or --help, --version or a usage error, which are answered
// without a window. Options are spelled as korvelin-convert's are (cli/OptionSpelling).
#pragma once

#include <string>
#include <vector>

namespace korvelin {

struct WindowArguments {
  enum class Action { Open, Help, Version, Wrong };
  Action What = Action::Open;
  // The courses named, in their order, as given (UTF-8).
  std::vector<std::string> Courses;
  // For Wrong: the usage error in one line, without the program's name.
  std::string Error;
};

// Reads the arguments after the program's name: -h/--help, -v/--version (either wins over
// everything else, --help over --version), "--" (every later argument is a course) and the
// courses ("-" alone is one). An unknown option, a shortened name that several share or
// "=value" after one of the two options is Wrong.
WindowArguments Read_WindowArguments(std::vector<std::string> Args);

// The text of --help, lines within 80 columns, ending with where to report bugs and a line
// end.
std::string Window_UsageText();

}  // namespace korvelin
