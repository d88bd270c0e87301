// What the whole track of a course tells before it is converted: that it has no length (every
// position at one place: nothing to ride), or that it is a course this program converted
// already (whose points stand twice in a row already, so they are not doubled again).
#pragma once

#include "course/TrackPointTable.h"

namespace korvelin {

// True when Table has a block with a position, every block with a position stands at the
// same latitude and longitude, and their distances (as prepared) span less than a metre: there
// is nothing to ride. (A course whose stated distances run on while its position stays put,
// and agree with it within the preparation's margin, keeps the length they give.)
[[nodiscard]] bool Has_NoLength(const TrackPointTable& Table) noexcept;

// True when the blocks with a position read as a converted course of this program's: each in
// the converted block layout (course/TrackPoint.h), no step of 50 m or more by their
// distances, and every point but the last twice in a row: alike blocks (in position and
// distance; smoothing gives each copy its own altitude, the time pass its own time) come in
// runs of an even length, also where the source repeated a point, with single blocks between
// two runs only as many as densification inserts into that stretch (Step_Parts less one),
// and a last run of an odd length; at least two pairs alike.
[[nodiscard]] bool Was_ConvertedBefore(const TrackPointTable& Table) noexcept;

}  // namespace korvelin
