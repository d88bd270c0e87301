// Heights from terrain tiles through the one load: made-up tiles of both sizes (one zipped)
// whose heights are a known function of the position, courses across them and off their
// edge, voids, filling only the missing heights or replacing all, a GPX route without
// elevations, the notes' and refusals' messages, and a course reversed or split after.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "convert/CourseOperations.h"
#include "convert/Load.h"
#include "course/Message.h"
#include "course/Values.h"
#include "support/CourseBuilder.h"
#include "support/MadeUpTiles.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The tiles from 46 N 7 E to 47 N 9 E: the western of 1 arc-second, the eastern of 3,
// zipped; nothing east of 9 E.
class TerrainLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    tiles_.Write("N46E007.hgt", test::Tile_Bytes(46, 7, 3601));
    test::Write_Zipped(tiles_.path() / "N46E008.hgt.zip", "N46E008.hgt", test::Tile_Bytes(46, 8, 1201));
  }

  LoadOptions With_Tiles(bool Replace = false) const {
    LoadOptions options;
    options.Terrain.Folder = tiles_.path().string();
    options.Terrain.Replace = Replace;
    return options;
  }

  test::TempFolder tiles_;
};

// A course along 46.5 N from East to East + Count * 0.005 degrees (about 380 m a step), a
// point every 0.005 degrees, its altitude Altitude(k) (empty: none).
std::string Course_East(double East, int Count, const std::function<std::string(int)>& Altitude) {
  test::CourseBuilder course;
  for (int k = 0; k < Count; ++k) {
    char time[32];
    std::snprintf(time, sizeof time, "2024-05-01T%02d:%02d:%02dZ", 8 + k * 60 / 3600, k * 60 / 60 % 60, 0);
    course.Point({time, "46.5", Write_Number(East + 0.005 * k), Altitude(k), ""});
  }
  return course.Text();
}

LoadedCourse Load(const std::string& Bytes, const std::string& Name, const LoadOptions& Options) {
  NullServices services;
  return Load_CourseBytes(Bytes, Name, services, Options);
}

// The blocks' longitudes and altitudes as the conversion starts from them: what the tiles gave.
struct Prepared {
  double Longitude, Altitude;
  bool HasAltitude;
};
std::vector<Prepared> Prepared_Points(const LoadedCourse& Loaded) {
  std::vector<Prepared> points;
  for (const TrackPointBlock& block : Loaded.TrackPoints)
    points.push_back({block.Point.LongitudeDegrees, block.Point.AltitudeMeters, block.Has_Altitude()});
  return points;
}

// Across both tiles and off the eastern one's edge: every point on the tiles takes their
// height, the ones beyond keep none and are filled from their neighbours; the note names the
// missing tile and the course converts.
TEST_F(TerrainLoad, ACourseAcrossTwoTilesAndOffTheirEdgeTakesTheirHeights) {
  const int count = 241;  // 7.9025 .. 9.1025
  const LoadedCourse loaded = Load(Course_East(7.9025, count, [](int) { return ""; }), "east.crs", With_Tiles());
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  int onTiles = 0;
  for (const Prepared& point : Prepared_Points(loaded)) {
    ASSERT_TRUE(point.HasAltitude);
    if (point.Longitude < 9) {
      ++onTiles;
      EXPECT_NEAR(point.Altitude, test::Made_UpGround(46.5, point.Longitude), 0.51) << point.Longitude;
    }
  }
  EXPECT_EQ(onTiles, 220);
  EXPECT_THAT(loaded.Notes, Contains("Heights from terrain tiles for 220 track points"));
  EXPECT_THAT(loaded.Notes, Contains("No terrain tile for 21 track points, left unchanged (the folder lacks N46E009)"));
  EXPECT_THAT(loaded.Notes, Contains("Altitudes filled in for 21 track points"));
  // The notes carry their messages, so that the window says them in its language.
  for (const Note& note : loaded.Notes) {
    if (note.rfind("Heights from", 0) == 0) {
      EXPECT_EQ(note.Said(), Message(MessageId::NoteHeightsFromTerrainTilesTrackPoints, {Figure(220)}));
    } else if (note.rfind("No terrain tile", 0) == 0) {
      EXPECT_EQ(note.Said(), Message(MessageId::NoteNoTerrainTileTrackPointsLacks, {Figure(21), "N46E009"}));
    }
    if (note.Said().Id != MessageId::Text) {
      EXPECT_EQ(English_Text(note.Said()), note);
    }
  }
  // The smoothed profile climbs what the ground does on the tiles, and is flat beyond.
  const double rise = test::Made_UpGround(46.5, 8.9975) - test::Made_UpGround(46.5, 7.9025);
  EXPECT_NEAR(loaded.Totals.TotalIncrease, rise, 2.0);
  EXPECT_EQ(loaded.Totals.TotalDecrease, 0);
}

// Fill-only keeps the heights a course has; --dem-replace takes the tiles' for every point
// on them, and the points beyond keep their own.
TEST_F(TerrainLoad, ReplacingTakesTheTilesHeightForEveryPointFillingOnlyForThoseWithout) {
  // 8.9025 .. 9.0975: twenty points on the tile, twenty beyond; every other one has 5 m.
  const std::string course = Course_East(8.9025, 40, [](int K) { return K % 2 == 0 ? "5" : ""; });
  for (const bool replace : {false, true}) {
    const LoadedCourse loaded = Load(course, "half.crs", With_Tiles(replace));
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    const std::vector<Prepared> points = Prepared_Points(loaded);
    ASSERT_EQ(points.size(), 40u);
    for (std::size_t k = 0; k < points.size(); ++k) {
      const double ground = test::Made_UpGround(46.5, points[k].Longitude);
      const bool own = k % 2 == 0;
      if (points[k].Longitude < 9 && (replace || !own)) {
        EXPECT_NEAR(points[k].Altitude, ground, 0.51) << replace << " " << k;
      } else if (own) {
        EXPECT_EQ(points[k].Altitude, 5) << replace << " " << k;
      }
    }
    EXPECT_THAT(loaded.Notes, Contains(replace ? "Heights from terrain tiles for 20 track points"
                                               : "Heights from terrain tiles for 10 track points"));
    EXPECT_THAT(loaded.Notes, Contains(std::string("No terrain tile for ") + (replace ? "20" : "10") +
                                       " track points, left unchanged (the folder lacks N46E009)"));
  }
}

// Where the tile has no data the points keep what they had (here none: then their
// neighbours' heights), noted; the course converts.
TEST_F(TerrainLoad, PointsOnAVoidKeepWhatTheyHad) {
  const auto voids = [](double Latitude, double Longitude) {
    return Latitude > 46.4 && Latitude < 46.6 && Longitude > 7.4 && Longitude < 7.6;
  };
  tiles_.Write("N46E007.hgt", test::Tile_Bytes(46, 7, 3601, test::Made_UpGround, voids));
  // 7.3025 .. 7.6975: 40 of the 80 points lie on the void.
  const LoadedCourse loaded = Load(Course_East(7.3025, 80, [](int) { return ""; }), "void.crs", With_Tiles());
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes, Contains("Heights from terrain tiles for 40 track points"));
  EXPECT_THAT(loaded.Notes, Contains("No data in the terrain tiles for 40 track points, left unchanged"));
  EXPECT_THAT(loaded.Notes, Contains("Altitudes filled in for 40 track points"));
  for (const Prepared& point : Prepared_Points(loaded))
    if (point.Longitude < 7.4 || point.Longitude > 7.6) {
      EXPECT_NEAR(point.Altitude, test::Made_UpGround(46.5, point.Longitude), 0.51) << point.Longitude;
    }
}

// A GPX track without any elevation: every point takes the ground's height, and the note
// that it is all at 0 m is not given.
TEST_F(TerrainLoad, AGpxWithoutElevationsGetsHeights) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"tests\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <trk><name>Flat</name><trkseg>\n";
  for (int k = 0; k < 50; ++k)
    gpx += "    <trkpt lat=\"" + Write_Number(46.3 + 0.002 * k) + "\" lon=\"" + Write_Number(7.95 + 0.002 * k) +
           "\"></trkpt>\n";
  gpx += "  </trkseg></trk>\n</gpx>\n";
  const LoadedCourse plain = Load(gpx, "flat.gpx", LoadOptions());
  ASSERT_TRUE(plain.Loaded());
  EXPECT_THAT(plain.Notes, Contains("The GPX has no elevations: every track point is at 0 m"));

  const LoadedCourse loaded = Load(gpx, "flat.gpx", With_Tiles());
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_THAT(loaded.Notes, Contains("Heights from terrain tiles for 50 track points"));
  EXPECT_THAT(loaded.Notes, Not(Contains(HasSubstr("no elevations"))));
  ASSERT_EQ(loaded.TrackPoints.size(), 50u);
  for (const TrackPointBlock& block : loaded.TrackPoints)
    EXPECT_NEAR(block.Point.AltitudeMeters,
                test::Made_UpGround(block.Point.LatitudeDegrees, block.Point.LongitudeDegrees), 0.51);
  EXPECT_GT(loaded.Totals.TotalIncrease, 1000);
}

// A folder that is none, or a tile that is no tile, makes the load fail, named.
TEST_F(TerrainLoad, AMissingFolderOrABrokenTileIsRefused) {
  const std::string course = Course_East(7.5, 10, [](int) { return ""; });
  LoadOptions none = With_Tiles();
  none.Terrain.Folder += "/nothing";
  const LoadedCourse missing = Load(course, "a.crs", none);
  ASSERT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.Refusal->reason(), "the folder of terrain tiles \"" + none.Terrain.Folder + "\" is not a folder");
  EXPECT_EQ(missing.Refusal->reason_message().Id, MessageId::ReasonTerrainFolderNotAFolder);

  tiles_.Write("N46E007.hgt", "short");
  const LoadedCourse broken = Load(course, "a.crs", With_Tiles());
  ASSERT_FALSE(broken.Loaded());
  EXPECT_THAT(broken.Refusal->reason(), HasSubstr("N46E007.hgt\": it holds 5 bytes, not 2884802"));
  const Message& said = broken.Refusal->reason_message();
  EXPECT_EQ(said.Id, MessageId::ReasonCannotReadTerrainTile);
  ASSERT_EQ(said.Parts.size(), 2u);
  EXPECT_EQ(said.Parts[1], Message(MessageId::ReasonTerrainTileSize, {Figure(5), Figure(2884802), Figure(25934402)}));
}

// A course reversed or split is loaded again from the converted one, which holds the tiles'
// heights already: they are taken once, and noted once.
TEST_F(TerrainLoad, AReversedOrSplitCourseTakesTheHeightsOnce) {
  const std::string course = Course_East(7.9025, 120, [](int K) { return K % 2 == 0 ? "5" : ""; });
  for (const bool replace : {false, true}) {
    const LoadOptions options = With_Tiles(replace);
    LoadedCourse loaded = Load(course, "east.crs", options);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    const std::vector<double> forward = [&] {
      std::vector<double> heights;
      for (const Prepared& point : Prepared_Points(loaded)) heights.push_back(point.Altitude);
      return heights;
    }();
    CourseOperations operations;
    operations.Reverse = true;
    operations.SplitEveryMeters = 20000;
    NullServices services;
    const std::vector<LoadedCourse> stages = Apply_CourseOperations(loaded, operations, services, options);
    ASSERT_GE(stages.size(), 2u);
    for (const LoadedCourse& stage : stages) {
      SCOPED_TRACE(stage.CoursePath);
      ASSERT_TRUE(stage.Loaded());
      int heightNotes = 0;
      for (const Note& note : stage.Notes) heightNotes += note.rfind("Heights from terrain tiles", 0) == 0;
      EXPECT_EQ(heightNotes, 1) << replace;
    }
    // The reversed course's first place is the forward one's last, at its height.
    const LoadedCourse& first = stages.front();
    ASSERT_FALSE(first.TrackPoints.empty());
    EXPECT_NEAR(first.TrackPoints.front().Point.AltitudeMeters, forward.back(), 0.01) << replace;
  }
}

}  // namespace
}  // namespace korvelin
