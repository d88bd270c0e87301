#include "convert/Distances.h"

#include <cmath>
#include <string>
#include <utility>

#include <GeographicLib/Geodesic.hpp>

#include "course/CourseError.h"
#include "course/Services.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

bool Holds(const std::string& Line, std::string_view Open, std::string_view Close) noexcept {
  return Contains_NoCase(Line, Open) && Contains_NoCase(Line, Close);
}

}  // namespace

std::vector<SourceTrackPoint> Find_SourceTrackPoints(const LineList& Lines) {
  NullServices services;
  std::vector<SourceTrackPoint> blocks;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (!Contains_NoCase(Lines[i], "<Trackpoint>")) continue;
    if (Contains_NoCase(Lines[i], "</Trackpoint>")) continue;
    SourceTrackPoint block;
    block.Begin = i;
    block.Point = Read_TrackPointData(Lines, i, services, block.End);
    if (block.End <= i || !Contains_NoCase(Lines[block.End], "</Trackpoint>")) break;
    bool nested = false;
    for (std::size_t k = i + 1; k < block.End; ++k) {
      const std::string& line = Lines[k];
      if (Contains_NoCase(line, "<Trackpoint>")) nested = true;
      if (block.PositionEnd == SourceTrackPoint::NoLine && Contains_NoCase(line, "</Position>"))
        block.PositionEnd = k;
      // The first line holding a field's tags is the one Read_TrackPointData reads first.
      if (block.LatitudeLine == SourceTrackPoint::NoLine &&
          Holds(line, "<LatitudeDegrees>", "</LatitudeDegrees>"))
        block.LatitudeLine = k;
      if (block.AltitudeLine == SourceTrackPoint::NoLine &&
          Holds(line, "<AltitudeMeters>", "</AltitudeMeters>"))
        block.AltitudeLine = k;
      if (block.DistanceLine == SourceTrackPoint::NoLine &&
          Holds(line, "<DistanceMeters>", "</DistanceMeters>"))
        block.DistanceLine = k;
    }
    if (nested) break;  // not closed before the next block opens
    blocks.push_back(block);
    i = block.End;
  }
  return blocks;
}

std::string_view Indentation_Of(std::string_view Line) noexcept {
  return Line.substr(0, std::min(Line.find_first_not_of(" \t"), Line.size()));
}

void Insert_Lines(LineList& Lines,
                  const std::vector<std::pair<std::size_t, std::string>>& Insertions) {
  if (Insertions.empty()) return;
  LineList out;
  out.reserve(Lines.size() + Insertions.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    out.push_back(std::move(Lines[i]));
    while (next < Insertions.size() && Insertions[next].first == i)
      out.push_back(Insertions[next++].second);
  }
  Lines = std::move(out);
}

BlockTagSummary Summarize_BlockTags(const LineList& Lines, bool StopAtDistance) noexcept {
  BlockTagSummary summary;
  bool inBlock = false;
  bool latitude = false, altitude = false;
  for (const std::string& line : Lines) {
    if (Contains_NoCase(line, "<Trackpoint>")) {
      if (inBlock || Contains_NoCase(line, "</Trackpoint>")) {
        summary.Regular = false;
        return summary;
      }
      inBlock = true;
      latitude = Holds(line, "<LatitudeDegrees>", "</LatitudeDegrees>");
      altitude = false;
      continue;
    }
    if (!inBlock) continue;
    if (Contains_NoCase(line, "</Trackpoint>")) {
      inBlock = false;
      if (latitude && !altitude) summary.AnyLatitudeWithoutAltitude = true;
      continue;
    }
    if (!latitude) latitude = Holds(line, "<LatitudeDegrees>", "</LatitudeDegrees>");
    if (!altitude) altitude = Holds(line, "<AltitudeMeters>", "</AltitudeMeters>");
    if (!summary.AnyDistance && Holds(line, "<DistanceMeters>", "</DistanceMeters>")) {
      summary.AnyDistance = true;
      if (StopAtDistance) return summary;
    }
  }
  if (inBlock) summary.Regular = false;
  return summary;
}

std::int32_t Compute_TrackDistances(LineList& CourseLines) {
  if (const BlockTagSummary quick = Summarize_BlockTags(CourseLines, true);
      quick.Regular && quick.AnyDistance)
    return 0;
  const std::vector<SourceTrackPoint> blocks = Find_SourceTrackPoints(CourseLines);
  for (const SourceTrackPoint& block : blocks)
    if (block.DistanceLine != SourceTrackPoint::NoLine) return 0;

  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  std::vector<std::pair<std::size_t, std::string>> insertions;
  const TrackPointData* previous = nullptr;
  double distance = 0;
  for (const SourceTrackPoint& block : blocks) {
    const TrackPointData& point = block.Point;
    if (!Has_Position(point)) continue;
    if (!(std::abs(point.LatitudeDegrees) <= 90)) {
      const std::size_t line = block.LatitudeLine != SourceTrackPoint::NoLine ? block.LatitudeLine
                                                                            : block.Begin;
      throw CourseError(static_cast<long long>(line) + 1,
                        "<LatitudeDegrees> value " + Write_Number(point.LatitudeDegrees) +
                            " lies outside -90..90 degrees");
    }
    if (previous != nullptr) {
      double step = 0;
      earth.Inverse(previous->LatitudeDegrees, previous->LongitudeDegrees, point.LatitudeDegrees,
                    point.LongitudeDegrees, step);
      distance += step;
    }
    previous = &point;

    std::size_t after = block.AltitudeLine;
    if (after == SourceTrackPoint::NoLine) after = block.PositionEnd;
    if (after == SourceTrackPoint::NoLine) after = block.End - 1;
    std::string line(Indentation_Of(CourseLines[after]));
    line.append("<DistanceMeters>").append(Write_Number(distance)).append("</DistanceMeters>");
    insertions.emplace_back(after, std::move(line));
  }
  Insert_Lines(CourseLines, insertions);
  return static_cast<std::int32_t>(insertions.size());
}

}  // namespace korvelin
