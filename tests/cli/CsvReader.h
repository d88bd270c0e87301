// A strict reader of CSV text for the command line's tests (RFC 4180 with CR LF line ends):
// it tells whether the program's CSV report is such a table and gives its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::test {

// The records of Text, each a list of fields: every record ends in CR LF (the last one
// too), a field is either plain (no comma, quote, CR or LF in it) or quoted with its quotes
// doubled. Returns none and sets Error to what is wrong and its offset otherwise.
inline std::optional<std::vector<std::vector<std::string>>> Parse_Csv(std::string_view Text, std::string& Error) {
  std::vector<std::vector<std::string>> records;
  std::size_t at = 0;
  const auto fail = [&](const char* What) {
    Error = std::string(What) + " at offset " + std::to_string(at);
    return std::nullopt;
  };
  while (at < Text.size()) {
    std::vector<std::string> record;
    for (;;) {
      std::string field;
      if (at < Text.size() && Text[at] == '"') {
        for (++at;; ++at) {
          if (at >= Text.size()) return fail("a quoted field without its closing quote");
          if (Text[at] != '"') {
            field += Text[at];
          } else if (at + 1 < Text.size() && Text[at + 1] == '"') {
            field += '"';
            ++at;
          } else {
            ++at;
            break;
          }
        }
      } else {
        while (at < Text.size() && Text[at] != ',' && Text[at] != '\r' && Text[at] != '\n') {
          if (Text[at] == '"') return fail("a quote inside a plain field");
          field += Text[at++];
        }
      }
      record.push_back(std::move(field));
      if (at < Text.size() && Text[at] == ',') {
        ++at;
        continue;
      }
      if (Text.substr(at, 2) != "\r\n") return fail("CR LF expected after a field");
      at += 2;
      break;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace korvelin::test
