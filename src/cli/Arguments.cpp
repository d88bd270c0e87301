/*
 * Turns the words of the command line into one Arguments value or the first error found, and holds
 * the help text. Parse_Arguments has Spell_Out spell the options out, then walks the list once:
 * options for a single course gather in a pending job until a course name closes it, while options
 * for the run go into the result or into load options copied to every job afterwards. Checks that
 * need the whole list follow the walk. Joining then folds the jobs into one, and Shared_Output
 * looks last for two outputs with the same path.
 */
#include "cli/Arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "cli/OptionSpelling.h"
#include "cli/ProfilePicture.h"
#include "cli/ProgramNotice.h"
#include "convert/ConvertedOutput.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin::cli {
namespace {

// Every option, for Spell_Out (abbreviations, "-qj2", "-oDIR"): a new option is one line
// here, and its reading in Parse_Arguments.
const OptionName ProgramOptions[] = {
    {"--quiet", 'q'},
    {"--jobs", 'j', true},
    {"--summary", 0, true},
    {"--report", 0, true},
    {"--export", 0, true},
    {"--profile", 0, true},
    {"--start", 0, true},
    {"--speed", 0, true},
    {"--format", 0, true},
    {"--output-dir", 'o', true},
    {"--device", 0, true},
    {"--help", 'h'},
    {"--version"},
    {"--salvage"},
    {"--reverse"},
    {"--split-every", 0, true},
    {"--split-at", 0, true},
    {"--join"},
    {"--climbs"},
    {"--turn-cues"},
    {"--cue-lead", 0, true},
    {"--dem", 0, true},
    {"--dem-replace"},
    {"--basic-types"},
};

bool Ends_With_NoCase(std::string_view Text, std::string_view Ending) {
  return Text.size() > Ending.size() && Ends_WithNoCase(Text, Ending);  // a bare ".xlsx" names no file
}

// True when Arg is the option Name, alone or as "Name=value".
bool Is_Option(std::string_view Arg, std::string_view Name) {
  // The character after the name decides, so "--dem-replace" is not taken for "--dem". The size
  // test comes first and keeps the index inside the text.
  return Arg.starts_with(Name) && (Arg.size() == Name.size() || Arg[Name.size()] == '=');
}

// An option for the next course: its name, where its value goes, and its check.
struct CourseOption {
  // The whole name with its dashes, compared with the part of the argument before "=".
  std::string_view Name;
  // A pointer to the CourseJob member that receives the value, so one piece of code in
  // Parse_Arguments can fill whichever field the table row names.
  std::string CourseJob::*Value;
  std::string (*Check)(const std::string& Value);  // returns the error, empty when fine
};

std::string Check_Workbook(const std::string& Value) {
  if (!Ends_With_NoCase(Value, ".xlsx")) return "--export needs a file name ending in .xlsx";
  return {};
}

std::string Check_Picture(const std::string& Value) {
  // This comes before the look at the ending, so a build without the drawing says so whatever file
  // name was given.
  if (!Profile_PicturesAvailable())
    return "--profile is not available: this korvelin-convert was built without the profile "
           "drawing";
  if (!Ends_With_NoCase(Value, ".svg") && !Ends_With_NoCase(Value, ".png"))
    return "--profile needs a file name ending in .svg or .png";
  return {};
}

// Parse_Arguments looks here last, after its own branches. A new row needs its name in
// ProgramOptions as well, where Spell_Out learns that a value follows.
const CourseOption CourseOptions[] = {
    {"--export", &CourseJob::ExportPath, Check_Workbook},
    {"--profile", &CourseJob::ProfilePath, Check_Picture},
};

// The file Path names, as one compares with another: absolute (against the current folder)
// and without "." or "..".
std::filesystem::path Comparable_Path(const std::string& Path) {
  // With an error code, absolute() reports failure by an empty path instead of throwing; the path
  // as given then has to do.
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(File_Path(Path), ignored);
  if (absolute.empty()) absolute = File_Path(Path);
  // The path is tidied as text only, without asking the disk, so it works for outputs that don't
  // exist yet; links are not followed. In the folder /rides, "x/../a.fit" becomes "/rides/a.fit".
  return absolute.lexically_normal();
}

// The first file that two outputs of the run would both be, in words; empty when none. One
// check over the final paths: two courses converted into the same file (a.crs and a.tcx
// side by side, or two a.crs with --output-dir), and a workbook, picture or report named
// twice. The same course named twice is no collision.
std::string Shared_Output(const Arguments& Run) {
  // What is remembered of each output. Course points at a path inside Run, which outlives the map,
  // and tells a converted course from a workbook, picture or report, for which it is null.
  struct Output {
    const std::string* Course;  // the course whose converted course it is, or null
    std::string Path;
  };
  // The key is the comparable path, so two spellings of one file meet in the same entry.
  std::map<std::filesystem::path, Output> seen;
  const auto add = [&seen](const std::string* Course, std::string Path) -> std::string {
    // An empty path means that this output was not asked for.
    if (Path.empty()) return {};
    // try_emplace leaves an existing entry as it is, so a later output is compared with the first
    // one that claimed the path.
    const auto [found, added] = seen.try_emplace(Comparable_Path(Path), Output{Course, Path});
    if (added) return {};
    const std::string* other = found->second.Course;
    // When either side is a workbook, picture or report, no pair of courses can be named, so the
    // message gives just the path.
    if (Course == nullptr || other == nullptr) return "\"" + Path + "\" would be written twice";
    // The same course given twice (with other options) gives the same bytes each time.
    if (Comparable_Path(*other) == Comparable_Path(*Course)) return {};
    return "\"" + *other + "\" and \"" + *Course + "\" would both be converted to \"" + Path + "\"";
  };
  // A course has one converted path for each format, so with crs,fit both files are entered and
  // compared.
  for (const CourseJob& job : Run.Jobs) {
    // Onto a unit, each course takes a name of its own there.
    if (Run.Device.empty())
      for (const CourseFormat format : Run.Formats)
        if (const std::string problem = add(&job.Path, Converted_PathOf(job, Run, format)); !problem.empty())
          return problem;
    for (const std::string& problem : {add(nullptr, job.ExportPath), add(nullptr, job.ProfilePath)})
      if (!problem.empty()) return problem;
  }
  // The report comes last and is thus held against the outputs of all the jobs. Without --report
  // its path is empty and add accepts it.
  return add(nullptr, Run.ReportPath);
}

// --start and --speed: how the times of GPX routes without their own are made, and the
// pace of the time correction (--speed).
bool Is_RouteOption(std::string_view Arg) {
  return Arg == "--start" || Arg == "--speed" || Arg.starts_with("--start=") || Arg.starts_with("--speed=");
}

// Reads the route option Args[I] (and its value, moving I past it) into Load; returns the
// error, empty when fine.
std::string Read_RouteOption(const std::vector<std::string>& Args, std::size_t& I, LoadOptions& Load) {
  const std::string& arg = Args[I];
  // Without "=" find returns npos and substr gives the whole argument. A name shorter than the
  // argument therefore means that a value is attached.
  const std::string name = arg.substr(0, arg.find('='));
  std::string value;
  if (name.size() < arg.size())
    value = arg.substr(name.size() + 1);
  else if (I + 1 < Args.size())
    value = Args[++I];
  else
    return name + (name == "--start" ? " needs a time" : " needs a speed");
  if (name == "--start") {
    // The value has already been stepped over by now, so after this error it is not taken for a
    // course name.
    if (Load.Start) return "--start given twice";
    Load.Start = Read_SerialTime(value);
    if (!Load.Start) return "--start needs a time such as 2025-06-01T08:00:00Z, not \"" + value + "\"";
  } else {
    if (Load.SpeedKmh) return "--speed given twice";
    Load.SpeedKmh = Read_Number(value);
    // The range is tested as a negated "inside", which also refuses a NaN, for which every
    // comparison is false. The speed stays in Load even when refused; the returned error is what
    // stops the run.
    if (!Load.SpeedKmh || !(*Load.SpeedKmh > 0 && *Load.SpeedKmh <= MaxRouteSpeedKmh))
      return "--speed needs a speed in km/h above 0 and at most 100, not \"" + value + "\"";
  }
  return {};
}

// The formats a --format value names; returns the error, empty when fine.
std::string Read_Formats(const std::string& Value, std::vector<CourseFormat>& Formats) {
  // The list given replaces the formats the caller held instead of adding to them. After an error,
  // Formats holds the words accepted up to there.
  Formats.clear();
  std::string_view rest = Value;
  while (true) {
    // One word is cut off at each turn. From "crs,fit" comes "crs", 3 characters of 7, so 4 are
    // removed; then "fit" is as long as the rest and ends the loop. A trailing comma, as in
    // "crs,", leaves an empty word, which is refused as unknown.
    const std::string_view word = rest.substr(0, rest.find(','));
    const std::optional<CourseFormat> format = word == "crs"   ? std::optional(CourseFormat::TrainingCenter)
                                               : word == "fit" ? std::optional(CourseFormat::Fit)
                                                               : std::nullopt;
    if (!format) return "--format takes crs, fit or crs,fit, not \"" + Value + "\"";
    // The order given is kept, and a repeated format is refused here instead of entering the same
    // output path twice.
    if (std::find(Formats.begin(), Formats.end(), *format) != Formats.end())
      return "--format names " + std::string(word) + " twice";
    Formats.push_back(*format);
    if (word.size() == rest.size()) return {};
    // A word shorter than the rest is followed by its comma, so there is one character more to
    // remove.
    rest.remove_prefix(word.size() + 1);
  }
}

}  // namespace

// The limits of 100 km/h and 1000 metres are written out in this text and again in the error
// messages, so a change of MaxRouteSpeedKmh or MaxCueLeadMetres has to be carried into both. The
// text for reporting bugs is appended at run time.
std::string Usage_Text() {
  return std::string(
             "Usage: korvelin-convert [--quiet] [-j N] [--summary text|json]\n"
             "                        [--report FILE.csv|FILE.json] [--export FILE.xlsx]\n"
             "                        [--profile FILE.svg|FILE.png] [-o DIR]\n"
             "                        [--format crs|fit|crs,fit] [--device MOUNT|auto]\n"
             "                        [--salvage] [--climbs]\n"
             "                        [--turn-cues [--cue-lead METRES]] [--reverse]\n"
             "                        [--split-every KM | --split-at NAME[,NAME...]]\n"
             "                        [--join] [--dem DIR [--dem-replace]] [--basic-types]\n"
             "                        COURSE...\n"
             "Converts each course file (.crs, .tcx, .gpx or .fit) and writes\n"
             "\"<name>(conv).crs\" next to it: inserts track points so that no step reaches\n"
             "50 m, smooths the altitudes and re-times the points. Files from other programs\n"
             "are prepared first (laid out one element per line, distances and missing\n"
             "altitudes computed); each thing done is noted in one line on standard error\n"
             "after the summary.\n"
             "For each course it prints the track point counts and the climb totals, then\n"
             "the summary lines, indented by two blanks: distance, duration, track points,\n"
             "course points, climb and descent (as read \u2192 as converted, once when they\n"
             "agree), and a line when re-timing changed the duration. A course that fails is\n"
             "reported on standard error, and the next course is converted all the same.\n"
             "\n"
             "  -q, --quiet            print neither the summary lines, the notes nor the\n"
             "                         progress bar (the JSON of --summary json is printed\n"
             "                         all the same, and so are failures)\n"
             "  -j, --jobs N           convert N courses at a time (default: one per\n"
             "                         processor); what is printed keeps the order of the\n"
             "                         courses\n"
             "      --summary FORM     text (the default): the lines above; json: one JSON\n"
             "                         object per course and line instead (JSON Lines)\n"
             "      --report FILE      after the run, write one row per course into FILE: a\n"
             "                         CSV table or a JSON array, by its ending .csv or .json\n"
             "      --export FILE.xlsx also write the track points of the next COURSE (as\n"
             "                         read) to the workbook FILE; with --climbs its\n"
             "                         climbs to a second sheet \"Climbs\"\n"
             "      --profile FILE     also draw the altitude profile of the next COURSE into\n"
             "                         FILE, an SVG or PNG picture by its ending\n"
             "      --start TIME       start the times made for GPX routes at TIME, e.g.\n"
             "                         2025-06-01T08:00:00Z (UTC unless it ends in an offset\n"
             "                         such as +02:00); default: the GPX file's own time,\n"
             "                         else 2000-01-01T00:00:00Z\n"
             "      --speed KMH        make those times at KMH km/h (above 0, at most 100),\n"
             "                         and re-set times at that speed where a step took\n"
             "                         longer than 8.64 s or went backwards; default: about\n"
             "                         11.6\n"
             "      --format LIST      write each converted course as LIST says: crs (the\n"
             "                         default) a Training Center course \"<name>(conv).crs\",\n"
             "                         fit a FIT course \"<name>(conv).fit\" for today's\n"
             "                         Garmin units, crs,fit both\n"
             "      --salvage          convert what can be read of a FIT file cut short\n"
             "                         (noted), instead of refusing it\n"
             "      --basic-types      write only the course point types 0-16 in a FIT\n"
             "                         course (a sharp right as a right, a rest area as\n"
             "                         generic), for units that draw the newer ones wrongly\n"
             "      --dem DIR          give the track points without a height the heights of\n"
             "                         the SRTM terrain tiles in DIR (N46E007.hgt, also\n"
             "                         zipped: N46E007.hgt.zip), noted; points beyond the\n"
             "                         tiles keep what they had, the missing tiles noted\n"
             "      --dem-replace      with --dem: every track point takes the tiles' height\n"
             "                         (for a recorded ride whose barometer drifted)\n"
             "      --climbs           find the climbs (at least 3 % over at least 500 m)\n"
             "                         and write a course point at the top of each one of\n"
             "                         the 4th category or above, named like \"HC 18km 6%\";\n"
             "                         a col or peak of the course's own there keeps its\n"
             "                         name and takes the climb's type\n"
             "      --turn-cues        add a course point at each sharp turn of the track (a\n"
             "                         junction, not a bend) to a course without turn cues\n"
             "                         of its own\n"
             "      --cue-lead METRES  put each such turn cue METRES (0-1000) before its\n"
             "                         turn, so that the unit's alert comes in time\n"
             "      --reverse          ride each course the other way round\n"
             "      --split-every KM   cut each course into stages of KM km, one course each\n"
             "      --split-at NAMES   cut each course at the course points of these names,\n"
             "                         separated by commas\n"
             "      --join             make the courses given one course, in their order\n"
             "  -o, --output-dir DIR   write the converted courses into the folder DIR (made\n"
             "                         when missing), each under its own name, instead of\n"
             "                         next to each course; two courses that would give the\n"
             "                         same file are refused before anything is written\n"
             "      --device MOUNT     write each converted course onto the Garmin unit whose\n"
             "                         volume is mounted at MOUNT instead of next to the\n"
             "                         course; --device auto finds the one unit mounted\n"
             "  -h, --help             show this text and exit\n"
             "      --version          show the program's name, version and licence and exit\n"
             "\n"
             "A long option may be shortened to any beginning that names it alone (--vers),\n"
             "and its value written after \"=\" (--output-dir=DIR); a short option's value may\n"
             "follow it at once (-oDIR, -j2). \"--\" ends the options: every later argument is\n"
             "a COURSE.\n"
             "\n"
             "--export and --profile (also written --export=FILE) apply to the one COURSE\n"
             "that follows them; give them again before another COURSE for that one. An\n"
             "existing FILE is replaced. When the workbook or the picture cannot be written,\n"
             "the converted course stays written and the exit status is 1.\n"
             "\n"
             "A GPX file (.gpx) is converted as a course: its first track with points, else\n"
             "its first route, with its waypoints near the track as course points. Its times\n"
             "are used when every point has one and they run forward; otherwise they are\n"
             "made from --start and --speed, which apply to every GPX file of the run;\n"
             "--speed is also the pace of the time correction of every course of the run.\n"
             "A FIT file (.fit) is converted the same way: a course's records and course\n"
             "points, an activity's records with a position. A FIT file that is damaged, or\n"
             "has no record with a position (an indoor ride), is refused; so is one cut\n"
             "short (it ends before the size its header gives, the line says where), unless\n"
             "--salvage is given.\n"
             "\n"
             "With --device the course goes where the unit's Garmin/GarminDevice.xml says\n"
             "(the folder's case does not matter), in the format it names: a FIT course into\n"
             "the folder for new FIT courses (GARMIN/NEWFILES on newer units), a Training\n"
             "Center course for older units that take only those (Garmin/Courses). A name\n"
             "already on the unit is never replaced: the course gets the next free one,\n"
             "\"Name(conv) 2.fit\" and so on, and a line says so. --device auto looks at the\n"
             "mounted volumes: the mount table's removable media, the folders in\n"
             "/media/USER, /media and /run/media/USER, and the MTP storages GVfs mounts in\n"
             "/run/user/UID/gvfs (the folders in the folders KORVELIN_DEVICE_ROOTS lists,\n"
             "separated by ':' (';' on Windows), instead, when that is set). No unit, a\n"
             "folder that holds no GarminDevice.xml (a USB stick), several units with auto,\n"
             "or a GarminDevice.xml that cannot be used: one line on standard error, exit\n"
             "status 1, nothing converted or written. A folder named \"auto\" is given as\n"
             "./auto. The unit names the format and the folder, so --device takes no\n"
             "--format and no --output-dir.\n"
             "\n"
             "--reverse starts the course at its end: distances from 0 again, each step's\n"
             "time kept (its length at the pace where it took none), course points at their\n"
             "places in the new order, a Left cue made a Right and a Right a Left (noted).\n"
             "--split-every and --split-at write one course per stage, \"<name> N(conv).crs\"\n"
             "(\"<name> N(conv).fit\"), named \"<course name> N\" within 15 characters: each\n"
             "from 0 at its start with its own lap, the source's times and the course points\n"
             "up to its end; stage N ends where N+1 starts, and a stage that would be shorter\n"
             "than 1 km joins its neighbour (noted). A --split-at name that no course point\n"
             "of the course has refuses the course. --join writes one course named after the\n"
             "first, \"<first name>(conv).crs\", one lap: where a course ends more than 50 m\n"
             "from the next start, a straight line of points below 50 m apart bridges the\n"
             "gap (noted with its length); the next course's times follow on at the pace.\n"
             "The courses are joined first, then reversed, then split; every result is\n"
             "loaded and converted again as any course is.\n"
             "\n"
             "With --summary json each line of standard output is one course, in the order\n"
             "given:\n"
             "  {\"path\":\"...\",\"status\":\"converted\"|\"refused\"|\"failed\",\"reason\":\"...\"|null,\n"
             "   \"output\":\"...\"|null,\"summary\":{\"source\":{...},\"converted\":{...},\n"
             "   \"notes\":[...],\"duration_change\":\"...\"|null}|null}\n"
             "\"refused\": the load refused the course (its summary is null); \"failed\": it\n"
             "loaded, but its converted course, workbook or picture could not be written (or\n"
             "the load ran out of memory); \"output\" is the converted course written.\n"
             "Distances are in metres, durations in seconds. Standard error holds the same\n"
             "failure lines and notes as with text. With --climbs the summary also holds\n"
             "\"climbs\":[{\"category\":\"Hors Category\"|...|null,\"start_m\":..,\n"
             "\"start_altitude_m\":..,\"top_m\":..,\"top_altitude_m\":..,\"length_m\":..,\n"
             "\"gain_m\":..,\"average_grade\":..,\"steepest_grade\":..},...], grades in per\n"
             "cent; the text summary counts them by category and gives one line each.\n"
             "\n"
             "The JSON report is an array of these objects, one a line. The CSV report is\n"
             "UTF-8 with a header row, lines ending in CR LF and fields quoted where needed\n"
             "(RFC 4180):\n"
             "  path, status, reason, track_points_source, track_points_converted,\n"
             "  distance_km, duration_source, duration_converted, climb_m, descent_m,\n"
             "  course_points, duration_change, notes\n"
             "with the distance, course points, climb and descent of the converted course,\n"
             "the distance in km with two decimals, durations as h:mm:ss (empty without\n"
             "times) and the notes joined with \" | \"; a course that did not load has only\n"
             "its first three. The report replaces an existing FILE. When it cannot be\n"
             "written, that is said on standard error and the exit status is 1.\n"
             "\n"
             "Exit status: 0 when every course was converted (and its files and the report\n"
             "written), 1 when any failed, 2 on a usage error.\n"
             "\n") +
         std::string(Bug_ReportText());
}

// Returns true when the run can go ahead, and also when help or the version was asked for, even if
// Error holds something; the caller has to look at What first. On false, Error has the message and
// Result is only partly filled.
bool Parse_Arguments(const std::vector<std::string>& Given, Arguments& Result, std::string& Error) {
  Result = Arguments();
  Error.clear();
  // Failing does not stop the walk. Later arguments are still read, so a --help after a mistake is
  // still found, and code further down must cope with values that were refused.
  const auto fail = [&Error](std::string Text) {
    if (Error.empty()) Error = std::move(Text);  // the first error is the one reported
  };
  // Every option by its whole name from here on, a value of its own after "-o" or "-j".
  std::vector<std::string> Args = Given;
  // Spell_Out rewrites the copy in place and returns its error. An empty text passed to fail
  // leaves Error empty, so no test is needed.
  fail(Spell_Out(ProgramOptions, Args));
  // Options for a single course collect here until the course they precede is named.
  CourseJob pending;
  std::string pendingOption;  // the last option in pending, for the error when no course follows
  // These are kept aside and copied to the jobs after the walk, so it makes no difference whether
  // such an option stands before or after a course.
  LoadOptions routeOptions;   // --start, --speed, --salvage and the turn cues, for every course
  bool optionsEnded = false;
  // A flag of its own is needed where the stored value can't show that the option was given:
  // "--summary text" leaves the form as it was by default. Options such as --split-every are
  // recognised by their stored value instead.
  bool summaryGiven = false;
  bool formatGiven = false;
  bool deviceGiven = false;
  bool cueLeadGiven = false;
  // Held back until the walk is over, because --dem may come after --dem-replace.
  bool demReplace = false;
  std::size_t i = 0;
  // The value of the option Name at Args[i], given as "Name=value" or as the next argument;
  // none (after failing with Missing) when there is no next argument.
  const auto value_of = [&](std::string_view Name, const char* Missing) -> std::optional<std::string> {
    const std::string& arg = Args[i];
    // Callers have already matched the name, so a longer argument has "=" right after it.
    // "--report=" thus gives an empty value, not the next argument.
    if (Name.size() < arg.size()) return arg.substr(Name.size() + 1);
    // Moving i here makes the loop's own step go past the value. The next argument is taken
    // whatever it looks like: "--report --quiet" reads "--quiet" as the file name.
    if (i + 1 < Args.size()) return Args[++i];
    fail(Missing);
    return std::nullopt;
  };
  for (; i < Args.size(); ++i) {
    // Args keeps its size during the walk, so this reference still names the option after i has
    // moved on to its value.
    const std::string& arg = Args[i];
    // The size test also sends an empty argument this way and guards the look at the first
    // character.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      // "-" alone is a file name, as is everything after "--".
      pending.Path = arg;
      // The job takes the options gathered so far, and a fresh one is started because a moved-from
      // job has no dependable content. In "--export a.xlsx one.crs two.crs" only one.crs gets the
      // workbook.
      Result.Jobs.push_back(std::move(pending));
      pending = CourseJob();
      pendingOption.clear();
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      Result.What = Arguments::Action::Help;
    } else if (arg == "--version") {
      // Help wins over the version in either order: it overwrites Version above, and Version does
      // not overwrite it here.
      if (Result.What != Arguments::Action::Help) Result.What = Arguments::Action::Version;
    } else if (arg == "--quiet" || arg == "-q") {
      Result.Quiet = true;
    } else if (Is_Option(arg, "--summary")) {
      const std::optional<std::string> value = value_of("--summary", "--summary needs text or json");
      // value_of has already recorded the error, so the walk simply goes on.
      if (!value) continue;
      if (summaryGiven) fail("--summary given twice");
      summaryGiven = true;
      if (*value == "text")
        Result.Summary = SummaryForm::Text;
      else if (*value == "json")
        Result.Summary = SummaryForm::Json;
      else
        fail("--summary takes text or json, not \"" + *value + "\"");
    } else if (Is_Option(arg, "--report")) {
      const std::optional<std::string> value = value_of("--report", "--report needs a file name");
      if (!value) continue;
      // The form doubles as the mark that a report was asked for, which is why it must not stay
      // None after a bad ending.
      if (Result.Report != ReportForm::None) fail("--report given twice");
      Result.Report = Ends_With_NoCase(*value, ".csv")    ? ReportForm::Csv
                      : Ends_With_NoCase(*value, ".json") ? ReportForm::Json
                                                          : ReportForm::None;
      if (Result.Report == ReportForm::None) {
        fail("--report needs a file name ending in .csv or .json");
        Result.Report = ReportForm::Csv;  // given all the same, for the check of a second one
      }
      Result.ReportPath = *value;
    } else if (arg == "-j" || arg == "--jobs" || arg.starts_with("-j") || arg.starts_with("--jobs=")) {
      // The number may be the next argument, follow "--jobs=", or stand directly behind "-j". A
      // second -j is not an error; the later valid number replaces the earlier one.
      std::string value;
      if (arg == "-j" || arg == "--jobs") {
        if (i + 1 >= Args.size()) {
          fail(arg + " needs a number");
          continue;
        }
        value = Args[++i];
      } else {
        // The 7 is the length of "--jobs=" and the 2 that of "-j".
        value = arg.starts_with("--jobs=") ? arg.substr(7) : arg.substr(2);
      }
      unsigned parallel = 0;
      // from_chars takes no sign for an unsigned number and skips no blanks, so "-1" and " 4"
      // fail. "4x" stops at the x, which the comparison of end catches, and a number too large for
      // unsigned comes back as an error code.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parallel);
      if (ec != std::errc() || end != value.data() + value.size() || parallel < 1 || parallel > 1024)
        fail("-j needs a whole number from 1 to 1024, not \"" + value + "\"");
      else
        Result.Parallel = parallel;
    } else if (Is_Option(arg, "--format")) {
      const std::optional<std::string> value = value_of("--format", "--format needs crs, fit or crs,fit");
      if (!value) continue;
      if (formatGiven) fail("--format given twice");
      formatGiven = true;
      if (const std::string problem = Read_Formats(*value, Result.Formats); !problem.empty()) fail(problem);
    } else if (arg == "-o" || Is_Option(arg, "--output-dir")) {
      const std::optional<std::string> value =
          value_of(arg == "-o" ? "-o" : "--output-dir", "--output-dir needs a folder");
      if (!value) continue;
      // A folder that is not empty serves as the mark that the option was given. The first one is
      // kept when a second follows.
      if (!Result.OutputFolder.empty()) fail("--output-dir given twice");
      if (value->empty()) fail("--output-dir needs a folder");
      if (Result.OutputFolder.empty()) Result.OutputFolder = *value;
    } else if (Is_Option(arg, "--device")) {
      const std::optional<std::string> value = value_of("--device", "--device needs the unit's folder or auto");
      if (!value) continue;
      if (deviceGiven) fail("--device given twice");
      // The flag is set even when the value is empty, so the checks against --format and
      // --output-dir after the walk still apply.
      deviceGiven = true;
      if (value->empty()) fail("--device needs the unit's folder or auto, not an empty name");
      Result.Device = *value;
    } else if (arg == "--reverse") {
      Result.Operations.Reverse = true;
    } else if (arg == "--join") {
      Result.Join = true;
    } else if (Is_Option(arg, "--split-every")) {
      const std::optional<std::string> value = value_of("--split-every", "--split-every needs a distance in km");
      if (!value) continue;
      if (Result.Operations.SplitEveryMeters) fail("--split-every given twice");
      const std::optional<double> km = Read_Number(*value);
      // The negated comparison refuses zero, negative numbers and NaN, and isfinite refuses
      // infinity. A value of 25 is stored as 25000 metres.
      if (!km || !(*km > 0) || !std::isfinite(*km))
        fail("--split-every needs a distance in km above 0, not \"" + *value + "\"");
      else
        Result.Operations.SplitEveryMeters = *km * 1000;
    } else if (Is_Option(arg, "--split-at")) {
      const std::optional<std::string> value = value_of("--split-at", "--split-at needs course point names");
      if (!value) continue;
      if (!Result.Operations.SplitAt.empty()) fail("--split-at given twice");
      // The names are cut off at the commas as in Read_Formats, but kept as they stand, blanks
      // included: "A, B" gives "A" and " B". "A,,B" has an empty name in the middle and fails. The
      // views point into value, so each name is copied into SplitAt.
      for (std::string_view rest = *value;;) {
        const std::string_view name = rest.substr(0, rest.find(','));
        if (name.empty()) fail("--split-at needs course point names separated by commas, not \"" + *value + "\"");
        Result.Operations.SplitAt.emplace_back(name);
        if (name.size() == rest.size()) break;
        rest.remove_prefix(name.size() + 1);
      }
    } else if (arg == "--salvage") {
      // Like the terrain and turn cue options, this is part of how a course is loaded and so
      // belongs to the load options, not to the result itself.
      routeOptions.Salvage = true;
    } else if (arg == "--basic-types") {
      Result.BasicTypes = true;
    } else if (Is_Option(arg, "--dem")) {
      const std::optional<std::string> value = value_of("--dem", "--dem needs the folder of terrain tiles");
      if (!value) continue;
      if (!routeOptions.Terrain.Folder.empty()) fail("--dem given twice");
      if (value->empty()) fail("--dem needs the folder of terrain tiles");
      // An empty folder means that --dem was not given, and the first folder stays when there is a
      // second.
      if (routeOptions.Terrain.Folder.empty()) routeOptions.Terrain.Folder = *value;
    } else if (arg == "--dem-replace") {
      demReplace = true;
    } else if (arg == "--climbs") {
      routeOptions.Climbs = true;
    } else if (arg == "--turn-cues") {
      routeOptions.TurnCues = true;
    } else if (Is_Option(arg, "--cue-lead")) {
      const std::optional<std::string> value = value_of("--cue-lead", "--cue-lead needs a distance in metres");
      if (!value) continue;
      if (cueLeadGiven) fail("--cue-lead given twice");
      cueLeadGiven = true;
      const std::optional<double> metres = Read_Number(*value);
      // Zero is allowed here, unlike for the speed. A NaN fails both comparisons and is refused
      // too.
      if (!metres || !(*metres >= 0 && *metres <= MaxCueLeadMetres))
        fail("--cue-lead needs a distance in metres from 0 to 1000, not \"" + *value + "\"");
      else
        routeOptions.CueLeadMetres = *metres;
    } else if (Is_RouteOption(arg)) {
      // The index is passed by reference, so Read_RouteOption itself steps over a value given as
      // the next argument.
      if (const std::string problem = Read_RouteOption(Args, i, routeOptions); !problem.empty()) fail(problem);
    } else {
      // What is left is an option for the next course or an unknown one. The name ends at "=", or
      // is the whole argument when there is none.
      const std::string_view name = std::string_view(arg).substr(0, arg.find('='));
      const auto option = std::find_if(std::begin(CourseOptions), std::end(CourseOptions),
                                       [name](const CourseOption& o) { return o.Name == name; });
      if (option == std::end(CourseOptions)) {
        fail("unknown option \"" + arg + "\"");
        // Nothing says whether an unknown option takes a value, so the argument after it is read
        // in its own right.
        continue;
      }
      // The value is found by the same rule as in value_of, but the message is built from the
      // option's name, since one branch serves the whole table.
      std::string value;
      if (name.size() < arg.size()) {
        value = arg.substr(name.size() + 1);
      } else if (i + 1 < Args.size()) {
        value = Args[++i];
      } else {
        fail(std::string(name) + " needs a file name");
        continue;
      }
      // The member pointer from the table picks the field of the pending job: ExportPath for
      // --export, ProfilePath for --profile.
      std::string& target = pending.*(option->Value);
      // The mark is the field itself, and it is empty again after each course, so --export may
      // come back before another course.
      if (!target.empty()) fail(std::string(name) + " given twice for one course");
      if (const std::string problem = option->Check(value); !problem.empty()) fail(problem);
      // The value is moved only after the check has read it, and stored even when refused, as the
      // recorded error already stops the run.
      target = std::move(value);
      pendingOption = name;
    }
  }
  // Help and the version need no course, so the checks below are skipped and earlier errors don't
  // count.
  if (Result.What != Arguments::Action::Convert) return true;
  if (demReplace && routeOptions.Terrain.Folder.empty())
    fail("--dem-replace takes the heights of --dem's tiles: give --dem");
  routeOptions.Terrain.Replace = demReplace;
  // Before the jobs are joined, each one gets the same options, so the single job that --join
  // leaves behind has them too.
  for (CourseJob& job : Result.Jobs) job.Load = routeOptions;
  // This happens with "a.crs --export b.xlsx". It comes before the check for courses, so with no
  // course named at all the message is about the option left over.
  if (!pendingOption.empty()) fail(pendingOption + " applies to the next course, but none follows");
  if (Result.Jobs.empty()) fail("no course given");
  // The device checks use the flag, not the folder's name, since Device is also empty after
  // "--device=".
  if (deviceGiven && formatGiven) fail("--device writes the format the unit takes: leave out --format");
  if (deviceGiven && !Result.OutputFolder.empty())
    fail("--device writes into the unit's own folder: leave out --output-dir");
  const CourseOperations& operations = Result.Operations;
  // Both marks are set by the walk itself, an engaged distance and a list with names in it, so the
  // order of the two options does not matter.
  if (operations.SplitEveryMeters && !operations.SplitAt.empty())
    fail("--split-every and --split-at cut a course two ways: give one of them");
  if (deviceGiven && (operations.SplitEveryMeters || !operations.SplitAt.empty()))
    fail("--device writes one course for each course given: leave out --split-every and --split-at");
  if (Result.Join) {
    // Fewer than two courses is an error, but the code below still runs and has to allow for one
    // job or none.
    if (Result.Jobs.size() < 2) fail("--join needs two courses or more");
    // Only the first job survives the join, so a workbook or picture asked for with a later course
    // would be lost. The min keeps the start of the range within an empty list.
    const bool later =
        std::any_of(Result.Jobs.begin() + std::min<std::size_t>(1, Result.Jobs.size()), Result.Jobs.end(),
                    [](const CourseJob& Job) { return !Job.ExportPath.empty() || !Job.ProfilePath.empty(); });
    if (later) fail("--join makes one course: give --export and --profile before its first course");
    // With a, b and c given, one job for a remains and its JoinWith holds b and c in that order.
    // The paths are copied before resize drops their jobs. Without this test, resize would add a
    // nameless job to an empty list.
    if (Result.Jobs.size() > 1) {
      for (std::size_t k = 1; k < Result.Jobs.size(); ++k) Result.Jobs.front().JoinWith.push_back(Result.Jobs[k].Path);
      Result.Jobs.resize(1);
    }
  }
  // This has to follow the join: the courses folded into the first no longer have outputs of their
  // own and must not be reported as clashing.
  if (const std::string shared = Shared_Output(Result); !shared.empty()) fail(shared);
  return Error.empty();
}

// Shared_Output compares the paths made here. OutputFolder is empty when --output-dir was not
// given. The device plays no part in this path, which is why Shared_Output leaves the converted
// courses out when there is one.
std::string Converted_PathOf(const CourseJob& Job, const Arguments& Arguments, CourseFormat Format) {
  return Converted_PathIn(Job.Path, Arguments.OutputFolder, Format);
}

// True as soon as one job has a picture to draw. After a join there is just the first job to ask,
// as Parse_Arguments refuses a picture asked for with a later course.
bool Wants_Profile(const Arguments& Arguments) {
  return std::any_of(Arguments.Jobs.begin(), Arguments.Jobs.end(),
                     [](const CourseJob& Job) { return !Job.ProfilePath.empty(); });
}

}  // namespace korvelin::cli
