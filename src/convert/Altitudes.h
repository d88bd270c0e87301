// Track points without altitude: some programs leave "<AltitudeMeters>" out of a point now
// and then. Read as 0 m, such a point would put a fall to sea level into the profile and the
// climb totals, so it is given an altitude interpolated from its neighbours instead.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/CourseEdits.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// Gives every block of Table that has a position (latitude and longitude both non-zero) but
// no "<AltitudeMeters>" element an altitude line in Edits, when at least one other block has
// one: the altitude of the nearest blocks before and after it that have one, interpolated
// linearly by "<DistanceMeters>" (clamped between the two, so a distance out of order never
// extrapolates), or by block order when the three blocks do not all have distinct,
// increasing distances; before the first or after the last block with an altitude it takes
// that block's altitude. Written with Write_Number, indented like and placed after the
// block's "</Position>" line (or its latitude line, or its opening line, when it has none).
// Run it on a course that has its distances. Returns the number of blocks filled.
std::int32_t Fill_MissingAltitudes(const CourseText& Text, const TrackPointTable& Table, CourseEdits& Edits);

// Gives Block (of Text) the altitude Meters in Edits: its altitude line replaced, indented as
// it was, or where it has none, a line placed as Fill_MissingAltitudes places it.
void Write_Altitude(const CourseText& Text, const TrackPointBlock& Block, double Meters, CourseEdits& Edits);

// The altitudes Fill_MissingAltitudes gives, one per block of Table: the altitude in metres
// for each block it fills, NaN for every other block; empty when it fills none. Only the
// blocks' values and which of them have an altitude and a distance (Has_Altitude,
// Has_Distance) count, not their lines.
[[nodiscard]] std::vector<double> Missing_Altitudes(const TrackPointTable& Table);

}  // namespace korvelin
