#include "course/CourseText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <type_traits>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/SystemFile.h"
#include "course/TagAccess.h"

namespace korvelin {
namespace {

// Lines between two calls for pending events while the lines are found.
constexpr std::size_t LinesPerEvent = 1024;

[[noreturn]] void Fail(const std::string& Path, const std::string& Reason) {
  throw CourseError(0, Message(MessageId::ReasonCannotRead, {Path, Reason}), Path);
}

// Finds the lines of one stretch of the bytes, First .. Stop (Stop just past a line feed, or
// the end): appends the start of each line after the first, less Base, to Starts (whose
// elements must hold Stop - Base), and the lines (counted from the stretch's first) that do
// not end in CR LF to OtherEnds. Both are filled in copies of their own and handed back at
// the end: runs on several threads stand side by side, and would otherwise write to one
// cache line for every line found.
template <typename Offsets>
void Find_RunLines(const char* Data, std::size_t First, std::size_t Stop, bool AtEnd, std::size_t Base,
                   Offsets& IntoStarts, std::vector<std::size_t>& IntoOtherEnds, Services* Services) {
  using Offset = typename Offsets::value_type;
  Offsets Starts = std::move(IntoStarts);
  std::vector<std::size_t> OtherEnds = std::move(IntoOtherEnds);
  // The next CR and the next LF at or after the line's start, each searched for again only
  // once the walk has passed it (a file with one kind of line end never finds the other).
  const auto next = [Data, Stop](std::size_t From, char C) {
    const void* hit = From < Stop ? std::memchr(Data + From, C, Stop - From) : nullptr;
    return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - Data) : Stop;
  };
  std::size_t pos = First;
  std::size_t cr = next(pos, '\r'), lf = next(pos, '\n');
  std::size_t line = 0;
  while (pos < Stop) {
    if (cr < pos) cr = next(pos, '\r');
    if (lf < pos) lf = next(pos, '\n');
    if (cr < lf) {
      if (lf < Stop && cr + 1 == lf) {
        pos = lf + 1;  // CR LF
      } else {
        pos = cr + 1;  // a lone CR
        OtherEnds.push_back(line);
      }
    } else if (lf < Stop) {
      pos = lf + 1;  // a lone LF
      OtherEnds.push_back(line);
    } else {
      // The last line without a line end (only at the end of the bytes).
      if (AtEnd) OtherEnds.push_back(line);
      pos = Stop;
    }
    Starts.push_back(static_cast<Offset>(pos - Base));
    if (Services != nullptr && line % LinesPerEvent == 0) Services->Process_PendingEvents();
    ++line;
  }
  IntoStarts = std::move(Starts);
  IntoOtherEnds = std::move(OtherEnds);
}

// The character that XML does not allow at Data[At], or 0x110000 when it is allowed (or
// only its first byte, as EF of a character other than U+FFFE and U+FFFF).
std::uint32_t Forbidden_At(const char* Data, std::size_t At, std::size_t Stop) noexcept {
  const auto byte = [Data](std::size_t K) { return static_cast<unsigned char>(Data[K]); };
  const unsigned char b = byte(At);
  if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return b;
  if (b == 0xEF && At + 2 < Stop && byte(At + 1) == 0xBF && (byte(At + 2) == 0xBE || byte(At + 2) == 0xBF))
    return byte(At + 2) == 0xBE ? 0xFFFE : 0xFFFF;
  return 0x110000;
}

// The offset of the first character XML does not allow in Data[First .. Stop), or Stop. The
// bytes are looked at in blocks with one test that the compiler makes wide (a control byte,
// or the first byte of U+FFFE and U+FFFF): nearly every block of a course passes at once.
std::size_t Find_Forbidden(const char* Data, std::size_t First, std::size_t Stop) noexcept {
  constexpr std::size_t Block = 64;
  std::size_t at = First;
  while (at < Stop) {
    const std::size_t end = std::min(Stop, at + Block);
    unsigned char suspect = 0;
    for (std::size_t k = at; k < end; ++k) {
      const auto b = static_cast<unsigned char>(Data[k]);
      suspect |= static_cast<unsigned char>((b < 0x20) & (b != '\t') & (b != '\n') & (b != '\r')) |
                 static_cast<unsigned char>(b == 0xEF);
    }
    if (suspect != 0)
      for (std::size_t k = at; k < end; ++k)
        if (Forbidden_At(Data, k, Stop) < 0x110000) return k;
    at = end;
  }
  return Stop;
}

// A text of at least twice the first many bytes is shared out to find its lines, in
// stretches of about the second (a line longer than that makes one longer): a mapped file's
// pages are given back soon after they are read, and each stretch's lines are held only
// until they are copied into the index, so that a few stretches at a time stand in memory
// beside the index, neither the whole file nor its index twice.
constexpr std::size_t BytesPerRun = std::size_t{4} << 20;
constexpr std::size_t MostBytesPerRun = std::size_t{4} << 20;
// Offsets within a stretch, from its start: a stretch is far shorter than this (a stretch of
// one line longer than this finds the lines on one thread).
using RunOffsets = std::vector<std::uint32_t>;
constexpr std::size_t RunOffsetLimit = std::numeric_limits<std::uint32_t>::max();

// The lines of a text on one thread, straight into Starts (whose first element, 0, is set).
template <typename Offsets>
void Find_AllLines(const char* Data, std::size_t Size, Offsets& Starts, std::vector<std::size_t>& OtherEnds,
                   Services* Services) {
  Starts.reserve(Size / 32 + 2);
  Starts.push_back(0);
  Find_RunLines(Data, 0, Size, true, 0, Starts, OtherEnds, Services);
}

}  // namespace

CourseText::CourseText() : narrowStarts_{0, 0}, otherEnds_{0} {}

CourseText::CourseText(ByteBuffer Bytes, Services* Services) : bytes_(std::move(Bytes)) { Find_Lines(Services); }

CourseText::CourseText(std::string_view Bytes, Services* Services) {
  bytes_.Data = Allocate_Bytes(Bytes.size() + 1);
  if (!Bytes.empty()) std::memcpy(bytes_.Data.get(), Bytes.data(), Bytes.size());
  bytes_.Size = Bytes.size();
  Find_Lines(Services);
}

void CourseText::Find_Lines(Services* Services) {
  const char* const data = bytes_.Data.get();
  const std::size_t size = bytes_.Size;
  wide_ = size > std::numeric_limits<std::uint32_t>::max();
  narrowStarts_.clear();
  wideStarts_.clear();
  otherEnds_.clear();
  // Stretches that end just past a line feed, so that no line (nor a CR LF) is cut.
  std::vector<std::size_t> cuts = {0};
  const std::size_t threads = Worker_Threads();
  const std::size_t runs =
      threads < 2 || size < 2 * BytesPerRun ? 1 : std::max<std::size_t>(threads, size / MostBytesPerRun);
  for (std::size_t r = 1; r < runs; ++r) {
    const std::size_t from = std::max(cuts.back(), size / runs * r);
    const void* lf = std::memchr(data + from, '\n', size - from);
    if (lf == nullptr) break;
    cuts.push_back(static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1);
  }
  cuts.push_back(size);
  bool shared = cuts.size() > 2;
  for (std::size_t r = 0; shared && r + 1 < cuts.size(); ++r) shared = cuts[r + 1] - cuts[r] <= RunOffsetLimit;
  if (!shared) {
    if (wide_)
      Find_AllLines(data, size, wideStarts_, otherEnds_, Services);
    else
      Find_AllLines(data, size, narrowStarts_, otherEnds_, Services);
    forbidden_ = Find_Forbidden(data, 0, size);
  } else {
    // Each stretch's lines (where each starts after its first, from the stretch's start),
    // its lines that do not end in CR LF, and the first character XML does not allow in it
    // (its end when there is none).
    const std::size_t count = cuts.size() - 1;
    std::vector<RunOffsets> found(count);
    std::vector<std::vector<std::size_t>> others(count);
    std::vector<std::size_t> forbidden(count);
    Run_Parallel(count, [&](std::size_t R) {
      found[R].reserve((cuts[R + 1] - cuts[R]) / 32 + 2);
      Find_RunLines(data, cuts[R], cuts[R + 1], R + 1 == count, cuts[R], found[R], others[R], nullptr);
      forbidden[R] = Find_Forbidden(data, cuts[R], cuts[R + 1]);
      Forget_BytePages(bytes_.Data, cuts[R], cuts[R + 1] - cuts[R]);  // read again by the walk after this
    });
    // The stretches' lines one after the other, each copied in by a thread of its own and
    // let go at once.
    std::vector<std::size_t> firstLines(count + 1, 0);  // the first line of each stretch
    std::size_t otherCount = 0;
    for (std::size_t r = 0; r < count; ++r) {
      firstLines[r + 1] = firstLines[r] + found[r].size();
      otherCount += others[r].size();
    }
    const auto join = [&](auto& Starts) {
      Starts.resize(firstLines.back() + 1);
      Starts[0] = 0;
      Run_Parallel(count, [&](std::size_t R) {
        auto into = Starts.begin() + static_cast<std::ptrdiff_t>(1 + firstLines[R]);
        using Start = typename std::decay_t<decltype(Starts)>::value_type;
        for (const std::uint32_t offset : found[R]) *into++ = static_cast<Start>(cuts[R] + offset);
        RunOffsets().swap(found[R]);
      });
    };
    if (wide_)
      join(wideStarts_);
    else
      join(narrowStarts_);
    otherEnds_.reserve(otherCount + 1);
    for (std::size_t r = 0; r < count; ++r)
      for (const std::size_t other : others[r]) otherEnds_.push_back(firstLines[r] + other);
    forbidden_ = size;
    for (std::size_t r = 0; r < count && forbidden_ == size; ++r)
      if (forbidden[r] < cuts[r + 1]) forbidden_ = forbidden[r];
  }
  lines_ = (wide_ ? wideStarts_.size() : narrowStarts_.size()) - 1;
  if (lines_ == 0) {  // an empty file is one empty line
    narrowStarts_.push_back(0);
    otherEnds_.push_back(0);
    lines_ = 1;
  }
}

CourseText CourseText::From_Lines(const LineList& Lines) {
  // Joined straight into the text's own buffer: a laid-out course of many lines is not held
  // twice over on the way.
  ByteBuffer bytes;
  for (const std::string& line : Lines) bytes.Size += line.size() + 2;
  bytes.Data = Allocate_Bytes(bytes.Size + 1);
  char* at = bytes.Data.get();
  for (const std::string& line : Lines) {
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    at += line.size();
    *at++ = '\r';
    *at++ = '\n';
  }
  return CourseText(std::move(bytes));
}

std::optional<ForbiddenCharacter> CourseText::Forbidden_Character() const noexcept {
  if (forbidden_ >= bytes_.Size) return std::nullopt;
  return ForbiddenCharacter{Line_Of(forbidden_), Forbidden_At(bytes_.Data.get(), forbidden_, bytes_.Size)};
}

std::size_t CourseText::Line_Of(std::size_t At) const noexcept {
  const auto line = [At](const auto& Starts) {
    const auto after = std::upper_bound(Starts.begin(), Starts.end() - 1, At);
    return static_cast<std::size_t>(after - Starts.begin()) - 1;
  };
  return wide_ ? line(wideStarts_) : line(narrowStarts_);
}

bool CourseText::Ends_InCrLf(std::size_t First, std::size_t Count) const noexcept {
  const auto at = std::lower_bound(otherEnds_.begin(), otherEnds_.end(), First);
  return at == otherEnds_.end() || *at >= First + Count;
}

LineList CourseText::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(Line_Count());
  for (std::size_t i = 0; i < Line_Count(); ++i) lines.emplace_back(Line(i));
  return lines;
}

ByteBuffer Read_FileBytes(const std::string& Path, bool Mapped) {
  std::error_code ec;
  const std::filesystem::path path = File_Path(Path);
  const auto status = std::filesystem::status(path, ec);
  if (ec) Fail(Path, ec.message());
  if (std::filesystem::is_directory(status)) Fail(Path, "it is a folder, not a file");
  if (!std::filesystem::is_regular_file(status)) Fail(Path, "it is not a regular file");
  std::string reason;
  ByteBuffer bytes;
  if (Mapped && Map_WholeFile(Path, bytes.Data, bytes.Size)) return bytes;
  if (!Read_WholeFile(Path, bytes.Data, bytes.Size, reason)) Fail(Path, reason);
  return bytes;
}

std::vector<std::size_t> Find_LineStarts(std::string_view Bytes) {
  std::vector<std::size_t> starts, others;
  Find_AllLines(Bytes.data(), Bytes.size(), starts, others, nullptr);
  if (starts.size() == 1) starts.push_back(0);  // the empty text is one empty line
  return starts;
}

CourseText Read_CourseFile(const std::string& Path, Services& Services) {
  return CourseText(Read_FileBytes(Path), &Services);
}

std::optional<CourseError> Forbidden_CharacterRefusal(const CourseText& Text) {
  const std::optional<ForbiddenCharacter> found = Text.Forbidden_Character();
  if (!found) return std::nullopt;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(found->Code));
  return CourseError(static_cast<long long>(found->Line) + 1,
                     Message(MessageId::ReasonCharacterNotAllowedInXml, {std::string(code)}));
}

std::int32_t Count_TrackPoints(const CourseText& Text) noexcept {
  std::int32_t count = 0;
  for (std::size_t i = 0; i < Text.Line_Count(); ++i)
    if (Contains_NoCase(Text.Line(i), "<Trackpoint>")) ++count;
  return count;
}

}  // namespace korvelin
