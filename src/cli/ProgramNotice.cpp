/*
 * Builds the fixed texts the programs print about themselves. Each function only returns text and
 * leaves the printing to its caller.
 */
#include "cli/ProgramNotice.h"

namespace korvelin::cli {

std::string Version_Text(std::string_view Program) {
  // Adjacent literals join before the addition, so KORVELIN_VERSION must itself be a string
  // literal.
  return std::string(Program) + " " KORVELIN_VERSION
                                "\n"
                                "Copyright (C) 2026-2027 The Korvelin developers\n"
                                "License GPL-3.0-or-later: GNU GPL version 3 or later\n"
                                "<https://gnu.org/licenses/gpl.html>.\n"
                                "This is free software: you are free to change and redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string_view Bug_ReportText() { return "Report bugs to the project's issue tracker.\n"; }

std::string Usage_ErrorText(std::string_view Program, std::string_view Error) {
  // Copied because a string_view cannot be joined with +.
  const std::string program(Program);
  return program + ": " + std::string(Error) + "\nTry \"" + program + " --help\".\n";
}

}  // namespace korvelin::cli
