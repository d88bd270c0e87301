// The command line of korvelin-convert: global options, then the courses to convert. Each
// course is a job of its own, so that options that apply to a single course (taking a value,
// such as an output file for that course) can be attached to the job they precede.
#pragma once

#include <string>
#include <vector>

namespace korvelin::cli {

// One course to convert and what applies to it alone.
struct CourseJob {
  std::string Path;  // as given on the command line
};

struct Arguments {
  enum class Action { Convert, Help, Version };
  Action What = Action::Convert;
  bool Quiet = false;
  std::vector<CourseJob> Jobs;
};

// Parses the arguments after the program name. "--" ends the options; every later argument
// is a course. Returns false and sets Error to one line in words on a usage error (an
// unknown option, no course given). --help and --version win over everything else.
bool Parse_Arguments(const std::vector<std::string>& Args, Arguments& Result, std::string& Error);

// The text printed by --help, ending with a line end.
std::string Usage_Text();

}  // namespace korvelin::cli
