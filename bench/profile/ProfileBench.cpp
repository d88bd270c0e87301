// Times the altitude profile of a long course: a converted course of 360,000 blocks (and its
// source of half as many points), building the two series, thinning them to 1200 columns
// and one render into a 1200 x 600 picture on the offscreen platform.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "convert/Load.h"
#include "course/TrackPoint.h"
#include "profile/ProfileData.h"
#include "profile/ProfileRender.h"
#include "profile/ProfileThinning.h"

namespace {

using Clock = std::chrono::steady_clock;

// A duration in double keeps the fractions of a millisecond, which the report prints to one
// decimal.
double Milliseconds(Clock::time_point From, Clock::time_point To) {
  return std::chrono::duration<double, std::milli>(To - From).count();
}

// A course of Points source points Spacing metres apart round a circle of 50 km, with a
// hilly, noisy altitude, in the usual layout.
std::string Make_Course(std::size_t Points, double Spacing) {
  // north and east are the metres in one degree of latitude and of longitude; the factor on east
  // is the cosine of 47 degrees, the latitude the circle starts from.
  constexpr double radius = 50000, north = 111170.0, east = 111170.0 * 0.68199836;
  std::string text = "<TrainingCenterDatabase>\r\n<Courses>\r\n<Course>\r\n<Track>\r\n";
  // Room is taken once for the whole text, so that appending the blocks need not keep copying a
  // growing string.
  text.reserve(Points * 260);
  char block[512];
  for (std::size_t k = 0; k < Points; ++k) {
    const double meters = static_cast<double>(k) * Spacing;
    // Arc length over radius gives radians. The 180,001 points used below reach 8,820 km, or 176.4
    // radians, so the track goes round the circle about 28 times.
    const double angle = meters / radius;
    // Twelve seconds a point keep the dates within May: point 180,000 falls at 2,160,000 s, which
    // is day 26. From point 223,200 on, the day would be 32.
    const long seconds = static_cast<long>(k) * 12;
    // The last sine runs on the point number, not the distance, and so jumps from point to point
    // as noise. The altitude stays between 133 and 1067 m.
    const double altitude = std::round(600 + 400 * std::sin(meters / 9000) + 60 * std::sin(meters / 700) +
                                       7 * std::sin(static_cast<double>(k) * 1.7));
    std::snprintf(block, sizeof block,
                  "<Trackpoint>\r\n<Time>2024-05-%02ldT%02ld:%02ld:%02ldZ</Time>\r\n<Position>\r\n"
                  "<LatitudeDegrees>%.7f</LatitudeDegrees>\r\n<LongitudeDegrees>%.7f</LongitudeDegrees>\r\n"
                  "</Position>\r\n<AltitudeMeters>%.1f</AltitudeMeters>\r\n<DistanceMeters>%.2f</DistanceMeters>\r\n"
                  "</Trackpoint>\r\n",
                  1 + seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60,
                  47 + radius * std::sin(angle) / north, 8 + radius * (1 - std::cos(angle)) / east, altitude, meters);
    text += block;
  }
  return text + "</Track>\r\n</Course>\r\n</Courses>\r\n</TrainingCenterDatabase>\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen when the application object is constructed, so the variable has to be
  // set before it; a value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  // 180,000 points 49 m apart: every point but the last written twice, 360,000 blocks.
  constexpr std::size_t ConvertedBlocks = 360'000;
  korvelin::NullServices services;
  // The course is generated and loaded before the first clock reading, so neither counts in the
  // times printed.
  const korvelin::LoadedCourse course =
      korvelin::Load_CourseBytes(Make_Course(ConvertedBlocks / 2 + 1, 49), "bench.crs", services);
  if (!course.Loaded()) {
    std::fprintf(stderr, "%s\n", course.Refusal->what());
    return 1;
  }

  const auto start = Clock::now();
  const korvelin::ProfileData data = korvelin::Build_ProfileData(course);
  const auto built = Clock::now();
  // The source is read a second time on its own, only to show its share of the build. The total
  // below leaves this interval out.
  const auto sourceStart = Clock::now();
  const std::size_t sourcePoints = korvelin::Read_SourceProfile(course.TrackPoints).size();
  const auto sourceRead = Clock::now();
  const auto thinStart = Clock::now();
  // The range runs from 0 to the last distance of each series, so the whole course is thinned;
  // back() needs a series with at least one point.
  const korvelin::ProfileSeries thinnedSource =
      korvelin::Thin_Series(data.Source, 0, data.Source.back().DistanceKm, 1200);
  const korvelin::ProfileSeries thinnedConverted =
      korvelin::Thin_Series(data.Converted, 0, data.Converted.back().DistanceKm, 1200);
  const auto thinned = Clock::now();
  QImage image(korvelin::DefaultPictureWidth, korvelin::DefaultPictureHeight, QImage::Format_RGB32);
  {
    // The inner scope destroys the painter before the clock is read, so finishing the picture
    // counts as part of the render.
    QPainter painter(&image);
    korvelin::Render_Profile(painter, image.rect(), data);  // thins again, for its own plot width
  }
  const auto rendered = Clock::now();
  {
    // The same drawing into the same image again shows what remains once one-time costs, such as
    // loading fonts, are paid.
    QPainter painter(&image);
    korvelin::Render_Profile(painter, image.rect(), data);
  }
  const auto renderedAgain = Clock::now();

  std::printf("converted blocks:    %zu (%zu lines), source points %zu\n", data.Converted.size(),
              course.Converted.Line_Count(), data.Source.size());
  std::printf("thinned to 1200 columns: %zu and %zu points\n", thinnedConverted.size(), thinnedSource.size());
  std::printf("build series:        %8.1f ms (of which the source's %zu points %.1f ms)\n", Milliseconds(start, built),
              sourcePoints, Milliseconds(sourceStart, sourceRead));
  std::printf("thin both series:    %8.1f ms\n", Milliseconds(thinStart, thinned));
  std::printf("render 1200 x 600:   %8.1f ms\n", Milliseconds(thinned, rendered));
  std::printf("total:               %8.1f ms\n",
              Milliseconds(start, built) + Milliseconds(thinStart, thinned) + Milliseconds(thinned, rendered));
  std::printf("second render:       %8.1f ms (fonts already loaded)\n", Milliseconds(rendered, renderedAgain));
  // The 180,001 source points should give 2 * 180,001 - 1 = 360,001 blocks, the last point being
  // written once. Another count means the times belong to a different workload, so the run fails.
  return data.Converted.size() == 2 * (ConvertedBlocks / 2 + 1) - 1 ? 0 : 1;
}
