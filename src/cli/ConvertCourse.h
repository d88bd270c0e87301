// The work on one course of the command line: load, convert and write it as the window's
// Load and Convert buttons do, and what to print for it: the summary (lines for a person, or
// one JSON object), or one failure line, and its outcome for the run's report.
#pragma once

#include <cstdio>
#include <string>

#include "cli/Arguments.h"
#include "cli/CourseOutcome.h"
#include "cli/TerminalProgress.h"
#include "cli/UnitTurns.h"
#include "convert/DeviceOutput.h"
#include "course/Services.h"

namespace korvelin::cli {

// What one course gave: the lines for standard output and for standard error (each ending
// with a line end), whether all of it succeeded, and its outcome.
struct CourseReport {
  std::string Out;
  std::string Err;
  bool Succeeded = false;
  // Its Summary is there when the course loaded and the summary is shown or reported (not
  // for a quiet run with text and no report, which needs none).
  CourseOutcome Outcome;
};

// Where --device writes: the unit, and the course's turn on it (none not owned).
struct UnitTurn {
  const UnitTarget& Unit;
  UnitTurns& Turns;
  std::size_t Index;  // the course's place in the run
};

// Loads Job.Path through the one load entry (with Job.Load for a GPX file) and writes
// "<name>(conv).crs" next to it, or into Options.OutputFolder (which must exist) when given,
// or the files of Options.Formats in their order ("<name>(conv).fit" for a FIT course).
// With Options.Summary Text the report holds, unless Options.Quiet, on Out:
//   <input file name>: Number of trackpoints: N      (N after the preparation)
//   Total increase [m]: U
//   Total decrease [m]: D
//   <output file name>: Number of trackpoints: M     (one line for each format; FIT: records)
//     <each of Summary_Lines, indented by two blanks>
// and on Err one line "<input file name>: <note>" for each thing done beyond the usual
// conversion (a reformatted layout, computed distances, ...). With Json, Out holds one line,
// the Outcome_Json object, whatever the course gave and also when Quiet; Err as with Text.
// Then it writes the workbook Job.ExportPath and the picture Job.ProfilePath when they are
// given (the picture needs a living ProfileDrawing). On a failure of the load or the
// conversion, Err holds one line "<path>: <what is wrong, and where>" (also when Quiet; for
// a load or conversion that ran out of memory the line "not enough memory to convert <path>"), no
// output file is left (an earlier one stays as it was), no text lines are printed and
// Succeeded is false. When only the workbook or the picture fails, the converted course
// stays written, one such line is added for each, and Succeeded is false. The Outcome's
// OutputPath is the first file written; when a later format's file cannot be written, the
// ones before it stay written. Progress, when
// given, shows the steps on a terminal (Services for the core); Services is used otherwise.
// With Device, the converted course is written onto Device->Unit instead, in its format,
// under Unit_FileName or, when that name is taken there, the next Free_Name, once every
// course before it in the run is done (Device->Turns); unless Quiet, Out then also holds after the summary
//   <input file name>: "<wanted name>" is already on the unit; written as "<name>" instead
// (only when renamed) and
//   <input file name>: written to the unit: <the file's path>
// Safe to run for several courses at once on threads of their own.
CourseReport Convert_Course(const CourseJob& Job, const Arguments& Options, Services& Services,
                            TerminalProgress* Progress = nullptr, const UnitTurn* Device = nullptr);

}  // namespace korvelin::cli
