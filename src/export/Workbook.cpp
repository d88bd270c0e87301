#include "export/Workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>

#include "course/CourseError.h"
#include "export/SheetWriter.h"
#include "export/Spreadsheet.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

CourseError Write_Error(const std::string& Path, const std::string& Reason) {
  return CourseError(0, "cannot write the workbook \"" + Path + "\": " + Reason);
}

// Cells of one libxlsxwriter worksheet; rows and columns are turned from 1-based to 0-based.
class XlsxSheet final : public SheetWriter {
 public:
  explicit XlsxSheet(lxw_worksheet* Sheet) : sheet_(Sheet) {}

  void Set_Number(long long Row, int Column, double Value) override {
    Check(Row, Column, worksheet_write_number(sheet_, Cell_Row(Row, Column),
                                              static_cast<lxw_col_t>(Column - 1), Value, nullptr));
  }

  void Set_Text(long long Row, int Column, std::string_view Text) override {
    const std::string text(Text);  // libxlsxwriter wants a terminated string and copies it
    Check(Row, Column, worksheet_write_string(sheet_, Cell_Row(Row, Column),
                                              static_cast<lxw_col_t>(Column - 1), text.c_str(),
                                              nullptr));
  }

 private:
  static std::string Where(long long Row, int Column) {
    return "cell at row " + std::to_string(Row) + ", column " + std::to_string(Column);
  }

  static lxw_row_t Cell_Row(long long Row, int Column) {
    if (Row < 1 || Row > static_cast<long long>(LXW_ROW_MAX) || Column < 1 ||
        Column > static_cast<int>(LXW_COL_MAX))
      throw CourseError(0, Where(Row, Column) + " lies outside the sheet (at most " +
                               std::to_string(LXW_ROW_MAX) + " rows)");
    return static_cast<lxw_row_t>(Row - 1);
  }

  static void Check(long long Row, int Column, lxw_error Error) {
    if (Error != LXW_NO_ERROR)
      throw CourseError(0, Where(Row, Column) + ": " + lxw_strerror(Error));
  }

  lxw_worksheet* sheet_;
};

struct WorkbookFree {
  void operator()(lxw_workbook* Workbook) const { lxw_workbook_free(Workbook); }
};

// A file name next to Path that nobody else uses, created empty and exclusively so that a
// second writer cannot pick it too. Throws when the folder does not take new files.
fs::path Reserve_TemporaryFile(const std::string& Path) {
  const fs::path target(Path);
  std::random_device seed;
  std::mt19937_64 random(seed());
  int lastError = 0;
  for (int attempt = 0; attempt < 32; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(random()));
    std::string name(1, '.');
    name += target.filename().string();
    name += suffix;
    fs::path candidate = target;
    candidate.replace_filename(name);
    if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx")) {
      std::fclose(file);
      return candidate;
    }
    lastError = errno;
    if (lastError != EEXIST) break;
  }
  throw Write_Error(Path, std::strerror(lastError));
}

// Removes the temporary file unless the workbook reached its target.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path Path) : path_(std::move(Path)) {}
  ~TemporaryFile() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const fs::path& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  fs::path path_;
};

}  // namespace

void Write_CourseWorkbook(const LineList& CourseLines, const std::string& Path,
                          Services& Services) {
  if (Path.empty()) throw Write_Error(Path, "no file name given");
  std::error_code ec;
  if (fs::is_directory(Path, ec)) throw Write_Error(Path, "a folder of that name exists");

  TemporaryFile temporary(Reserve_TemporaryFile(Path));
  const std::string temporaryName = temporary.path().string();

  // Rows are written in ascending order, so the sheet can stream to disk row by row.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  std::unique_ptr<lxw_workbook, WorkbookFree> workbook(
      workbook_new_opt(temporaryName.c_str(), &options));
  if (!workbook) throw Write_Error(Path, "the workbook could not be created");
  const std::string sheetName(SheetName);
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook.get(), sheetName.c_str());
  if (!worksheet) throw Write_Error(Path, "the sheet could not be created");

  XlsxSheet sheet(worksheet);
  Export_ToSpreadsheet(CourseLines, sheet, Services);

  // workbook_close frees the workbook whatever it returns.
  const lxw_error closed = workbook_close(workbook.release());
  if (closed != LXW_NO_ERROR) throw Write_Error(Path, lxw_strerror(closed));

  fs::rename(temporary.path(), fs::path(Path), ec);
  if (ec) throw Write_Error(Path, ec.message());
  temporary.Keep();
}

}  // namespace korvelin
