// The map's data without Qt: the local projection, the course as the map shows it (filled-in
// and left-out points, course points along the track), the course point list's rows, the
// view's fit, zoom and drag, the units and the scale bar, and the tile arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "convert/Load.h"
#include "course/Services.h"
#include "window/CourseMap.h"
#include "window/MapView.h"
#include "window/Units.h"

namespace korvelin {
namespace {

// Great-circle metres on the mean sphere: the projection must agree within its 0.5 %.
double Ground_Metres(double Lat1, double Lon1, double Lat2, double Lon2) {
  constexpr double R = 6371008.8, D = std::numbers::pi / 180;
  const double A = std::pow(std::sin((Lat2 - Lat1) * D / 2), 2) +
                   std::cos(Lat1 * D) * std::cos(Lat2 * D) * std::pow(std::sin((Lon2 - Lon1) * D / 2), 2);
  return 2 * R * std::asin(std::sqrt(A));
}

TEST(MapProjection, IsMetresOnTheGroundNearItsOrigin) {
  const MapProjection P(47.5, 8.5);
  const MapProjection::Point Origin = P.Project(47.5, 8.5);
  EXPECT_NEAR(Origin.East, 0, 1e-6);
  EXPECT_NEAR(Origin.North, 0, 1e-6);
  struct Case {
    double Lat, Lon;
  };
  // North, east, south-west, and 20 km away.
  for (const Case C : {Case{47.509, 8.5}, Case{47.5, 8.513}, Case{47.46, 8.44}, Case{47.68, 8.5}}) {
    const MapProjection::Point Q = P.Project(C.Lat, C.Lon);
    const double Ground = Ground_Metres(47.5, 8.5, C.Lat, C.Lon);
    EXPECT_NEAR(std::hypot(Q.East, Q.North), Ground, Ground * 0.005) << C.Lat << " " << C.Lon;
    EXPECT_EQ(Q.East > 0, C.Lon > 8.5);
    EXPECT_EQ(Q.North > 0, C.Lat > 47.5);
    const auto [Lat, Lon] = P.Unproject(Q);
    EXPECT_NEAR(Lat, C.Lat, 1e-9);
    EXPECT_NEAR(Lon, C.Lon, 1e-9);
  }
}

// A(0 m), B(120 m), C(150 m) with a time-only point between B and C, and four course points:
// a turn at B with its time, a summit with a position only, a water point with a time only,
// and one with neither.
std::string Fixture() {
  std::string Text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
      "<Courses>\n<Course>\n<Name>Map</Name>\n<Track>\n";
  auto Block = [&](const char* Time, const char* Lat, double Distance) {
    Text += "<Trackpoint>\n<Time>" + std::string(Time) + "</Time>\n";
    if (Lat != nullptr)
      Text += "<Position>\n<LatitudeDegrees>" + std::string(Lat) +
              "</LatitudeDegrees>\n<LongitudeDegrees>8.5</LongitudeDegrees>\n</Position>\n"
              "<AltitudeMeters>400</AltitudeMeters>\n<DistanceMeters>" +
              std::to_string(Distance) + "</DistanceMeters>\n";
    Text += "</Trackpoint>\n";
  };
  Block("2023-05-01T08:00:00Z", "47.5", 0);
  Block("2023-05-01T08:00:20Z", "47.501078", 120);
  Block("2023-05-01T08:00:22Z", nullptr, 0);
  Block("2023-05-01T08:00:25Z", "47.501348", 150);
  Text += "</Track>\n";
  auto Point = [&](const char* Name, const char* Time, const char* Lat, const char* Type) {
    Text += "<CoursePoint>\n<Name>" + std::string(Name) + "</Name>\n";
    if (Time != nullptr) Text += "<Time>" + std::string(Time) + "</Time>\n";
    if (Lat != nullptr)
      Text += "<Position>\n<LatitudeDegrees>" + std::string(Lat) +
              "</LatitudeDegrees>\n<LongitudeDegrees>8.5</LongitudeDegrees>\n</Position>\n";
    if (Type != nullptr) Text += "<PointType>" + std::string(Type) + "</PointType>\n";
    Text += "</CoursePoint>\n";
  };
  Point("Turn", "2023-05-01T08:00:20Z", "47.501078", "Left");
  Point("Top", nullptr, "47.501348", "Summit");
  Point("Tap", "2023-05-01T08:00:25Z", nullptr, "water");
  Point("Nowhere", nullptr, nullptr, "Generic");
  Text += "</Course>\n</Courses>\n</TrainingCenterDatabase>\n";
  return Text;
}

LoadedCourse Load_Fixture() {
  NullServices None;
  return Load_CourseBytes(Fixture(), "map.crs", None);
}

TEST(CourseMap, ShowsFilledInAndLeftOutPointsAndTheCoursePointsAlongTheTrack) {
  const LoadedCourse Course = Load_Fixture();
  ASSERT_TRUE(Course.Loaded()) << Course.Refusal->what();
  const CourseMap Map = Build_CourseMap(Course);
  // A, A, 40 m, 80 m (filled in), B, B, C: every block with a position.
  ASSERT_EQ(Map.Track.size(), 7u);
  const bool Filled[] = {false, false, true, true, false, false, false};
  const double Km[] = {0, 0, 0.04, 0.08, 0.12, 0.12, 0.15};
  for (std::size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(Map.Track[k].FilledIn, Filled[k]) << k;
    EXPECT_NEAR(Map.Track[k].DistanceKm, Km[k], 1e-6) << k;
  }
  // The track runs north: 150 m from the first point to the last.
  EXPECT_NEAR(Map.Track.back().Where.North - Map.Track.front().Where.North, 150, 0.75);
  EXPECT_NEAR(Map.Track.back().Where.East - Map.Track.front().Where.East, 0, 1e-6);
  // The time-only point between B and C, after B's first block.
  ASSERT_EQ(Map.LeftOut.size(), 1u);
  EXPECT_EQ(Map.LeftOut[0].After, 4u);
  EXPECT_EQ(Map.LeftOut[0].Count, 1);

  // Three course points; the one with neither a time nor a position is left out.
  ASSERT_EQ(Map.CoursePoints.size(), 3u);
  EXPECT_EQ(Map.CoursePoints[0].Name, "Turn");
  EXPECT_EQ(Map.CoursePoints[0].Type, "Left");
  EXPECT_NEAR(Map.CoursePoints[0].DistanceKm, 0.12, 1e-6);
  EXPECT_EQ(Map.CoursePoints[1].Name, "Top");
  EXPECT_NEAR(Map.CoursePoints[1].DistanceKm, 0.15, 1e-6);  // by its position
  EXPECT_EQ(Map.CoursePoints[2].Name, "Tap");
  EXPECT_NEAR(Map.CoursePoints[2].DistanceKm, 0.15, 1e-6);  // by its time, placed on the track
  EXPECT_NEAR(Map.CoursePoints[2].Where.North, Map.Track.back().Where.North, 1e-6);

  // The bounds hold everything; nearest point and places along the track.
  EXPECT_LE(Map.South, Map.Track.front().Where.North);
  EXPECT_GE(Map.North, Map.Track.back().Where.North);
  EXPECT_EQ(Map.Nearest_Point({0, Map.Track[3].Where.North + 3}), 3u);
  const auto Middle = Map.Place_At(0.06);
  ASSERT_TRUE(Middle);
  EXPECT_NEAR(Middle->North, (Map.Track[2].Where.North + Map.Track[3].Where.North) / 2, 1e-6);
  EXPECT_NEAR(Map.Place_At(-1)->North, Map.Track.front().Where.North, 1e-9);
  EXPECT_NEAR(Map.Place_At(99)->North, Map.Track.back().Where.North, 1e-9);

  // The list's rows: times after the start, distances in km or miles.
  const std::vector<CourseMapRow> Rows = CoursePoint_Rows(Map, UnitSystem::Metric);
  ASSERT_EQ(Rows.size(), 3u);
  EXPECT_EQ(Rows[0].Distance, "0.12");
  EXPECT_EQ(Rows[0].Time, "0:00:20");
  EXPECT_EQ(Rows[1].Time, "");                                                 // no time of its own
  EXPECT_EQ(CoursePoint_Rows(Map, UnitSystem::Imperial)[1].Distance, "0.09");  // 150 m
}

// A GPX's waypoints on the map and in the list: their whole names with the entities of the
// course's text decoded (not "Cafe &amp; Bac"), their types as the course keeps them (a
// sharp right's arrow), and the names each unit shows, cut on the text and not its entities.
TEST(CourseMap, CoursePointsKeepTheirWholeNamesAndShowWhatEachUnitShows) {
  const std::string Gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "<wpt lat=\"47.0005\" lon=\"8\"><name>Caf\xC3\xA9 &amp; B\xC3\xA4"
      "ckerei</name><sym>restaurant-24</sym></wpt>\n"
      "<wpt lat=\"47.001\" lon=\"8\"><name>Turn &lt;sharp&gt; right</name><type>sharp_right</type></wpt>\n"
      "<trk><name>Map</name><trkseg>\n"
      "<trkpt lat=\"47\" lon=\"8\"/><trkpt lat=\"47.0005\" lon=\"8\"/><trkpt lat=\"47.001\" lon=\"8\"/>\n"
      "</trkseg></trk></gpx>\n";
  NullServices None;
  const LoadedCourse Course = Load_CourseBytes(Gpx, "map.gpx", None);
  ASSERT_TRUE(Course.Loaded()) << Course.Refusal->what();
  const CourseMap Map = Build_CourseMap(Course);
  ASSERT_EQ(Map.CoursePoints.size(), 2u);
  EXPECT_EQ(Map.CoursePoints[0].Name,
            "Caf\xC3\xA9 & B\xC3\xA4"
            "ckerei");
  EXPECT_EQ(Map.CoursePoints[0].TrainingCenterName, "Cafe Backe");
  EXPECT_EQ(Map.CoursePoints[0].FitName,
            "Caf\xC3\xA9 B\xC3\xA4"
            "ckerei");
  EXPECT_EQ(Map.CoursePoints[0].Type, "Food");
  EXPECT_EQ(Map.CoursePoints[1].Name, "Turn <sharp> right");
  EXPECT_EQ(Map.CoursePoints[1].TrainingCenterName, "Turn right");
  EXPECT_EQ(Map.CoursePoints[1].FitName, "Turn right");
  EXPECT_EQ(Map.CoursePoints[1].Type, "Sharp Right");
  EXPECT_EQ(Point_TypeSymbol(Map.CoursePoints[1].Type), Point_TypeSymbol("Right"));
  const std::vector<CourseMapRow> Rows = CoursePoint_Rows(Map, UnitSystem::Metric);
  ASSERT_EQ(Rows.size(), 2u);
  EXPECT_EQ(Rows[0].Name, Map.CoursePoints[0].Name);
  EXPECT_EQ(Rows[0].TrainingCenterName, "Cafe Backe");
  EXPECT_EQ(Rows[1].FitName, "Turn right");
}

TEST(CourseMap, IsEmptyForARefusedCourse) {
  NullServices None;
  const LoadedCourse Refused = Load_CourseBytes("", "empty.crs", None);
  ASSERT_FALSE(Refused.Loaded());
  const CourseMap Map = Build_CourseMap(Refused);
  EXPECT_TRUE(Map.Empty());
  EXPECT_TRUE(Map.CoursePoints.empty());
  EXPECT_FALSE(Map.Nearest_Point({0, 0}));
  EXPECT_FALSE(Map.Place_At(1));
  EXPECT_TRUE(Build_CourseMap(LoadedCourse()).Empty());
}

TEST(CourseMap, TypeSymbols) {
  struct Case {
    const char* Type;
    const char* Symbol;
  };
  const Case Cases[] = {{"Left", "\u2190"},   {"RIGHT", "\u2192"},   {"Summit", "\u25B2"},    {"Water", "W"},
                        {"First Aid", "+"},   {"4th Category", "4"}, {"Hors Category", "HC"}, {"Generic", "\u2022"},
                        {"Bakery", "\u2022"}, {"", "\u2022"}};
  for (const Case& C : Cases) EXPECT_EQ(Point_TypeSymbol(C.Type), C.Symbol) << C.Type;
}

TEST(MapView, FitsZoomsAboutThePointerAndFollowsADrag) {
  MapView View;
  View.Fit(-500, 1500, 0, 400, 400, 300, 20);
  // 2000 m across 360 pixels: the width decides.
  EXPECT_NEAR(View.Metres_PerPixel(), 2000.0 / 360, 1e-9);
  EXPECT_NEAR(View.Centre().East, 500, 1e-9);
  EXPECT_NEAR(View.Centre().North, 200, 1e-9);
  const PixelPoint West = View.To_Pixel({-500, 200}, 400, 300);
  EXPECT_NEAR(West.X, 20, 1e-9);
  EXPECT_NEAR(West.Y, 150, 1e-9);
  EXPECT_LT(View.To_Pixel({0, 400}, 400, 300).Y, View.To_Pixel({0, 0}, 400, 300).Y);  // north is up

  // Zooming keeps the ground under the pointer where it is.
  const PixelPoint Pointer{300, 80};
  const MapProjection::Point Under = View.To_Ground(Pointer, 400, 300);
  View.Zoom_At(2, Pointer, 400, 300);
  EXPECT_NEAR(View.Metres_PerPixel(), 1000.0 / 360, 1e-9);
  const PixelPoint Again = View.To_Pixel(Under, 400, 300);
  EXPECT_NEAR(Again.X, Pointer.X, 1e-9);
  EXPECT_NEAR(Again.Y, Pointer.Y, 1e-9);

  // A drag moves the ground with the mouse.
  const MapProjection::Point Before = View.To_Ground({100, 100}, 400, 300);
  View.Pan(30, -10);
  const PixelPoint Moved = View.To_Pixel(Before, 400, 300);
  EXPECT_NEAR(Moved.X, 130, 1e-9);
  EXPECT_NEAR(Moved.Y, 90, 1e-9);

  // Neither zoom goes beyond its limits; a single point fits at 1 m per pixel.
  for (int k = 0; k < 100; ++k) View.Zoom_At(10, Pointer, 400, 300);
  EXPECT_EQ(View.Metres_PerPixel(), MapView::Closest);
  for (int k = 0; k < 100; ++k) View.Zoom_At(0.1, Pointer, 400, 300);
  EXPECT_EQ(View.Metres_PerPixel(), MapView::Farthest);
  View.Fit(5, 5, 7, 7, 400, 300, 20);
  EXPECT_EQ(View.Metres_PerPixel(), 1);
  EXPECT_NEAR(View.Centre().East, 5, 1e-12);
}

TEST(Units, ConvertAndChooseRoundScaleBars) {
  EXPECT_NEAR(Distance_InUnit(1.609344, UnitSystem::Imperial), 1, 1e-12);
  EXPECT_NEAR(Altitude_InUnit(0.3048, UnitSystem::Imperial), 1, 1e-12);
  EXPECT_EQ(Distance_InUnit(12.5, UnitSystem::Metric), 12.5);
  EXPECT_NEAR(Kilometres_FromUnit(Distance_InUnit(7.3, UnitSystem::Imperial), UnitSystem::Imperial), 7.3, 1e-12);
  EXPECT_EQ(Read_UnitName(Unit_Name(UnitSystem::Imperial)), UnitSystem::Imperial);
  EXPECT_EQ(Read_UnitName("nonsense"), UnitSystem::Metric);

  struct Case {
    double MetresPerPixel, MaxPixels;
    UnitSystem Units;
    const char* Text;
    double Metres;
  };
  const Case Cases[] = {
      {1, 100, UnitSystem::Metric, "100 m", 100},
      {7, 100, UnitSystem::Metric, "500 m", 500},
      {10, 100, UnitSystem::Metric, "1 km", 1000},  // one km is written in km
      {30, 100, UnitSystem::Metric, "2 km", 2000},
      {0.01, 100, UnitSystem::Metric, "1 m", 1},
      {1, 100, UnitSystem::Imperial, "200 ft", 200 * 0.3048},
      {20, 100, UnitSystem::Imperial, "1 mi", 1609.344},  // 1.24 mi: a mile beats 5000 ft
      {100, 100, UnitSystem::Imperial, "5 mi", 5 * 1609.344},
  };
  for (const Case& C : Cases) {
    const ScaleBar Bar = Choose_ScaleBar(C.MetresPerPixel, C.MaxPixels, C.Units);
    EXPECT_EQ(Bar.Text, C.Text) << C.MetresPerPixel;
    EXPECT_NEAR(Bar.Metres, C.Metres, 1e-9) << C.MetresPerPixel;
    EXPECT_LE(Bar.Pixels, C.MaxPixels + 1e-9);
    EXPECT_NEAR(Bar.Pixels, Bar.Metres / C.MetresPerPixel, 1e-9);
  }
  EXPECT_EQ(Choose_ScaleBar(0, 100, UnitSystem::Metric).Pixels, 0);
}

TEST(MapTiles, NumbersCornersZoomAndUrls) {
  EXPECT_EQ(Tile_At(0.0001, 0.0001, 1), (TileIndex{1, 1, 0}));
  EXPECT_EQ(Tile_At(-0.0001, -0.0001, 1), (TileIndex{1, 0, 1}));
  EXPECT_EQ(Tile_At(47.3769, 8.5417, 12), (TileIndex{12, 2145, 1434}));  // Zurich
  EXPECT_EQ(Tile_At(89.9, 179.99, 3), (TileIndex{3, 7, 0}));             // clamped to the world

  // The tile's corners hold the point, in the projection's metres.
  const MapProjection P(47.37, 8.54);
  const TileIndex T = Tile_At(47.3769, 8.5417, 12);
  const MapProjection::Point NorthWest = Tile_Corner(P, 12, T.X, T.Y);
  const MapProjection::Point SouthEast = Tile_Corner(P, 12, T.X + 1, T.Y + 1);
  const MapProjection::Point Here = P.Project(47.3769, 8.5417);
  EXPECT_LT(NorthWest.East, Here.East);
  EXPECT_GT(SouthEast.East, Here.East);
  EXPECT_GT(NorthWest.North, Here.North);
  EXPECT_LT(SouthEast.North, Here.North);
  // A tile at zoom 12 is about 6.6 km on the ground at this latitude.
  EXPECT_NEAR(SouthEast.East - NorthWest.East, 40075016.686 * std::cos(47.37 * std::numbers::pi / 180) / 4096, 1);

  // The zoom whose pixels come nearest to the view's.
  const double AtZero = 40075016.686 * std::cos(47.37 * std::numbers::pi / 180) / 256;
  EXPECT_EQ(Tile_Zoom(P, AtZero / 4096), 12);
  EXPECT_EQ(Tile_Zoom(P, AtZero / 4096 * 1.3), 12);
  EXPECT_EQ(Tile_Zoom(P, AtZero / 4096 * 1.6), 11);
  EXPECT_EQ(Tile_Zoom(P, 0.0001), 19);
  EXPECT_EQ(Tile_Zoom(P, 1e9), 0);

  EXPECT_EQ(Tile_Url("https://{s}.tile.example/{z}/{x}/{y}.png?k={z}", {12, 2145, 1434}),
            "https://a.tile.example/12/2145/1434.png?k=12");
  EXPECT_EQ(Tile_Url("http://127.0.0.1:8080/t/{x}-{y}-{z}", {3, 1, 2}), "http://127.0.0.1:8080/t/1-2-3");
}

}  // namespace
}  // namespace korvelin
