// The figures a summary gives of a course: distance, duration, track points, course points,
// climb and descent, of the course as read (found by the load, which may let the table of its
// blocks go) and of the converted course.
#pragma once

#include <cstdint>
#include <optional>

#include "convert/Smooth.h"
#include "course/ConvertedCourse.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"

namespace korvelin {

struct CourseFigures {
  std::int32_t TrackPoints = 0;
  std::int32_t CoursePoints = 0;
  // Along the track: the last track point's distance less the first's, in metres.
  double DistanceMeters = 0;
  // From the first timed track point to the last, in seconds; none without two timed points.
  std::optional<double> DurationSeconds;
  // Metres up and down between successive altitudes: the source's as they stand, the
  // converted course's after smoothing (its climb totals).
  std::int32_t Climb = 0;
  std::int32_t Descent = 0;
};

// The figures of a course as read: Text and Table (its blocks, Read_TrackPointTable of it);
// TrackPointLines counts its lines that contain "<Trackpoint>". The distance runs from the
// first block with a distance to the last, the duration from the first positive time to the
// last, the climb and descent sum the steps between successive altitudes (rounded to the
// metre); course points are counted in the lines outside the blocks.
[[nodiscard]] CourseFigures Source_Figures(const CourseText& Text, const TrackPointTable& Table,
                                           std::int32_t TrackPointLines);

// The figures of a converted course: its blocks, its lines' course points, and Totals (the
// climb totals of its smoothing) as its climb and descent.
[[nodiscard]] CourseFigures Converted_Figures(const ConvertedCourse& Converted, const ClimbTotals& Totals);

}  // namespace korvelin
