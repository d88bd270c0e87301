// What both programs, korvelin and korvelin-convert, say of themselves in the same words:
// the lines of --version (name, version, copyright and licence), the line --help ends with
// (where bugs are reported) and the two lines of a usage error.
#pragma once

#include <string>
#include <string_view>

namespace korvelin::cli {

// "PROGRAM VERSION", then the copyright, the licence (GPL-3.0-or-later) and the warranty
// lines, each ending with a line end. Program is the name the user types ("korvelin").
std::string Version_Text(std::string_view Program);

// The last paragraph of --help: where to report bugs, ending with a line end.
std::string_view Bug_ReportText();

// The two lines printed on standard error for a usage error: "PROGRAM: ERROR" and how to
// see the usage text, each ending with a line end.
std::string Usage_ErrorText(std::string_view Program, std::string_view Error);

}  // namespace korvelin::cli
