// Course lines are 8-bit text of no declared encoding, while a workbook holds UTF-8. This
// turns a value taken from a course line into text a cell can hold.
#pragma once

#include <string>
#include <string_view>

#include "course/Utf8.h"

namespace korvelin {

// Bytes unchanged when they are valid UTF-8; otherwise every byte is taken as a Latin-1
// character and the whole text is converted to UTF-8 (so "\xE4" becomes "ä").
std::string To_CellText(std::string_view Bytes);

}  // namespace korvelin
