#include "format/tcx/Layout.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "course/CourseText.h"

namespace korvelin {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The blanks that open a laid-out piece at Depth: two per level, down to MostIndentedDepth
// and no further, so that a line nested thousands deep costs no more than one nested a few
// levels deep (a course's deepest element stands about ten levels down).
std::size_t Indent(int Depth) noexcept { return 2 * static_cast<std::size_t>(std::min(Depth, MostIndentedDepth)); }

bool Is_LineEnd(char C) noexcept { return C == '\n' || C == '\r'; }
bool Is_Blank(char C) noexcept { return C == ' ' || C == '\t'; }

// A character that can open an element name (any byte of a multi-byte character counts).
bool Starts_Name(char C) noexcept {
  const unsigned char c = static_cast<unsigned char>(C);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

// One line of the source: its bytes without the line end.
struct LineSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// The lines of Bytes, ending as CourseText ends them (an empty input is one empty line).
std::vector<LineSpan> Find_Lines(std::string_view Bytes) {
  const std::vector<std::size_t> starts = Find_LineStarts(Bytes);
  std::vector<LineSpan> lines(starts.size() - 1);
  for (std::size_t k = 0; k + 1 < starts.size(); ++k)
    lines[k] = {starts[k], Line_TextEnd(Bytes, starts[k], starts[k + 1])};
  return lines;
}

// Laid-out lines into one buffer, each ended with CR LF, as the course's text takes them: a
// first walk only measures them, a second writes them into a buffer of just that size, so
// that a course split into millions of pieces is never held as a string for each.
class LineWriter {
 public:
  // The line Prefix, Blanks blanks and Text, from 0-based line Source of the file.
  void Line(std::string_view Prefix, std::size_t Blanks, std::string_view Text, std::size_t Source) {
    const std::size_t size = Prefix.size() + Blanks + Text.size() + 2;
    if (bytes_.Data == nullptr) {
      bytes_.Size += size;
      ++lines_;
      return;
    }
    char* at = bytes_.Data.get() + written_;
    if (!Prefix.empty()) std::memcpy(at, Prefix.data(), Prefix.size());
    std::memset(at + Prefix.size(), ' ', Blanks);
    if (!Text.empty()) std::memcpy(at + Prefix.size() + Blanks, Text.data(), Text.size());
    at[size - 2] = '\r';
    at[size - 1] = '\n';
    written_ += size;
    sources_.push_back(static_cast<long long>(Source) + 1);
  }
  // After the measuring walk: the buffer for the writing walk.
  void Start_Writing() {
    bytes_.Data = Allocate_Bytes(bytes_.Size + 1);
    sources_.reserve(lines_);
  }
  // After the writing walk: the lines into Layout.
  void Finish(CourseLayout& Layout) {
    Layout.Text = std::move(bytes_);
    Layout.SourceLines = std::move(sources_);
  }

 private:
  ByteBuffer bytes_;
  std::size_t written_ = 0;
  std::size_t lines_ = 0;
  std::vector<long long> sources_;
};

// Spans of Text as the laid-out lines, named by their own 1-based numbers (Sources empty) or
// by Sources.
void Write_Spans(CourseLayout& Layout, std::string_view Text, const std::vector<LineSpan>& Spans,
                 std::vector<long long> Sources = {}) {
  LineWriter writer;
  for (int walk = 0; walk < 2; ++walk) {
    if (walk == 1) writer.Start_Writing();
    for (std::size_t k = 0; k < Spans.size(); ++k)
      writer.Line({}, 0, Text.substr(Spans[k].Begin, Spans[k].End - Spans[k].Begin), k);
  }
  writer.Finish(Layout);
  if (!Sources.empty()) Layout.SourceLines = std::move(Sources);
}

enum class Kind { StartTag, EndTag, EmptyTag, Other, Text };

// A piece of markup, or a run of text on one line, as byte offsets into the source.
struct Token {
  std::size_t Begin = 0;
  std::size_t End = 0;  // just past the token (the bytes' end when it is not terminated)
  Kind What = Kind::Other;
  std::size_t FirstLine = 0;  // 0-based lines of its first and last byte
  std::size_t LastLine = 0;
};

// Walks Bytes into tokens. Markup ends at its terminator ("-->", "]]>", "?>", ">"), outside
// quoted attribute values for tags, declarations and processing instructions; a "<" that
// opens no markup is text. Text runs stop at line ends and are trimmed of blanks.
class Tokenizer {
 public:
  Tokenizer(std::string_view Bytes, const std::vector<LineSpan>& Lines) : bytes_(Bytes), lines_(Lines) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    std::size_t pos = bytes_.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
    while (pos < bytes_.size()) {
      const char c = bytes_[pos];
      if (Is_Blank(c) || Is_LineEnd(c)) {
        ++pos;
        continue;
      }
      Token token;
      token.Begin = pos;
      if (c == '<' && Opens_Markup(pos)) {
        token.What = Scan_Markup(pos);
      } else {
        token.What = Kind::Text;
        const std::size_t lineEnd = lines_[Line_Of(pos)].End;
        while (pos < lineEnd && !(bytes_[pos] == '<' && Opens_Markup(pos))) ++pos;
        std::size_t end = pos;
        while (end > token.Begin && Is_Blank(bytes_[end - 1])) --end;
        token.End = end;
        token.FirstLine = token.LastLine = Line_Of(token.Begin);
        tokens.push_back(token);
        continue;
      }
      token.End = pos;
      token.FirstLine = Line_Of(token.Begin);
      token.LastLine = Line_Of(token.End - 1);
      tokens.push_back(token);
    }
    return tokens;
  }

 private:
  bool Opens_Markup(std::size_t Pos) const noexcept {
    const std::string_view rest = bytes_.substr(Pos);
    if (rest.size() < 2) return false;
    return rest[1] == '!' || rest[1] == '?' || rest[1] == '/' || Starts_Name(rest[1]);
  }

  // Moves Pos past the markup that opens there and tells what it was.
  Kind Scan_Markup(std::size_t& Pos) const noexcept {
    const std::string_view rest = bytes_.substr(Pos);
    if (rest.starts_with("<!--")) return Skip(Pos, 4, "-->", false), Kind::Other;
    if (rest.starts_with("<![CDATA[")) return Skip(Pos, 9, "]]>", false), Kind::Other;
    if (rest.starts_with("<?")) return Skip(Pos, 2, "?>", true), Kind::Other;
    if (rest.starts_with("<!")) return Skip(Pos, 2, ">", true), Kind::Other;
    if (rest.starts_with("</")) return Skip(Pos, 2, ">", true), Kind::EndTag;
    const std::size_t start = Pos;
    const bool closed = Skip(Pos, 1, ">", true);
    return closed && Pos >= start + 2 && bytes_[Pos - 2] == '/' ? Kind::EmptyTag : Kind::StartTag;
  }

  // Moves Pos past Skipped bytes, then past Terminator (outside quotes when Quotes); to the
  // end of the bytes, returning false, when there is none.
  bool Skip(std::size_t& Pos, std::size_t Skipped, std::string_view Terminator, bool Quotes) const noexcept {
    Pos += Skipped;
    char quote = 0;
    while (Pos < bytes_.size()) {
      const char c = bytes_[Pos];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (Quotes && (c == '"' || c == '\'')) {
        quote = c;
      } else if (bytes_.substr(Pos, Terminator.size()) == Terminator) {
        Pos += Terminator.size();
        return true;
      }
      ++Pos;
    }
    return false;
  }

  // The 0-based line holding byte Offset; offsets only grow between calls, so the search
  // goes on from the last answer.
  std::size_t Line_Of(std::size_t Offset) const noexcept {
    while (line_ + 1 < lines_.size() && lines_[line_ + 1].Begin <= Offset) ++line_;
    return line_;
  }

  std::string_view bytes_;
  const std::vector<LineSpan>& lines_;
  mutable std::size_t line_ = 0;
};

bool Counts_AsMarkup(Kind What) noexcept { return What != Kind::Text; }

// Whether one line is laid out as wanted: at most one piece of markup on it, or a start tag
// and an end tag (a leaf with its text). Markup that began on an earlier line counts as one
// piece of its own. Tokens[First .. Last) are the tokens that touch the line.
bool Line_IsFine(const std::vector<Token>& Tokens, std::size_t First, std::size_t Last, std::size_t Line) noexcept {
  int count = 0;
  Kind kinds[2] = {Kind::Other, Kind::Other};
  for (std::size_t t = First; t < Last; ++t) {
    const Token& token = Tokens[t];
    if (!Counts_AsMarkup(token.What)) continue;
    const Kind what = token.FirstLine < Line ? Kind::Other : token.What;
    if (count < 2) kinds[count] = what == Kind::EmptyTag ? Kind::Other : what;
    ++count;
  }
  return count <= 1 || (count == 2 && kinds[0] == Kind::StartTag && kinds[1] == Kind::EndTag);
}

// 1-based line and column of byte Offset, lines ending as CourseText ends them. An offset
// inside a line end (between CR and LF), or at the very end after the last line end, is the
// end of that line: there is no line after the last.
struct LineColumn {
  long long Line = 1;
  long long Column = 1;
};
LineColumn Find_LineColumn(std::string_view Bytes, std::size_t Offset) {
  if (Offset > Bytes.size()) Offset = Bytes.size();
  const std::vector<std::size_t> starts = Find_LineStarts(Bytes);
  // The last line that starts at or before Offset (the final entry is the end, no line).
  const std::size_t line =
      static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end() - 1, Offset) - starts.begin()) - 1;
  const std::size_t end = Line_TextEnd(Bytes, starts[line], starts[line + 1]);
  return LineColumn{static_cast<long long>(line) + 1, static_cast<long long>(std::min(Offset, end) - starts[line]) + 1};
}

// The parser's complaint about Bytes, or nothing when they are well-formed XML.
std::optional<CourseError> Check_WellFormed(std::string_view Bytes) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(
      Bytes.data(), Bytes.size(), pugi::parse_minimal | pugi::parse_declaration, pugi::encoding_auto);
  if (result) return std::nullopt;
  return Xml_ParserError(Bytes, result.offset, result.description());
}

}  // namespace

CourseError Xml_ParserError(std::string_view Bytes, std::ptrdiff_t Offset, std::string_view Description) {
  LineColumn at = Find_LineColumn(Bytes, static_cast<std::size_t>(Offset < 0 ? 0 : Offset));
  if (at.Line == 1 && Bytes.starts_with(ByteOrderMark) && at.Column > 3) at.Column -= 3;
  return CourseError(at.Line, Message(MessageId::ReasonNotWellFormedXmlAt,
                                      {Figure(static_cast<long long>(at.Column)), std::string(Description)}));
}

bool Is_WideText(std::string_view Bytes) noexcept {
  const auto at = [&](std::size_t I) { return I < Bytes.size() ? Bytes[I] : char(1); };
  if (Bytes.starts_with("\xFF\xFE") || Bytes.starts_with("\xFE\xFF")) return true;
  return (at(0) == '<' && at(1) == '\0') || (at(0) == '\0' && at(1) == '<') ||
         (at(0) == '\0' && at(1) == '\0' && at(2) == '\0' && at(3) == '<');
}

namespace {

class TextWriter final : public pugi::xml_writer {
 public:
  void write(const void* Data, std::size_t Size) override { text.append(static_cast<const char*>(Data), Size); }
  std::string text;
};

// A wide (UTF-16 or UTF-32) document as the UTF-8 text the parser makes of it, with its
// lines ending as CourseText ends them, so that offsets into that text name the lines of the
// file as its user sees them.
class WideSource {
 public:
  WideSource(std::string_view Bytes, pugi::xml_encoding Encoding) {
    const bool wide32 = Encoding == pugi::encoding_utf32_le || Encoding == pugi::encoding_utf32_be;
    const bool big = Encoding == pugi::encoding_utf16_be || Encoding == pugi::encoding_utf32_be;
    const std::size_t width = wide32 ? 4 : 2;
    const auto unit = [&](std::size_t At) {
      std::uint32_t value = 0;
      for (std::size_t k = 0; k < width; ++k) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(Bytes[At + (big ? k : width - 1 - k)]));
        value = value << 8 | byte;
      }
      return value;
    };
    for (std::size_t at = 0; at + width <= Bytes.size(); at += width) {
      std::uint32_t code = unit(at);
      if (!wide32 && code >= 0xD800 && code <= 0xDBFF && at + 2 * width <= Bytes.size()) {
        const std::uint32_t low = unit(at + width);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          at += width;
        }
      }
      Append(code);
    }
    starts_ = Find_LineStarts(text_);
  }

  const std::string& Text() const noexcept { return text_; }

  // The 1-based line of byte Offset of the text.
  long long Line_Of(std::ptrdiff_t Offset) const noexcept {
    const std::size_t offset = Offset < 0 ? 0 : static_cast<std::size_t>(Offset);
    return static_cast<long long>(std::upper_bound(starts_.begin(), starts_.end() - 1, offset) - starts_.begin());
  }

 private:
  void Append(std::uint32_t Code) {
    if (Code < 0x80) {
      text_.push_back(static_cast<char>(Code));
    } else if (Code < 0x800) {
      text_.push_back(static_cast<char>(0xC0 | (Code >> 6)));
      text_.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else if (Code < 0x10000) {
      text_.push_back(static_cast<char>(0xE0 | (Code >> 12)));
      text_.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
      text_.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    } else {
      text_.push_back(static_cast<char>(0xF0 | (Code >> 18)));
      text_.push_back(static_cast<char>(0x80 | ((Code >> 12) & 0x3F)));
      text_.push_back(static_cast<char>(0x80 | ((Code >> 6) & 0x3F)));
      text_.push_back(static_cast<char>(0x80 | (Code & 0x3F)));
    }
  }

  std::string text_;
  std::vector<std::size_t> starts_;
};

bool Is_Text(const pugi::xml_node& Node) noexcept {
  return Node.type() == pugi::node_pcdata || Node.type() == pugi::node_cdata;
}

std::size_t Line_Ends(std::string_view Text) noexcept {
  return static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
}

// The source lines of the lines the parser's indented save writes for the children of
// Parent, in order, as it lays them out: a line for each node that is not text (text in
// mixed content runs on into the next node's line), an element without children or with one
// text child on a line of its own, others with their closing tag on a line of its own; a
// value with line ends runs over as many lines as it did in the source.
class SavedLines {
 public:
  explicit SavedLines(const WideSource& Source) : source_(Source) {}

  void Walk(const pugi::xml_node& Parent) {
    for (const pugi::xml_node& node : Parent.children()) {
      if (Is_Text(node)) {
        Run_On(node.value(), Line_Of(node));
        glued_ = true;
        continue;
      }
      const long long line = Line_Of(node);
      Start(line);
      if (node.type() != pugi::node_element) {
        Run_On(node.value(), line);
        glued_ = false;
        continue;
      }
      const pugi::xml_node first = node.first_child();
      if (!first || (Is_Text(first) && !first.next_sibling())) {
        if (first) Run_On(first.value(), line);
        glued_ = false;
        continue;
      }
      glued_ = false;
      Walk(node);
      Start(Closing_Line(node));
      glued_ = false;
    }
  }

  std::vector<long long> Lines;

 private:
  long long Line_Of(const pugi::xml_node& Node) const noexcept { return source_.Line_Of(Node.offset_debug()); }

  void Start(long long Line) {
    if (!glued_ || Lines.empty()) Lines.push_back(Line);
  }
  // Further lines of a value with line ends, the source's lines after Line.
  void Run_On(std::string_view Value, long long Line) {
    if (Lines.empty()) Lines.push_back(Line);
    for (std::size_t k = 1; k <= Line_Ends(Value); ++k) Lines.push_back(Line + static_cast<long long>(k));
  }
  // The line of Element's closing tag: the first "</name" after its last descendant.
  long long Closing_Line(const pugi::xml_node& Element) const {
    pugi::xml_node last = Element;
    while (last.last_child()) last = last.last_child();
    const std::string close = std::string("</") + Element.name();
    const std::size_t from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, last.offset_debug()));
    const std::size_t at = source_.Text().find(close, from);
    return source_.Line_Of(static_cast<std::ptrdiff_t>(at == std::string::npos ? from : at));
  }

  const WideSource& source_;
  bool glued_ = false;  // the last thing written was text: the next node follows on its line
};

// The level of the document's deepest node (its root at 0), walked without recursion.
int Deepest_Level(const pugi::xml_node& Document) noexcept {
  int level = 0, deepest = 0;
  pugi::xml_node node = Document.first_child();
  while (node) {
    deepest = std::max(deepest, level);
    if (node.first_child()) {
      node = node.first_child();
      ++level;
      continue;
    }
    while (node != Document && !node.next_sibling()) {
      node = node.parent();
      --level;
    }
    node = node == Document ? pugi::xml_node() : node.next_sibling();
  }
  return deepest;
}

// Text with the encoding its XML declaration names, if it names one, made "UTF-8".
void Declare_Utf8(std::string& Text) {
  const std::size_t open = Text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
  if (Text.compare(open, 5, "<?xml") != 0) return;
  const std::size_t close = Text.find("?>", open);
  const std::size_t name = Text.find("encoding", open);
  if (close == std::string::npos || name == std::string::npos || name > close) return;
  const std::size_t quote = Text.find_first_of("\"'", name);
  if (quote == std::string::npos || quote > close) return;
  const std::size_t end = Text.find(Text[quote], quote + 1);
  if (end == std::string::npos || end > close) return;
  Text.replace(quote + 1, end - quote - 1, "UTF-8");
}

// A wide document nested too deep for the parser's indented writing (which indents each line
// by its whole depth): its UTF-8 text, line for line as in the file, laid out as a narrow
// course is, declared UTF-8.
CourseLayout Lay_OutDeepWide(const WideSource& Source) {
  std::string text = Source.Text();
  Declare_Utf8(text);
  CourseLayout layout = Lay_OutCourse(std::string_view(text));
  if (layout.Result == CourseLayout::Outcome::NotNeeded) {
    Write_Spans(layout, text, Find_Lines(text));
    layout.Result = CourseLayout::Outcome::LaidOut;
  }
  layout.Reencoded = layout.Result == CourseLayout::Outcome::LaidOut;
  return layout;
}

// A wide document written anew as UTF-8, one element per line, each line named by the line
// of the file it comes from.
CourseLayout Reencode_Wide(std::string_view Bytes) {
  CourseLayout layout;
  pugi::xml_document document;
  constexpr unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_declaration |
                               pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype | pugi::parse_trim_pcdata;
  const pugi::xml_parse_result result = document.load_buffer(Bytes.data(), Bytes.size(), options, pugi::encoding_auto);
  const WideSource source(Bytes, result.encoding);
  // A character XML does not allow is refused as the parser should (it takes a NUL for the
  // end of the text, and would write a control character as a reference to it).
  if (std::optional<CourseError> forbidden = Forbidden_CharacterRefusal(CourseText(source.Text()))) {
    layout.Result = CourseLayout::Outcome::NotWellFormed;
    layout.ParserError = std::move(forbidden);
    return layout;
  }
  if (!result) {
    layout.Result = CourseLayout::Outcome::NotWellFormed;
    layout.ParserError = Xml_ParserError(source.Text(), result.offset, result.description());
    return layout;
  }
  if (Deepest_Level(document) > MostIndentedDepth) return Lay_OutDeepWide(source);
  if (pugi::xml_node declaration = document.first_child();
      declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
    declaration.attribute("encoding").set_value("UTF-8");
  TextWriter writer;
  document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::vector<LineSpan> spans = Find_Lines(writer.text);
  if (!spans.empty() && spans.back().Begin == spans.back().End) spans.pop_back();
  SavedLines saved(source);
  saved.Walk(document);
  // A layout the walk does not foresee: the lines are named as they are written.
  if (saved.Lines.size() != spans.size()) saved.Lines.clear();
  Write_Spans(layout, writer.text, spans, std::move(saved.Lines));
  layout.Result = CourseLayout::Outcome::LaidOut;
  layout.Reencoded = true;
  return layout;
}

// A quick look at one line, enough for most courses: true when the line holds no "<" at
// all, or starts (after blanks) with the one "<" it holds, or is a leaf "<Name ...>text</...>"
// with exactly two. Every such line keeps the layout whatever the lines around it hold, so
// a course made only of such lines needs no scan of its bytes.
bool Is_SimpleLine(std::string_view Line) noexcept {
  // One walk: where the first three "<" stand, and the first ">" after the first and the
  // second of them.
  std::size_t at[3] = {0, 0, 0};
  std::size_t closeAfter[2] = {std::string_view::npos, std::string_view::npos};
  int count = 0;
  bool blanksOnly = true;  // nothing but blanks before the first "<"
  for (std::size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    if (c == '<') {
      if (count == 2) return false;  // a third "<"
      at[count++] = i;
    } else if (c == '>') {
      if (count >= 1 && closeAfter[count - 1] == std::string_view::npos) closeAfter[count - 1] = i;
    } else if (count == 0 && c != ' ' && c != '\t') {
      blanksOnly = false;
    }
  }
  if (count == 0) return true;
  if (!blanksOnly) return false;
  if (count == 1) return closeAfter[0] != std::string_view::npos;
  const std::size_t first = at[0], second = at[1];
  if (first + 1 >= Line.size() || !Starts_Name(Line[first + 1])) return false;
  const std::size_t startEnd = closeAfter[0];
  if (startEnd == std::string_view::npos || startEnd > second || Line[startEnd - 1] == '/') return false;
  return second + 1 < Line.size() && Line[second + 1] == '/' && closeAfter[1] != std::string_view::npos;
}

// Splits the lines that are not fine into Writer, keeping the others as they are.
void Split_Lines(std::string_view Bytes, const std::vector<LineSpan>& Lines, const std::vector<Token>& Tokens,
                 const std::vector<char>& Fine, LineWriter& Writer) {
  const bool bom = Bytes.starts_with(ByteOrderMark);
  int depth = 0;
  std::size_t t = 0;  // next token not yet passed
  // Depth after a token has been passed.
  const auto pass = [&depth](const Token& Token) {
    if (Token.What == Kind::StartTag) ++depth;
    if (Token.What == Kind::EndTag && depth > 0) --depth;
  };
  for (std::size_t l = 0; l < Lines.size(); ++l) {
    const LineSpan& line = Lines[l];
    // The tokens that touch the line: any that began before it and runs on, then those that
    // begin on it.
    std::size_t first = t;
    while (first > 0 && Tokens[first - 1].LastLine >= l) --first;
    std::size_t last = t;
    while (last < Tokens.size() && Tokens[last].FirstLine <= l) ++last;
    if (Fine[l]) {
      Writer.Line({}, 0, Bytes.substr(line.Begin, line.End - line.Begin), l);
      for (; t < last; ++t) pass(Tokens[t]);
      continue;
    }
    std::string_view prefix = (l == 0 && bom) ? ByteOrderMark : std::string_view();
    for (std::size_t k = first; k < last; ++k) {
      const Token& token = Tokens[k];
      if (token.FirstLine < l) {
        // The rest of markup from the line before: kept as written, blanks included.
        const std::size_t end = std::min(token.End, line.End);
        Writer.Line({}, 0, Bytes.substr(line.Begin, end - line.Begin), l);
        continue;
      }
      // A leaf element with its text, when all of it stands on this line.
      std::size_t pieceEnd = token.End;
      std::size_t passed = k;
      if (token.What == Kind::StartTag && token.LastLine == l) {
        std::size_t next = k + 1;
        if (next < last && Tokens[next].What == Kind::Text) ++next;
        if (next < last && Tokens[next].What == Kind::EndTag && Tokens[next].LastLine == l) {
          pieceEnd = Tokens[next].End;
          passed = next;
        }
      }
      if (token.What == Kind::EndTag && depth > 0) --depth;
      Writer.Line(prefix, Indent(depth), Bytes.substr(token.Begin, std::min(pieceEnd, line.End) - token.Begin), l);
      prefix = {};
      if (token.What == Kind::StartTag && passed == k) ++depth;
      k = passed;
    }
    t = last;
  }
}

CourseLayout Split_Lines_OnePerElement(std::string_view Bytes, const std::vector<LineSpan>& Lines,
                                       const std::vector<Token>& Tokens, const std::vector<char>& Fine) {
  CourseLayout layout;
  layout.Result = CourseLayout::Outcome::LaidOut;
  LineWriter writer;
  Split_Lines(Bytes, Lines, Tokens, Fine, writer);
  writer.Start_Writing();
  Split_Lines(Bytes, Lines, Tokens, Fine, writer);
  writer.Finish(layout);
  return layout;
}

// For each line, whether it is fine as it stands (Line_IsFine over the tokens that touch it).
std::vector<char> Fine_Lines(const std::vector<LineSpan>& Lines, const std::vector<Token>& Tokens) {
  std::vector<char> fine(Lines.size(), 1);
  std::size_t t = 0;
  for (std::size_t l = 0; l < Lines.size(); ++l) {
    std::size_t first = t;
    while (first > 0 && Tokens[first - 1].LastLine >= l) --first;
    std::size_t last = t;
    while (last < Tokens.size() && Tokens[last].FirstLine <= l) ++last;
    fine[l] = Line_IsFine(Tokens, first, last, l) ? 1 : 0;
    t = last;
  }
  return fine;
}

}  // namespace

LineList CourseLayout::Lines() const {
  if (Text.Size == 0) return {};
  return CourseText(std::string_view(Text.Data.get(), Text.Size)).Lines();
}

CourseLayout Lay_OutCourse(std::string_view Bytes) {
  if (Is_WideText(Bytes)) return Reencode_Wide(Bytes);
  const std::vector<LineSpan> lines = Find_Lines(Bytes);
  const std::vector<Token> tokens = Tokenizer(Bytes, lines).Run();
  const std::vector<char> fine = Fine_Lines(lines, tokens);
  const bool allFine = std::all_of(fine.begin(), fine.end(), [](char Fine) { return Fine != 0; });
  CourseLayout layout;
  if (allFine) return layout;
  if (std::optional<CourseError> error = Check_WellFormed(Bytes)) {
    layout.Result = CourseLayout::Outcome::NotWellFormed;
    layout.ParserError = std::move(error);
    return layout;
  }
  return Split_Lines_OnePerElement(Bytes, lines, tokens, fine);
}

CourseLayout Lay_OutCourse(const CourseText& Text) {
  bool simple = !Is_WideText(Text.Bytes());
  for (std::size_t i = 0; simple && i < Text.Line_Count(); ++i) {
    std::string_view line = Text.Line(i);
    if (i == 0 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    simple = Is_SimpleLine(line);
  }
  if (simple) return CourseLayout();
  return Lay_OutCourse(Text.Bytes());
}

}  // namespace korvelin
