/*
 * Holds a converted course as an ordered list of pieces, each a run of text lines or of track
 * blocks, so that unchanged source text need not be copied. Pieces grow at the end, are cut there
 * by Truncate, and are split only by Insert_MadeLines. A piece's FirstLine counts lines of the
 * result, while its First counts source lines or blocks; replaced_ and kept_ go by source line.
 * Both tables are searched by halving, so they must stay sorted.
 */
#include "course/ConvertedCourse.h"

#include <algorithm>
#include <cstring>

#include "course/CourseError.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// Appends Text at Out and moves Out past it.
void Put(char*& Out, std::string_view Text) noexcept {
  if (Text.empty()) return;  // (an empty view may have no data to copy)
  std::memcpy(Out, Text.data(), Text.size());
  Out += Text.size();
}

// Open brings the indentation and CloseAndEnd the line end. As in Put, nothing checks the room
// left: the caller's buffer must be large enough.
void Put_Number(char*& Out, std::string_view Open, double Value, std::string_view CloseAndEnd) noexcept {
  Put(Out, Open);
  Out += Write_Number(Value, Out);
  Put(Out, CloseAndEnd);
}

}  // namespace

ConvertedCourse::ConvertedCourse(SharedCourseText Source) : source_(std::move(Source)) {}

std::size_t ConvertedCourse::Block_Line(std::size_t Index) const noexcept {
  // The last run of blocks that starts at or before Index.
  const auto run = std::upper_bound(blockRuns_.begin(), blockRuns_.end(), Index,
                                    [this](std::size_t I, std::size_t Run) { return I < pieces_[Run].First; });
  const Piece& piece = pieces_[*(run - 1)];
  return piece.FirstLine + (Index - piece.First) * BlockLines;
}

void ConvertedCourse::Add_SourceLine(std::size_t Index) {
  // A line that follows the last one in the source lengthens its piece; a gap, or blocks in
  // between, starts a new one.
  if (!pieces_.empty() && !pieces_.back().Blocks && pieces_.back().First + pieces_.back().Count == Index) {
    ++pieces_.back().Count;
  } else {
    pieces_.push_back({false, Index, 1, lines_});
  }
  ++lines_;
}

// Returns the index of the first new block, whose values the caller has still to fill in. A Count
// of 0 adds no piece, so no empty run gets into blockRuns_.
std::size_t ConvertedCourse::Add_Blocks(std::size_t Count) {
  const std::size_t first = blocks_.size();
  if (Count == 0) return first;
  if (!pieces_.empty() && pieces_.back().Blocks) {
    pieces_.back().Count += Count;
  } else {
    blockRuns_.push_back(pieces_.size());
    pieces_.push_back({true, first, Count, lines_});
  }
  blocks_.resize(first + Count);
  lines_ += Count * BlockLines;
  return first;
}

// Works back from the last piece until at most Lines lines are left, or slightly more where the
// cut falls inside a block. With 9 lines to a block, keeping 10 lines of a run gives (10 + 8) / 9
// = 2 blocks, 18 lines.
void ConvertedCourse::Truncate(std::size_t Lines) {
  while (!pieces_.empty() && lines_ > Lines) {
    Piece& piece = pieces_.back();
    const std::size_t per = piece.Blocks ? BlockLines : 1;
    const std::size_t keepLines = Lines > piece.FirstLine ? Lines - piece.FirstLine : 0;
    const std::size_t keep = (keepLines + per - 1) / per;  // a block cut in part goes whole
    // Nothing more can go from this piece. Without this stop, a block kept whole would leave
    // lines_ above Lines and the loop would never end.
    if (keep >= piece.Count) break;
    // The last run's blocks are also the last in blocks_, so shortening the vector drops just
    // those.
    if (piece.Blocks) blocks_.resize(piece.First + keep);
    piece.Count = keep;
    lines_ = piece.FirstLine + keep * per;
    if (keep == 0) {
      if (piece.Blocks) blockRuns_.pop_back();
      pieces_.pop_back();
    }
  }
}

// The view may point into replaced_, so a later replacement or insertion can leave it dangling;
// copy the text before changing lines. Made lines have their text only in replaced_, as their
// numbers lie past the source's end.
std::string_view ConvertedCourse::Source_Line(std::size_t Index) const noexcept {
  if (!replaced_.empty()) {
    const auto at = std::lower_bound(replaced_.begin(), replaced_.end(), Index,
                                     [](const auto& R, std::size_t I) { return R.first < I; });
    if (at != replaced_.end() && at->first == Index) return at->second;
  }
  return source_->Line(Index);
}

// Leaves kept_ alone: a line that already has an output form still gives its earlier text through
// Kept_Line.
void ConvertedCourse::Replace_SourceLine(std::size_t Index, std::string Text) {
  const auto at = std::lower_bound(replaced_.begin(), replaced_.end(), Index,
                                   [](const auto& R, std::size_t I) { return R.first < I; });
  if (at != replaced_.end() && at->first == Index)
    at->second = std::move(Text);
  else
    replaced_.insert(at, {Index, std::move(Text)});
}

void ConvertedCourse::Replace_WithOutputForm(std::size_t Index, std::string Text) {
  const auto at =
      std::lower_bound(kept_.begin(), kept_.end(), Index, [](const auto& K, std::size_t I) { return K.first < I; });
  // The current text is put aside only the first time, and before it is replaced. A second output
  // form therefore replaces the first one but not the whole text.
  if (at == kept_.end() || at->first != Index) kept_.insert(at, {Index, std::string(Source_Line(Index))});
  Replace_SourceLine(Index, std::move(Text));
}

std::string_view ConvertedCourse::Kept_Line(std::size_t Index) const noexcept {
  if (!kept_.empty()) {
    const auto at =
        std::lower_bound(kept_.begin(), kept_.end(), Index, [](const auto& K, std::size_t I) { return K.first < I; });
    if (at != kept_.end() && at->first == Index) return at->second;
  }
  return Source_Line(Index);
}

bool ConvertedCourse::Has_Replacements(std::size_t First, std::size_t Count) const noexcept {
  const auto at = std::lower_bound(replaced_.begin(), replaced_.end(), First,
                                   [](const auto& R, std::size_t I) { return R.first < I; });
  return at != replaced_.end() && at->first < First + Count;
}

bool ConvertedCourse::Insert_MadeLines(std::size_t Before, std::vector<std::string> Lines) {
  // Before may equal lines_, which appends. The refusals come before the first change, so a false
  // result leaves the course as it was.
  if (Before > lines_) return false;
  // The piece that holds line Before, split there when Before is not its first line (none
  // at the end).
  std::size_t index = pieces_.size();
  for (std::size_t p = 0; p < pieces_.size(); ++p) {
    const Piece& piece = pieces_[p];
    const std::size_t lines = piece.Count * (piece.Blocks ? BlockLines : 1);
    if (Before < piece.FirstLine || Before >= piece.FirstLine + lines) continue;
    // Blocks are not split, not even between two of them; only the place before a run's first line
    // is accepted.
    if (Before > piece.FirstLine && piece.Blocks) return false;
    index = p;
    break;
  }
  if (Lines.empty()) return true;
  if (index < pieces_.size() && Before > pieces_[index].FirstLine) {
    Piece tail = pieces_[index];
    const std::size_t head = Before - tail.FirstLine;
    pieces_[index].Count = head;
    tail.First += head;
    tail.Count -= head;
    tail.FirstLine = Before;
    pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(index) + 1, tail);
    ++index;
  }
  // Numbers go on from the lines made before: with 1000 source lines and 10 made ones, the next is
  // 1010. Truncate does not lower made_, so a number is not given twice.
  const std::size_t first = source_->Line_Count() + made_;
  pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(index), Piece{false, first, Lines.size(), Before});
  for (std::size_t k = index + 1; k < pieces_.size(); ++k) pieces_[k].FirstLine += Lines.size();
  // blockRuns_ holds positions in pieces_, which the insertions have shifted, so it is built anew.
  blockRuns_.clear();
  for (std::size_t k = 0; k < pieces_.size(); ++k)
    if (pieces_[k].Blocks) blockRuns_.push_back(k);
  // Made lines number after every source line, so they stay in order at the end.
  for (std::size_t k = 0; k < Lines.size(); ++k) replaced_.emplace_back(first + k, std::move(Lines[k]));
  made_ += Lines.size();
  lines_ += Lines.size();
  return true;
}

std::vector<std::string> ConvertedCourse::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(lines_);
  for (const Piece& piece : pieces_) {
    for (std::size_t k = 0; k < piece.Count; ++k) {
      if (!piece.Blocks) {
        lines.emplace_back(Source_Line(piece.First + k));
        continue;
      }
      char text[BlockTextCapacity];
      // Each line of the block's text ends in a line break, so the search below finds one until
      // the text is used up.
      std::string_view block(text, Write_BlockText(blocks_[piece.First + k], text));
      while (!block.empty()) {
        const std::size_t end = block.find("\r\n");
        lines.emplace_back(block.substr(0, end));
        block.remove_prefix(end + 2);
      }
    }
  }
  return lines;
}

// Writes no closing zero and returns the length, or 0 when the time cannot be written, with part
// of the text already in Out. The number of lines written here has to agree with BlockLines, by
// which the other methods count.
std::size_t Write_BlockText(const TrackPointData& Values, char* Out) noexcept {
  char* o = Out;
  Put(o, "          <Trackpoint>\r\n            <Time>");
  if (!Write_SerialTime(Values.Time, o)) return 0;
  o += SerialTimeTextSize;
  Put(o, "</Time>\r\n            <Position>\r\n");
  Put_Number(o, "              <LatitudeDegrees>", Values.LatitudeDegrees, "</LatitudeDegrees>\r\n");
  Put_Number(o, "              <LongitudeDegrees>", Values.LongitudeDegrees, "</LongitudeDegrees>\r\n");
  Put(o, "            </Position>\r\n");
  Put_Number(o, "            <AltitudeMeters>", Values.AltitudeMeters, "</AltitudeMeters>\r\n");
  Put_Number(o, "            <DistanceMeters>", Values.DistanceMeters, "</DistanceMeters>\r\n");
  Put(o, "          </Trackpoint>\r\n");
  return static_cast<std::size_t>(o - Out);
}

bool Written_Block(const TrackPointData& Point, TrackPointData& Written) noexcept {
  // The time comes first because it alone can fail, so Written is untouched when false is
  // returned.
  const std::optional<double> time = Written_SerialTime(Point.Time);
  if (!time) return false;
  Written.Time = *time;
  Written.LatitudeDegrees = Written_Number(Point.LatitudeDegrees);
  Written.LongitudeDegrees = Written_Number(Point.LongitudeDegrees);
  Written.AltitudeMeters = Written_Number(Point.AltitudeMeters);
  Written.DistanceMeters = Written_Number(Point.DistanceMeters);
  return true;
}

}  // namespace korvelin
