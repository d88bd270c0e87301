#include "convert/Distances.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "convert/Densify.h"
#include "convert/Geodesic.h"
#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/PortableMath.h"
#include "course/TagAccess.h"
#include "course/Values.h"

namespace korvelin {
namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// The distance along the track of every block with a position (NaN for the others), summed
// over the geodesic steps between consecutive blocks with a position. Throws CourseError
// naming the line of a latitude outside -90..90 degrees.
std::vector<double> Geodesic_Distances(const TrackPointTable& Blocks) {
  std::vector<double> distances(Blocks.size(), std::nan(""));
  DistanceAlong along;
  for (std::size_t b = 0; b < Blocks.size(); ++b) {
    const TrackPointBlock& block = Blocks[b];
    const TrackPointData& point = block.Point;
    if (!Has_Position(point)) continue;
    if (!(std::abs(point.LatitudeDegrees) <= 90)) {
      const std::size_t line = block.LatitudeLine != TrackPointBlock::NoLine ? block.LatitudeLine : block.Begin;
      throw CourseError(static_cast<long long>(line) + 1,
                        Message(MessageId::ReasonLatitudeOutOfRange, {Figure(Write_Number(point.LatitudeDegrees))}));
    }
    distances[b] = along.To(point);
  }
  return distances;
}

// The line after which a new distance line of Block goes: its altitude, its "</Position>"
// or the line before its "</Trackpoint>".
std::size_t Distance_LineAfter(const TrackPointBlock& Block) {
  if (Block.AltitudeLine != TrackPointBlock::NoLine) return Block.AltitudeLine;
  if (Block.PositionEnd != TrackPointBlock::NoLine) return Block.PositionEnd;
  return Block.End - 1;
}

std::string Distance_Line(std::string_view Indentation, double Distance) {
  std::string line(Indentation);
  line.append("<DistanceMeters>").append(Write_Number(Distance)).append("</DistanceMeters>");
  return line;
}

}  // namespace

double Ground_Meters(const TrackPointData& A, const TrackPointData& B) {
  constexpr double a = 6378137.0;
  constexpr double f = 1 / 298.257223563;
  constexpr double e2 = f * (2 - f);
  double s, c;
  Sin_Cos_Degrees((A.LatitudeDegrees + B.LatitudeDegrees) / 2, s, c);
  const double w = 1 - e2 * s * s;
  const double primeVertical = a / std::sqrt(w);
  const double meridian = a * (1 - e2) / (w * std::sqrt(w));
  const double north = (B.LatitudeDegrees - A.LatitudeDegrees) * DegreesToRadians * meridian;
  const double east =
      std::remainder(B.LongitudeDegrees - A.LongitudeDegrees, 360.0) * DegreesToRadians * primeVertical * c;
  const double flat = std::sqrt(north * north + east * east);
  if (flat < 10000) return flat;
  return Geodesic_Meters(A.LatitudeDegrees, A.LongitudeDegrees, B.LatitudeDegrees, B.LongitudeDegrees);
}

double DistanceAlong::To(const TrackPointData& Point) {
  if (started_) distance_ += Geodesic_Meters(latitude_, longitude_, Point.LatitudeDegrees, Point.LongitudeDegrees);
  started_ = true;
  latitude_ = Point.LatitudeDegrees;
  longitude_ = Point.LongitudeDegrees;
  return distance_;
}

std::int32_t Compute_TrackDistances(const CourseText& Text, const TrackPointTable& Table, CourseEdits& Edits) {
  for (const TrackPointBlock& block : Table)
    if (block.Has_Distance()) return 0;
  const std::vector<double> distances = Geodesic_Distances(Table);
  std::int32_t given = 0;
  for (std::size_t b = 0; b < Table.size(); ++b) {
    if (std::isnan(distances[b])) continue;
    const std::size_t after = Distance_LineAfter(Table[b]);
    Edits.Insert_After(after, Distance_Line(Indentation_Of(Text.Line(after)), distances[b]));
    ++given;
  }
  return given;
}

std::int32_t Recompute_TrackDistances(const CourseText& Text, const TrackPointTable& Table, CourseEdits& Edits) {
  const std::vector<double> distances = Geodesic_Distances(Table);
  std::int32_t given = 0;
  for (std::size_t b = 0; b < Table.size(); ++b) {
    if (std::isnan(distances[b])) continue;
    const TrackPointBlock& block = Table[b];
    ++given;
    if (!block.Has_Distance()) {
      const std::size_t after = Distance_LineAfter(block);
      Edits.Insert_After(after, Distance_Line(Indentation_Of(Text.Line(after)), distances[b]));
      continue;
    }
    const std::string value = Write_Number(distances[b]);
    for (std::size_t k = block.Begin; k < block.End; ++k)
      if (Scan_BlockLine(Text.Line(k)).Field == BlockField::Distance)
        Edits.Replace(k, Set_TagValue(Text.Line(k), value, "<DistanceMeters>", "</DistanceMeters>"));
  }
  return given;
}

std::optional<DistanceDisagreement> Check_TrackDistances(const TrackPointTable& Blocks) {
  std::vector<const TrackPointBlock*> positioned;
  bool anyDistance = false;
  for (const TrackPointBlock& block : Blocks) {
    if (!Has_Position(block.Point)) continue;
    positioned.push_back(&block);
    anyDistance = anyDistance || block.Has_Distance();
  }
  if (!anyDistance || positioned.size() < 2) return std::nullopt;

  std::optional<DistanceDisagreement> worst;
  const auto consider = [&worst](long long Line, double Stated, double Measured) {
    if (!worst || std::abs(Stated - Measured) > std::abs(worst->Stated - worst->Measured))
      worst = DistanceDisagreement{Line, Stated, Measured};
  };
  const auto line_of = [](const TrackPointBlock& Block) {
    const std::size_t line = Block.Has_Distance() ? Block.DistanceLine : Block.Begin;
    return static_cast<long long>(line) + 1;
  };
  const auto strays = [](double Stated, double Measured) {
    const double difference = std::abs(Stated - Measured);
    return difference > 100 && difference > 0.2 * Measured;
  };
  for (const TrackPointBlock* block : positioned)
    if (!block->Has_Distance()) {
      consider(line_of(*block), 0, 0);
      return worst;
    }

  // The steps on the ground, measured on all threads.
  std::vector<double> grounds(positioned.size(), 0);
  constexpr std::size_t StepsPerTask = 8192;
  Run_Parallel((positioned.size() + StepsPerTask - 1) / StepsPerTask, [&](std::size_t Task) {
    const std::size_t end = std::min(positioned.size(), (Task + 1) * StepsPerTask);
    for (std::size_t k = std::max<std::size_t>(1, Task * StepsPerTask); k < end; ++k)
      grounds[k] = Ground_Meters(positioned[k - 1]->Point, positioned[k]->Point);
  });

  // Measured length from the first block to each block, and the anchors at which the
  // stretches of about a kilometre start: one cheap walk, which notes the anchors in effect
  // where each task below starts.
  struct Anchors {
    std::size_t Anchor = 0, Previous = 0;
  };
  const std::size_t tasks = (positioned.size() - 1 + StepsPerTask - 1) / StepsPerTask;  // steps 1 .. size - 1
  std::vector<Anchors> starts(tasks);
  std::vector<double> measured(positioned.size(), 0);
  Anchors at;
  const auto next_anchors = [&](Anchors& A, std::size_t K) {
    if (measured[K] - measured[A.Anchor] >= 1000 ||
        std::abs(positioned[K]->Point.DistanceMeters - positioned[A.Anchor]->Point.DistanceMeters) >= 1000) {
      A.Previous = A.Anchor;
      A.Anchor = K;
    }
  };
  for (std::size_t k = 1; k < positioned.size(); ++k) {
    if ((k - 1) % StepsPerTask == 0) starts[(k - 1) / StepsPerTask] = at;
    measured[k] = measured[k - 1] + grounds[k];
    next_anchors(at, k);
  }

  // The steps and stretches judged on all threads. Each task keeps, in order, what could
  // still count once the tasks before it are taken: its first disagreement, then each
  // larger than all before it in the task (a later one no larger is never the worst, a
  // NaN after the first neither); they are then taken in order as one walk takes them.
  std::vector<std::vector<DistanceDisagreement>> found(tasks);
  Run_Parallel(tasks, [&](std::size_t Task) {
    std::vector<DistanceDisagreement>& kept = found[Task];
    double largest = -1;
    const auto note = [&](long long Line, double Stated, double Measured) {
      const double difference = std::abs(Stated - Measured);
      if (!kept.empty() && !(difference > largest)) return;
      kept.push_back({Line, Stated, Measured});
      if (difference > largest) largest = difference;
    };
    Anchors local = starts[Task];
    const std::size_t end = std::min(positioned.size(), 1 + (Task + 1) * StepsPerTask);
    for (std::size_t k = 1 + Task * StepsPerTask; k < end; ++k) {
      const TrackPointData& a = positioned[k - 1]->Point;
      const TrackPointData& b = positioned[k]->Point;
      const double ground = grounds[k];
      const double stated = b.DistanceMeters - a.DistanceMeters;
      const long long line = line_of(*positioned[k]);
      // Densification cuts a step into parts by its stated length: none may reach 50 m on
      // the ground, beyond the difference between a sphere and the ellipsoid that programs
      // measure with (within a percent).
      const double parts = Step_Parts(stated);
      if (ground / parts >= GroundStepLimit) note(line, stated, ground);
      if (strays(stated, ground)) note(line, stated, ground);
      for (const std::size_t from : {std::size_t{0}, local.Anchor, local.Previous}) {
        const double stretchStated = b.DistanceMeters - positioned[from]->Point.DistanceMeters;
        const double stretchMeasured = measured[k] - measured[from];
        if (from < k && strays(stretchStated, stretchMeasured)) note(line, stretchStated, stretchMeasured);
      }
      next_anchors(local, k);
    }
  });
  for (const std::vector<DistanceDisagreement>& kept : found)
    for (const DistanceDisagreement& d : kept) consider(d.Line, d.Stated, d.Measured);
  return worst;
}

}  // namespace korvelin
