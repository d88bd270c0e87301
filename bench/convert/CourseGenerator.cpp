/*
 * Builds a made-up ride as one random walk and prints each point as it is reached, so memory use
 * does not grow with the number of points. Each pass of the loop writes the current point first
 * and only then draws the step and turn to the next, which puts the first point at the start with
 * distance 0. The running distance also sets the time and the altitude, so the three stay in step.
 */
#include "CourseGenerator.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace korvelin::bench {
namespace {

struct FileCloser {
  void operator()(std::FILE* File) const noexcept { std::fclose(File); }
};

// "yyyy-mm-ddThh:mm:ssZ" for Seconds after 2024-05-01 06:00:00 (rides stay within the month).
void Format_Time(char* Out, std::size_t Size, std::int64_t Seconds) {
  // The six hours make Seconds 0 come out as 06:00:00 on day 1. For 70,000 seconds s is 91,600,
  // which gives 2024-05-02T01:26:40Z.
  const std::int64_t s = Seconds + 6 * 3600;
  std::snprintf(Out, Size, "2024-05-%02dT%02d:%02d:%02dZ", static_cast<int>(1 + s / 86400 % 28),
                static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
}

}  // namespace

bool Write_LargeCourse(const std::string& Path, std::int64_t Points, std::uint32_t Seed) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(Path.c_str(), "wb"));
  if (!file) return false;
  std::FILE* f = file.get();
  std::fputs(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
      "\r\n  <Folders/>\r\n\r\n  <Courses>\r\n    <Course>\r\n      <Name>Long ride</Name>\r\n"
      "      <Lap>\r\n        <TotalTimeSeconds>0.0000000</TotalTimeSeconds>\r\n"
      "        <DistanceMeters>0.0000000</DistanceMeters>\r\n        <Intensity>Active</Intensity>\r\n"
      "      </Lap>\r\n      <Track>\r\n",
      f);
  std::mt19937 random(Seed);
  std::uniform_real_distribution<double> step(10, 200);
  std::uniform_real_distribution<double> turn(-0.3, 0.3);
  double distance = 0, heading = 0.5, lat = 47.3, lon = 8.5;
  char time[32];
  for (std::int64_t k = 0; k < Points; ++k) {
    const double altitude = 450 + 120 * std::sin(distance / 3000) + 15 * std::sin(distance / 170);
    // Steps are at least 10 m, so each point is at least 2 seconds later than the one before, even
    // after the cut to whole seconds.
    Format_Time(time, sizeof time, static_cast<std::int64_t>(distance / 5));
    std::fprintf(f,
                 "        <Trackpoint>\r\n"
                 "          <Time>%s</Time>\r\n"
                 "          <Position>\r\n"
                 "            <LatitudeDegrees>%.7f</LatitudeDegrees>\r\n"
                 "            <LongitudeDegrees>%.7f</LongitudeDegrees>\r\n"
                 "          </Position>\r\n"
                 "          <AltitudeMeters>%.7f</AltitudeMeters>\r\n"
                 "          <DistanceMeters>%.7f</DistanceMeters>\r\n"
                 "        </Trackpoint>\r\n",
                 time, lat, lon, altitude, distance);
    // The step is drawn before the turn; swapping the two draws would give another course for the
    // same Seed.
    const double s = step(random);
    heading += turn(random);
    distance += s;
    // Metres per degree north and east here, on the WGS84 ellipsoid, so that the stated
    // distances agree with the positions as a planner's do.
    constexpr double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    constexpr double radian = 3.141592653589793 / 180;
    const double sine = std::sin(lat * radian), w = 1 - e2 * sine * sine;
    // A degree of longitude shrinks with the cosine of the latitude, a degree of latitude hardly
    // changes: at the starting 47.3 degrees they are about 75.6 km and 111.2 km.
    const double north = a * (1 - e2) / (w * std::sqrt(w)) * radian;
    const double east = a / std::sqrt(w) * std::cos(lat * radian) * radian;
    lat += s * std::cos(heading) / north;
    lon += s * std::sin(heading) / east;
  }
  std::fputs(
      "      </Track>\r\n    </Course>\r\n  </Courses>\r\n\r\n"
      "  <Author xsi:type=\"Application_t\">\r\n    <Name>Benchmark</Name>\r\n    <Build>\r\n"
      "      <Version>\r\n        <VersionMajor>1</VersionMajor>\r\n        <VersionMinor>0</VersionMinor>\r\n"
      "      </Version>\r\n      <Type>Release</Type>\r\n      <Time>May 20 2008, 16:58:11</Time>\r\n"
      "    </Build>\r\n    <LangID>EN</LangID>\r\n  </Author>\r\n\r\n</TrainingCenterDatabase>\r\n",
      f);
  // Closing flushes the last buffered bytes, so its result counts too. After an earlier write
  // error release is not reached and the unique_ptr closes the file instead.
  return std::ferror(f) == 0 && std::fclose(file.release()) == 0;
}

}  // namespace korvelin::bench
