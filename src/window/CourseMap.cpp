/*
 * Turns a converted course into plain map data and answers questions about it: nearest point,
 * place at a distance, list rows, symbols and map tiles. Building runs in a fixed order, because
 * the projection needs the middle of the track, the track needs the projection, and the course
 * points are placed against the finished track. Serial times count days, and 0 stands for no time
 * throughout. Local metres are Web Mercator metres moved to the origin and multiplied by the
 * ground scale, so the tile functions undo or apply the same two steps.
 */
#include "window/CourseMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string_view>

#include "convert/CourseSummary.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/fit/FitCourseWriter.h"
#include "format/fit/FitPointTypes.h"
#include "format/tcx/CourseDocument.h"

namespace korvelin {

namespace {

constexpr double EarthRadius = 6378137.0;  // metres, the sphere of Web Mercator
constexpr double Pi = std::numbers::pi;
constexpr double SecondsPerDay = 86400;

MapProjection::Point Mercator(double LatitudeDegrees, double LongitudeDegrees) {
  // The logarithm grows without bound towards the poles. At the limit used here north reaches
  // about 20037508 m, the same as east at 180 degrees, which makes the world a square.
  const double Latitude = std::clamp(LatitudeDegrees, -85.05112878, 85.05112878) * Pi / 180;
  return {EarthRadius * LongitudeDegrees * Pi / 180, EarthRadius * std::log(std::tan(Pi / 4 + Latitude / 2))};
}

double Squared_Distance(const MapProjection::Point& A, const MapProjection::Point& B) {
  const double E = A.East - B.East, N = A.North - B.North;
  return E * E + N * N;
}

// The tolerance of 1e-7 degrees is about 1 cm of latitude; it absorbs rounding in the written
// numbers without joining separate points.
bool Same_Place(const TrackPointData& A, const TrackPointData& B) {
  return std::abs(A.LatitudeDegrees - B.LatitudeDegrees) < 1e-7 &&
         std::abs(A.LongitudeDegrees - B.LongitudeDegrees) < 1e-7;
}

// The course point element being read.
struct PendingPoint {
  std::string Name, TrainingCenterName, Type;
  double Time = 0, Latitude = 0, Longitude = 0;
};

}  // namespace

// The latitude is clamped before the cosine so that the scale stays well above 0, as Unproject
// divides by it.
MapProjection::MapProjection(double OriginLatitude, double OriginLongitude)
    : latitude_(OriginLatitude),
      scale_(std::cos(std::clamp(OriginLatitude, -85.0, 85.0) * Pi / 180)),
      origin_(Mercator(OriginLatitude, OriginLongitude)) {}

MapProjection::Point MapProjection::Project(double LatitudeDegrees, double LongitudeDegrees) const noexcept {
  const Point M = Mercator(LatitudeDegrees, LongitudeDegrees);
  return {(M.East - origin_.East) * scale_, (M.North - origin_.North) * scale_};
}

std::pair<double, double> MapProjection::Unproject(const Point& Where) const noexcept {
  // Reverses Project step by step: the scale goes first, then the shift to the origin.
  const double East = Where.East / scale_ + origin_.East, North = Where.North / scale_ + origin_.North;
  const double Latitude = (2 * std::atan(std::exp(North / EarthRadius)) - Pi / 2) * 180 / Pi;
  return {Latitude, East / EarthRadius * 180 / Pi};
}

std::optional<std::size_t> CourseMap::Nearest_Point(const MapProjection::Point& Where) const {
  if (Track.empty()) return std::nullopt;
  std::size_t Best = 0;
  double BestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < Track.size(); ++k) {
    const double D = Squared_Distance(Track[k].Where, Where);
    // Squared distances order the points just as distances do, without a root. The strict
    // comparison keeps the earliest of equally near points, such as the first pass over a place
    // the course visits twice.
    if (D < BestDistance) {
      BestDistance = D;
      Best = k;
    }
  }
  return Best;
}

std::optional<MapProjection::Point> CourseMap::Place_At(double DistanceKm) const {
  if (Track.empty()) return std::nullopt;
  if (DistanceKm <= Track.front().DistanceKm) return Track.front().Where;
  if (DistanceKm >= Track.back().DistanceKm) return Track.back().Where;
  // The binary search needs distances that never decrease along the track. For a distance between
  // the ends it finds neither the first point nor the end, so the point before it exists. With
  // points at 1.0 and 1.2 km, 1.05 km gives T = 0.25, a quarter of the way along.
  const auto After = std::lower_bound(Track.begin(), Track.end(), DistanceKm,
                                      [](const MapTrackPoint& P, double D) { return P.DistanceKm < D; });
  const MapTrackPoint& B = *After;
  const MapTrackPoint& A = *(After - 1);
  const double Span = B.DistanceKm - A.DistanceKm;
  const double T = Span > 0 ? (DistanceKm - A.DistanceKm) / Span : 0;
  return MapProjection::Point{A.Where.East + T * (B.Where.East - A.Where.East),
                              A.Where.North + T * (B.Where.North - A.Where.North)};
}

CourseMap Build_CourseMap(const LoadedCourse& Course) {
  CourseMap Map;
  if (!Course.Loaded()) return Map;
  const ConvertedCourse& Converted = Course.Converted;

  // The projection's origin: the middle of the converted track's positions.
  double MinLat = 90, MaxLat = -90, MinLon = 180, MaxLon = -180;
  for (const TrackPointData& B : Converted.Blocks()) {
    if (!Has_Position(B)) continue;
    MinLat = std::min(MinLat, B.LatitudeDegrees);
    MaxLat = std::max(MaxLat, B.LatitudeDegrees);
    MinLon = std::min(MinLon, B.LongitudeDegrees);
    MaxLon = std::max(MaxLon, B.LongitudeDegrees);
  }
  // The limits start out reversed, so they are still reversed when no block has a position; the
  // map then stays empty with its rectangle at zero.
  if (MinLat > MaxLat) return Map;
  Map.Projection = MapProjection((MinLat + MaxLat) / 2, (MinLon + MaxLon) / 2);

  // The source points with a position, in order, and where the ones without one stood.
  std::vector<const TrackPointData*> Source;
  std::vector<int> MissingAfter;  // per source point with a position: points without one after it
  int MissingAtStart = 0;
  for (const TrackPointBlock& Block : Course.TrackPoints) {
    if (Has_Position(Block.Point)) {
      Source.push_back(&Block.Point);
      MissingAfter.push_back(0);
    } else if (Source.empty()) {
      ++MissingAtStart;
    } else {
      ++MissingAfter.back();
    }
  }

  // The converted blocks; a block that is no source point (nor its repetition) was filled in.
  std::vector<std::size_t> MapIndexOfSource(Source.size(), 0);
  // Index of the source point matched last, -1 before the first match. Blocks and source points
  // are walked together in order.
  std::ptrdiff_t Current = -1;
  for (const TrackPointData& B : Converted.Blocks()) {
    if (!Has_Position(B)) continue;
    bool FilledIn = true;
    // The next source point is tried before the current one, so that two source points at one
    // place are matched one after the other. For source A, B and blocks A, A, X, B, the first A
    // and B match, the second A counts as a repetition, and X is marked as filled in.
    if (std::size_t(Current + 1) < Source.size() && Same_Place(B, *Source[std::size_t(Current + 1)])) {
      ++Current;
      MapIndexOfSource[std::size_t(Current)] = Map.Track.size();
      FilledIn = false;
    } else if (Current >= 0 && Same_Place(B, *Source[std::size_t(Current)])) {
      FilledIn = false;
    }
    Map.Track.push_back({Map.Projection.Project(B.LatitudeDegrees, B.LongitudeDegrees), B.DistanceMeters / 1000,
                         B.AltitudeMeters, B.Time, FilledIn});
  }
  // Points missing before the first position have no track point ahead of them and are reported at
  // index 0, which may also carry an entry of its own.
  if (MissingAtStart > 0) Map.LeftOut.push_back({0, MissingAtStart});
  for (std::size_t k = 0; k < Source.size(); ++k)
    if (MissingAfter[k] > 0) Map.LeftOut.push_back({MapIndexOfSource[k], MissingAfter[k]});

  // The course points, from the lines the converted course writes outside its blocks; the
  // names of all of them, as the FIT output names them together.
  std::optional<PendingPoint> Pending;
  std::vector<std::string> Names;
  std::vector<std::size_t> OnMap;  // per course point on the map: its index among all
  // Track index at which the next time search begins: the place found for the previous course
  // point, itself included, so that two course points with the same time can share a track point.
  std::size_t SearchFrom = 0;
  // Places one finished element on the track and appends it to the map, or returns without
  // appending when it has neither a usable position nor a matching time.
  auto Finish = [&](const PendingPoint& P) {
    MapCoursePoint Point;
    Point.Name = P.Name;
    Point.TrainingCenterName = P.TrainingCenterName;
    Point.Type = P.Type.empty() ? "Generic" : P.Type;
    Point.Time = P.Time;
    std::optional<std::size_t> At;
    // Its time is that of its own place on the converted track.
    if (P.Time != 0)
      for (std::size_t k = SearchFrom; k < Map.Track.size() && !At; ++k)
        if (std::abs(Map.Track[k].Time - P.Time) * SecondsPerDay < 0.5) At = k;
    // The point's own position decides where it is drawn, while a track point matched by time
    // still decides which pass of the course it belongs to. The nearest track point is a fallback
    // for when no time matched.
    if (P.Latitude != 0 && P.Longitude != 0) {
      Point.Where = Map.Projection.Project(P.Latitude, P.Longitude);
      if (!At) At = Map.Nearest_Point(Point.Where);
    } else if (At) {
      Point.Where = Map.Track[*At].Where;
    } else {
      return;
    }
    if (At) {
      Point.DistanceKm = Map.Track[*At].DistanceKm;
      SearchFrom = *At;
      // With a position: the nearest place on the two segments beside that track point.
      if (P.Latitude != 0 && P.Longitude != 0) {
        double Best = std::numeric_limits<double>::infinity();
        // Covers the segment before and the one after the track point; at either end of the track
        // just one of them exists. A track of a single point has no segment, and the distance set
        // above stays.
        for (std::size_t k = *At == 0 ? 0 : *At - 1; k <= *At && k + 1 < Map.Track.size(); ++k) {
          const MapTrackPoint &A = Map.Track[k], &B = Map.Track[k + 1];
          const double E = B.Where.East - A.Where.East, N = B.Where.North - A.Where.North;
          const double Length = E * E + N * N;
          // The share of the segment at which the point's perpendicular meets it, held between the
          // ends; a segment of no length counts as its start.
          const double T =
              Length > 0
                  ? std::clamp(
                        ((Point.Where.East - A.Where.East) * E + (Point.Where.North - A.Where.North) * N) / Length, 0.0,
                        1.0)
                  : 0;
          const MapProjection::Point On{A.Where.East + T * E, A.Where.North + T * N};
          const double D = Squared_Distance(On, Point.Where);
          if (D < Best) {
            Best = D;
            // On a segment 100 m long from 2.0 to 2.1 km, a point 25 m along and 5 m aside has T =
            // 0.25 and gets 2.025 km. Its drawn place remains 5 m aside.
            Point.DistanceKm = A.DistanceKm + T * (B.DistanceKm - A.DistanceKm);
          }
        }
      }
    }
    Map.CoursePoints.push_back(std::move(Point));
  };
  for (const ConvertedCourse::Piece& Piece : Converted.Pieces()) {
    if (Piece.Blocks) continue;
    for (std::size_t i = Piece.First; i < Piece.First + Piece.Count; ++i) {
      const std::string_view Line = Converted.Source_Line(i);
      // An opening tag starts with fresh values, so nothing carries over from the element before.
      // The tests below are separate ifs, not a chain, so a line holding several tags is checked
      // for each.
      if (Contains_NoCase(Line, "<CoursePoint>")) Pending = PendingPoint();
      if (!Pending) continue;
      // Names and types as the course keeps them; the name also as the Training Center
      // output replaces it.
      const std::string_view Kept = Converted.Kept_Line(i);
      if (Contains_NoCase(Line, "<Name>")) {
        Pending->Name = Decoded_XmlText(Get_TagValue(Kept, "<Name>", "</Name>"));
        Pending->TrainingCenterName = Decoded_XmlText(Get_TagValue(Line, "<Name>", "</Name>"));
      }
      if (Contains_NoCase(Line, "<PointType>"))
        Pending->Type = std::string(Get_TagValue(Kept, "<PointType>", "</PointType>"));
      // A time or coordinate that cannot be read becomes 0 and is then treated as missing by
      // Finish.
      if (Contains_NoCase(Line, "<Time>"))
        Pending->Time = Read_SerialTime(Get_TagValue(Line, "<Time>", "</Time>")).value_or(0);
      if (Contains_NoCase(Line, "<LatitudeDegrees>"))
        Pending->Latitude = Read_Number(Get_TagValue(Line, "<LatitudeDegrees>", "</LatitudeDegrees>")).value_or(0);
      if (Contains_NoCase(Line, "<LongitudeDegrees>"))
        Pending->Longitude = Read_Number(Get_TagValue(Line, "<LongitudeDegrees>", "</LongitudeDegrees>")).value_or(0);
      if (Contains_NoCase(Line, "</CoursePoint>")) {
        // Finish may append nothing, so the growth of the list tells whether the point is on the
        // map. Names takes the name either way, and its size before that is this point's index.
        const std::size_t Before = Map.CoursePoints.size();
        Finish(*Pending);
        if (Map.CoursePoints.size() > Before) OnMap.push_back(Names.size());
        Names.push_back(Pending->Name);
        Pending.reset();
      }
    }
  }

  // All names go in together, including those of points left off the map, and OnMap leads back to
  // the right ones. If the second of three points was left out, OnMap is {0, 2} and the second
  // point on the map takes the third name.
  const std::vector<std::string> FitNames = Fit_PointNames(Names);
  for (std::size_t k = 0; k < OnMap.size(); ++k) Map.CoursePoints[k].FitName = FitNames[OnMap[k]];

  // Infinite limits let the first point set all four sides; the track has at least one point by
  // now, so they end up finite.
  Map.West = Map.South = std::numeric_limits<double>::infinity();
  Map.East = Map.North = -std::numeric_limits<double>::infinity();
  auto Include = [&](const MapProjection::Point& P) {
    Map.West = std::min(Map.West, P.East);
    Map.East = std::max(Map.East, P.East);
    Map.South = std::min(Map.South, P.North);
    Map.North = std::max(Map.North, P.North);
  };
  for (const MapTrackPoint& P : Map.Track) Include(P.Where);
  for (const MapCoursePoint& P : Map.CoursePoints) Include(P.Where);
  return Map;
}

std::string Point_TypeSymbol(const std::string& Type) {
  // FIT's newer types by their nearest Training Center type.
  const std::optional<std::uint8_t> Fit = Fit_CoursePointType(Type);
  const std::string_view Nearest = Fit ? Training_CenterPointType(*Fit) : std::string_view(Type);
  std::string Lower;
  // Lowers ASCII letters alone, independent of the locale; other bytes pass through and simply
  // match no symbol.
  for (char C : Nearest) Lower += char(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
  static const std::pair<const char*, const char*> Symbols[] = {
      {"left", "\u2190"},    {"right", "\u2192"},     {"straight", "\u2191"}, {"summit", "\u25B2"},
      {"valley", "\u25BC"},  {"water", "W"},          {"food", "F"},          {"danger", "!"},
      {"first aid", "+"},    {"4th category", "4"},   {"3rd category", "3"},  {"2nd category", "2"},
      {"1st category", "1"}, {"hors category", "HC"}, {"sprint", "S"},
  };
  for (const auto& [Name, Symbol] : Symbols)
    if (Lower == Name) return Symbol;
  return "\u2022";
}

ClimbCategory Point_ClimbCategory(const std::string& Type) {
  for (const ClimbCategory Category : {ClimbCategory::Fourth, ClimbCategory::Third, ClimbCategory::Second,
                                       ClimbCategory::First, ClimbCategory::Hors}) {
    const std::string_view Name = Category_PointType(Category);
    // The sizes are compared first because std::equal is given no end for Name and would read past
    // it. The casts keep std::tolower defined for bytes above 127.
    if (Type.size() == Name.size() && std::equal(Type.begin(), Type.end(), Name.begin(), [](char A, char B) {
          return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B));
        }))
      return Category;
  }
  return ClimbCategory::None;
}

std::optional<double> Seconds_FromStart(const CourseMap& Map, double Time) {
  if (Time == 0) return std::nullopt;
  // The start is the first track point that has a time, not necessarily the first point. A
  // difference of 0.01 days gives 864 seconds; an earlier time gives a negative result.
  for (const MapTrackPoint& P : Map.Track)
    if (P.Time != 0) return (Time - P.Time) * SecondsPerDay;
  return std::nullopt;
}

// Rows keep the order of the map's course points, so row k describes course point k.
std::vector<CourseMapRow> CoursePoint_Rows(const CourseMap& Map, UnitSystem Units) {
  std::vector<CourseMapRow> Rows;
  Rows.reserve(Map.CoursePoints.size());
  for (const MapCoursePoint& P : Map.CoursePoints) {
    char Distance[32];
    std::snprintf(Distance, sizeof Distance, "%.2f", Distance_InUnit(P.DistanceKm, Units));
    const std::optional<double> Seconds = Seconds_FromStart(Map, P.Time);
    Rows.push_back(
        {P.Name, P.TrainingCenterName, P.FitName, P.Type, Distance, Seconds ? Duration_Text(*Seconds) : std::string()});
  }
  return Rows;
}

TileIndex Tile_At(double LatitudeDegrees, double LongitudeDegrees, int Zoom) {
  const MapProjection::Point M = Mercator(LatitudeDegrees, LongitudeDegrees);
  const double Tiles = std::ldexp(1.0, Zoom);
  const double World = 2 * Pi * EarthRadius;
  const int Last = int(Tiles) - 1;
  // Tiles count from the north-west corner, hence east is shifted by half the world and north is
  // subtracted from it. At zoom 1, latitude 50 and longitude 10 give about 1.06 and 0.68, which is
  // tile X 1, Y 0. Longitude 180 gives 2 and is clamped to 1.
  const int X = std::clamp(int(std::floor((M.East + World / 2) / World * Tiles)), 0, Last);
  const int Y = std::clamp(int(std::floor((World / 2 - M.North) / World * Tiles)), 0, Last);
  return {Zoom, X, Y};
}

int Tile_Zoom(const MapProjection& Projection, double MetresPerPixel, int MinZoom, int MaxZoom) {
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(MetresPerPixel > 0)) return MaxZoom;
  const double AtZero = 2 * Pi * EarthRadius * Projection.Ground_Scale() / 256;  // metres per pixel at zoom 0
  // Each zoom level halves the metres per pixel, so the logarithm counts the halvings, and
  // rounding picks the level nearest by ratio. At the equator zoom 0 has about 156543 m per pixel;
  // 10 m gives 13.93, hence zoom 14 with about 9.55 m.
  const int Zoom = int(std::lround(std::log2(AtZero / MetresPerPixel)));
  return std::clamp(Zoom, MinZoom, MaxZoom);
}

// X and Y are not checked against the zoom's range, so X + 1 and Y + 1 give the opposite corner
// even for the last tile.
MapProjection::Point Tile_Corner(const MapProjection& Projection, int Zoom, int X, int Y) {
  const double World = 2 * Pi * EarthRadius;
  const double Size = World / std::ldexp(1.0, Zoom);
  const MapProjection::Point Origin = Projection.Mercator_Origin();
  return {(X * Size - World / 2 - Origin.East) * Projection.Ground_Scale(),
          (World / 2 - Y * Size - Origin.North) * Projection.Ground_Scale()};
}

std::string Tile_Url(const std::string& Template, const TileIndex& Tile) {
  std::string Url;
  for (std::size_t i = 0; i < Template.size(); ++i) {
    // Near the end of the template the comparison sees a shorter piece, which cannot equal the
    // key.
    auto Is = [&](std::string_view Key) { return Template.compare(i, Key.size(), Key) == 0; };
    if (Is("{z}")) {
      Url += std::to_string(Tile.Zoom);
      // With the loop's own step this passes the three characters of the placeholder; an unknown
      // placeholder is copied character by character.
      i += 2;
    } else if (Is("{x}")) {
      Url += std::to_string(Tile.X);
      i += 2;
    } else if (Is("{y}")) {
      Url += std::to_string(Tile.Y);
      i += 2;
    } else if (Is("{s}")) {
      Url += 'a';
      i += 2;
    } else {
      Url += Template[i];
    }
  }
  return Url;
}

}  // namespace korvelin
