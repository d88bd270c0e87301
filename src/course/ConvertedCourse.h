// The converted course: the lines of the source it keeps, in runs, and between them its
// track point blocks as values. A block is written as the fixed nine lines of the converted
// layout (course/TrackPoint.h) only when the course is written out; until then the passes
// work on its values, which are held as the written text would read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/CourseText.h"
#include "course/TrackPoint.h"
#include "course/UnsetElements.h"

namespace korvelin {

// The values of a converted course's blocks, in order (set by whoever adds them).
using BlockValues = UnsetVector<TrackPointData>;

class ConvertedCourse {
 public:
  // A run of the converted course: source lines First .. First + Count - 1, or blocks
  // First .. First + Count - 1.
  struct Piece {
    bool Blocks = false;
    std::size_t First = 0;
    std::size_t Count = 0;
    std::size_t FirstLine = 0;  // the converted line it starts at
  };

  // An empty course (no line at all) made from Source.
  explicit ConvertedCourse(SharedCourseText Source = std::make_shared<const CourseText>());

  const CourseText& Source() const noexcept { return *source_; }

  // Number of lines of the converted course.
  std::size_t Line_Count() const noexcept { return lines_; }
  std::size_t Block_Count() const noexcept { return blocks_.size(); }
  // The values of block Index as they would read back from the written block.
  const TrackPointData& Block(std::size_t Index) const noexcept { return blocks_[Index]; }
  TrackPointData& Block(std::size_t Index) noexcept { return blocks_[Index]; }
  const BlockValues& Blocks() const noexcept { return blocks_; }
  // The converted line of block Index's "<Trackpoint>" line.
  std::size_t Block_Line(std::size_t Index) const noexcept;
  const std::vector<Piece>& Pieces() const noexcept { return pieces_; }

  // Appends source line Index of Source().
  void Add_SourceLine(std::size_t Index);
  // Appends Count blocks whose values are set afterwards through Block(); returns the index
  // of the first.
  std::size_t Add_Blocks(std::size_t Count);
  // Cuts the course back to its first Lines lines (the converted lines after them are
  // dropped, blocks included).
  void Truncate(std::size_t Lines);
  void Reserve_Blocks(std::size_t Count) { blocks_.reserve(Count); }

  // Source line Index as the converted course writes it: its own text, or the text it was
  // given by Replace_SourceLine.
  std::string_view Source_Line(std::size_t Index) const noexcept;
  // From now on source line Index is written as Text (a course point's new time).
  void Replace_SourceLine(std::size_t Index, std::string Text);
  bool Has_Replacements(std::size_t First, std::size_t Count) const noexcept;
  // Line Index (a source line or a made one) as one output writes it: Text, while Kept_Line
  // still gives the text it had before, the one the course keeps (a course point's whole
  // name and FIT type, where the Training Center output writes shorter forms).
  void Replace_WithOutputForm(std::size_t Index, std::string Text);
  // Line Index as the course keeps it: Source_Line's text before Replace_WithOutputForm.
  std::string_view Kept_Line(std::size_t Index) const noexcept;
  // Puts Lines (each without its line end) into the converted course just before converted
  // line Before: lines a pass made, such as course points of its own. Before must start a
  // piece or lie in a run of kept lines (one made before included; the run is split there),
  // or be Line_Count() (after the last line); it must not stand inside a run of blocks. The
  // lines read as kept source lines numbered from Source().Line_Count() on, after those made
  // before (Source_Line gives them), so that whatever walks the kept lines walks them too,
  // and are written line by line. True when put in (also for an empty Lines); false, with
  // nothing changed, for a Before that is inside a run of blocks or past the end.
  bool Insert_MadeLines(std::size_t Before, std::vector<std::string> Lines);

  // All lines as text. Slow: for tests and messages.
  std::vector<std::string> Lines() const;

 private:
  SharedCourseText source_;
  std::vector<Piece> pieces_;
  std::vector<std::size_t> blockRuns_;  // the entries of pieces_ that are runs of blocks
  BlockValues blocks_;
  std::vector<std::pair<std::size_t, std::string>> replaced_;  // by source line, in order
  std::vector<std::pair<std::size_t, std::string>> kept_;      // before an output's form, in order
  std::size_t lines_ = 0;
  std::size_t made_ = 0;  // the lines made by Insert_MadeLines
};

// Point's values as they read back from the text of a written block: numbers rounded to 8
// decimals and 15 digits, the time to its second. False when the time cannot be written
// (outside the years 100-9999).
[[nodiscard]] bool Written_Block(const TrackPointData& Point, TrackPointData& Written) noexcept;

// Room enough for the text of any block: its fixed parts, a time and four numbers.
inline constexpr std::size_t BlockTextCapacity = 320 + 4 * 320;

// Writes the nine lines of a block with these values, each followed by CR LF, as the
// converted course writes them, into Out (BlockTextCapacity characters) and returns their
// length; 0 when the time cannot be written. Nothing is allocated.
[[nodiscard]] std::size_t Write_BlockText(const TrackPointData& Values, char* Out) noexcept;

}  // namespace korvelin
