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

#include "support/CourseBuilder.h"
#include "support/Positions.h"

namespace korvelin::test {

inline std::string Generate_Course(int Points, std::uint32_t Seed = 12345) {
  using namespace std::chrono;
  CourseBuilder course;
  course.Name("Generated");
  std::uint32_t State = Seed;
  auto Next = [&State] {
    State = State * 1664525u + 1013904223u;
    return State >> 8;
  };
  double Distance = 0, Latitude = 47.5, Longitude = 8.5, Seconds = 0;
  const sys_seconds Start = sys_days(year(2023) / 5 / 1) + hours(8);
  const auto text = [](const char* Format, auto... Values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, Format, Values...);
    return std::string(buffer);
  };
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
    course.Point({text("%04d-%02u-%02uT%02ld:%02ld:%02lldZ", int(Date.year()), unsigned(Date.month()),
                       unsigned(Date.day()), long(Clock.hours().count()), long(Clock.minutes().count()),
                       static_cast<long long>(Clock.seconds().count())),
                  text("%.7f", Latitude), text("%.7f", Longitude), text("%.1f", Altitude), text("%.2f", Distance)});
  }
  return course.Text();
}

// Writes Generate_Course(Points) to Path; false when the file could not be written.
inline bool Write_GeneratedCourse(const std::string& Path, int Points) {
  std::ofstream Out(Path, std::ios::binary);
  const std::string Text = Generate_Course(Points);
  Out.write(Text.data(), std::streamsize(Text.size()));
  return bool(Out.flush());
}

}  // namespace korvelin::test
