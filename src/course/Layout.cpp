#include "course/Layout.h"

#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "course/CourseError.h"

namespace korvelin {
namespace {

enum class Markup { StartTag, EndTag, Other };

bool Is_LineEnd(char C) noexcept { return C == '\n' || C == '\r'; }

// A character that can open an element name (any byte of a multi-byte character counts).
bool Starts_Name(char C) noexcept {
  const unsigned char c = static_cast<unsigned char>(C);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

// Counts the markup of one line at a time while the scan walks the bytes.
class LineCounter {
 public:
  // A new piece of markup begins on the current line.
  void Add(Markup Kind) noexcept {
    if (count_ < 2) kinds_[count_] = Kind;
    ++count_;
  }
  // The current line is laid out as wanted so far.
  bool Fine() const noexcept {
    return count_ <= 1 ||
           (count_ == 2 && kinds_[0] == Markup::StartTag && kinds_[1] == Markup::EndTag);
  }
  // A line end: the next line starts; Continued says that a piece of markup runs on into it.
  void Next_Line(bool Continued) noexcept {
    count_ = 0;
    if (Continued) Add(Markup::Other);
  }

 private:
  int count_ = 0;
  Markup kinds_[2] = {Markup::Other, Markup::Other};
};

// Moves Pos past a line end at Pos (CR LF counts once).
void Skip_LineEnd(std::string_view Bytes, std::size_t& Pos) noexcept {
  if (Bytes[Pos] == '\r' && Pos + 1 < Bytes.size() && Bytes[Pos + 1] == '\n') ++Pos;
  ++Pos;
}

// 1-based line and column of byte Offset, lines ending as in Split_Lines.
void Find_LineColumn(std::string_view Bytes, std::size_t Offset, long long& Line,
                     long long& Column) noexcept {
  if (Offset > Bytes.size()) Offset = Bytes.size();
  Line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < Offset;) {
    if (Is_LineEnd(Bytes[i])) {
      Skip_LineEnd(Bytes, i);
      ++Line;
      lineStart = i;
    } else {
      ++i;
    }
  }
  if (lineStart > Offset) lineStart = Offset;  // the offset sits between CR and LF
  Column = static_cast<long long>(Offset - lineStart) + 1;
}

class LineWriter final : public pugi::xml_writer {
 public:
  void write(const void* Data, std::size_t Size) override {
    text.append(static_cast<const char*>(Data), Size);
  }
  std::string text;
};

LineList Split_OutputLines(std::string_view Text) {
  LineList lines;
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// A quick look at one line, enough for most courses: true when the line holds no "<" at
// all, or starts (after blanks) with the one "<" it holds, or is a leaf "<Name ...>text</...>"
// with exactly two. Every such line keeps the layout whatever the lines around it hold, so
// a course made only of such lines needs no scan of its bytes.
bool Is_SimpleLine(std::string_view Line) noexcept {
  std::size_t first = Line.find('<');
  if (first == std::string_view::npos) return true;
  if (Line.find_first_not_of(" \t") != first) return false;
  const std::size_t second = Line.find('<', first + 1);
  if (second == std::string_view::npos) return Line.find('>', first) != std::string_view::npos;
  if (Line.find('<', second + 1) != std::string_view::npos) return false;
  if (first + 1 >= Line.size() || !Starts_Name(Line[first + 1])) return false;
  const std::size_t startEnd = Line.find('>', first);
  if (startEnd == std::string_view::npos || startEnd > second || Line[startEnd - 1] == '/')
    return false;
  return second + 1 < Line.size() && Line[second + 1] == '/' &&
         Line.find('>', second) != std::string_view::npos;
}

}  // namespace

bool Is_OneElementPerLine(std::string_view Bytes) noexcept {
  LineCounter line;
  const std::size_t size = Bytes.size();
  // Moves Pos to just past Terminator, starting a new line at every line end on the way.
  // Returns false when the bytes end first.
  const auto skip_to = [&](std::size_t& Pos, std::string_view Terminator, bool Quotes) {
    char quote = 0;
    while (Pos < size) {
      const char c = Bytes[Pos];
      if (Is_LineEnd(c)) {
        Skip_LineEnd(Bytes, Pos);
        line.Next_Line(true);
        continue;
      }
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (Quotes && (c == '"' || c == '\'')) {
        quote = c;
      } else if (Bytes.substr(Pos, Terminator.size()) == Terminator) {
        Pos += Terminator.size();
        return true;
      }
      ++Pos;
    }
    return false;
  };

  std::size_t pos = 0;
  while (pos < size) {
    const char c = Bytes[pos];
    if (Is_LineEnd(c)) {
      Skip_LineEnd(Bytes, pos);
      line.Next_Line(false);
      continue;
    }
    if (c != '<') {
      ++pos;
      continue;
    }
    const std::string_view rest = Bytes.substr(pos);
    if (rest.starts_with("<!--")) {
      line.Add(Markup::Other);
      pos += 4;
      skip_to(pos, "-->", false);
    } else if (rest.starts_with("<![CDATA[")) {
      line.Add(Markup::Other);
      pos += 9;
      skip_to(pos, "]]>", false);
    } else if (rest.starts_with("<?")) {
      line.Add(Markup::Other);
      pos += 2;
      skip_to(pos, "?>", true);
    } else if (rest.starts_with("<!")) {
      line.Add(Markup::Other);
      pos += 2;
      skip_to(pos, ">", true);
    } else if (rest.starts_with("</")) {
      line.Add(Markup::EndTag);
      pos += 2;
      skip_to(pos, ">", true);
    } else if (Starts_Name(rest.size() > 1 ? rest[1] : ' ')) {
      const std::size_t start = pos;
      ++pos;
      skip_to(pos, ">", true);
      const bool empty = pos >= start + 2 && Bytes[pos - 2] == '/';
      line.Add(empty ? Markup::Other : Markup::StartTag);
    } else {
      ++pos;  // a "<" in text that opens no markup
      continue;
    }
    if (!line.Fine()) return false;
  }
  return true;
}

std::optional<LineList> Reformat_CourseLayout(std::string_view Bytes) {
  if (Is_OneElementPerLine(Bytes)) return std::nullopt;

  constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                    pugi::parse_declaration | pugi::parse_comments |
                                    pugi::parse_pi | pugi::parse_doctype | pugi::parse_trim_pcdata;
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(Bytes.data(), Bytes.size(), parseOptions, pugi::encoding_auto);
  if (!result) {
    long long line = 0, column = 0;
    Find_LineColumn(Bytes, static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset), line,
                    column);
    if (line == 1 && Bytes.starts_with("\xEF\xBB\xBF") && column > 3) column -= 3;
    throw CourseError(line, "not well-formed XML at column " + std::to_string(column) + ": " +
                                result.description());
  }

  const bool bom = Bytes.starts_with("\xEF\xBB\xBF");
  const pugi::xml_encoding encoding =
      result.encoding == pugi::encoding_latin1 ? pugi::encoding_latin1 : pugi::encoding_utf8;
  unsigned formatOptions = pugi::format_indent | pugi::format_no_declaration;
  if (bom && encoding == pugi::encoding_utf8) formatOptions |= pugi::format_write_bom;
  LineWriter writer;
  document.save(writer, "  ", formatOptions, encoding);
  return Split_OutputLines(writer.text);
}

bool Reformat_CourseLines(LineList& Lines) {
  bool simple = true;
  for (std::size_t i = 0; simple && i < Lines.size(); ++i) {
    std::string_view line = Lines[i];
    if (i == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // byte order mark
    simple = Is_SimpleLine(line);
  }
  if (simple) return false;

  std::string bytes;
  std::size_t total = 0;
  for (const std::string& line : Lines) total += line.size() + 1;
  bytes.reserve(total);
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i > 0) bytes.push_back('\n');
    bytes.append(Lines[i]);
  }
  std::optional<LineList> laidOut = Reformat_CourseLayout(bytes);
  if (!laidOut) return false;
  Lines = std::move(*laidOut);
  return true;
}

}  // namespace korvelin
