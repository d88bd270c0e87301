// A long course in the layout Training Center writes (nine-line blocks, CR LF), made up
// on the spot: points 10 to 200 m apart round and round a circle of 5 km, a gently rolling
// altitude and one point per step at about 25 km/h. Same seed, same bytes.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>

#include "support/Positions.h"

namespace korvelin::test {

inline std::string Generate_Course(int Points, std::uint32_t Seed = 12345) {
  using namespace std::chrono;
  std::string Text;
  Text.reserve(std::size_t(Points) * 330 + 2000);
  auto Line = [&Text](const std::string& L) {
    Text += L;
    Text += "\r\n";
  };
  Line(R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>)");
  Line(R"(<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">)");
  Line("  <Courses>");
  Line("    <Course>");
  Line("      <Name>Generated</Name>");
  Line("      <Track>");
  std::uint32_t State = Seed;
  auto Next = [&State] {
    State = State * 1664525u + 1013904223u;
    return State >> 8;
  };
  double Distance = 0, Latitude = 47.5, Longitude = 8.5, Seconds = 0;
  const sys_seconds Start = sys_days(year(2023) / 5 / 1) + hours(8);
  char Buffer[96];
  for (int i = 0; i < Points; ++i) {
    if (i > 0) {
      const double Step = 10 + double(Next() % 19001) / 100.0;  // 10 .. 200 m
      Distance += Step;
      Seconds += Step / 7.0;
    }
    std::tie(Latitude, Longitude) = Position_Along(Distance);
    const double Altitude = 400 + 120 * std::sin(Distance / 3000.0) + double(Next() % 300) / 100.0;
    const sys_seconds When = Start + seconds(std::llround(Seconds));
    const sys_days Day = floor<days>(When);
    const year_month_day Date(Day);
    const hh_mm_ss<seconds> Clock(When - Day);
    Line("        <Trackpoint>");
    std::snprintf(Buffer, sizeof Buffer, "          <Time>%04d-%02u-%02uT%02ld:%02ld:%02lldZ</Time>", int(Date.year()),
                  unsigned(Date.month()), unsigned(Date.day()), long(Clock.hours().count()),
                  long(Clock.minutes().count()), static_cast<long long>(Clock.seconds().count()));
    Line(Buffer);
    Line("          <Position>");
    std::snprintf(Buffer, sizeof Buffer, "            <LatitudeDegrees>%.7f</LatitudeDegrees>", Latitude);
    Line(Buffer);
    std::snprintf(Buffer, sizeof Buffer, "            <LongitudeDegrees>%.7f</LongitudeDegrees>", Longitude);
    Line(Buffer);
    Line("          </Position>");
    std::snprintf(Buffer, sizeof Buffer, "          <AltitudeMeters>%.1f</AltitudeMeters>", Altitude);
    Line(Buffer);
    std::snprintf(Buffer, sizeof Buffer, "          <DistanceMeters>%.2f</DistanceMeters>", Distance);
    Line(Buffer);
    Line("        </Trackpoint>");
  }
  Line("      </Track>");
  Line("    </Course>");
  Line("  </Courses>");
  Line("</TrainingCenterDatabase>");
  return Text;
}

// Writes Generate_Course(Points) to Path; false when the file could not be written.
inline bool Write_GeneratedCourse(const std::string& Path, int Points) {
  std::ofstream Out(Path, std::ios::binary);
  const std::string Text = Generate_Course(Points);
  Out.write(Text.data(), std::streamsize(Text.size()));
  return bool(Out.flush());
}

}  // namespace korvelin::test
