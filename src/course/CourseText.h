// A course file as read: its bytes in one buffer and where each of its lines starts. CR LF,
// a lone CR and a lone LF each end a line; a last line without a line end is still a line,
// and a file that ends with a line end has no extra empty line. Bytes are kept as they are:
// a line is a view into the buffer, never a string of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseError.h"
#include "course/Services.h"
#include "course/SystemFile.h"
#include "course/UnsetElements.h"

namespace korvelin {

// Lines as strings of their own, line ends removed: what laying out a course produces and
// what tests compare; the course itself never lives as such a list.
using LineList = std::vector<std::string>;

// Bytes in a buffer of their own, filled without clearing it first.
struct ByteBuffer {
  BytesPointer Data;
  std::size_t Size = 0;
};

// The end of the text of the line from Start to Next (the next line's start, or the end of
// the bytes): Next with the line's CR LF, CR or LF left off.
[[nodiscard]] inline std::size_t Line_TextEnd(std::string_view Bytes, std::size_t Start, std::size_t Next) noexcept {
  if (Next > Start && Bytes[Next - 1] == '\n') --Next;
  if (Next > Start && Bytes[Next - 1] == '\r') --Next;
  return Next;
}

// A character that XML does not allow, as a text holds it: a C0 control other than tab, LF
// and CR (NUL included), or U+FFFE or U+FFFF written as UTF-8.
struct ForbiddenCharacter {
  std::size_t Line = 0;    // 0-based line of the text
  std::uint32_t Code = 0;  // the character, e.g. 0 for a NUL byte
};

class CourseText {
 public:
  // An empty file: one empty line.
  CourseText();
  // Takes the bytes and finds their lines (on several threads for a long text). Asks
  // Services, when given, for pending events now and then while it does.
  explicit CourseText(ByteBuffer Bytes, Services* Services = nullptr);
  explicit CourseText(std::string_view Bytes, Services* Services = nullptr);
  // Lines joined with CR LF after each: how made-up and rewritten courses are built.
  static CourseText From_Lines(const LineList& Lines);

  // At least 1.
  std::size_t Line_Count() const noexcept { return lines_; }
  // Line Index (0-based, below Line_Count()) without its line end.
  std::string_view Line(std::size_t Index) const noexcept {
    const std::size_t begin = Line_Start(Index);
    return std::string_view(bytes_.Data.get() + begin, Line_TextEnd(Bytes(), begin, Line_Start(Index + 1)) - begin);
  }
  // Lines First .. First + Count - 1 with their line ends, as one piece of the buffer.
  std::string_view Lines_WithEnds(std::size_t First, std::size_t Count) const noexcept {
    const std::size_t begin = Line_Start(First);
    return std::string_view(bytes_.Data.get() + begin, Line_Start(First + Count) - begin);
  }
  // True when every one of those lines ends in CR LF (so they can be copied as they stand
  // into a file written with CR LF).
  bool Ends_InCrLf(std::size_t First, std::size_t Count) const noexcept;

  // Lines First .. First + Count - 1 are not needed for a while: where the bytes are a
  // mapped file (Read_FileBytes with Mapped), the system may take back their memory until
  // they are read again. They read the same whatever it does.
  void Forget_Lines(std::size_t First, std::size_t Count) const noexcept {
    const std::size_t begin = Line_Start(First);
    Forget_BytePages(bytes_.Data, begin, Line_Start(First + Count) - begin);
  }

  // The first character of the text that XML does not allow, looked for while the lines are
  // found (so asking costs nothing); nothing when there is none. Its bytes are read as UTF-8:
  // the NUL bytes of a UTF-16 or UTF-32 text count here, and the caller tells such a text.
  std::optional<ForbiddenCharacter> Forbidden_Character() const noexcept;

  std::string_view Bytes() const noexcept { return std::string_view(bytes_.Data.get(), bytes_.Size); }
  // The lines, copied: for tests and messages only.
  LineList Lines() const;

 private:
  void Find_Lines(Services* Services);
  // Where line Index starts (Index Line_Count(): the end of the bytes).
  std::size_t Line_Start(std::size_t Index) const noexcept { return wide_ ? wideStarts_[Index] : narrowStarts_[Index]; }
  // The line containing byte At (below the size of the bytes).
  std::size_t Line_Of(std::size_t At) const noexcept;

  ByteBuffer bytes_;
  // Start of each line, then the end of the last one's line end (the size of the bytes): in
  // four bytes a line for a text below 4 GiB (nearly every one), in eight only for a longer
  // text, which alone then fills wideStarts_ (the other is empty).
  UnsetVector<std::uint32_t> narrowStarts_;
  UnsetVector<std::uint64_t> wideStarts_;
  bool wide_ = false;
  std::size_t lines_ = 1;
  // Lines that do not end in CR LF (the last line without one included), in order; empty
  // for a file written with CR LF throughout.
  std::vector<std::size_t> otherEnds_;
  // The offset of the first character XML does not allow, or the size of the bytes.
  std::size_t forbidden_ = 0;
};

using SharedCourseText = std::shared_ptr<const CourseText>;

// Where each line of Bytes starts, lines ending as CourseText ends them, then where the last
// one ends (Bytes.size()): one entry more than there are lines, the first 0. The empty text
// is one empty line ({0, 0}). The one place lines are found; CourseText finds its own so.
[[nodiscard]] std::vector<std::size_t> Find_LineStarts(std::string_view Bytes);

// Reads the file at Path (narrow encoding) into a CourseText. Throws CourseError naming the
// path and the system's reason when the file cannot be opened or read (a folder, a missing
// file, an I/O error).
[[nodiscard]] CourseText Read_CourseFile(const std::string& Path, Services& Services);

// The whole file at Path as bytes (read on several threads for a long file where the system
// allows); throws as Read_CourseFile does. Mapped: a long file is mapped instead where
// Map_WholeFile can (for a course that is converted and let go at once), else read.
[[nodiscard]] ByteBuffer Read_FileBytes(const std::string& Path, bool Mapped = false);

// The refusal of Text for the first character it holds that XML does not allow, on its
// 1-based line: "the character U+0000 is not allowed in XML"; nothing when it holds none.
[[nodiscard]] std::optional<CourseError> Forbidden_CharacterRefusal(const CourseText& Text);

// Number of lines of Text that contain "<Trackpoint>" (ASCII case-insensitive; once per line).
[[nodiscard]] std::int32_t Count_TrackPoints(const CourseText& Text) noexcept;

}  // namespace korvelin
