// The report file of a korvelin-convert run (--report): one row per course in the order of
// the arguments, as a CSV table or as a JSON array, written in full or not at all.
#pragma once

#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/CourseOutcome.h"

namespace korvelin::cli {

// The report's text. Csv: the header row of Csv_Columns(), then one line per outcome, each
// ending in CR LF (Csv_Line). Json: "[", then one Outcome_Json object a line, separated by
// commas, then "]", each line ending in LF. Form must not be None.
std::string Report_Text(const std::vector<CourseOutcome>& Outcomes, ReportForm Form);

// Writes Report_Text into Path (the system's narrow encoding) through a FileReplacement: an
// existing file is replaced only once the new one is complete. Returns the empty text, or
// one line in words naming Path and the system's reason.
std::string Write_Report(const std::string& Path, const std::vector<CourseOutcome>& Outcomes, ReportForm Form);

}  // namespace korvelin::cli
