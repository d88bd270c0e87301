// Course points (cues such as turns or summits, "<CoursePoint>" elements) carry a time that
// places them along the course. Once the converted track has been re-timed, each course point
// is given the time of its own place on the converted track, so that a device still announces
// it where it stands, also on a course that passes the same place twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "convert/Densify.h"
#include "course/ConvertedCourse.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// Run on Converted after Correct_TrackPointTimes. Table holds the blocks of the course that
// Insert_TrackPoints converted (Converted.Source()) and Report what it reported. Each
// "<CoursePoint>" element of the lines outside the blocks (up to its "</CoursePoint>" line)
// that has a "<Time>" line is matched to its place along the source track, in the order the
// course points come:
//   - by its own time, where the track has times around it: the place between the track
//     point at or just before that time and the next one, in proportion to the time;
//     searched forward from the previous course point's place, and from the start when the
//     time lies before it. A match farther than 200 m from the course point's own position
//     is not trusted and the position decides instead;
//   - else by its position (a non-zero latitude and longitude): the nearest place on the
//     track's segments, searched forward from the previous course point's place (the first
//     stretch that passes within 50 m, at its nearest), and over the whole track when no
//     stretch ahead comes that close;
//   - else, for a time before or after all of the track's times, at the track's start or end.
// Its time line is then written with the converted track's time at that place: interpolated
// between the two converted blocks around it, in proportion to where it lies between them
// (to the second, as times are written); where either has no time, the time of the block
// nearest the place, or of the nearest one before it that has one, else after it. Course points with neither a usable
// time nor a position are left as they are, and so is everything when the track has no block with a position and a
// time. Returns the number of course points given a time (also when it was already that time).
std::int32_t Retime_CoursePoints(const TrackPointTable& Table, const DensifyReport& Report, ConvertedCourse& Converted);

}  // namespace korvelin
