#include "convert/Distances.h"

#include <algorithm>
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

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// Metres between two positions on the WGS84 ellipsoid. Steps under 10 km are measured on
// the plane that touches the ellipsoid halfway between them (radii of curvature there),
// longer ones with GeographicLib's geodesic.
double Step_Meters(const TrackPointData& A, const TrackPointData& B) {
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  constexpr double e2 = f * (2 - f);
  const double phi = (A.LatitudeDegrees + B.LatitudeDegrees) / 2 * DegreesToRadians;
  const double s = std::sin(phi);
  const double w = 1 - e2 * s * s;
  const double primeVertical = a / std::sqrt(w);
  const double meridian = a * (1 - e2) / (w * std::sqrt(w));
  const double north = (B.LatitudeDegrees - A.LatitudeDegrees) * DegreesToRadians * meridian;
  const double east = std::remainder(B.LongitudeDegrees - A.LongitudeDegrees, 360.0) *
                      DegreesToRadians * primeVertical * std::cos(phi);
  const double flat = std::hypot(north, east);
  if (flat < 10000) return flat;
  double step = 0;
  GeographicLib::Geodesic::WGS84().Inverse(A.LatitudeDegrees, A.LongitudeDegrees,
                                           B.LatitudeDegrees, B.LongitudeDegrees, step);
  return step;
}

// The distance along the track of every block with a position (NaN for the others), summed
// over the geodesic steps between consecutive blocks with a position. Throws CourseError
// naming the line of a latitude outside -90..90 degrees.
std::vector<double> Geodesic_Distances(const std::vector<SourceTrackPoint>& Blocks) {
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  std::vector<double> distances(Blocks.size(), std::nan(""));
  const TrackPointData* previous = nullptr;
  double distance = 0;
  for (std::size_t b = 0; b < Blocks.size(); ++b) {
    const SourceTrackPoint& block = Blocks[b];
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
    distances[b] = distance;
  }
  return distances;
}

// The line after which a new distance line of Block goes: its altitude, its "</Position>"
// or the line before its "</Trackpoint>".
std::size_t Distance_LineAfter(const SourceTrackPoint& Block) {
  if (Block.AltitudeLine != SourceTrackPoint::NoLine) return Block.AltitudeLine;
  if (Block.PositionEnd != SourceTrackPoint::NoLine) return Block.PositionEnd;
  return Block.End - 1;
}

std::string Distance_Line(std::string_view Indentation, double Distance) {
  std::string line(Indentation);
  line.append("<DistanceMeters>").append(Write_Number(Distance)).append("</DistanceMeters>");
  return line;
}

}  // namespace

std::int32_t Compute_TrackDistances(LineList& CourseLines) {
  if (const BlockTagSummary quick = Summarize_BlockTags(CourseLines, true);
      quick.Regular && quick.AnyDistance)
    return 0;
  const std::vector<SourceTrackPoint> blocks = Find_SourceTrackPoints(CourseLines);
  for (const SourceTrackPoint& block : blocks)
    if (block.DistanceLine != SourceTrackPoint::NoLine) return 0;

  const std::vector<double> distances = Geodesic_Distances(blocks);
  std::vector<std::pair<std::size_t, std::string>> insertions;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (std::isnan(distances[b])) continue;
    const std::size_t after = Distance_LineAfter(blocks[b]);
    insertions.emplace_back(after, Distance_Line(Indentation_Of(CourseLines[after]), distances[b]));
  }
  Insert_Lines(CourseLines, insertions);
  return static_cast<std::int32_t>(insertions.size());
}

std::int32_t Recompute_TrackDistances(LineList& CourseLines) {
  const std::vector<SourceTrackPoint> blocks = Find_SourceTrackPoints(CourseLines);
  const std::vector<double> distances = Geodesic_Distances(blocks);
  // Replacements are made on a copy, so a failure leaves the course as it was.
  LineList lines = CourseLines;
  std::vector<std::pair<std::size_t, std::string>> insertions;
  std::int32_t given = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (std::isnan(distances[b])) continue;
    const SourceTrackPoint& block = blocks[b];
    ++given;
    if (block.DistanceLine == SourceTrackPoint::NoLine) {
      const std::size_t after = Distance_LineAfter(block);
      insertions.emplace_back(after, Distance_Line(Indentation_Of(lines[after]), distances[b]));
      continue;
    }
    const std::string value = Write_Number(distances[b]);
    for (std::size_t k = block.DistanceLine; k < block.End; ++k)
      if (Holds(lines[k], "<DistanceMeters>", "</DistanceMeters>"))
        lines[k] = Set_TagValue(lines[k], value, "<DistanceMeters>", "</DistanceMeters>");
  }
  Insert_Lines(lines, insertions);
  CourseLines = std::move(lines);
  return given;
}

std::optional<DistanceDisagreement> Check_TrackDistances(const std::vector<SourceTrackPoint>& Blocks) {
  std::vector<const SourceTrackPoint*> positioned;
  bool anyDistance = false;
  for (const SourceTrackPoint& block : Blocks) {
    if (!Has_Position(block.Point)) continue;
    positioned.push_back(&block);
    anyDistance = anyDistance || block.DistanceLine != SourceTrackPoint::NoLine;
  }
  if (!anyDistance || positioned.size() < 2) return std::nullopt;

  std::optional<DistanceDisagreement> worst;
  const auto consider = [&worst](long long Line, double Stated, double Measured) {
    if (!worst || std::abs(Stated - Measured) > std::abs(worst->Stated - worst->Measured))
      worst = DistanceDisagreement{Line, Stated, Measured};
  };
  const auto line_of = [](const SourceTrackPoint& Block) {
    const std::size_t line =
        Block.DistanceLine != SourceTrackPoint::NoLine ? Block.DistanceLine : Block.Begin;
    return static_cast<long long>(line) + 1;
  };
  const auto strays = [](double Stated, double Measured) {
    const double difference = std::abs(Stated - Measured);
    return difference > 100 && difference > 0.2 * Measured;
  };
  for (const SourceTrackPoint* block : positioned)
    if (block->DistanceLine == SourceTrackPoint::NoLine) {
      consider(line_of(*block), 0, 0);
      return worst;
    }

  // Stated and measured length from the first block to each block; the stretches of about
  // a kilometre start at the anchors.
  std::vector<double> measured(positioned.size(), 0);
  std::size_t anchor = 0, previousAnchor = 0;
  for (std::size_t k = 1; k < positioned.size(); ++k) {
    const TrackPointData& a = positioned[k - 1]->Point;
    const TrackPointData& b = positioned[k]->Point;
    const double ground = Step_Meters(a, b);
    measured[k] = measured[k - 1] + ground;
    const double stated = b.DistanceMeters - a.DistanceMeters;
    const long long line = line_of(*positioned[k]);
    // Densification cuts a step into parts by its stated length: none may reach 50 m on
    // the ground, beyond the difference between a sphere and the ellipsoid that programs
    // measure with (within a percent).
    const double parts = stated >= 50 ? std::floor(stated / 50) + 1 : 1;
    if (ground / parts >= GroundStepLimit) consider(line, stated, ground);
    if (strays(stated, ground)) consider(line, stated, ground);
    for (const std::size_t from : {std::size_t{0}, anchor, previousAnchor}) {
      const double stretchStated = b.DistanceMeters - positioned[from]->Point.DistanceMeters;
      const double stretchMeasured = measured[k] - measured[from];
      if (from < k && strays(stretchStated, stretchMeasured))
        consider(line, stretchStated, stretchMeasured);
    }
    if (measured[k] - measured[anchor] >= 1000 ||
        std::abs(b.DistanceMeters - positioned[anchor]->Point.DistanceMeters) >= 1000) {
      previousAnchor = anchor;
      anchor = k;
    }
  }
  return worst;
}

}  // namespace korvelin
