// The altitude profile of a loaded course as two series of (distance, altitude): the course
// as read, and the converted course with its smoothed altitudes; with the climb totals and
// the course's file name for the title. Plain data, no Qt: the window and the command line
// build it once per load and hand it to the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Smooth.h"
#include "course/Variables.h"

namespace korvelin {

struct ProfilePoint {
  double DistanceKm = 0;      // kilometres from the start of the course
  double AltitudeMeters = 0;  // metres
};

// Points in course order (distances are expected, not required, to rise).
using ProfileSeries = std::vector<ProfilePoint>;

struct ProfileData {
  std::string CourseName;          // file name part of the course path; may be empty
  ProfileSeries Source;            // the course as read
  ProfileSeries Converted;         // the converted course, smoothed altitudes
  std::int32_t TotalIncrease = 0;  // metres
  std::int32_t TotalDecrease = 0;  // metres, positive
};

// One point per track point block of CourseLines (a line containing "<Trackpoint>", read
// with Read_TrackPointData up to its "</Trackpoint>") whose block sets both an altitude and
// a distance; blocks lacking either are left out (a value of 0 that is written counts).
// Throws CourseError, as Read_TrackPointData does, when a value of a block is unreadable.
ProfileSeries Read_SourceProfile(const LineList& CourseLines);

// One point per block of ConvertedLines in the converted layout: a line containing
// "<Trackpoint>" whose altitude and distance lines (course/TrackPoint.h offsets) hold
// numbers. A block whose lines at those offsets hold no readable number is left out.
// Linear in the number of lines; does not throw for odd lines.
ProfileSeries Read_ConvertedProfile(const LineList& ConvertedLines);

// Both series of Course, Totals as computed by the analysis of that course, and the file
// name of Course.CoursePath. Throws CourseError as Read_SourceProfile does.
ProfileData Build_ProfileData(const Variables& Course, const ClimbTotals& Totals);

}  // namespace korvelin
