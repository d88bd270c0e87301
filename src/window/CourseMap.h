// The course as the window's map and course point list show it: the converted track in a
// local projection (metres east and north of the course's middle), which of its points were
// filled in, where points without a position were left out, and the course points with
// their type, place along the track and time. Plain data without Qt, made once per load.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "window/Units.h"

namespace korvelin {

// Web Mercator, scaled so that a unit is a metre on the ground at the latitude of Origin
// (exact there, within 0.1 % for 30 km north or south of it): the local projection, which
// lines up with the tiles of map servers. East and north are positive.
class MapProjection {
 public:
  MapProjection() = default;
  MapProjection(double OriginLatitude, double OriginLongitude);

  struct Point {
    double East = 0;   // metres
    double North = 0;  // metres
  };
  Point Project(double LatitudeDegrees, double LongitudeDegrees) const noexcept;
  // The inverse of Project: {latitude, longitude} in degrees.
  std::pair<double, double> Unproject(const Point& Where) const noexcept;

  double Origin_Latitude() const noexcept { return latitude_; }
  // Metres on the ground per metre of the Web Mercator plane at the origin (cos latitude).
  double Ground_Scale() const noexcept { return scale_; }
  // The origin in the Web Mercator plane, metres from 0,0 (east, north).
  Point Mercator_Origin() const noexcept { return origin_; }

 private:
  double latitude_ = 0;
  double scale_ = 1;
  Point origin_;
};

struct MapTrackPoint {
  MapProjection::Point Where;
  double DistanceKm = 0;
  double AltitudeMeters = 0;
  double Time = 0;        // serial time, 0 without
  bool FilledIn = false;  // inserted by the conversion (no point of the course as read)
};

struct MapCoursePoint {
  std::string Name;  // whole, as the course keeps it (entities decoded)
  std::string Type;  // "<PointType>" as the course keeps it ("Left", "Sharp Right", ...), "Generic" without
  // What a unit shows: the Training Center output's name (10 characters) and the FIT one's
  // (15 bytes), entities decoded.
  std::string TrainingCenterName;
  std::string FitName;
  MapProjection::Point Where;
  double DistanceKm = 0;  // along the converted track: its nearest place beside the track point of its time
  double Time = 0;        // serial time, 0 without
};

// Where the conversion left out track points without a position: after the track point
// (index into Track) at which they stood, how many.
struct MapLeftOut {
  std::size_t After = 0;
  int Count = 0;
};

struct CourseMap {
  MapProjection Projection;
  std::vector<MapTrackPoint> Track;  // the converted course's blocks with a position
  std::vector<MapCoursePoint> CoursePoints;
  std::vector<MapLeftOut> LeftOut;
  // The rectangle around the track and the course points (all zero without any).
  double West = 0, East = 0, South = 0, North = 0;

  bool Empty() const noexcept { return Track.empty(); }
  // The index of the track point nearest to Where, or none without a track.
  std::optional<std::size_t> Nearest_Point(const MapProjection::Point& Where) const;
  // The place on the track at DistanceKm, between the two track points around it; the
  // first or last point beyond the ends; none without a track.
  std::optional<MapProjection::Point> Place_At(double DistanceKm) const;
};

// The map of a loaded course (a refused or empty one gives an empty map). Course points are
// read from the converted course's lines ("<CoursePoint>" elements with their "<Name>",
// "<Time>", "<LatitudeDegrees>", "<LongitudeDegrees>" and "<PointType>": the name and type
// as the course keeps them, the name also as each output writes it); one without a
// position is placed at the track point of its time, and left out without either.
CourseMap Build_CourseMap(const LoadedCourse& Course);

// The symbol the map and the list show for a course point of this "<PointType>" (UTF-8):
// arrows for turns, triangles for summits and valleys, a letter or a digit for the others
// ("W" water, "F" food, "+" first aid, "!" danger, "4" .. "1" and "HC" for climbs, "S" sprint),
// FIT's newer types by their nearest Training Center type's (a sharp right's arrow), a dot
// for Generic and any type unknown. Case is ignored.
std::string Point_TypeSymbol(const std::string& Type);

// The climb category a course point of this "<PointType>" marks the top of ("4th Category" ..
// "Hors Category", case ignored); None for every other type.
ClimbCategory Point_ClimbCategory(const std::string& Type);

// A course point's time after the first timed track point, in seconds (none without times).
std::optional<double> Seconds_FromStart(const CourseMap& Map, double Time);

// One row of the course point list: the point's whole name, its type, its distance along
// the track in Units' unit with two decimals ("12.35"), and its time after the start as
// "h:mm:ss" (empty without times); what each unit shows of its name.
struct CourseMapRow {
  std::string Name;
  std::string TrainingCenterName;
  std::string FitName;
  std::string Type;
  std::string Distance;
  std::string Time;
};
std::vector<CourseMapRow> CoursePoint_Rows(const CourseMap& Map, UnitSystem Units);

// The tile of a Web Mercator map server at Zoom (0 .. 22) that holds the point: X and Y of
// the usual "{z}/{x}/{y}" scheme.
struct TileIndex {
  int Zoom = 0;
  int X = 0;
  int Y = 0;
  bool operator==(const TileIndex&) const = default;
};
TileIndex Tile_At(double LatitudeDegrees, double LongitudeDegrees, int Zoom);
// The tile zoom whose pixels (256 per tile) come nearest to MetresPerPixel on the ground at
// Projection's origin, within MinZoom .. MaxZoom.
int Tile_Zoom(const MapProjection& Projection, double MetresPerPixel, int MinZoom = 0, int MaxZoom = 19);
// The north-west corner of a tile in Projection's metres.
MapProjection::Point Tile_Corner(const MapProjection& Projection, int Zoom, int X, int Y);

// "https://tile.example/{z}/{x}/{y}.png" with the tile's numbers put in ({s} becomes "a").
std::string Tile_Url(const std::string& Template, const TileIndex& Tile);

}  // namespace korvelin
