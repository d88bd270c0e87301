// The few things the export asks of a sheet: put a number or a text into one cell. The
// workbook writer implements it with libxlsxwriter; tests record the calls instead.
#pragma once

#include <string_view>

namespace korvelin {

class SheetWriter {
 public:
  virtual ~SheetWriter() = default;

  // Row and Column are 1-based (row 1 is the header row, column 1 is column A). A later
  // call for the same cell replaces the earlier value. Throws CourseError when the cell
  // lies outside what the sheet can hold.
  virtual void Set_Number(long long Row, int Column, double Value) = 0;

  // Text is valid UTF-8 and is stored as literal text, never as a formula, whatever its
  // first character. An empty Text leaves the cell empty.
  virtual void Set_Text(long long Row, int Column, std::string_view Text) = 0;
};

}  // namespace korvelin
