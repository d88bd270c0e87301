// Helpers for the conversion tests: source courses built from points in the layout a course
// planner writes (one element per line), and a look at the blocks of a converted course.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Blocks.h"
#include "course/Services.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Variables.h"
#include "support/TestSupport.h"

namespace korvelin::test {

// One source point as written in the file; an empty text leaves its line out.
struct SourcePoint {
  std::string Time;
  std::string Latitude;
  std::string Longitude;
  std::string Altitude;
  std::string Distance;
};

// The block of P in the usual nine-line layout (fewer lines when texts are empty).
inline LineList Source_Block(const SourcePoint& P) {
  LineList lines{"        <Trackpoint>"};
  if (!P.Time.empty()) lines.push_back("          <Time>" + P.Time + "</Time>");
  if (!P.Latitude.empty() || !P.Longitude.empty()) {
    lines.push_back("          <Position>");
    lines.push_back("            <LatitudeDegrees>" + P.Latitude + "</LatitudeDegrees>");
    lines.push_back("            <LongitudeDegrees>" + P.Longitude + "</LongitudeDegrees>");
    lines.push_back("          </Position>");
  }
  if (!P.Altitude.empty()) lines.push_back("          <AltitudeMeters>" + P.Altitude + "</AltitudeMeters>");
  if (!P.Distance.empty()) lines.push_back("          <DistanceMeters>" + P.Distance + "</DistanceMeters>");
  lines.push_back("        </Trackpoint>");
  return lines;
}

inline const LineList& Course_Head() {
  static const LineList head{
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">",
      "  <Courses>",
      "    <Course>",
      "      <Name>Test</Name>",
      "      <Track>",
  };
  return head;
}

inline const LineList& Course_Tail() {
  static const LineList tail{
      "      </Track>",
      "    </Course>",
      "  </Courses>",
      "</TrainingCenterDatabase>",
  };
  return tail;
}

// A whole course of the given points inside one track.
inline LineList Course_Of(const std::vector<SourcePoint>& Points) {
  LineList lines = Course_Head();
  for (const SourcePoint& p : Points) {
    const LineList block = Source_Block(p);
    lines.insert(lines.end(), block.begin(), block.end());
  }
  lines.insert(lines.end(), Course_Tail().begin(), Course_Tail().end());
  return lines;
}

// The value texts of one field in every track point block of Lines, in order.
inline std::vector<std::string> Field_Values(const LineList& Lines, std::string_view Open,
                                             std::string_view Close) {
  std::vector<std::string> values;
  for (const std::size_t start : Find_TrackPointBlocks(Lines)) {
    std::string value;
    for (std::size_t k = start + 1; k < Lines.size() && !Contains_NoCase(Lines[k], "</Trackpoint>"); ++k)
      if (Contains_NoCase(Lines[k], Open)) value = std::string(Get_TagValue(Lines[k], Open, Close));
    values.push_back(value);
  }
  return values;
}

inline std::vector<std::string> Distances(const LineList& Lines) {
  return Field_Values(Lines, "<DistanceMeters>", "</DistanceMeters>");
}
inline std::vector<std::string> Altitudes(const LineList& Lines) {
  return Field_Values(Lines, "<AltitudeMeters>", "</AltitudeMeters>");
}
inline std::vector<std::string> Times(const LineList& Lines) {
  return Field_Values(Lines, "<Time>", "</Time>");
}

// A converted course made of written blocks for the given points, between the usual head and
// tail, as the densification pass leaves it.
inline LineList Converted_Of(const std::vector<TrackPointData>& Points) {
  LineList lines = Course_Head();
  std::size_t d = lines.size();
  for (const TrackPointData& p : Points) Add_TrackPointData(lines, d, p);
  lines.insert(lines.end(), Course_Tail().begin(), Course_Tail().end());
  return lines;
}

}  // namespace korvelin::test
