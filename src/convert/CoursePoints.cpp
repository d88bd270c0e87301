#include "convert/CoursePoints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "course/PlaneAround.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// Nearness is judged on a plane around each course point (course/PlaneAround.h).
// A match by time farther than this from the course point's own position is not trusted.
constexpr double TrustedMetres = 200;
// A stretch of track that passes the course point this close is taken as its place.
constexpr double PassingMetres = 50;

struct CoursePointLines {
  std::size_t TimeLine = 0;
  std::optional<double> Time;
  double Latitude = 0;
  double Longitude = 0;
  bool Has_Position() const noexcept { return Latitude != 0 && Longitude != 0; }
};

bool Holds(std::string_view Line, std::string_view Open, std::string_view Close) noexcept {
  return Contains_NoCase(Line, Open) && Contains_NoCase(Line, Close);
}

// Reads the course point that opens at line Index of Text; Index ends at its closing line.
std::optional<CoursePointLines> Read_CoursePoint(const CourseText& Text, std::size_t& Index) {
  CoursePointLines point;
  bool haveTime = false;
  std::size_t k = Index + 1;
  for (; k < Text.Line_Count() && !Contains_NoCase(Text.Line(k), "</CoursePoint>"); ++k) {
    const std::string_view line = Text.Line(k);
    if (!haveTime && Holds(line, "<Time>", "</Time>")) {
      point.TimeLine = k;
      point.Time = Read_SerialTime(Get_TagValue(line, "<Time>", "</Time>"));
      haveTime = true;
    } else if (point.Latitude == 0 && Holds(line, "<LatitudeDegrees>", "</LatitudeDegrees>")) {
      point.Latitude = Read_Number(Get_TagValue(line, "<LatitudeDegrees>", "</LatitudeDegrees>")).value_or(0);
    } else if (point.Longitude == 0 && Holds(line, "<LongitudeDegrees>", "</LongitudeDegrees>")) {
      point.Longitude = Read_Number(Get_TagValue(line, "<LongitudeDegrees>", "</LongitudeDegrees>")).value_or(0);
    }
  }
  Index = k;
  if (!haveTime) return std::nullopt;
  return point;
}

// The positioned source points, in the order densification wrote them.
class SourceTrack {
 public:
  explicit SourceTrack(const TrackPointTable& Source) {
    for (const TrackPointBlock& block : Source)
      if (Has_Position(block.Point)) points_.push_back(&block.Point);
    timesRise_ = true;
    for (std::size_t k = 0; k < points_.size(); ++k) {
      const double t = points_[k]->Time;
      if (t > 0) {
        earliest_ = earliest_ > 0 ? std::min(earliest_, t) : t;
        latest_ = std::max(latest_, t);
      }
      if (!(points_[k]->Time > 0)) timesRise_ = false;
      if (k > 0 && points_[k]->Time < points_[k - 1]->Time) timesRise_ = false;
    }
  }

  std::size_t Size() const noexcept { return points_.size(); }
  const TrackPointData& operator[](std::size_t K) const noexcept { return *points_[K]; }

  // The place of Time, searched from segment From on (and from the start when nothing lies
  // ahead); nothing when the track has no times, when Time lies before or after all of
  // them, or when no two consecutive points with times bracket it.
  std::optional<CoursePointPlace> Place_OfTime(double Time, std::size_t From) const {
    if (!(earliest_ > 0) || Time < earliest_ || Time > latest_) return std::nullopt;
    if (points_.size() == 1) return CoursePointPlace{0, 0};
    if (timesRise_) {
      // The last point at or before Time.
      const auto after = std::upper_bound(points_.begin(), points_.end(), Time,
                                          [](double T, const TrackPointData* P) { return T < P->Time; });
      std::size_t k = static_cast<std::size_t>(after - points_.begin()) - 1;
      if (k + 1 == points_.size()) return CoursePointPlace{k, 0};
      return CoursePointPlace{k, Fraction_OfTime(k, Time)};
    }
    for (const std::size_t start : {From, std::size_t{0}}) {
      for (std::size_t k = start; k + 1 < points_.size(); ++k) {
        const double a = points_[k]->Time, b = points_[k + 1]->Time;
        if (a > 0 && b > 0 && a <= Time && Time <= b) return CoursePointPlace{k, Fraction_OfTime(k, Time)};
      }
    }
    return std::nullopt;
  }

  // The place nearest to Latitude/Longitude as described in the header.
  CoursePointPlace Place_OfPosition(double Latitude, double Longitude, std::size_t From) const {
    if (points_.size() == 1) return CoursePointPlace{0, 0};
    const PlaneAround plane(Latitude, Longitude);
    // Distance from the course point to segment K, and how far along it the nearest place is.
    const auto nearest = [&](std::size_t K, double& Fraction) {
      const SegmentNearness nearness = plane.Nearest_OnSegment(*points_[K], *points_[K + 1]);
      Fraction = nearness.Fraction;
      return nearness.Metres;
    };
    const std::size_t segments = points_.size() - 1;
    // Forward: the first stretch that passes within PassingMetres, at its nearest.
    for (std::size_t k = std::min(From, segments - 1); k < segments; ++k) {
      double fraction = 0;
      double distance = nearest(k, fraction);
      if (distance > PassingMetres) continue;
      CoursePointPlace best{k, fraction};
      for (std::size_t j = k + 1; j < segments; ++j) {
        double f = 0;
        const double d = nearest(j, f);
        if (d > PassingMetres) break;
        if (d < distance) {
          distance = d;
          best = CoursePointPlace{j, f};
        }
      }
      return best;
    }
    // Nothing ahead comes close: the nearest place on the whole track.
    CoursePointPlace best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < segments; ++k) {
      double fraction = 0;
      const double d = nearest(k, fraction);
      if (d < bestDistance) {
        bestDistance = d;
        best = CoursePointPlace{k, fraction};
      }
    }
    return best;
  }

  // The track's start for a time before all of its times, its end for one after them.
  std::optional<CoursePointPlace> Place_OutsideTimes(double Time) const {
    if (!(earliest_ > 0)) return std::nullopt;
    if (Time < earliest_) return CoursePointPlace{0, 0};
    if (Time > latest_) return CoursePointPlace{points_.size() - 1, 0};
    return std::nullopt;
  }

  // Metres between a place and a position, on the plane around the position.
  double Metres_Between(const CoursePointPlace& At, double Latitude, double Longitude) const {
    const TrackPointData& a = *points_[At.Segment];
    const TrackPointData& b = At.Segment + 1 < points_.size() ? *points_[At.Segment + 1] : a;
    return PlaneAround(Latitude, Longitude).Metres_To(Position_Along(a, b, At.Fraction));
  }

 private:
  double Fraction_OfTime(std::size_t K, double Time) const noexcept {
    const double a = points_[K]->Time, b = points_[K + 1]->Time;
    return b > a ? std::clamp((Time - a) / (b - a), 0.0, 1.0) : 0.0;
  }

  std::vector<const TrackPointData*> points_;
  bool timesRise_ = false;
  double earliest_ = 0, latest_ = 0;  // the track's first and last time; 0 when it has none
};

// The converted track's time at a place of the source track: between the two converted blocks
// around it, in proportion to where it lies between them (a segment's blocks are its point's
// copy, or the point itself when the course had its copies already, the inserted points and
// the next point, evenly spaced). Nothing where either block
// has no time.
std::optional<double> Time_At(const CoursePointPlace& At, const DensifyReport& Report,
                              const ConvertedCourse& Converted) {
  const std::vector<std::uint32_t>& own = Report.OwnBlocks;
  if (At.Segment + 1 >= own.size()) {
    const double time = Converted.Block(own[At.Segment]).Time;
    return time > 0 ? std::optional<double>(time) : std::nullopt;
  }
  const std::size_t start = own[At.Segment] + (Report.Repeated ? 1 : 0);  // the block that opens the segment
  const std::size_t parts = own[At.Segment + 1] - start;
  const double along = std::clamp(At.Fraction, 0.0, 1.0) * static_cast<double>(parts);
  const std::size_t before = std::min(parts - 1, static_cast<std::size_t>(along));
  const double a = Converted.Block(start + before).Time, b = Converted.Block(start + before + 1).Time;
  if (!(a > 0) || !(b > 0)) return std::nullopt;
  return a + (along - static_cast<double>(before)) * (b - a);
}

// The converted block at a place of the source track.
std::size_t Block_At(const CoursePointPlace& At, const DensifyReport& Report) {
  const std::vector<std::uint32_t>& own = Report.OwnBlocks;
  const std::size_t first = own[At.Segment];
  if (At.Segment + 1 >= own.size()) return first;
  // The segment's blocks: the point, its copy (unless the course had its copies already), the
  // inserted points, the next point.
  const std::size_t copy = Report.Repeated ? 1 : 0;
  const std::size_t inserted = own[At.Segment + 1] - first - 1 - copy;
  const auto j = static_cast<std::size_t>(std::lround(At.Fraction * static_cast<double>(inserted + 1)));
  return j == 0 ? first : first + copy + j;
}

}  // namespace

CoursePointPlaces Find_CoursePointPlaces(const CourseText& Text, const TrackPointTable& Table) {
  // The course points first, in the lines between the blocks: most courses have none, and
  // then nothing else is looked at.
  std::vector<CoursePointLines> coursePoints;
  For_LinesOutsideBlocks(Text, Table, [&](std::size_t I) {
    if (!Contains_NoCase(Text.Line(I), "<CoursePoint>")) return;
    if (std::optional<CoursePointLines> point = Read_CoursePoint(Text, I)) coursePoints.push_back(*point);
  });
  CoursePointPlaces places;
  if (coursePoints.empty()) return places;

  const SourceTrack track(Table);
  places.TrackPoints = track.Size();
  if (track.Size() == 0) return places;

  std::size_t from = 0;  // segment of the previous course point's place
  for (const CoursePointLines& point : coursePoints) {
    std::optional<CoursePointPlace> place;
    if (point.Time) {
      place = track.Place_OfTime(*point.Time, from);
      if (place && point.Has_Position() &&
          track.Metres_Between(*place, point.Latitude, point.Longitude) > TrustedMetres)
        place.reset();
    }
    if (!place && point.Has_Position())
      place = track.Place_OfPosition(point.Latitude, point.Longitude, from);
    else if (!place && point.Time)
      place = track.Place_OutsideTimes(*point.Time);
    if (!place) continue;
    from = place->Segment;
    places.Points.push_back(CoursePointPlaces::Point{point.TimeLine, *place});
  }
  return places;
}

std::int32_t Retime_CoursePoints(const CoursePointPlaces& Places, const DensifyReport& Report,
                                 ConvertedCourse& Converted) {
  if (Places.Points.empty() || Places.TrackPoints != Report.OwnBlocks.size()) return 0;
  std::int32_t retimed = 0;
  for (const CoursePointPlaces::Point& point : Places.Points) {
    // The converted track's time at that place; where the track has no time there (a block
    // without one), the time of the nearest block before it that has one, else after it.
    std::optional<double> at = Time_At(point.At, Report, Converted);
    if (!at) {
      const std::size_t near = Block_At(point.At, Report);
      std::size_t found = Converted.Block_Count();
      for (std::size_t b = near + 1; b-- > 0 && found == Converted.Block_Count();)
        if (Converted.Block(b).Time > 0) found = b;
      for (std::size_t b = near + 1; b < Converted.Block_Count() && found == Converted.Block_Count(); ++b)
        if (Converted.Block(b).Time > 0) found = b;
      if (found == Converted.Block_Count()) continue;  // the track has no time at all
      at = Converted.Block(found).Time;
    }
    char time[SerialTimeTextSize];
    if (!Write_SerialTime(*at, time)) continue;
    std::string updated = Set_TagValue(Converted.Source_Line(point.TimeLine),
                                       std::string_view(time, SerialTimeTextSize), "<Time>", "</Time>");
    if (updated.empty()) continue;
    Converted.Replace_SourceLine(point.TimeLine, std::move(updated));
    ++retimed;
  }
  return retimed;
}

std::int32_t Retime_CoursePoints(const TrackPointTable& Table, const DensifyReport& Report,
                                 ConvertedCourse& Converted) {
  return Retime_CoursePoints(Find_CoursePointPlaces(Converted.Source(), Table), Report, Converted);
}

}  // namespace korvelin
