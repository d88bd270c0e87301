/*
 * Opens a workbook as a zip archive, parses its XML parts into a map keyed by part name, and
 * collects sheet names and cells from that map. The shared strings are gathered before any sheet
 * is read, because a cell of that kind stores only an index into them. Problems are reported with
 * ADD_FAILURE, which does not stop the test, so reading goes on or returns what it has so far.
 */
#include "export/XlsxReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cctype>
#include <memory>
#include <pugixml.hpp>

namespace korvelin::test {
namespace {

// Discarding closes the archive without writing anything back.
struct ZipClose {
  void operator()(zip_t* Archive) const { zip_discard(Archive); }
};

// Sizes Out from the archive's directory and returns false if the entry is missing, cannot be
// opened or yields a different number of bytes; a read error gives -1 and fails the same
// comparison.
bool Read_Entry(zip_t* Archive, const std::string& Name, std::string& Out) {
  zip_stat_t stat;
  if (zip_stat(Archive, Name.c_str(), 0, &stat) != 0) return false;
  zip_file_t* file = zip_fopen(Archive, Name.c_str(), 0);
  if (!file) return false;
  Out.resize(stat.size);
  const zip_int64_t read = zip_fread(file, Out.data(), stat.size);
  zip_fclose(file);
  return read == static_cast<zip_int64_t>(stat.size);
}

// "AB12" -> (12, 28)
std::pair<long long, int> Parse_Reference(const std::string& Ref) {
  int column = 0;
  std::size_t i = 0;
  // Letters are digits from A = 1 to Z = 26: for "AB", 1 * 26 + 2 = 28. The loop stops at the
  // first digit, where the row begins.
  while (i < Ref.size() && std::isupper(static_cast<unsigned char>(Ref[i])))
    column = column * 26 + (Ref[i++] - 'A' + 1);
  return {std::stoll(Ref.substr(i)), column};
}

// The text of an <si> or <is> element: its <t> and the <t> of its rich runs.
std::string Item_Text(const pugi::xml_node& Item) {
  std::string text;
  // Matching by local name finds <t> at any depth and with any namespace prefix; the pieces are
  // joined in document order.
  for (pugi::xpath_node t : Item.select_nodes(".//*[local-name()='t']")) text += t.node().text().get();
  return text;
}

}  // namespace

StoredWorkbook Read_Workbook(const std::string& Path) {
  StoredWorkbook book;
  int error = 0;
  std::unique_ptr<zip_t, ZipClose> archive(zip_open(Path.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    ADD_FAILURE() << "cannot open " << Path << " as a zip archive (libzip error " << error << ")";
    return book;
  }
  std::map<std::string, pugi::xml_document> parts;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t k = 0; k < count; ++k) {
    const std::string name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(k), 0);
    book.Parts.push_back(name);
    // The name is already in Parts, so entries that are not XML are listed but not parsed.
    if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
    std::string content;
    if (!Read_Entry(archive.get(), name, content)) {
      ADD_FAILURE() << "cannot read " << name;
      continue;
    }
    const pugi::xml_parse_result parsed = parts[name].load_buffer(content.data(), content.size());
    if (!parsed) ADD_FAILURE() << name << " is not well-formed: " << parsed.description();
  }

  // If the part is missing, the lookup adds an empty document, whose children are empty too, and
  // no names result.
  for (pugi::xml_node sheet : parts["xl/workbook.xml"].child("workbook").child("sheets").children("sheet"))
    book.SheetNames.push_back(sheet.attribute("name").value());

  std::vector<std::string> shared;
  if (parts.count("xl/sharedStrings.xml"))
    for (pugi::xml_node si : parts["xl/sharedStrings.xml"].child("sst").children("si")) shared.push_back(Item_Text(si));

  if (!parts.count("xl/worksheets/sheet1.xml")) {
    ADD_FAILURE() << "no xl/worksheets/sheet1.xml in " << Path;
    return book;
  }
  const auto read_sheet = [&](const pugi::xml_document& Part, StoredCells& Cells) {
    const pugi::xml_node data = Part.child("worksheet").child("sheetData");
    for (pugi::xml_node row : data.children("row")) {
      for (pugi::xml_node c : row.children("c")) {
        const auto key = Parse_Reference(c.attribute("r").value());
        const std::string type = c.attribute("t").value();
        StoredCell cell{StoredCell::Kind::Number, ""};
        // Tested before the type, because a formula cell can also carry a type and a cached value,
        // and would then pass for text or a number.
        if (c.child("f")) {
          cell = {StoredCell::Kind::Formula, c.child("f").text().get()};
        } else if (type == "s") {
          // The value is a 0-based position in the shared strings.
          const std::size_t index = std::stoul(c.child("v").text().get());
          if (index >= shared.size()) {
            ADD_FAILURE() << "shared string " << index << " missing";
            continue;
          }
          cell = {StoredCell::Kind::Text, shared[index]};
        } else if (type == "inlineStr") {
          cell = {StoredCell::Kind::Text, Item_Text(c.child("is"))};
        } else if (type == "str") {
          cell = {StoredCell::Kind::Text, c.child("v").text().get()};
        } else if (type.empty() || type == "n") {
          if (!c.child("v")) continue;  // a blank cell holds nothing
          cell = {StoredCell::Kind::Number, c.child("v").text().get()};
        } else {
          ADD_FAILURE() << "cell " << c.attribute("r").value() << " has type " << type;
          continue;
        }
        // emplace keeps the first cell of a reference, so a repeated one is reported, not silently
        // replaced.
        if (!Cells.emplace(key, cell).second) ADD_FAILURE() << "cell " << c.attribute("r").value() << " stored twice";
      }
    }
  };
  read_sheet(parts["xl/worksheets/sheet1.xml"], book.Cells);
  for (std::size_t n = 1; n <= book.SheetNames.size(); ++n) {
    const std::string name = "xl/worksheets/sheet" + std::to_string(n) + ".xml";
    // Added before the part is looked up, so Sheets keeps the same positions as SheetNames even
    // when a sheet is missing.
    book.Sheets.emplace_back();
    if (!parts.count(name)) {
      ADD_FAILURE() << "no " << name << " in " << Path;
      continue;
    }
    read_sheet(parts[name], book.Sheets.back());
  }
  return book;
}

}  // namespace korvelin::test
