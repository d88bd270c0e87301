// The work on one course of the command line: load, convert and write it as the window's
// Load and Convert buttons do, and what to print for it: the summary, or one failure line.
#pragma once

#include <cstdio>
#include <string>

#include "cli/Arguments.h"
#include "cli/TerminalProgress.h"
#include "course/Services.h"

namespace korvelin::cli {

// What one course gave: the lines for standard output and for standard error (each ending
// with a line end), and whether all of it succeeded.
struct CourseReport {
  std::string Out;
  std::string Err;
  bool Succeeded = false;
};

// Loads Job.Path through the one load entry (with Job.Load for a GPX file) and writes
// "<name>(conv).crs" next to it. The report holds, unless Quiet, on Out:
//   <input file name>: Number of trackpoints: N      (N after the preparation)
//   Total increase [m]: U
//   Total decrease [m]: D
//   <output file name>: Number of trackpoints: M
// and on Err one line "<input file name>: <note>" for each thing done beyond the usual
// conversion (a reformatted layout, computed distances, ...). Then it writes the workbook
// Job.ExportPath and the picture Job.ProfilePath when they are given (the picture needs a
// living ProfileDrawing). On a failure of the load or the conversion, Err holds one line
// "<path>: <what is wrong, and where>" (also when Quiet), no output file is left (an earlier
// one stays as it was) and Succeeded is false. When only the workbook or the picture fails,
// the converted course stays written, one such line is added for each, and Succeeded is
// false. Progress, when given, shows the steps on a terminal (Services for the core);
// Services is used otherwise. Safe to run for several courses at once on threads of their own.
CourseReport Convert_Course(const CourseJob& Job, bool Quiet, Services& Services, TerminalProgress* Progress = nullptr);

}  // namespace korvelin::cli
