// A strict reader of JSON text for the command line's tests: it tells whether the program's
// --summary json lines and JSON reports are JSON at all, and gives their values to compare.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::test {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind Type = Kind::Null;
  bool Bool = false;
  double Number = 0;
  std::string String;  // UTF-8, escapes resolved
  std::vector<JsonValue> Items;
  // An object's members, in the order written: their names, and their values at the same
  // places.
  std::vector<std::string> Names;
  std::vector<JsonValue> Values;

  bool Is_Null() const { return Type == Kind::Null; }
  // The member Name of an object; a missing one (or a value that is no object) fails the
  // current test and reads as null.
  const JsonValue& operator[](const std::string& Name) const;
};

// Parses Text as one JSON value (RFC 8259) with nothing but blanks around it: strings of
// well-formed UTF-8 without raw control characters, the escapes of the grammar only
// (surrogates paired), numbers as the grammar writes them, no name twice in an object.
// Returns none and sets Error to what is wrong and its offset when Text is not that.
std::optional<JsonValue> Parse_Json(std::string_view Text, std::string& Error);

}  // namespace korvelin::test
