// What became of one course of a korvelin-convert run (converted, refused or failed, the
// file written and the course's summary), and its rows: the JSON object of --summary json
// and of the JSON report, and the fields of the CSV report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/CourseSummary.h"

namespace korvelin::cli {

enum class CourseStatus {
  Converted,  // loaded, and every file asked for written
  Refused,    // the load refused the course (not a course, unreadable, a broken value)
  Failed,     // not converted for another reason, or loaded but a file could not be written
};

struct CourseOutcome {
  std::string Path;  // the course as given on the command line
  CourseStatus Status = CourseStatus::Failed;
  // What went wrong, in words, as on standard error after "<path>: " (several failures
  // joined with "; "); empty when converted.
  std::string Reason;
  // The converted course written; empty when none was.
  std::string OutputPath;
  // The course's summary, for a course that loaded; none for one that did not.
  std::optional<CourseSummary> Summary;
};

// "converted", "refused" or "failed".
std::string_view Status_Word(CourseStatus Status);

// The outcome as one JSON object on one line, without a line end:
// {"path":...,"status":...,"reason":...|null,"output":...|null,"summary":<Summary_Json>|null}.
// Text that is not well-formed UTF-8 is made so (Json_String).
std::string Outcome_Json(const CourseOutcome& Outcome);

// The names of the CSV report's columns, in order.
const std::vector<std::string>& Csv_Columns();
// The outcome's fields for those columns, as a person reads them in the summary lines: the
// distance in km with two decimals, durations as h:mm:ss (empty without times), course
// points, climb and descent of the converted course, the notes joined with " | ". Without a
// summary only path, status and reason are filled; every other field is empty.
std::vector<std::string> Csv_Fields(const CourseOutcome& Outcome);
// Fields as one CSV line (RFC 4180) ending in CR LF: a field that holds a comma, a double
// quote, CR or LF is quoted, its quotes doubled; text is made well-formed UTF-8.
std::string Csv_Line(const std::vector<std::string>& Fields);

}  // namespace korvelin::cli
