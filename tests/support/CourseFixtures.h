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
  std::string text;
  const auto line = [&](std::string_view Line) { text.append(Line).append(Options.LineEnd); };
  line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>");
  line(
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
  line("  <Courses>");
  line("    <Course>");
  line("      <Name>" + Options.Name + "</Name>");
  line("      <Lap>");
  line("        <TotalTimeSeconds>" + Ride_Number(Options.SecondsPerStep * (Options.Points - 1)) +
       "</TotalTimeSeconds>");
  line("        <DistanceMeters>" + Ride_Number(Options.StepMetres * (Options.Points - 1)) + "</DistanceMeters>");
  line("        <Intensity>Active</Intensity>");
  line("      </Lap>");
  line("      <Track>");
  for (int k = 0; k < Options.Points; ++k) {
    const double metres = Options.StepMetres * k;
    const auto [latitude, longitude] = Position_Along(metres);
    line("        <Trackpoint>");
    line("          <Time>" + Ride_Time(Options.SecondsPerStep * k) + "</Time>");
    line("          <Position>");
    line("            <LatitudeDegrees>" + Ride_Number(latitude) + "</LatitudeDegrees>");
    line("            <LongitudeDegrees>" + Ride_Number(longitude) + "</LongitudeDegrees>");
    line("          </Position>");
    line("          <AltitudeMeters>" + Ride_Number(400 + 30 * std::sin(metres / 500)) + "</AltitudeMeters>");
    if (Options.Distances)
      line("          <DistanceMeters>" + Ride_Number(metres * Options.DistanceScale) + "</DistanceMeters>");
    line("        </Trackpoint>");
  }
  line("      </Track>");
  for (const RideCue& cue : Options.Cues) {
    const auto [latitude, longitude] = Position_Along(cue.Metres);
    line("      <CoursePoint>");
    line("        <Name>" + cue.Name + "</Name>");
    if (cue.WithTime)
      line("        <Time>" + Ride_Time(cue.Metres / Options.StepMetres * Options.SecondsPerStep) + "</Time>");
    line("        <Position>");
    line("          <LatitudeDegrees>" + Ride_Number(latitude) + "</LatitudeDegrees>");
    line("          <LongitudeDegrees>" + Ride_Number(longitude) + "</LongitudeDegrees>");
    line("        </Position>");
    line("        <PointType>Generic</PointType>");
    line("      </CoursePoint>");
  }
  line("    </Course>");
  line("  </Courses>");
  line("</TrainingCenterDatabase>");
  return text;
}

// Text with its line ends and the blanks that open each line removed, as programs that
// write a whole document on one line do (the declaration keeps a line of its own).
inline std::string Minified(std::string_view Text) {
  std::string out;
  bool lineStart = true;
  int lineEnds = 0;
  for (const char c : Text) {
    if (c == '\r' || c == '\n') {
      if (!lineStart && lineEnds++ == 0) out.push_back('\n');
      lineStart = true;
      continue;
    }
    if (lineStart && (c == ' ' || c == '\t')) continue;
    lineStart = false;
    out.push_back(c);
  }
  return out;
}

}  // namespace korvelin::test
