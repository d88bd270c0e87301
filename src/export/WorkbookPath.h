// Where a new export goes: a file name of its own for every export, saying which course the
// workbook holds and when it was made, so that two exports never share a file.
#pragma once

#include <chrono>
#include <string>

namespace korvelin {

// A path "<Folder>/<course name> yyyy-mm-dd hh-mm-ss.xlsx" (local time of Now) naming no
// existing file; when that name is taken, " (2)", " (3)", ... is added before ".xlsx".
// The course name is the file name of CoursePath without its extension, with characters
// that file names may not hold (< > : " / \ | ? * and control characters) replaced by "_";
// "Korvelin" when CoursePath is empty (no course loaded). Folder is created when missing.
// Throws CourseError (line 0) when Folder cannot be created. Nothing is written: the name
// stays free until a workbook is written to it.
std::string New_WorkbookPath(const std::string& Folder, const std::string& CoursePath,
                             std::chrono::system_clock::time_point Now = std::chrono::system_clock::now());

}  // namespace korvelin
