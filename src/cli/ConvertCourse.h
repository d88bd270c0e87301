// The work on one course of the command line: load, convert and write it as the window's
// Load and Convert buttons do, then print the summary, or one failure line.
#pragma once

#include <cstdio>

#include "cli/Arguments.h"
#include "cli/TerminalProgress.h"

namespace korvelin::cli {

// Where one course's output goes and how much of it.
struct Console {
  std::FILE* Out = stdout;                 // the four summary lines
  std::FILE* Err = stderr;                 // the failure line
  bool Quiet = false;                      // no summary lines
  TerminalProgress* Progress = nullptr;    // a bar on Err, or none
};

// Reads Job.Path, runs the conversion and writes "<name>(conv).crs" next to it. On success
// prints on Console.Out (unless Quiet):
//   <input file name>: Number of trackpoints: N
//   Total increase [m]: U
//   Total decrease [m]: D
//   <output file name>: Number of trackpoints: M
// and returns true. On failure prints one line "<path>: <what is wrong, and where>" on
// Console.Err, leaves no output file (an earlier one stays as it was) and returns false.
bool Convert_Course(const CourseJob& Job, const Console& Console);

}  // namespace korvelin::cli
