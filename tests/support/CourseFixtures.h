// Made-up courses in the shapes other programs write, for tests that must not depend on
// files beside the checkout: a planner's course in the usual layout, the same minified onto
// one line, without distances, with distances that lag behind the positions, with cues.
// Positions lie on a circle (support/Positions.h), so stated distances agree with them.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/CourseBuilder.h"
#include "support/Positions.h"

namespace korvelin::test {

struct RideCue {
  std::string Name;
  double Metres = 0;  // along the ride
  bool WithTime = true;
};

struct RideOptions {
  int Points = 40;
  double StepMetres = 70;      // between consecutive points
  double SecondsPerStep = 14;  // 18 km/h
  bool Distances = true;       // write <DistanceMeters> in each point
  double DistanceScale = 1;    // stated distance = true distance x this (below 1: lagging)
  std::string Name = "Ride";
  std::vector<RideCue> Cues;
  const char* LineEnd = "\r\n";
};

// "2024-05-01T10:mm:ssZ" and on for Seconds after 10:00 (under a day).
inline std::string Ride_Time(double Seconds) {
  const long s = std::lround(Seconds) + 10 * 3600;
  char text[32];
  std::snprintf(text, sizeof text, "2024-05-01T%02ld:%02ld:%02ldZ", s / 3600 % 24, s / 60 % 60, s % 60);
  return text;
}

inline std::string Ride_Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7f", Value);
  return text;
}

// The ride as a Training Center course written one element per line.
inline std::string Ride_Course(const RideOptions& Options = RideOptions()) {
  CourseBuilder course;
  course
      .Root(
          "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
      .Name(Options.Name)
      .Lap({Ride_Number(Options.SecondsPerStep * (Options.Points - 1)),
            Ride_Number(Options.StepMetres * (Options.Points - 1))})
      .Line_End(Options.LineEnd);
  for (int k = 0; k < Options.Points; ++k) {
    const double metres = Options.StepMetres * k;
    const auto [latitude, longitude] = Position_Along(metres);
    course.Point({Ride_Time(Options.SecondsPerStep * k), Ride_Number(latitude), Ride_Number(longitude),
                  Ride_Number(400 + 30 * std::sin(metres / 500)),
                  Options.Distances ? Ride_Number(metres * Options.DistanceScale) : std::string()});
  }
  for (const RideCue& cue : Options.Cues) {
    const auto [latitude, longitude] = Position_Along(cue.Metres);
    course.Course_Point({cue.Name,
                         cue.WithTime ? Ride_Time(cue.Metres / Options.StepMetres * Options.SecondsPerStep) : "",
                         Ride_Number(latitude), Ride_Number(longitude)});
  }
  return course.Text();
}

// Text with its line ends and the blanks that open each line removed, as programs that
// write a whole document on one line do (the declaration keeps a line of its own).
inline std::string Minified(std::string_view Text) { return CourseBuilder::Minify(Text); }

}  // namespace korvelin::test
