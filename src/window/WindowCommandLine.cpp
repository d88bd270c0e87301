/*
 * Sorts the arguments into courses and one action. Spell_Out gets the arguments first, then a
 * single pass over them fills the result, and the checks after the loop decide between opening,
 * answering and refusing. Errors are only collected during the pass, so a --help or --version
 * after a mistake still wins.
 */
#include "window/WindowCommandLine.h"

#include <utility>

#include "cli/OptionSpelling.h"
#include "cli/ProgramNotice.h"

namespace korvelin {
namespace {

const cli::OptionName WindowOptions[] = {
    {"--help", 'h'},
    {"--version", 'v'},
};

}  // namespace

WindowArguments Read_WindowArguments(std::vector<std::string> Args) {
  WindowArguments result;
  const std::string spelling = cli::Spell_Out(WindowOptions, Args);
  bool optionsEnded = false;
  for (std::string& arg : Args) {
    // An empty argument and "-" alone are shorter than two characters and count as courses, as
    // does everything after "--".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      result.Courses.push_back(std::move(arg));
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      result.What = WindowArguments::Action::Help;
    } else if (arg == "--version" || arg == "-v") {
      // Help is never overwritten: "-h -v" and "-v -h" both end as Help.
      if (result.What != WindowArguments::Action::Help) result.What = WindowArguments::Action::Version;
    } else if (result.Error.empty()) {
      result.Error = "unknown option \"" + arg + "\"";
    }
  }
  if (result.What != WindowArguments::Action::Open) return result;
  // A spelling error takes the place of an unknown option found in the loop.
  if (!spelling.empty()) result.Error = spelling;
  if (!result.Error.empty()) {
    result.What = WindowArguments::Action::Wrong;
    // A usage error opens nothing, so courses already gathered are dropped.
    result.Courses.clear();
  }
  return result;
}

std::string Window_UsageText() {
  return "Usage: korvelin [OPTION]... [COURSE]...\n"
         "Shows Korvelin's window. It loads a cycling course - a Training Center course\n"
         "(.crs, .tcx), a GPX route or track (.gpx) or a FIT course or activity (.fit) -\n"
         "converts it as korvelin-convert does and shows it on a map with its altitude\n"
         "profile and course points; it writes the converted course next to it or sends\n"
         "it to a connected Garmin unit. A COURSE named here is loaded once the window is\n"
         "up; the window loads one course at a time and names any further ones it did\n"
         "not load. The settings (units, speed, Garmin Training Center, map tiles,\n"
         "language) are in the window.\n"
         "\n"
         "  -h, --help     show this text and exit\n"
         "  -v, --version  show the program's name, version and licence and exit\n"
         "\n"
         "A long option may be shortened to any beginning that names it alone. \"--\"\n"
         "ends the options: every later argument is a COURSE.\n"
         "Exit status: 0, or 2 on a usage error.\n"
         "\n" +
         std::string(cli::Bug_ReportText());
}

}  // namespace korvelin
