#include "convert/Climbs.h"

#include <algorithm>

namespace korvelin {
namespace {

constexpr double LeastGrade = 0.03;     // of a climb, on average
constexpr double LeastLength = 500;     // metres
constexpr double NoiseMeters = 5;       // a fall below the top this small never ends a climb
constexpr double DipShare = 0.1;        // of the height gained: a dip no deeper does not end it
constexpr double DipMeters = 500;       // a stretch below the top no longer does not end it,
constexpr double DipLengthShare = 0.2;  // nor one no longer than this share of the climb
constexpr double SteepStretch = 100;    // metres over which the steepest grade is taken
// Rounding of distances and heights must not make a climb of exactly 3 % a shallower one.
constexpr double Tolerance = 1e-9;

// A profile read where it stands: made-up heights, or a converted course's blocks, which are
// not copied.
struct HeightsView {
  std::span<const HeightPoint> Points;
  std::size_t size() const noexcept { return Points.size(); }
  HeightPoint operator[](std::size_t I) const noexcept { return Points[I]; }
};

struct BlocksView {
  const ConvertedCourse& Converted;
  std::size_t size() const noexcept { return Converted.Block_Count(); }
  HeightPoint operator[](std::size_t I) const noexcept {
    const TrackPointData& block = Converted.Block(I);
    return {block.DistanceMeters, block.AltitudeMeters};
  }
};

// How far the stretch from A to B rises above 3 %, in metres.
template <typename Profile>
double Excess(const Profile& P, std::size_t A, std::size_t B) noexcept {
  return (P[B].Altitude - P[A].Altitude) - LeastGrade * (P[B].Distance - P[A].Distance);
}

// The steepest grade (per cent) over SteepStretch metres between Start and Top, the height at
// the stretch's end interpolated by distance.
template <typename Profile>
double Steepest_Grade(const Profile& P, std::size_t Start, std::size_t Top) noexcept {
  double steepest = 0;
  bool any = false;
  std::size_t k = Start;
  for (std::size_t j = Start; j < Top; ++j) {
    const double target = P[j].Distance + SteepStretch;
    if (target > P[Top].Distance) break;
    if (k < j) k = j;
    while (P[k].Distance < target) ++k;
    double altitude = P[k].Altitude;
    if (k > j && P[k].Distance > P[k - 1].Distance) {
      const double share = (target - P[k - 1].Distance) / (P[k].Distance - P[k - 1].Distance);
      altitude = P[k - 1].Altitude + share * (P[k].Altitude - P[k - 1].Altitude);
    }
    const double grade = (altitude - P[j].Altitude) / SteepStretch * 100;
    if (!any || grade > steepest) steepest = grade;
    any = true;
  }
  return steepest;
}

// The climb within the candidate from its lowest point From to its top To, if any.
template <typename Profile>
void Add_Candidate(const Profile& P, std::size_t From, std::size_t To, std::vector<Climb>& Climbs) {
  if (To <= From || P[To].Distance - P[From].Distance < LeastLength) return;
  // The start after which the climb up to To averages most above 3 %.
  std::size_t start = From;
  for (std::size_t i = From + 1; i < To; ++i)
    if (Excess(P, i, To) > Excess(P, start, To) + Tolerance) start = i;
  std::size_t top = To;
  if (Excess(P, start, To) < -Tolerance) {
    // The top's last stretch is too gentle: the stretch that rises most above 3 %.
    std::size_t lowest = From;  // the best start so far, for a top at i
    double best = 0;
    bool found = false;
    for (std::size_t i = From + 1; i <= To; ++i) {
      if (Excess(P, lowest, i) < -Tolerance) lowest = i;  // i starts better than lowest
      const double excess = Excess(P, lowest, i);
      if (lowest < i && (!found || excess > best + Tolerance)) {
        best = excess;
        start = lowest;
        top = i;
        found = true;
      }
    }
    if (!found || best < -Tolerance) return;
  }
  Climb climb;
  climb.Start = start;
  climb.Top = top;
  climb.StartDistance = P[start].Distance;
  climb.StartAltitude = P[start].Altitude;
  climb.TopDistance = P[top].Distance;
  climb.TopAltitude = P[top].Altitude;
  climb.Length = climb.TopDistance - climb.StartDistance;
  climb.Gain = climb.TopAltitude - climb.StartAltitude;
  if (climb.Length < LeastLength || climb.Gain < LeastGrade * climb.Length - Tolerance) return;
  climb.AverageGrade = climb.Gain / climb.Length * 100;
  climb.SteepestGrade = Steepest_Grade(P, start, top);
  climb.Category = Climb_CategoryOf(climb.Length, climb.Gain);
  Climbs.push_back(climb);
}

template <typename Profile>
std::vector<Climb> Climbs_Of(const Profile& P) {
  std::vector<Climb> climbs;
  if (P.size() < 2) return climbs;
  // The candidate: from its lowest point s to its top t; low is the lowest point since t.
  std::size_t s = 0, t = 0, low = 0;
  for (std::size_t i = 1; i < P.size(); ++i) {
    if (P[i].Distance < P[i - 1].Distance) {
      Add_Candidate(P, s, t, climbs);
      s = t = low = i;
      continue;
    }
    const double h = P[i].Altitude;
    if (h > P[t].Altitude) {
      t = low = i;
      continue;
    }
    if (h < P[low].Altitude) low = i;
    const double gain = P[t].Altitude - P[s].Altitude;
    const double depth = P[t].Altitude - P[low].Altitude;
    const double below = P[i].Distance - P[t].Distance;
    const bool deep = depth > std::max(NoiseMeters, DipShare * gain);
    const bool away = below > std::max(DipMeters, DipLengthShare * (P[t].Distance - P[s].Distance));
    if (h < P[s].Altitude || deep || away) {
      Add_Candidate(P, s, t, climbs);
      // The next candidate starts at the lowest point since the top, and what follows it is
      // looked at again; where nothing lay below the top, at this point.
      if (low == t) low = i;
      s = t = low;
      i = low;
    }
  }
  Add_Candidate(P, s, t, climbs);
  return climbs;
}

}  // namespace

ClimbCategory Climb_CategoryOf(double Length, double Gain) noexcept {
  if (!(Length > 0)) return ClimbCategory::None;
  // Length times the grade in per cent is 100 times the height gained: scored so, no
  // rounding of the grade moves a climb across a threshold.
  const double score = 100 * Gain;
  if (score >= 80000) return ClimbCategory::Hors;
  if (score >= 64000) return ClimbCategory::First;
  if (score >= 32000) return ClimbCategory::Second;
  if (score >= 16000) return ClimbCategory::Third;
  if (score >= 8000) return ClimbCategory::Fourth;
  return ClimbCategory::None;
}

std::string_view Category_PointType(ClimbCategory Category) noexcept {
  switch (Category) {
    case ClimbCategory::Fourth:
      return "4th Category";
    case ClimbCategory::Third:
      return "3rd Category";
    case ClimbCategory::Second:
      return "2nd Category";
    case ClimbCategory::First:
      return "1st Category";
    case ClimbCategory::Hors:
      return "Hors Category";
    case ClimbCategory::None:
      break;
  }
  return {};
}

std::vector<Climb> Find_ProfileClimbs(std::span<const HeightPoint> Profile) { return Climbs_Of(HeightsView{Profile}); }

std::vector<Climb> Find_Climbs(const ConvertedCourse& Converted) { return Climbs_Of(BlocksView{Converted}); }

}  // namespace korvelin
