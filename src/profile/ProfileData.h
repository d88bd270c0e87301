// The altitude profile of a loaded course as two series of (distance, altitude): the course
// as read, and the converted course with its smoothed altitudes; with the climb totals, the
// categorised climbs (when they were looked for) and the course's file name for the title.
// Plain data, no Qt: the window and the command line build it once per load and hand it to
// the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/Climbs.h"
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

// A categorised climb as the profile shades it; distances and heights in the data's units.
struct ProfileClimb {
  std::size_t Start = 0;                           // the index of its start in ProfileData::Converted (its block's)
  std::size_t Top = 0;                             // the index of its top there, after Start
  double StartKm = 0;                              // where it starts, in the distance unit
  double TopKm = 0;                                // its top, in the distance unit
  double Length = 0;                               // in the distance unit (TopKm - StartKm)
  double Gain = 0;                                 // in the altitude unit
  double AverageGrade = 0;                         // per cent
  double SteepestGrade = 0;                        // per cent, the steepest 100 m
  ClimbCategory Category = ClimbCategory::Fourth;  // never None
};

struct ProfileData {
  std::string CourseName;          // file name part of the course path; may be empty
  ProfileSeries Source;            // the course as read
  ProfileSeries Converted;         // the converted course, smoothed altitudes
  std::int32_t TotalIncrease = 0;  // metres
  std::int32_t TotalDecrease = 0;  // metres, positive
  // The course's climbs with a category, in order along it; empty when none were found or
  // none were looked for (the picture is then as it always was).
  std::vector<ProfileClimb> Climbs;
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

// The categorised ones of Climbs (found on a converted course, metres) in kilometres and
// metres, in order.
std::vector<ProfileClimb> Profile_Climbs(const std::vector<Climb>& Climbs);

// The climb whose span (StartKm .. TopKm, both ends in) holds DistanceKm; the first of two
// that meet there; none off every climb.
std::optional<ProfileClimb> Climb_At(const std::vector<ProfileClimb>& Climbs, double DistanceKm);

// Altitude of Series at DistanceKm, interpolated linearly between the two points around it
// (the series taken as ordered by distance); nullopt outside its distances or when empty.
std::optional<double> Altitude_At(const ProfileSeries& Series, double DistanceKm);

// The part of Converted (the smoothed series, one point per block) that Climb spans, the line
// its shading follows: its points from Climb.Start to Climb.Top, both in; empty where the
// series does not reach Top or Top is not after Start.
ProfileSeries Climb_Outline(const ProfileSeries& Converted, const ProfileClimb& Climb);

// Both series of Course, its climb totals, its categorised climbs (Course.Climbs, when the
// load looked for them) and the file name of its path.
ProfileData Build_ProfileData(const LoadedCourse& Course);

}  // namespace korvelin
