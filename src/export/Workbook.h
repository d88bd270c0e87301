// Writing a course's track points as a real .xlsx workbook file with one sheet "Strecke"
// (and, where the caller gives them, sheets of its own after it).
// The file appears complete or not at all: it is written under a temporary name in the
// target folder and renamed over the target only after the workbook was closed.
#pragma once

#include <string>
#include <vector>

#include "course/CourseText.h"
#include "course/Services.h"
#include "export/ExtraSheet.h"

namespace korvelin {

// Writes the cells of Export_ToSpreadsheet(Course, ...) as a workbook at Path (a file path
// in the system's narrow encoding; its folder must exist), through FileReplacement. An existing file at Path is
// replaced. Throws CourseError when the rules fail (line number of the bad line) or when
// the workbook cannot be written, created or renamed (line 0, with Path and the reason); in
// every failure case no temporary file is left and Path is untouched. Asks Services for
// pending events once per examined line. Each sheet of More follows, in order, with its
// cells (a name the workbook refuses, or taken twice, fails as a write does).
void Write_CourseWorkbook(const CourseText& Course, const std::string& Path, Services& Services,
                          const std::vector<ExtraSheet>& More = {});

}  // namespace korvelin
