// The altitude profile of a loaded course as two series of (distance, altitude): the course
// as read, and the converted course with its smoothed altitudes; with the climb totals and
// the course's file name for the title. Plain data, no Qt: the window and the command line
// build it once per load and hand it to the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/ConvertedCourse.h"
#include "course/TrackPointTable.h"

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
  // The units the distances and altitudes (and the totals) are in, for the axes and the
  // texts: kilometres and metres as built; the window may convert them to miles and feet.
  std::string DistanceUnit = "km";
  std::string AltitudeUnit = "m";
};

// One point per block of Table whose block sets both an altitude and a distance; blocks
// lacking either are left out (a value of 0 that is written counts).
ProfileSeries Read_SourceProfile(const TrackPointTable& Table);

// One point per block of Converted, with its (smoothed) altitude and its distance.
ProfileSeries Read_ConvertedProfile(const ConvertedCourse& Converted);

// Both series of Course, its climb totals and the file name of its path.
ProfileData Build_ProfileData(const LoadedCourse& Course);

}  // namespace korvelin
