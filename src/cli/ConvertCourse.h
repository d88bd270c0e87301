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

// Reads Job.Path, prepares it when another program wrote it, runs the conversion and writes
// "<name>(conv).crs" next to it. On success prints on Console.Out (unless Quiet):
//   <input file name>: Number of trackpoints: N      (N after the preparation)
//   Total increase [m]: U
//   Total decrease [m]: D
//   <output file name>: Number of trackpoints: M
// then, on Console.Err (unless Quiet), one line "<input file name>: <note>" for each thing
// done beyond the usual conversion (a reformatted layout, computed distances, ...). Then it
// writes the workbook Job.ExportPath and the picture Job.ProfilePath when they are given
// (the picture needs a living ProfileDrawing). Returns true when all of it succeeded.
// On a failure of the conversion it prints one line "<path>: <what is wrong, and where>" on
// Console.Err, leaves no output file (an earlier one stays as it was) and returns false.
// When only the workbook or the picture fails, the converted course stays written, one such
// line (naming the file that failed) is printed for each, and it returns false.
bool Convert_Course(const CourseJob& Job, const Console& Console);

}  // namespace korvelin::cli
