// The command line of korvelin-convert: global options (how the summary is shown, the report
// of the run), then the courses to convert. Each course is a job of its own, so that options
// that apply to a single course (taking a value, such as an output file for that course) can
// be attached to the job they precede.
#pragma once

#include <string>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/CourseOperations.h"
#include "convert/LoadOptions.h"

namespace korvelin::cli {

// One course to convert and what applies to it alone.
struct CourseJob {
  std::string Path;         // as given on the command line
  std::string ExportPath;   // workbook to write (ends in ".xlsx"), empty for none
  std::string ProfilePath;  // profile picture to write (".svg" or ".png"), empty for none
  LoadOptions Load;         // --start, --speed, --salvage, --climbs, --dem: the same for every course of the run
  // With --join: the courses given after Path, joined to it in order (this job is then the
  // run's only one).
  std::vector<std::string> JoinWith;
};

// How each course's outcome is printed on standard output: as lines for a person, or as
// one JSON object per course (--summary json).
enum class SummaryForm { Text, Json };

// The form of the report file of the run, by its file name's ending.
enum class ReportForm { None, Csv, Json };

struct Arguments {
  enum class Action { Convert, Help, Version };
  Action What = Action::Convert;
  // Neither the human lines, the notes nor the progress bar; the JSON of --summary json and
  // the failure lines are printed all the same.
  bool Quiet = false;
  SummaryForm Summary = SummaryForm::Text;
  // The report written after the run (--report FILE); empty and None for none.
  std::string ReportPath;
  ReportForm Report = ReportForm::None;
  // Courses converted at the same time (-j N, --jobs N); 0 until given: the number of
  // processors.
  unsigned Parallel = 0;
  // The formats each converted course is written in, in this order (--format crs|fit|crs,fit).
  std::vector<CourseFormat> Formats = {CourseFormat::TrainingCenter};
  // A FIT course's course point types only 0-16, for units that draw the newer ones wrongly
  // (--basic-types).
  bool BasicTypes = false;
  // The folder the converted courses are written into (-o DIR, --output-dir DIR), as given;
  // empty: next to each course.
  std::string OutputFolder;
  // The Garmin unit the converted courses are written to instead of next to each course
  // (--device MOUNT|auto): the folder of its volume, or "auto" to find the one mounted;
  // empty for none.
  std::string Device;
  // What is done to every course once loaded (--reverse, --split-every, --split-at); its
  // JoinWith stays empty (--join fills the job's own).
  CourseOperations Operations;
  bool Join = false;  // --join
  std::vector<CourseJob> Jobs;
};

// Parses the arguments after the program name. Options are spelled as getopt_long takes
// them (cli/OptionSpelling: "--vers", "-oDIR", "-qj2"); a beginning of several long names
// is a usage error naming them. "--" ends the options; every later argument is a course.
// --export FILE and --profile FILE (also written --export=FILE) apply to the course that
// follows them; --summary text|json and --report FILE (.csv or .json) to the
// whole run, wherever they stand. Returns false and sets Error to one line in words on a
// usage error: an unknown option, no course given, an option without its value, a value
// with the wrong file name ending (ASCII case ignored), a --summary other than "text" or
// "json", --summary or --report given twice, the same option twice for one course, an
// option that no course follows, a -j value that is not a whole number from 1 to 1024,
// --profile in a program built without the profile drawing, --output-dir without a
// folder or given twice, --dem without a folder or given twice, or --dem-replace without
// --dem. Two outputs of the run that would be the same file are a usage
// error too: two courses whose converted courses would have the same path (in the same
// folder, or with the same name and --output-dir), naming both (the same course named
// twice is converted twice), or the same workbook, picture or report named twice. --help and --version win over
// everything else.
// --device MOUNT|auto (also --device=MOUNT) applies to the whole run; given twice, with an
// empty value, or with --format or --output-dir (the unit names the format and the folder),
// it is a usage error.
// --start TIME and --speed KMH (also written --start=TIME; --speed is the time correction's
// pace too) apply to every course, wherever
// they stand; a TIME that Read_SerialTime does not read, a KMH that is not a number above 0
// and at most 100, or either given twice is a usage error.
// --format LIST writes each course in the formats LIST names, "crs" (Training Center) and
// "fit", separated by commas; a format named twice or any other word, or --format given
// twice, is a usage error.
// --reverse rides every course the other way; --split-every KM (a number above 0) and
// --split-at NAME[,NAME...] (course points by name, none empty) cut each into stages; given
// twice, or both, is a usage error. --join makes the courses one job, the first's, whose
// JoinWith holds the others: fewer than two courses, or --export or --profile for a course
// after the first, is a usage error, as are --split-every and --split-at with --device.
bool Parse_Arguments(const std::vector<std::string>& Args, Arguments& Result, std::string& Error);

// True when any course asks for a profile picture (the drawing then needs starting).
bool Wants_Profile(const Arguments& Arguments);

// The path the converted course of Job is written to in Format: "<name>(conv).crs" (or
// ".fit") next to the course, or in Arguments.OutputFolder when one is given.
std::string Converted_PathOf(const CourseJob& Job, const Arguments& Arguments,
                             CourseFormat Format = CourseFormat::TrainingCenter);

// The text printed by --help, lines within 80 columns, ending with where to report bugs and
// a line end.
std::string Usage_Text();

}  // namespace korvelin::cli
