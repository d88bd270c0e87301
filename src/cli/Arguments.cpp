#include "cli/Arguments.h"

namespace korvelin::cli {

std::string Usage_Text() {
  return "Usage: korvelin-convert [--quiet] COURSE...\n"
         "Converts each course file and writes \"<name>(conv).crs\" next to it: inserts track\n"
         "points so that no step reaches 50 m, smooths the altitudes and re-times the points.\n"
         "For each course it prints the track point counts and the climb totals; a course that\n"
         "fails is reported on standard error, and the next course is converted all the same.\n"
         "\n"
         "  -q, --quiet   print neither the summary lines nor the progress bar\n"
         "  -h, --help    show this text and exit\n"
         "      --version show the version and exit\n"
         "\n"
         "Exit status: 0 when every course was converted, 1 when any failed, 2 on a usage error.\n";
}

bool Parse_Arguments(const std::vector<std::string>& Args, Arguments& Result, std::string& Error) {
  Result = Arguments();
  Error.clear();
  // Options for a single course collect here until the course they precede is named.
  CourseJob pending;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // "-" alone is a file name, as is everything after "--".
      pending.Path = arg;
      Result.Jobs.push_back(std::move(pending));
      pending = CourseJob();
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      Result.What = Arguments::Action::Help;
    } else if (arg == "--version") {
      if (Result.What != Arguments::Action::Help) Result.What = Arguments::Action::Version;
    } else if (arg == "--quiet" || arg == "-q") {
      Result.Quiet = true;
    } else if (Error.empty()) {
      // An option that takes a value for the next course reads it here with Args[++i]
      // (a missing value is a usage error) and stores it in pending.
      Error = "unknown option \"" + arg + "\"";
    }
  }
  if (Result.What != Arguments::Action::Convert) return true;
  if (!Error.empty()) return false;
  if (Result.Jobs.empty()) {
    Error = "no course given";
    return false;
  }
  return true;
}

}  // namespace korvelin::cli
