// What every converted course must be, whatever its source looked like: readable again, dense
// on the ground, with real positions, times in order where the source's were, and course
// points in the order of the source's.
#pragma once

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/Densify.h"
#include "convert/Distances.h"
#include "convert/Load.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "support/WrittenBytes.h"

namespace korvelin::test {

struct TrackSample {
  double Time = 0;
  double Latitude = 0;
  double Longitude = 0;
};

// The track point blocks (in any layout) and course point times of Lines, in order.
struct CourseSample {
  std::vector<TrackSample> Track;
  std::vector<double> CueTimes;  // 0 for a cue without a readable time
  std::vector<TrackSample> Cues;
};

inline CourseSample Sample_Of(const LineList& Lines) {
  CourseSample sample;
  const auto number = [](const std::string& Line, std::string_view Open, std::string_view Close) {
    return Read_Number(Get_TagValue(Line, Open, Close)).value_or(0);
  };
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const bool track = Contains_NoCase(Lines[i], "<Trackpoint>");
    const bool cue = Contains_NoCase(Lines[i], "<CoursePoint>");
    if (!track && !cue) continue;
    const std::string_view close = track ? "</Trackpoint>" : "</CoursePoint>";
    TrackSample point;
    for (std::size_t k = i + 1; k < Lines.size() && !Contains_NoCase(Lines[k], close); ++k, i = k) {
      const std::string& line = Lines[k];
      if (Contains_NoCase(line, "<Time>"))
        point.Time = Read_SerialTime(Get_TagValue(line, "<Time>", "</Time>")).value_or(0);
      if (Contains_NoCase(line, "<LatitudeDegrees>"))
        point.Latitude = number(line, "<LatitudeDegrees>", "</LatitudeDegrees>");
      if (Contains_NoCase(line, "<LongitudeDegrees>"))
        point.Longitude = number(line, "<LongitudeDegrees>", "</LongitudeDegrees>");
    }
    if (track) {
      sample.Track.push_back(point);
    } else {
      sample.CueTimes.push_back(point.Time);
      sample.Cues.push_back(point);
    }
  }
  return sample;
}

inline bool Rising(const std::vector<double>& Values) {
  for (std::size_t k = 1; k < Values.size(); ++k)
    if (!(Values[k] >= Values[k - 1]) || !(Values[k - 1] > 0)) return false;
  return true;
}

// Checks the converted course of Loaded against its source lines Source (as read, before
// any preparation). Name goes into the messages.
inline void Expect_SoundCourse(const LineList& Source, const LoadedCourse& Loaded, const std::string& Name) {
  SCOPED_TRACE(Name);
  ASSERT_TRUE(Loaded.Loaded()) << Loaded.Refusal->what();
  const CourseSample before = Sample_Of(Source);
  const CourseSample after = Sample_Of(Loaded.Converted.Lines());
  ASSERT_FALSE(after.Track.empty());

  // Readable again, by this program.
  NullServices services;
  const LoadedCourse again = Load_CourseBytes(Written_Bytes(Loaded.Converted), Name, services);
  EXPECT_TRUE(again.Loaded()) << again.Refusal->what();

  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  std::vector<double> times;
  for (std::size_t k = 0; k < after.Track.size(); ++k) {
    const TrackSample& p = after.Track[k];
    EXPECT_TRUE(p.Latitude != 0 && p.Longitude != 0) << "track point " << k << " at 0 degrees";
    times.push_back(p.Time);
    if (k == 0) continue;
    double step = 0;
    earth.Inverse(after.Track[k - 1].Latitude, after.Track[k - 1].Longitude, p.Latitude, p.Longitude, step);
    EXPECT_LT(step, GroundStepLimit + 1e-6) << "on the ground between track points " << k - 1 << " and " << k;
  }

  std::vector<double> sourceTimes;
  for (const TrackSample& p : before.Track)
    if (p.Latitude != 0 && p.Longitude != 0) sourceTimes.push_back(p.Time);
  if (Rising(sourceTimes)) {
    EXPECT_TRUE(Rising(times)) << "the times went backwards";
  }
  // Each course point stands within 200 m of its place on the track, matched by its time,
  // and takes the track's time there: between the times of the two track points around it
  // (to the second), which lie within a 50 m step of it beyond those 200 m.
  constexpr double HalfSecond = 0.5 / 86400;
  for (std::size_t c = 0; c < after.Cues.size(); ++c) {
    const TrackSample& cue = after.Cues[c];
    if (cue.Latitude == 0 || cue.Longitude == 0 || !(cue.Time > 0)) continue;
    double nearest = 1e300;
    for (std::size_t k = 0; k < after.Track.size(); ++k) {
      const TrackSample& a = after.Track[k];
      const TrackSample& b = after.Track[std::min(k + 1, after.Track.size() - 1)];
      if (!(std::min(a.Time, b.Time) - HalfSecond <= cue.Time && cue.Time <= std::max(a.Time, b.Time) + HalfSecond))
        continue;
      double metres = 0;
      earth.Inverse(cue.Latitude, cue.Longitude, a.Latitude, a.Longitude, metres);
      nearest = std::min(nearest, metres);
    }
    EXPECT_LT(nearest, 200 + PointSpacingMeters) << "course point " << c << " lies away from the track at its time";
  }
  if (Rising(before.CueTimes)) {
    EXPECT_TRUE(Rising(after.CueTimes)) << "course point times went backwards";
  }
}

}  // namespace korvelin::test
