// The four steps together, in the order a load runs them, on every real course file.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "convert/Altitudes.h"
#include "convert/Analysis.h"
#include "convert/Blocks.h"
#include "convert/CoursePoints.h"
#include "convert/Distances.h"
#include "course/CourseFile.h"
#include "course/Layout.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"
#include "others/TestFiles.h"

namespace korvelin {
namespace {

double Field(const LineList& Lines, std::size_t Index, std::string_view Open,
             std::string_view Close) {
  return Read_Number(Get_TagValue(Lines[Index], Open, Close)).value();
}

class FlowOfSharedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(FlowOfSharedFile, ConvertsIntoAWellFormedDenseCourse) {
  Variables course;
  NullServices services;
  Read_CourseFile(test::Shared_Course(GetParam()), course, services);
  Reformat_CourseLines(course.CourseLines);
  Compute_TrackDistances(course.CourseLines);
  Fill_MissingAltitudes(course.CourseLines);
  course.TrackPointCount = Count_TrackPoints(course.CourseLines);
  ClimbTotals totals;
  Run_CourseAnalysis(course, services, totals);
  Retime_CoursePoints(course.ConvertedLines);
  const LineList& lines = course.ConvertedLines;

  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;

  const std::vector<std::size_t> blocks = Find_TrackPointBlocks(lines);
  double first = 0, last = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::size_t i = blocks[b];
    EXPECT_NE(Field(lines, i + LatitudeOffset, "<LatitudeDegrees>", "</LatitudeDegrees>"), 0);
    EXPECT_NE(Field(lines, i + LongitudeOffset, "<LongitudeDegrees>", "</LongitudeDegrees>"), 0);
    const double time = Read_SerialTime(Get_TagValue(lines[i + TimeOffset], "<Time>", "</Time>")).value();
    if (b == 0) first = time;
    last = time;
    if (b == 0) continue;
    const std::size_t p = blocks[b - 1];
    const double step = Field(lines, i + DistanceOffset, "<DistanceMeters>", "</DistanceMeters>") -
                        Field(lines, p + DistanceOffset, "<DistanceMeters>", "</DistanceMeters>");
    EXPECT_LT(step, 50) << GetParam() << " converted line " << i + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!Contains_NoCase(lines[i], "<CoursePoint>")) continue;
    for (std::size_t k = i + 1; !Contains_NoCase(lines[k], "</CoursePoint>"); ++k) {
      if (!Contains_NoCase(lines[k], "<Time>")) continue;
      const double time = Read_SerialTime(Get_TagValue(lines[k], "<Time>", "</Time>")).value();
      EXPECT_GE(time, first);
      EXPECT_LE(time, last);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Real, FlowOfSharedFile,
    ::testing::Values("gtc-course-thursride.tcx", "course-with-coursepoints-crlf.tcx",
                      "alltrails-brighton-beach.tcx", "course-from-activity-2022-08-21.tcx",
                      "course-blumberg.tcx", "strava-route-lower-manhattan.tcx",
                      "course-no-distance-13-line-blocks.tcx", "course-no-distance-stonehenge.tcx",
                      "activity-edge705-minified.tcx", "activity-edge705-minified-no-position.tcx",
                      "activity-forerunner110-crlf.tcx", "activity-forerunner410.tcx",
                      "activity-fitbit-bom-offsets.tcx", "activity-fitnesssyncer-8-lines.tcx",
                      "activity-treadmill-no-position.tcx"));

}  // namespace
}  // namespace korvelin
