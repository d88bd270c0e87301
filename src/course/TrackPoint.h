// The track point block in both directions: what one line of a source block sets, a source
// block read into a TrackPointData, and the fixed nine-line block of the converted course
// with its line offsets, which the passes after densification rely on.
#pragma once

#include <cstddef>
#include <string_view>

#include "course/CourseText.h"
#include "course/Services.h"

namespace korvelin {

struct TrackPointData {
  double Time = 0;              // serial time (days); 0 = no time
  double LatitudeDegrees = 0;   // degrees; 0 = no position
  double LongitudeDegrees = 0;  // degrees; 0 = no position
  double AltitudeMeters = 0;    // metres
  double DistanceMeters = 0;    // metres from the start of the course
};

// A record whose latitude or longitude is 0 has no position.
[[nodiscard]] inline bool Has_Position(const TrackPointData& Point) noexcept {
  return Point.LatitudeDegrees != 0 && Point.LongitudeDegrees != 0;
}

// The block as the converted course writes it: nine lines, and where each value stands.
inline constexpr std::size_t BlockLines = 9;
inline constexpr std::size_t TimeOffset = 1;
inline constexpr std::size_t LatitudeOffset = 3;
inline constexpr std::size_t LongitudeOffset = 4;
inline constexpr std::size_t AltitudeOffset = 6;
inline constexpr std::size_t DistanceOffset = 7;

// The five fields of a block, in the order a line is tried for them.
enum class BlockField { Time, Latitude, Longitude, Altitude, Distance, None };

// The element tags of a field ("<Time>", "</Time>", ...).
[[nodiscard]] std::string_view Open_Tag(BlockField Field) noexcept;
[[nodiscard]] std::string_view Close_Tag(BlockField Field) noexcept;

// What one line means inside a track point block.
struct BlockLine {
  // The first field whose opening and closing tags the line holds (ASCII case ignored), and
  // its text as Get_TagValue gives it (empty when the tags hold nothing, or are out of order).
  BlockField Field = BlockField::None;
  std::string_view Text;
  bool OpensTrackPoint = false;   // the line holds "<Trackpoint>"
  bool ClosesTrackPoint = false;  // the line holds "</Trackpoint>"
  bool ClosesPosition = false;    // the line holds "</Position>"
  // The line holds one piece of markup at most, or is a leaf element with its text, and
  // starts with it (after blanks): it needs no laying out, whatever lines stand around it.
  bool Simple = true;
};

// Looks at Line once. Lines that hold two tags at most (nearly all) are judged by those two;
// others by searching each tag as Get_TagValue does.
[[nodiscard]] BlockLine Scan_BlockLine(std::string_view Line) noexcept;

// Reads Text, the value of Field found on the 1-based line LineNumber, as a time or a number.
// Throws CourseError naming the line, the element and the text when it is empty or cannot
// be read.
[[nodiscard]] double Read_FieldValue(BlockField Field, std::string_view Text, long long LineNumber);

// A block read on its own, line by line: the reference the table's quick walk
// (Read_TrackPointTable) is checked against.
struct BlockRead {
  TrackPointData Point;
  // The line where reading stopped (the block's "</Trackpoint>", or the text's last line).
  std::size_t EndIndex = 0;
  // An examined line after the first holds "<Trackpoint>": the block is not closed before
  // the next one opens.
  bool OpensAnother = false;
};

// Reads the block that opens at line Index of Text (a line containing "<Trackpoint>").
// Examines lines from Index on; each line sets the first field whose opening and closing
// tags it holds (Time, LatitudeDegrees, LongitudeDegrees, AltitudeMeters, DistanceMeters, in
// that order); a later value of a field replaces an earlier one; fields not found stay 0.
// Stops at the first line after Index that contains "</Trackpoint>", or at the text's last
// line, neither of which is examined (an Index past the text stops there). Throws
// CourseError with the 1-based line number, the element and the text when a value is empty
// or is not a number or a time. Asks Services for pending events once per line.
[[nodiscard]] BlockRead Read_TrackPointBlock(const CourseText& Text, std::size_t Index, Services& Services);

}  // namespace korvelin
