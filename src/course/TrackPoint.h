// The track point block in both directions: a source block read into a TrackPointData, and
// a record written as the fixed nine-line block of the converted course. The later passes
// rely on that block's line offsets, given here once.
#pragma once

#include <cstddef>

#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin {

struct TrackPointData {
  double Time = 0;              // serial time (days); 0 = no time
  double LatitudeDegrees = 0;   // degrees; 0 = no position
  double LongitudeDegrees = 0;  // degrees; 0 = no position
  double AltitudeMeters = 0;    // metres
  double DistanceMeters = 0;    // metres from the start of the course
};

// A record whose latitude or longitude is 0 has no position.
inline bool Has_Position(const TrackPointData& Point) noexcept {
  return Point.LatitudeDegrees != 0 && Point.LongitudeDegrees != 0;
}

// Offsets of the lines inside a block written by Add_TrackPointData.
inline constexpr std::size_t BlockLines = 9;
inline constexpr std::size_t TimeOffset = 1;
inline constexpr std::size_t LatitudeOffset = 3;
inline constexpr std::size_t LongitudeOffset = 4;
inline constexpr std::size_t AltitudeOffset = 6;
inline constexpr std::size_t DistanceOffset = 7;

// Reads the block that opens at Lines[Index] (a line containing "<Trackpoint>"). Examines
// lines from Index on; each line sets the first field whose opening and closing tags it
// holds (Time, LatitudeDegrees, LongitudeDegrees, AltitudeMeters, DistanceMeters, in that
// order); a later value of a field replaces an earlier one; fields not found stay 0. Stops
// at the first line after Index that contains "</Trackpoint>", or at the list's last line,
// neither of which is examined, and stores that line's index in EndIndex.
// Throws CourseError with the 1-based line number, the element and the text when a value is
// empty or is not a number or a time. Asks Services for pending events once per line.
TrackPointData Read_TrackPointData(const LineList& Lines, std::size_t Index, Services& Services,
                                   std::size_t& EndIndex);

// The same, and *OpensAnother tells whether a line after Index and before EndIndex contains
// "<Trackpoint>" (the block is then not closed before the next one opens). Values after such
// a line are still read as above.
TrackPointData Read_TrackPointData(const LineList& Lines, std::size_t Index, Services& Services,
                                   std::size_t& EndIndex, bool* OpensAnother);

// Writes Point as one nine-line block into Lines starting at LineIndex: the list is cut or
// grown so that the block's lines are its last ones, and LineIndex ends just past the block.
// Throws CourseError (line 0) when the time cannot be written (outside the years 100-9999).
void Add_TrackPointData(LineList& Lines, std::size_t& LineIndex, const TrackPointData& Point);

}  // namespace korvelin
