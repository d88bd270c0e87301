#include "convert/Spikes.h"

#include <algorithm>
#include <cmath>

#include "convert/Distances.h"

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
  std::size_t lastSpike = static_cast<std::size_t>(-2);
  for (std::size_t k = 0; k < n; ++k) {
    const TrackPointData& at = point(k);
    if (k == 0 || k + 1 == n) {
      // An end: only a coordinate at nearly 0 tells.
      if (!Near_Zero(at)) continue;
      const TrackPointData& next = point(k == 0 ? 1 : n - 2);
      const TrackPointData& after = point(k == 0 ? 2 : n - 3);
      const double step = Ground_Meters(at, next);
      if (step >= NearZeroFarMeters && Ground_Meters(next, after) <= CloseShare * step && lastSpike + 1 != k) {
        spikes.push_back({positioned[k], step, true});
        lastSpike = k;
      }
      continue;
    }
    const TrackPointData& before = point(k - 1);
    const TrackPointData& after = point(k + 1);
    if (Surely_Close(before, at) || Surely_Close(at, after)) continue;
    const double in = Ground_Meters(before, at), out = Ground_Meters(at, after);
    const double shorter = std::min(in, out);
    if (!(Ground_Meters(before, after) <= CloseShare * shorter) || lastSpike + 1 == k) continue;
    // A lone spike: the track around it runs on close together too (points far apart
    // by turns are a route that goes there and back, not a spike).
    if (k >= 2 && !(Ground_Meters(point(k - 2), before) <= CloseShare * shorter)) continue;
    if (k + 2 < n && !(Ground_Meters(after, point(k + 2)) <= CloseShare * shorter)) continue;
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
      spike = shorter >= FarMeters && k >= 2 && k + 2 < n;
    }
    if (spike) {
      spikes.push_back({positioned[k], shorter, nearZero});
      lastSpike = k;
    }
  }
  return spikes;
}

}  // namespace korvelin
