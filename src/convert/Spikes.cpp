#include "convert/Spikes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "convert/Distances.h"
#include "course/Parallel.h"

namespace korvelin {
namespace {

constexpr double FarMeters = 20000;
constexpr double TimedFarMeters = 1000;
constexpr double NearZeroFarMeters = 1000;
constexpr double SpikeSpeed = 50;  // m/s, 180 km/h
constexpr double CloseShare = 0.1;
constexpr double SecondsPerDay = 86400;

// Two positions less than 0.006 degrees apart in latitude and in longitude lie less than
// 950 m apart: no step of a spike. Most steps of a track are told so without measuring them.
bool Surely_Close(const TrackPointData& A, const TrackPointData& B) noexcept {
  constexpr double Degrees = 0.006;
  static_assert(Degrees * 1.4143 * 111700 < TimedFarMeters);
  return std::abs(A.LatitudeDegrees - B.LatitudeDegrees) < Degrees &&
         std::abs(A.LongitudeDegrees - B.LongitudeDegrees) < Degrees;
}

bool Near_Zero(const TrackPointData& Point) noexcept {
  return std::abs(Point.LatitudeDegrees) < NearZeroDegrees || std::abs(Point.LongitudeDegrees) < NearZeroDegrees;
}

}  // namespace

std::vector<TrackSpike> Find_TrackSpikes(const TrackPointTable& Table) {
  std::vector<std::size_t> positioned;
  for (std::size_t b = 0; b < Table.size(); ++b)
    if (Has_Position(Table[b].Point)) positioned.push_back(b);
  std::vector<TrackSpike> spikes;
  const std::size_t n = positioned.size();
  if (n < 3) return spikes;
  const auto point = [&](std::size_t K) -> const TrackPointData& { return Table[positioned[K]].Point; };
  // Whether positioned point K is a spike, but for the rule that a spike's neighbour is none:
  // that alone depends on the points before, and is applied below in order.
  const auto candidate = [&](std::size_t K) -> std::optional<TrackSpike> {
    const TrackPointData& at = point(K);
    if (K == 0 || K + 1 == n) {
      // An end: only a coordinate at nearly 0 tells.
      if (!Near_Zero(at)) return std::nullopt;
      const TrackPointData& next = point(K == 0 ? 1 : n - 2);
      const TrackPointData& after = point(K == 0 ? 2 : n - 3);
      const double step = Ground_Meters(at, next);
      if (step >= NearZeroFarMeters && Ground_Meters(next, after) <= CloseShare * step)
        return TrackSpike{positioned[K], step, true};
      return std::nullopt;
    }
    const TrackPointData& before = point(K - 1);
    const TrackPointData& after = point(K + 1);
    if (Surely_Close(before, at) || Surely_Close(at, after)) return std::nullopt;
    const double in = Ground_Meters(before, at), out = Ground_Meters(at, after);
    const double shorter = std::min(in, out);
    if (!(Ground_Meters(before, after) <= CloseShare * shorter)) return std::nullopt;
    // A lone spike: the track around it runs on close together too (points far apart
    // by turns are a route that goes there and back, not a spike).
    if (K >= 2 && !(Ground_Meters(point(K - 2), before) <= CloseShare * shorter)) return std::nullopt;
    if (K + 2 < n && !(Ground_Meters(after, point(K + 2)) <= CloseShare * shorter)) return std::nullopt;
    bool spike = false;
    const bool nearZero = Near_Zero(at) && !Near_Zero(before) && !Near_Zero(after);
    const bool timed = before.Time > 0 && at.Time > 0 && after.Time > before.Time;
    if (nearZero) {
      spike = shorter >= NearZeroFarMeters;
    } else if (timed) {
      // Times that run forward tell: no ride covers the steps that fast.
      spike = shorter >= TimedFarMeters && (in + out) / ((after.Time - before.Time) * SecondsPerDay) > SpikeSpeed;
    } else {
      // Without them, only a point far off a track that runs on close on both sides.
      spike = shorter >= FarMeters && K >= 2 && K + 2 < n;
    }
    if (!spike) return std::nullopt;
    return TrackSpike{positioned[K], shorter, nearZero};
  };
  // The candidates of each stretch of points, on all threads (nearly every point is told
  // none at once), then taken in order.
  constexpr std::size_t PointsPerTask = 16384;
  std::vector<std::vector<std::pair<std::size_t, TrackSpike>>> found((n + PointsPerTask - 1) / PointsPerTask);
  Run_Parallel(found.size(), [&](std::size_t Task) {
    const std::size_t end = std::min(n, (Task + 1) * PointsPerTask);
    for (std::size_t k = Task * PointsPerTask; k < end; ++k)
      if (const std::optional<TrackSpike> spike = candidate(k)) found[Task].emplace_back(k, *spike);
  });
  std::size_t lastSpike = static_cast<std::size_t>(-2);
  for (const auto& stretch : found)
    for (const auto& [k, spike] : stretch)
      if (lastSpike + 1 != k) {
        spikes.push_back(spike);
        lastSpike = k;
      }
  return spikes;
}

}  // namespace korvelin
