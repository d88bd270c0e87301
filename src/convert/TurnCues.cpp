#include "convert/TurnCues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "course/PlaneAround.h"
#include "course/PortableMath.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/fit/FitPointTypes.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {
namespace {

// The least change of heading that is a turn, in degrees.
constexpr double MinTurnDegrees = 35;
// Half the stretch a junction's turning lies in, and half the longer stretch it is compared
// with: a turn has at least ConcentratedShare of the longer stretch's change in the short one.
constexpr double JunctionMetres = 8;
constexpr double BendMetres = 30;
constexpr double ConcentratedShare = 0.6;
// Half the stretch whose change of heading gives a turn's angle (its kind): the angle
// between the chords that end and start at the turn, which GPS points that wander back and
// forth where a rider stood do not turn.
constexpr double AngleMetres = 20;
// Steps shorter than this are merged into the next: their heading is mostly noise.
constexpr double ShortestStepMetres = 1;

// From this angle on a turn is a u-turn.
constexpr double UTurnDegrees = 160;

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

// A place of the track where its heading may change.
struct Vertex {
  double Distance = 0;      // metres along the track
  float Turn = 0;           // the heading's change at it, degrees, left positive
  std::uint32_t Block = 0;  // its block
};

// The turn between a step (East1, North1) and the next (East2, North2), degrees, left
// positive. Most steps turn by less than 19 degrees: there the arctangent's series to its
// 15th power gives it to a billionth of a radian, and the exact one is taken for the others.
double Turn_Between(double East1, double North1, double East2, double North2) noexcept {
  const double cross = East1 * North2 - North1 * East2;
  const double dot = East1 * East2 + North1 * North2;
  if (cross == 0 && dot > 0) return 0;
  if (dot > 0 && std::abs(cross) < 0.35 * dot) {
    const double x = cross / dot, y = x * x;
    const double series =
        1 - y * (1.0 / 3 - y * (1.0 / 5 - y * (1.0 / 7 - y * (1.0 / 9 - y * (1.0 / 11 - y * (1.0 / 13 - y / 15))))));
    return x * series * DegreesPerRadian;
  }
  return Arc_Tangent2(cross, dot) * DegreesPerRadian;
}

// The places of Blocks at least ShortestStepMetres apart along the track, with the turn at
// each. The east scale of the steps is the cosine of a latitude within 0.01 degrees of
// theirs, which moves a heading by less than a hundredth of a degree.
std::vector<Vertex> Vertices_Of(const BlockValues& Blocks) {
  std::vector<Vertex> vertices;
  vertices.reserve(Blocks.size() / 2 + 2);
  const TrackPointData* previous = nullptr;  // the last place kept
  double eastIn = 0, northIn = 0;            // the step into it
  double scaleLatitude = 1e9, eastScale = 0;
  for (std::size_t k = 0; k < Blocks.size(); ++k) {
    const TrackPointData& point = Blocks[k];
    if (previous != nullptr && point.DistanceMeters - previous->DistanceMeters < ShortestStepMetres) continue;
    if (previous == nullptr) {
      vertices.push_back({point.DistanceMeters, 0, static_cast<std::uint32_t>(k)});
      previous = &point;
      continue;
    }
    if (std::abs(previous->LatitudeDegrees - scaleLatitude) > 0.01) {
      scaleLatitude = previous->LatitudeDegrees;
      eastScale = MetresPerDegree * Cos_Degrees(scaleLatitude);
    }
    double east = point.LongitudeDegrees - previous->LongitudeDegrees;
    if (east > 180) east -= 360;
    if (east < -180) east += 360;
    east *= eastScale;
    const double north = (point.LatitudeDegrees - previous->LatitudeDegrees) * MetresPerDegree;
    if (vertices.size() >= 2) vertices.back().Turn = static_cast<float>(Turn_Between(eastIn, northIn, east, north));
    vertices.push_back({point.DistanceMeters, 0, static_cast<std::uint32_t>(k)});
    eastIn = east;
    northIn = north;
    previous = &point;
  }
  return vertices;
}

// The position at Distance along the track (its start or end beyond them).
TrackPointData Position_At(const BlockValues& Blocks, const std::vector<Vertex>& Vertices, double Distance) {
  const auto after = std::lower_bound(Vertices.begin(), Vertices.end(), Distance,
                                      [](const Vertex& V, double D) { return V.Distance < D; });
  if (after == Vertices.begin()) return Position_Along(Blocks[after->Block], Blocks[after->Block], 0);
  if (after == Vertices.end()) return Position_Along(Blocks[Vertices.back().Block], Blocks[Vertices.back().Block], 0);
  const Vertex& a = *(after - 1);
  const Vertex& b = *after;
  const double span = b.Distance - a.Distance;
  return Position_Along(Blocks[a.Block], Blocks[b.Block], span > 0 ? (Distance - a.Distance) / span : 0);
}

// The turn from the chord that ends at Distance to the one that starts there, each Half
// metres along the track, degrees, left positive.
double Chord_Turn(const BlockValues& Blocks, const std::vector<Vertex>& Vertices, double Distance, double Half) {
  const TrackPointData at = Position_At(Blocks, Vertices, Distance);
  const TrackPointData before = Position_At(Blocks, Vertices, Distance - Half);
  const TrackPointData after = Position_At(Blocks, Vertices, Distance + Half);
  const PlaneAround plane(at.LatitudeDegrees, at.LongitudeDegrees);
  const double east1 = -plane.East_Of(before), north1 = -plane.North_Of(before);
  const double east2 = plane.East_Of(after), north2 = plane.North_Of(after);
  if ((east1 == 0 && north1 == 0) || (east2 == 0 && north2 == 0)) return 0;
  return Turn_Between(east1, north1, east2, north2);
}

// The sum of the turns of the vertices within Half metres either side of a vertex, for
// vertices asked for in their order along the track.
class WindowTurning {
 public:
  WindowTurning(const std::vector<Vertex>& Vertices, double Half) : vertices_(Vertices), half_(Half) {}

  double At(std::size_t K) {
    const double at = vertices_[K].Distance;
    while (last_ < vertices_.size() && vertices_[last_].Distance <= at + half_) sum_ += vertices_[last_++].Turn;
    while (vertices_[first_].Distance < at - half_) sum_ -= vertices_[first_++].Turn;
    return sum_;
  }

 private:
  const std::vector<Vertex>& vertices_;
  double half_;
  std::size_t first_ = 0, last_ = 0;  // the window is [first_, last_)
  double sum_ = 0;
};

// A vertex where a turn may be, with the turning near it and over the longer stretch.
struct Candidate {
  std::size_t Vertex = 0;
  double Junction = 0, Bend = 0;
};

// The course point of Cue, LeadMetres before it, at Blocks' place at that distance.
std::vector<std::string> CoursePoint_Lines(const BlockValues& Blocks, const TurnCue& Cue, double LeadMetres,
                                           const std::vector<std::string>& Names) {
  const double start = Blocks.front().DistanceMeters;
  const double at = std::max(start, Cue.DistanceMeters - LeadMetres);
  // The first block at or past that distance, and the one before it.
  const auto after = std::lower_bound(Blocks.begin(), Blocks.end(), at,
                                      [](const TrackPointData& B, double D) { return B.DistanceMeters < D; });
  const std::size_t b = std::min(static_cast<std::size_t>(after - Blocks.begin()), Blocks.size() - 1);
  const TrackPointData& to = Blocks[b];
  const TrackPointData& from = b > 0 ? Blocks[b - 1] : to;
  const double span = to.DistanceMeters - from.DistanceMeters;
  const double f = span > 0 ? std::clamp((at - from.DistanceMeters) / span, 0.0, 1.0) : 1.0;
  const TrackPointData place = Position_Along(from, to, f);
  const double altitude = from.AltitudeMeters + f * (to.AltitudeMeters - from.AltitudeMeters);
  const double time = from.Time > 0 && to.Time > 0 ? from.Time + f * (to.Time - from.Time) : to.Time;

  const TurnWords words = Words_Of(Cue.Kind);
  std::vector<std::string> lines;
  lines.emplace_back("      <CoursePoint>");
  // The names' count is that of the kinds: one each, else the English.
  constexpr std::size_t Kinds = static_cast<std::size_t>(TurnKind::UTurn) + 1;
  const std::string name =
      Names.size() == Kinds ? Escape_Xml(Names[static_cast<std::size_t>(Cue.Kind)]) : std::string(words.Name);
  lines.push_back("        <Name>" + name + "</Name>");
  lines.push_back("        <Time>" + Write_SerialTime(time).value_or(std::string()) + "</Time>");
  lines.emplace_back("        <Position>");
  lines.push_back("          <LatitudeDegrees>" + Write_Number(place.LatitudeDegrees) + "</LatitudeDegrees>");
  lines.push_back("          <LongitudeDegrees>" + Write_Number(place.LongitudeDegrees) + "</LongitudeDegrees>");
  lines.emplace_back("        </Position>");
  lines.push_back("        <AltitudeMeters>" + Write_Number(altitude) + "</AltitudeMeters>");
  lines.push_back("        <PointType>" + std::string(Fit_PointTypeName(words.FitType)) + "</PointType>");
  lines.emplace_back("      </CoursePoint>");
  return lines;
}

// The converted line before which a course's own course points end: the first line after
// the last block, outside any course point, that opens its Creator or Extensions or closes
// the course. Nothing unless the kept lines close exactly one course.
std::optional<std::size_t> Line_AfterCoursePoints(const ConvertedCourse& Converted) {
  std::optional<std::size_t> found;
  std::size_t courses = 0;
  bool afterBlocks = false, inPoint = false;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) {
      afterBlocks = true;
      found.reset();
      continue;
    }
    for (std::size_t k = 0; k < piece.Count; ++k) {
      const std::string_view line = Converted.Source_Line(piece.First + k);
      if (Contains_NoCase(line, "<CoursePoint>")) inPoint = true;
      if (Contains_NoCase(line, "</CoursePoint>")) {
        inPoint = false;
        continue;
      }
      const bool closes = Contains_NoCase(line, "</Course>");
      if (closes) ++courses;
      if (afterBlocks && !inPoint && !found &&
          (closes || Contains_NoCase(line, "<Creator") || Contains_NoCase(line, "<Extensions")))
        found = piece.FirstLine + k;
    }
  }
  if (courses != 1) return std::nullopt;
  return found;
}

}  // namespace

TurnWords Words_Of(TurnKind Kind) noexcept {
  switch (Kind) {
    case TurnKind::SlightLeft:
      return {"Slight left", fit_type::SlightLeft};
    case TurnKind::Left:
      return {"Left", fit_type::Left};
    case TurnKind::SharpLeft:
      return {"Sharp left", fit_type::SharpLeft};
    case TurnKind::SlightRight:
      return {"Slight right", fit_type::SlightRight};
    case TurnKind::Right:
      return {"Right", fit_type::Right};
    case TurnKind::SharpRight:
      return {"Sharp right", fit_type::SharpRight};
    case TurnKind::UTurn:
      break;
  }
  return {"U-turn", fit_type::UTurn};
}

TurnKind Kind_Of(double Degrees) noexcept {
  const double size = std::abs(Degrees);
  const bool left = Degrees > 0;
  if (size >= UTurnDegrees) return TurnKind::UTurn;
  if (size >= 125) return left ? TurnKind::SharpLeft : TurnKind::SharpRight;
  if (size >= 55) return left ? TurnKind::Left : TurnKind::Right;
  return left ? TurnKind::SlightLeft : TurnKind::SlightRight;
}

std::vector<TurnCue> Find_Turns(const BlockValues& Blocks) {
  std::vector<TurnCue> cues;
  const std::vector<Vertex> vertices = Vertices_Of(Blocks);
  if (vertices.size() < 3) return cues;
  // The longer stretch only where a turn may be: most of a track turns by little.
  std::vector<Candidate> candidates;
  WindowTurning junction(vertices, JunctionMetres);
  for (std::size_t k = 0; k < vertices.size(); ++k)
    if (const double sum = junction.At(k); std::abs(sum) >= MinTurnDegrees && vertices[k].Turn != 0)
      candidates.push_back({k, sum, 0});
  if (candidates.empty()) return cues;
  WindowTurning bend(vertices, BendMetres);
  for (Candidate& candidate : candidates) candidate.Bend = bend.At(candidate.Vertex);

  double lastPlace = -1e300;
  bool lastLeft = false;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const std::size_t k = candidates[c].Vertex;
    const double turn = candidates[c].Junction;
    // The strongest of the candidates around it, by the turning near it, then its own turn.
    bool strongest = true;
    const auto beats = [&](std::size_t D, bool Earlier) {
      const double other = std::abs(candidates[D].Junction), own = std::abs(vertices[candidates[D].Vertex].Turn);
      if (other != std::abs(turn)) return other > std::abs(turn);
      return Earlier ? own >= std::abs(vertices[k].Turn) : own > std::abs(vertices[k].Turn);
    };
    for (std::size_t d = c;
         d-- > 0 && vertices[k].Distance - vertices[candidates[d].Vertex].Distance <= JunctionMetres;)
      if (beats(d, true)) strongest = false;
    for (std::size_t d = c + 1;
         d < candidates.size() && vertices[candidates[d].Vertex].Distance - vertices[k].Distance <= JunctionMetres; ++d)
      if (beats(d, false)) strongest = false;
    if (!strongest) continue;
    const double longer = candidates[c].Bend;
    if (std::abs(turn) < ConcentratedShare * std::abs(longer) || turn * longer < 0) continue;
    // The turning's centre: the vertices near it that turn its way, weighted by their turns.
    double weight = 0, weighted = 0;
    for (std::size_t j = k; j-- > 0 && vertices[k].Distance - vertices[j].Distance <= JunctionMetres;)
      if (vertices[j].Turn * turn > 0) {
        weight += std::abs(double{vertices[j].Turn});
        weighted += std::abs(double{vertices[j].Turn}) * vertices[j].Distance;
      }
    for (std::size_t j = k; j < vertices.size() && vertices[j].Distance - vertices[k].Distance <= JunctionMetres; ++j)
      if (vertices[j].Turn * turn > 0) {
        weight += std::abs(double{vertices[j].Turn});
        weighted += std::abs(double{vertices[j].Turn}) * vertices[j].Distance;
      }
    const double place = weight > 0 ? weighted / weight : vertices[k].Distance;
    const bool left = turn > 0;
    // One turn gives one cue, however its points lie.
    if (left == lastLeft && place - lastPlace <= JunctionMetres) continue;
    // The chords tell the turn's angle, and that the track goes on the new way: a u-turn
    // goes back, either side.
    const double degrees = Chord_Turn(Blocks, vertices, place, AngleMetres);
    if (std::abs(degrees) < MinTurnDegrees || (degrees * turn < 0 && std::abs(degrees) < UTurnDegrees)) continue;
    cues.push_back({place, degrees, Kind_Of(degrees)});
    lastPlace = place;
    lastLeft = left;
  }
  return cues;
}

bool Has_OwnTurnCues(const ConvertedCourse& Converted) {
  bool inPoint = false;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k) {
      const std::string_view line = Converted.Kept_Line(k);
      if (Contains_NoCase(line, "<CoursePoint>")) inPoint = true;
      if (inPoint) {
        const std::optional<std::uint8_t> fit = Fit_CoursePointType(Get_TagValue(line, "<PointType>", "</PointType>"));
        if (fit && (*fit == fit_type::Left || *fit == fit_type::Right || *fit == fit_type::Straight ||
                    (*fit >= fit_type::LeftFork && *fit <= fit_type::UTurn)))
          return true;
      }
      if (Contains_NoCase(line, "</CoursePoint>")) inPoint = false;
    }
  }
  return false;
}

TurnCueOutcome Add_TurnCues(ConvertedCourse& Converted, const std::vector<TurnCue>& Turns, double LeadMetres,
                            const std::vector<std::string>& Names) {
  TurnCueOutcome outcome;
  if (Has_OwnTurnCues(Converted)) {
    outcome.OwnCues = true;
    return outcome;
  }
  const std::optional<std::size_t> before = Line_AfterCoursePoints(Converted);
  if (!before) {
    outcome.NotOneCourse = true;
    return outcome;
  }
  std::vector<std::string> lines;
  for (const TurnCue& cue : Turns) {
    std::vector<std::string> point = CoursePoint_Lines(Converted.Blocks(), cue, std::max(0.0, LeadMetres), Names);
    lines.insert(lines.end(), std::make_move_iterator(point.begin()), std::make_move_iterator(point.end()));
  }
  if (!Converted.Insert_MadeLines(*before, std::move(lines))) {
    outcome.NotOneCourse = true;
    return outcome;
  }
  outcome.Made = static_cast<std::int32_t>(Turns.size());
  return outcome;
}

}  // namespace korvelin
