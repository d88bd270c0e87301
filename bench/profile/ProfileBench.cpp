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

#include "course/TrackPoint.h"
#include "course/Variables.h"
#include "window/profile/ProfileData.h"
#include "window/profile/ProfileRender.h"
#include "window/profile/ProfileThinning.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point From, Clock::time_point To) {
  return std::chrono::duration<double, std::milli>(To - From).count();
}

// Blocks at Spacing metres with a hilly, noisy altitude, between a head and a tail line.
korvelin::LineList Make_Course(std::size_t Blocks, double Spacing) {
  korvelin::LineList lines = {"<Course>"};
  lines.reserve(Blocks * korvelin::BlockLines + 2);
  std::size_t index = 1;
  korvelin::TrackPointData point;
  point.Time = 45000;
  for (std::size_t k = 0; k < Blocks; ++k) {
    const double meters = static_cast<double>(k) * Spacing;
    point.Time += Spacing * 3.6e-6;
    point.LatitudeDegrees = 47 + meters * 1e-5;
    point.LongitudeDegrees = 8 + meters * 1e-6;
    point.DistanceMeters = meters;
    point.AltitudeMeters = std::round(600 + 400 * std::sin(meters / 9000) + 60 * std::sin(meters / 700) +
                                      7 * std::sin(static_cast<double>(k) * 1.7));
    korvelin::Add_TrackPointData(lines, index, point);
  }
  lines.push_back("</Course>");
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  constexpr std::size_t ConvertedBlocks = 360'000;
  korvelin::Variables course;
  course.CoursePath = "bench.crs";
  course.ConvertedLines = Make_Course(ConvertedBlocks, 25);
  course.CourseLines = Make_Course(ConvertedBlocks / 2, 50);
  const korvelin::ClimbTotals totals{12345, 12000};

  const auto start = Clock::now();
  const korvelin::ProfileData data = korvelin::Build_ProfileData(course, totals);
  const auto built = Clock::now();
  const auto sourceStart = Clock::now();
  const std::size_t sourcePoints = korvelin::Read_SourceProfile(course.CourseLines).size();
  const auto sourceRead = Clock::now();
  const auto thinStart = Clock::now();
  const korvelin::ProfileSeries thinnedSource =
      korvelin::Thin_Series(data.Source, 0, data.Source.back().DistanceKm, 1200);
  const korvelin::ProfileSeries thinnedConverted =
      korvelin::Thin_Series(data.Converted, 0, data.Converted.back().DistanceKm, 1200);
  const auto thinned = Clock::now();
  QImage image(korvelin::DefaultPictureWidth, korvelin::DefaultPictureHeight, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    korvelin::Render_Profile(painter, image.rect(), data);  // thins again, for its own plot width
  }
  const auto rendered = Clock::now();
  {
    QPainter painter(&image);
    korvelin::Render_Profile(painter, image.rect(), data);
  }
  const auto renderedAgain = Clock::now();

  std::printf("converted blocks:    %zu (%zu lines), source points %zu\n", data.Converted.size(),
              course.ConvertedLines.size(), data.Source.size());
  std::printf("thinned to 1200 columns: %zu and %zu points\n", thinnedConverted.size(), thinnedSource.size());
  std::printf("build series:        %8.1f ms (of which the source's %zu points %.1f ms)\n",
              Milliseconds(start, built), sourcePoints, Milliseconds(sourceStart, sourceRead));
  std::printf("thin both series:    %8.1f ms\n", Milliseconds(thinStart, thinned));
  std::printf("render 1200 x 600:   %8.1f ms\n", Milliseconds(thinned, rendered));
  std::printf("total:               %8.1f ms\n", Milliseconds(start, built) +
              Milliseconds(thinStart, thinned) + Milliseconds(thinned, rendered));
  std::printf("second render:       %8.1f ms (fonts already loaded)\n", Milliseconds(rendered, renderedAgain));
  return data.Converted.size() == ConvertedBlocks ? 0 : 1;
}
