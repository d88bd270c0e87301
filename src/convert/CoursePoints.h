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

// Run on Converted after Correct_TrackPointTimes (the two halves below, one after the other). Table holds the blocks of
// the course that Insert_TrackPoints converted (Converted.Source()) and Report what it reported. Each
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

// A place along the source track: on the segment from positioned point Segment to the next,
// Fraction of the way (0 at the point itself; the last point has no segment after it).
struct CoursePointPlace {
  std::size_t Segment = 0;
  double Fraction = 0;
};

// The course points of a course matched to their places along its source track, as
// Retime_CoursePoints matches them: what the re-timing needs of the table of the blocks.
struct CoursePointPlaces {
  struct Point {
    std::size_t TimeLine = 0;  // the line of Text holding its "<Time>"
    CoursePointPlace At;
  };
  // The course points that found a place, in the order they come.
  std::vector<Point> Points;
  // The source track's points with a position (0 when there is no course point).
  std::size_t TrackPoints = 0;
};

// The places of the course points of Text, whose blocks are Table: the first half of
// Retime_CoursePoints, for a caller that lets the table go before the converted track is
// re-timed.
[[nodiscard]] CoursePointPlaces Find_CoursePointPlaces(const CourseText& Text, const TrackPointTable& Table);
// The second half: the course points of Places given the converted track's times at their
// places. Converted is the course converted from Text and the table (Converted.Source() is
// Text), Report what its densification reported; returns the count as above.
std::int32_t Retime_CoursePoints(const CoursePointPlaces& Places, const DensifyReport& Report,
                                 ConvertedCourse& Converted);

}  // namespace korvelin
