#include "course/TrackPoint.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "course/CourseError.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

struct Tags {
  std::string_view Open;
  std::string_view Close;
};

constexpr Tags FieldTags[] = {
    {"<Time>", "</Time>"},
    {"<LatitudeDegrees>", "</LatitudeDegrees>"},
    {"<LongitudeDegrees>", "</LongitudeDegrees>"},
    {"<AltitudeMeters>", "</AltitudeMeters>"},
    {"<DistanceMeters>", "</DistanceMeters>"},
};
constexpr std::size_t FieldCount = std::size(FieldTags);

constexpr std::string_view TrackPointOpen = "<Trackpoint>";
constexpr std::string_view TrackPointClose = "</Trackpoint>";
constexpr std::string_view PositionClose = "</Position>";

// A tag as up to three 8-byte words, to compare a line's bytes with eight at a time: letters
// are held in lower case and their case bit is set in the line's bytes before comparing,
// which folds exactly the ASCII letters (nothing else turns into a letter that way).
struct TagPattern {
  std::uint64_t Words[3] = {0, 0, 0};
  std::uint64_t Masks[3] = {0, 0, 0};
  std::size_t Length = 0;
};

constexpr TagPattern Pattern_Of(std::string_view Tag) {
  TagPattern pattern;
  pattern.Length = Tag.size();
  for (std::size_t i = 0; i < Tag.size(); ++i) {
    const auto c = static_cast<unsigned char>(Tag[i]);
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const unsigned shift = std::endian::native == std::endian::little ? 8 * (i % 8) : 8 * (7 - i % 8);
    pattern.Words[i / 8] |= static_cast<std::uint64_t>(letter ? (c | 0x20) : c) << shift;
    if (letter) pattern.Masks[i / 8] |= std::uint64_t{0x20} << shift;
  }
  return pattern;
}

// True when the tag of Pattern stands at Line[Pos], ignoring ASCII case.
bool Pattern_At(std::string_view Line, std::size_t Pos, const TagPattern& Pattern) noexcept {
  if (Line.size() - Pos < Pattern.Length) return false;
  const char* const at = Line.data() + Pos;
  for (std::size_t w = 0; w * 8 < Pattern.Length; ++w) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, at + 8 * w, std::min<std::size_t>(8, Pattern.Length - 8 * w));
    if ((chunk | Pattern.Masks[w]) != Pattern.Words[w]) return false;
  }
  return true;
}

constexpr TagPattern OpenPatterns[] = {Pattern_Of(FieldTags[0].Open), Pattern_Of(FieldTags[1].Open),
                                       Pattern_Of(FieldTags[2].Open), Pattern_Of(FieldTags[3].Open),
                                       Pattern_Of(FieldTags[4].Open)};
constexpr TagPattern ClosePatterns[] = {Pattern_Of(FieldTags[0].Close), Pattern_Of(FieldTags[1].Close),
                                        Pattern_Of(FieldTags[2].Close), Pattern_Of(FieldTags[3].Close),
                                        Pattern_Of(FieldTags[4].Close)};
constexpr TagPattern TrackPointOpenPattern = Pattern_Of(TrackPointOpen);
constexpr TagPattern TrackPointClosePattern = Pattern_Of(TrackPointClose);
constexpr TagPattern PositionClosePattern = Pattern_Of(PositionClose);

// What a tag at a "<" of a line is, of those a block's reading cares about.
enum class Tag : unsigned char {
  Other,
  Open,   // a field's opening tag (Field says which)
  Close,  // a field's closing tag
  TrackPointOpen,
  TrackPointClose,
  PositionClose,
};

struct TagAt {
  Tag What = Tag::Other;
  std::size_t Field = FieldCount;
  std::size_t Length = 0;  // of the tag, ">" included
};

// Which tag stands at Line[Pos] (a "<"), ignoring ASCII case. The letter after "<" (or "</")
// tells which one it can be, so at most two are compared.
TagAt Tag_Standing(std::string_view Line, std::size_t Pos) noexcept {
  TagAt found;
  if (Pos + 2 >= Line.size()) return found;
  const auto try_tag = [&](const TagPattern& Pattern, Tag What, std::size_t Field) {
    if (!Pattern_At(Line, Pos, Pattern)) return false;
    found = {What, Field, Pattern.Length};
    return true;
  };
  const char first = Lower_Ascii(Line[Pos + 1]);
  if (first == '/') {
    switch (Lower_Ascii(Line[Pos + 2])) {
      case 't':
        if (!try_tag(ClosePatterns[0], Tag::Close, 0))
          try_tag(TrackPointClosePattern, Tag::TrackPointClose, FieldCount);
        break;
      case 'l':
        if (!try_tag(ClosePatterns[1], Tag::Close, 1)) try_tag(ClosePatterns[2], Tag::Close, 2);
        break;
      case 'a':
        try_tag(ClosePatterns[3], Tag::Close, 3);
        break;
      case 'd':
        try_tag(ClosePatterns[4], Tag::Close, 4);
        break;
      case 'p':
        try_tag(PositionClosePattern, Tag::PositionClose, FieldCount);
        break;
      default:
        break;
    }
    return found;
  }
  switch (first) {
    case 't':
      if (!try_tag(OpenPatterns[0], Tag::Open, 0)) try_tag(TrackPointOpenPattern, Tag::TrackPointOpen, FieldCount);
      break;
    case 'l':
      if (!try_tag(OpenPatterns[1], Tag::Open, 1)) try_tag(OpenPatterns[2], Tag::Open, 2);
      break;
    case 'a':
      try_tag(OpenPatterns[3], Tag::Open, 3);
      break;
    case 'd':
      try_tag(OpenPatterns[4], Tag::Open, 4);
      break;
    default:
      break;
  }
  return found;
}

void Mark_BlockTags(const TagAt& Found, BlockLine& Result) noexcept {
  if (Found.What == Tag::TrackPointOpen) Result.OpensTrackPoint = true;
  if (Found.What == Tag::TrackPointClose) Result.ClosesTrackPoint = true;
  if (Found.What == Tag::PositionClose) Result.ClosesPosition = true;
}

// A character that can open an element name (any byte of a multi-byte character counts).
bool Starts_Name(char C) noexcept {
  const unsigned char c = static_cast<unsigned char>(C);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

// The end of the tag at Line[Pos] ("<" .. ">"), or npos: known from the tag when it is one
// of ours, else searched.
std::size_t Tag_End(std::string_view Line, std::size_t Pos, const TagAt& Found) noexcept {
  if (Found.What != Tag::Other) return Pos + Found.Length - 1;
  return Line.find('>', Pos);
}

// Lines with three or more "<": every tag searched for as Get_TagValue does.
BlockLine Scan_AnyLine(std::string_view Line) noexcept {
  BlockLine result;
  result.Simple = false;
  std::size_t open[FieldCount];
  for (std::size_t& o : open) o = std::string_view::npos;
  const char* const base = Line.data();
  for (std::size_t pos = 0; pos < Line.size(); ++pos) {
    const void* hit = std::memchr(base + pos, '<', Line.size() - pos);
    if (hit == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    const TagAt found = Tag_Standing(Line, pos);
    Mark_BlockTags(found, result);
    if (found.What == Tag::Open && open[found.Field] == std::string_view::npos) open[found.Field] = pos;
  }
  for (std::size_t f = 0; f < FieldCount; ++f) {
    if (open[f] == std::string_view::npos) continue;
    const std::size_t close = Find_NoCase(Line, FieldTags[f].Close);
    if (close == std::string_view::npos) continue;
    const std::size_t begin = open[f] + FieldTags[f].Open.size();
    result.Field = static_cast<BlockField>(f);
    result.Text = begin <= close ? Line.substr(begin, close - begin) : std::string_view();
    break;
  }
  return result;
}

// The text found, quoted and cut to a length that fits a message. Control bytes are shown
// as \xNN: a NUL would cut the message short, and others would garble a terminal.
std::string Quote(std::string_view Text) {
  constexpr std::size_t limit = 40;
  std::string out = "\"";
  for (const char c : Text.substr(0, limit)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      constexpr char hex[] = "0123456789abcdef";
      out.append("\\x").push_back(hex[byte >> 4]);
      out.push_back(hex[byte & 0xf]);
    } else {
      out.push_back(c);
    }
  }
  if (Text.size() > limit) out.append("...");
  out.push_back('"');
  return out;
}

}  // namespace

std::string_view Open_Tag(BlockField Field) noexcept {
  return Field == BlockField::None ? std::string_view() : FieldTags[static_cast<std::size_t>(Field)].Open;
}

std::string_view Close_Tag(BlockField Field) noexcept {
  return Field == BlockField::None ? std::string_view() : FieldTags[static_cast<std::size_t>(Field)].Close;
}

BlockLine Scan_BlockLine(std::string_view Line) noexcept {
  BlockLine result;
  if (Line.empty()) return result;  // (an empty view may have no data to search)
  const char* const base = Line.data();
  const void* first = std::memchr(base, '<', Line.size());
  if (first == nullptr) return result;  // no markup: simple
  const auto p1 = static_cast<std::size_t>(static_cast<const char*>(first) - base);
  // Only blanks before the first "<" (a byte order mark counts as one on a first line).
  std::size_t lead = 0;
  if (p1 >= 3 && Line.starts_with("\xEF\xBB\xBF")) lead = 3;
  for (std::uint64_t word = 0; lead + 8 <= p1; lead += 8) {  // indentation, eight blanks at a time
    std::memcpy(&word, base + lead, 8);
    if (word != 0x2020202020202020ULL) break;
  }
  while (lead < p1 && (Line[lead] == ' ' || Line[lead] == '\t')) ++lead;
  const bool blanksFirst = lead == p1;
  const TagAt tag1 = Tag_Standing(Line, p1);
  Mark_BlockTags(tag1, result);
  const void* second = std::memchr(base + p1 + 1, '<', Line.size() - p1 - 1);
  if (second == nullptr) {
    result.Simple = blanksFirst && Tag_End(Line, p1, tag1) != std::string_view::npos;
    return result;
  }
  const auto p2 = static_cast<std::size_t>(static_cast<const char*>(second) - base);
  if (std::memchr(base + p2 + 1, '<', Line.size() - p2 - 1) != nullptr) return Scan_AnyLine(Line);
  // Two tags: a field's text stands between its opening tag at the first and its closing tag
  // at the second; no other field can have both of its tags on the line.
  const TagAt tag2 = Tag_Standing(Line, p2);
  Mark_BlockTags(tag2, result);
  if (tag1.What == Tag::Open && tag2.What == Tag::Close && tag2.Field == tag1.Field) {
    result.Field = static_cast<BlockField>(tag1.Field);
    const std::size_t begin = p1 + tag1.Length;
    result.Text = begin <= p2 ? Line.substr(begin, p2 - begin) : std::string_view();
  } else if (tag2.What == Tag::Open && tag1.What == Tag::Close && tag1.Field == tag2.Field) {
    result.Field = static_cast<BlockField>(tag2.Field);  // the closing tag first: nothing between them
  }
  // A leaf element: a start tag that ends before the second "<", which ends it.
  const std::size_t end1 = Tag_End(Line, p1, tag1);
  result.Simple = blanksFirst && p1 + 1 < Line.size() && Starts_Name(Line[p1 + 1]) && end1 != std::string_view::npos &&
                  end1 < p2 && Line[end1 - 1] != '/' && p2 + 1 < Line.size() && Line[p2 + 1] == '/' &&
                  Tag_End(Line, p2, tag2) != std::string_view::npos;
  return result;
}

double Read_FieldValue(BlockField Field, std::string_view Text, long long LineNumber) {
  const std::string_view open = Open_Tag(Field);
  if (Text.empty()) throw CourseError(LineNumber, Message(MessageId::ReasonValueEmpty, {std::string(open)}));
  const bool isTime = Field == BlockField::Time;
  const std::optional<double> value = isTime ? Read_SerialTime(Text) : Read_Number(Text);
  if (!value)
    throw CourseError(LineNumber, Message(isTime ? MessageId::ReasonValueNotATime : MessageId::ReasonValueNotANumber,
                                          {std::string(open), Quote(Text)}));
  return *value;
}

BlockRead Read_TrackPointBlock(const CourseText& Text, std::size_t Index, Services& Services) {
  BlockRead read;
  TrackPointData& point = read.Point;
  const std::size_t count = Text.Line_Count();
  if (Index >= count) {
    read.EndIndex = Index;
    return read;
  }
  const std::size_t last = count - 1;
  double* const fields[] = {&point.Time, &point.LatitudeDegrees, &point.LongitudeDegrees, &point.AltitudeMeters,
                            &point.DistanceMeters};
  std::size_t k = Index;
  BlockLine line = Scan_BlockLine(Text.Line(k));
  for (;;) {
    if (k > Index && line.OpensTrackPoint) read.OpensAnother = true;
    if (line.Field != BlockField::None)
      *fields[static_cast<std::size_t>(line.Field)] =
          Read_FieldValue(line.Field, line.Text, static_cast<long long>(k) + 1);
    ++k;
    Services.Process_PendingEvents();
    if (k >= last) break;
    line = Scan_BlockLine(Text.Line(k));
    if (line.ClosesTrackPoint) break;
  }
  read.EndIndex = k < last ? k : last;
  return read;
}

}  // namespace korvelin
