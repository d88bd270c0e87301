// Reads an .xlsx file back for the tests: the sheet names of the workbook and the cells of
// its sheets, with each cell's kind as stored in the file.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace korvelin::test {

struct StoredCell {
  enum class Kind { Number, Text, Formula } Type;
  std::string Value;  // the number as written in the file, the text, or the formula
  bool operator==(const StoredCell&) const = default;
};

// For readable test failures.
inline void PrintTo(const StoredCell& Cell, std::ostream* Out) {
  static const char* const kinds[] = {"number", "text", "formula"};
  *Out << kinds[static_cast<int>(Cell.Type)] << " \"" << Cell.Value << "\"";
}

// Keyed by 1-based (row, column).
using StoredCells = std::map<std::pair<long long, int>, StoredCell>;

struct StoredWorkbook {
  std::vector<std::string> SheetNames;
  StoredCells Cells;                // of xl/worksheets/sheet1.xml
  std::vector<StoredCells> Sheets;  // of xl/worksheets/sheet1.xml, sheet2.xml, ... (one per name)
  std::vector<std::string> Parts;   // every file in the archive
};

// Unzips Path and parses its parts; every XML part must be well-formed. Fails the current
// test (ADD_FAILURE) and returns what it could read when something is wrong.
StoredWorkbook Read_Workbook(const std::string& Path);

inline StoredCell Number(std::string Value) { return {StoredCell::Kind::Number, std::move(Value)}; }
inline StoredCell Text(std::string Value) { return {StoredCell::Kind::Text, std::move(Value)}; }

}  // namespace korvelin::test
