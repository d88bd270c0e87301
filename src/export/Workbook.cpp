#include "export/Workbook.h"

#include <xlsxwriter.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "export/SheetWriter.h"
#include "export/Spreadsheet.h"

namespace korvelin {
namespace {

CourseError Write_Error(const std::string& Path, const std::string& Reason) {
  return CourseError(0, Message(MessageId::ReasonCannotWriteWorkbook, {Path, Reason}), Path);
}

// Cells of one libxlsxwriter worksheet; rows and columns are turned from 1-based to 0-based.
class XlsxSheet final : public SheetWriter {
 public:
  explicit XlsxSheet(lxw_worksheet* Sheet) : sheet_(Sheet) {}

  void Set_Number(long long Row, int Column, double Value) override {
    Check(Row, Column,
          worksheet_write_number(sheet_, Cell_Row(Row, Column), static_cast<lxw_col_t>(Column - 1), Value, nullptr));
  }

  void Set_Text(long long Row, int Column, std::string_view Text) override {
    const std::string text(Text);  // libxlsxwriter wants a terminated string and copies it
    Check(Row, Column,
          worksheet_write_string(sheet_, Cell_Row(Row, Column), static_cast<lxw_col_t>(Column - 1), text.c_str(),
                                 nullptr));
  }

 private:
  static std::string Where(long long Row, int Column) {
    return "cell at row " + std::to_string(Row) + ", column " + std::to_string(Column);
  }

  static lxw_row_t Cell_Row(long long Row, int Column) {
    if (Row < 1 || Row > static_cast<long long>(LXW_ROW_MAX) || Column < 1 || Column > static_cast<int>(LXW_COL_MAX))
      throw CourseError(
          0, Where(Row, Column) + " lies outside the sheet (at most " + std::to_string(LXW_ROW_MAX) + " rows)");
    return static_cast<lxw_row_t>(Row - 1);
  }

  static void Check(long long Row, int Column, lxw_error Error) {
    if (Error != LXW_NO_ERROR) throw CourseError(0, Where(Row, Column) + ": " + lxw_strerror(Error));
  }

  lxw_worksheet* sheet_;
};

// libxlsxwriter writes the document's dates with gmtime(), whose result is one buffer for
// the whole process: workbooks closed at once on threads of their own (several courses
// converted at a time) take turns.
std::mutex closing;

struct WorkbookFree {
  void operator()(lxw_workbook* Workbook) const { lxw_workbook_free(Workbook); }
};

}  // namespace

void Write_CourseWorkbook(const CourseText& Course, const std::string& Path, Services& Services,
                          const std::vector<ExtraSheet>& More) {
  FileReplacement file(Path, "the workbook ");
  // libxlsxwriter opens the file by name when it closes the workbook, on Windows unshared.
  file.Close_Handle();

  // Rows are written in ascending order, so the sheet can stream to disk row by row.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  std::unique_ptr<lxw_workbook, WorkbookFree> workbook(workbook_new_opt(file.Temporary_Path().c_str(), &options));
  if (!workbook) throw Write_Error(Path, "the workbook could not be created");
  const std::string sheetName(SheetName);
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
  if (!worksheet) throw Write_Error(Path, "the sheet could not be created");

  XlsxSheet sheet(worksheet);
  Export_ToSpreadsheet(Course, sheet, Services);
  for (const ExtraSheet& extra : More) {
    lxw_worksheet* added = workbook_add_worksheet(workbook.get(), extra.Name.c_str());
    if (!added) throw Write_Error(Path, "the sheet \"" + extra.Name + "\" could not be created");
    XlsxSheet cells(added);
    for (std::size_t row = 0; row < extra.Rows.size(); ++row)
      for (std::size_t column = 0; column < extra.Rows[row].size(); ++column) {
        const SheetCell& cell = extra.Rows[row][column];
        const long long r = static_cast<long long>(row) + 1;
        const int c = static_cast<int>(column) + 1;
        if (cell.Number)
          cells.Set_Number(r, c, *cell.Number);
        else if (!cell.Text.empty())
          cells.Set_Text(r, c, cell.Text);
      }
  }

  // workbook_close frees the workbook whatever it returns.
  lxw_error closed = LXW_NO_ERROR;
  {
    const std::lock_guard<std::mutex> lock(closing);
    closed = workbook_close(workbook.release());
  }
  if (closed != LXW_NO_ERROR) throw Write_Error(Path, lxw_strerror(closed));
  file.Commit();
}

}  // namespace korvelin
