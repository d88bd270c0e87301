// Turn cues made from the track's shape: made-up courses whose turns and bends are known
// (a city grid, a hairpin climb, curving roads, an out-and-back, a loop that passes a
// junction twice), the cues they give in both outputs, the lead, and courses that keep
// their own cues.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "convert/TurnCues.h"
#include "course/PlaneAround.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "format/fit/FitCourseChecks.h"
#include "format/fit/FitCourseWriter.h"
#include "format/fit/FitPointTypes.h"
#include "support/CourseBuilder.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr double BaseLatitude = 47.37, BaseLongitude = 8.54;

// A made-up route drawn as a planner draws one, leg by leg, with the turns it should cue.
class Route {
 public:
  struct Expected {
    double Distance;
    TurnKind Kind;
  };

  Route() { Add_Point(); }

  // Straight on for Metres, a point every Spacing metres.
  Route& Straight(double Metres, double Spacing = 25) {
    const int steps = std::max(1, static_cast<int>(std::ceil(Metres / Spacing)));
    for (int k = 0; k < steps; ++k) Step(Metres / steps);
    return *this;
  }
  // A turn at one point, as at a junction: Degrees to the left (negative: right).
  Route& Junction(double Degrees, TurnKind Cue) {
    expected_.push_back({distance_, Cue});
    heading_ += Degrees * std::numbers::pi / 180;
    return *this;
  }
  // A turn at one point that makes no cue (too slight).
  Route& Kink(double Degrees) {
    heading_ += Degrees * std::numbers::pi / 180;
    return *this;
  }
  // A bend of Degrees (left positive) on a circle of Radius metres, a point every Spacing
  // metres; Cue when it is so tight that it counts as a turn.
  Route& Bend(double Degrees, double Radius, double Spacing = 4) {
    const double arc = std::abs(Degrees) * std::numbers::pi / 180 * Radius;
    const int steps = std::max(1, static_cast<int>(std::ceil(arc / Spacing)));
    const double turn = Degrees * std::numbers::pi / 180 / steps;
    for (int k = 0; k < steps; ++k) {
      heading_ += turn / 2;
      Step(arc / steps);
      heading_ += turn / 2;
    }
    return *this;
  }
  Route& Cue_Here(TurnKind Kind) {
    expected_.push_back({distance_, Kind});
    return *this;
  }
  Route& Waypoint(const std::string& Name, const std::string& Type) {
    waypoints_ += "<wpt lat=\"" + Write_Number(points_.back().first) + "\" lon=\"" +
                  Write_Number(points_.back().second) + "\"><name>" + Name + "</name><type>" + Type + "</type></wpt>";
    return *this;
  }

  std::string Gpx() const {
    std::string text =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\">" +
        waypoints_ + "<trk><name>Shape</name><trkseg>\n";
    for (const auto& [lat, lon] : points_)
      text += "<trkpt lat=\"" + Write_Number(lat) + "\" lon=\"" + Write_Number(lon) + "\"><ele>400</ele></trkpt>\n";
    return text + "</trkseg></trk></gpx>\n";
  }
  const std::vector<Expected>& Cues() const { return expected_; }

 private:
  void Step(double Metres) {
    x_ += Metres * std::cos(heading_);
    y_ += Metres * std::sin(heading_);
    distance_ += Metres;
    Add_Point();
  }
  void Add_Point() {
    const double lat = BaseLatitude + y_ / MetresPerDegree;
    points_.emplace_back(lat, BaseLongitude + x_ / (MetresPerDegree * std::cos(BaseLatitude * std::numbers::pi / 180)));
  }

  double x_ = 0, y_ = 0, heading_ = 0, distance_ = 0;
  std::vector<std::pair<double, double>> points_;
  std::vector<Expected> expected_;
  std::string waypoints_;
};

LoadedCourse Load_Route(const Route& Shape, bool TurnCues = true, double Lead = 0) {
  NullServices services;
  LoadOptions options;
  options.TurnCues = TurnCues;
  options.CueLeadMetres = Lead;
  return Load_CourseBytes(Shape.Gpx(), "shape.gpx", services, options);
}

// The course points of a converted course as its Training Center output holds them.
struct WrittenCue {
  std::string Name, Type;
  double Latitude = 0, Longitude = 0;
  std::string Time;
};
std::vector<WrittenCue> Written_Cues(const ConvertedCourse& Converted) {
  std::vector<WrittenCue> cues;
  bool in = false;
  for (const std::string& line : test::Lines_Of(test::Written_Bytes(Converted))) {
    if (Contains_NoCase(line, "<CoursePoint>")) {
      cues.emplace_back();
      in = true;
    }
    if (!in) continue;
    if (const std::string_view v = Get_TagValue(line, "<Name>", "</Name>"); !v.empty()) cues.back().Name = v;
    if (const std::string_view v = Get_TagValue(line, "<Time>", "</Time>"); !v.empty()) cues.back().Time = v;
    if (const std::string_view v = Get_TagValue(line, "<PointType>", "</PointType>"); !v.empty()) cues.back().Type = v;
    if (const std::string_view v = Get_TagValue(line, "<LatitudeDegrees>", "</LatitudeDegrees>"); !v.empty())
      cues.back().Latitude = Read_Number(v).value_or(0);
    if (const std::string_view v = Get_TagValue(line, "<LongitudeDegrees>", "</LongitudeDegrees>"); !v.empty())
      cues.back().Longitude = Read_Number(v).value_or(0);
    if (Contains_NoCase(line, "</CoursePoint>")) in = false;
  }
  return cues;
}

// The converted course's lines as it keeps them (before the Training Center output's forms).
std::string Kept_Text(const ConvertedCourse& Converted) {
  std::string text;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces())
    if (!piece.Blocks)
      for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k)
        text.append(Converted.Kept_Line(k)).push_back('\n');
  return text;
}

std::string Kinds_Text(const std::vector<TurnCue>& Cues) {
  std::string text;
  for (const TurnCue& cue : Cues)
    text += std::string(Words_Of(cue.Kind).Name) + " at " + std::to_string(std::lround(cue.DistanceMeters)) + " m; ";
  return text;
}

TEST(TurnCues, MadeUpTurnsAndBendsGiveTheCuesExpected) {
  struct Case {
    const char* What;
    Route Shape;
  };
  using K = TurnKind;
  const Case cases[] = {
      {"a city grid", Route()
                          .Straight(150)
                          .Junction(90, K::Left)
                          .Straight(120)
                          .Junction(-90, K::Right)
                          .Straight(200)
                          .Junction(-90, K::Right)
                          .Straight(100)
                          .Junction(90, K::Left)
                          .Straight(150)},
      {"a city grid drawn with points only at the corners",
       Route().Straight(300, 300).Junction(90, K::Left).Straight(180, 180).Junction(-90, K::Right).Straight(250, 250)},
      {"a hairpin climb without junctions", Route()
                                                .Straight(300)
                                                .Bend(180, 12)
                                                .Straight(300)
                                                .Bend(-180, 12)
                                                .Straight(250)
                                                .Bend(180, 15, 8)
                                                .Straight(300)
                                                .Bend(-170, 10, 10)
                                                .Straight(200)},
      {"curving roads", Route()
                            .Straight(200)
                            .Bend(90, 60)
                            .Straight(100)
                            .Bend(-120, 40)
                            .Straight(200)
                            .Bend(45, 100)
                            .Straight(100)
                            .Bend(-90, 25, 6)
                            .Straight(200)},
      {"an out-and-back", Route().Straight(500).Junction(180, K::UTurn).Straight(500)},
      {"slight, sharp and too slight turns", Route()
                                                 .Straight(200)
                                                 .Junction(45, K::SlightLeft)
                                                 .Straight(200)
                                                 .Junction(-135, K::SharpRight)
                                                 .Straight(200)
                                                 .Kink(20)
                                                 .Straight(200)
                                                 .Junction(-40, K::SlightRight)
                                                 .Straight(200)
                                                 .Junction(140, K::SharpLeft)
                                                 .Straight(200)},
      {"a junction whose corner is rounded",
       Route().Straight(200).Bend(90, 4, 2).Straight(150).Bend(-90, 5, 2).Straight(150)},
      {"a loop that passes a junction twice (a lollipop)", Route()
                                                               .Straight(300)
                                                               .Junction(90, K::Left)
                                                               .Straight(200)
                                                               .Junction(-90, K::Right)
                                                               .Straight(200)
                                                               .Junction(-90, K::Right)
                                                               .Straight(400)
                                                               .Junction(-90, K::Right)
                                                               .Straight(200)
                                                               .Junction(-90, K::Right)
                                                               .Straight(200)
                                                               .Junction(90, K::Left)
                                                               .Straight(300)},
      {"a junction just after a bend the other way",
       Route().Straight(200).Bend(-60, 40).Straight(15).Junction(90, K::Left).Straight(200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const LoadedCourse loaded = Load_Route(c.Shape);
    ASSERT_TRUE(loaded.Loaded());
    const std::vector<TurnCue> found = Find_Turns(loaded.Converted.Blocks());
    std::vector<Route::Expected> expected = c.Shape.Cues();
    // The rounded corners' turns lie at the middle of their bends.
    if (std::string(c.What).find("rounded") != std::string::npos)
      expected = {{200 + 3.1, K::Left}, {200 + 6.3 + 150 + 3.9, K::Right}};
    ASSERT_EQ(found.size(), expected.size()) << Kinds_Text(found);
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].Kind, expected[k].Kind) << k << ": " << Kinds_Text(found);
      EXPECT_NEAR(found[k].DistanceMeters, expected[k].Distance, 3) << k;
    }
  }
}

// A generator of its own, so that the routes are the same with every standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t Seed) : state_(Seed) {}
  double Uniform(double Low, double High) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return Low + (High - Low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

// Routes drawn at random as road planners draw them: straight roads with slight kinks, a
// point every 8-60 m; at each leg's end a junction turn of 45-150 degrees (some with a
// corner rounded over a few metres), a bend of a 10-80 m radius (hairpins among them), or
// straight on. They judge the rule and took no part in choosing its numbers: the junctions
// are the planner's cues, and the made cues must find 85 % of them (the same side, within
// 40 m) with 80 % of the made cues among them.
TEST(TurnCues, RoutesDrawnAtRandomMeetTheGoalsOfRecallAndPrecision) {
  Draw draw(29);
  int expected = 0, found = 0, made = 0, theirs = 0;
  for (int r = 0; r < 40; ++r) {
    Route route;
    for (int leg = 0; leg < 25; ++leg) {
      const double length = draw.Uniform(60, 400), spacing = draw.Uniform(8, 60);
      for (double done = 0; done < length;) {
        const double step = std::min(spacing, length - done);
        route.Straight(step, step).Kink(draw.Uniform(-6, 6));
        done += step;
      }
      const double what = draw.Uniform(0, 1);
      const double side = draw.Uniform(0, 1) < 0.5 ? 1 : -1;
      if (what < 0.45) {
        const double angle = side * draw.Uniform(45, 150);
        if (draw.Uniform(0, 1) < 0.3)
          route.Cue_Here(angle > 0 ? TurnKind::Left : TurnKind::Right)
              .Bend(angle, draw.Uniform(3, 6), draw.Uniform(1.5, 3));
        else
          route.Junction(angle, angle > 0 ? TurnKind::Left : TurnKind::Right);
      } else if (what < 0.75) {
        route.Bend(side * draw.Uniform(30, 180), draw.Uniform(10, 80), draw.Uniform(3, 10));
      } else {
        route.Kink(draw.Uniform(-15, 15));
      }
    }
    const LoadedCourse loaded = Load_Route(route);
    ASSERT_TRUE(loaded.Loaded());
    const std::vector<TurnCue> cues = Find_Turns(loaded.Converted.Blocks());
    std::vector<bool> matched(cues.size(), false);
    for (const Route::Expected& turn : route.Cues()) {
      ++expected;
      const bool left = turn.Kind == TurnKind::Left;
      for (std::size_t c = 0; c < cues.size(); ++c) {
        const bool cueLeft = cues[c].TurnDegrees > 0;
        if (matched[c] || cueLeft != left || std::abs(cues[c].DistanceMeters - turn.Distance) > 40) continue;
        matched[c] = true;
        ++found;
        break;
      }
    }
    made += static_cast<int>(cues.size());
    for (const bool m : matched) theirs += m ? 1 : 0;
  }
  const double recall = 100.0 * found / expected, precision = 100.0 * theirs / made;
  std::cout << "random routes: " << found << " of " << expected << " turns found (" << recall << " %), " << theirs
            << " of " << made << " made cues theirs (" << precision << " %)\n";
  EXPECT_GE(recall, 85);
  EXPECT_GE(precision, 80);
}

TEST(TurnCues, KindsAndTheirWords) {
  const std::pair<double, TurnKind> kinds[] = {
      {36, TurnKind::SlightLeft}, {-54, TurnKind::SlightRight}, {55, TurnKind::Left},   {-124, TurnKind::Right},
      {125, TurnKind::SharpLeft}, {-159, TurnKind::SharpRight}, {160, TurnKind::UTurn}, {-180, TurnKind::UTurn},
  };
  for (const auto& [degrees, kind] : kinds) EXPECT_EQ(Kind_Of(degrees), kind) << degrees;
  const TurnKind all[] = {TurnKind::SlightLeft, TurnKind::Left,       TurnKind::SharpLeft, TurnKind::SlightRight,
                          TurnKind::Right,      TurnKind::SharpRight, TurnKind::UTurn};
  for (const TurnKind kind : all) {
    const TurnWords words = Words_Of(kind);
    // Whole in a FIT course; the type a course keeps reads back as itself, and Training
    // Center's nearest is the turn's side (a u-turn's none).
    EXPECT_LE(words.Name.size(), FitPointNameBytes) << words.Name;
    EXPECT_EQ(Fit_CoursePointType(Fit_PointTypeName(words.FitType)), words.FitType) << words.Name;
    const bool left = kind == TurnKind::SlightLeft || kind == TurnKind::Left || kind == TurnKind::SharpLeft;
    EXPECT_EQ(Training_CenterPointType(words.FitType), kind == TurnKind::UTurn ? "Generic"
                                                       : left                  ? "Left"
                                                                               : "Right")
        << words.Name;
  }
  EXPECT_EQ(Words_Of(TurnKind::SlightLeft).FitType, fit_type::SlightLeft);
  EXPECT_EQ(Words_Of(TurnKind::SharpRight).FitType, fit_type::SharpRight);
  EXPECT_EQ(Words_Of(TurnKind::UTurn).FitType, fit_type::UTurn);
  EXPECT_EQ(Words_Of(TurnKind::SharpRight).Name, "Sharp right");
  EXPECT_EQ(Words_Of(TurnKind::UTurn).Name, "U-turn");
}

// The window names the made cues in its language: the names given for the kinds, whole in
// the course and the FIT output, shortened to 10 characters in the Training Center output.
TEST(TurnCues, MadeCuesTakeTheNamesGivenForTheirKinds) {
  const Route shape = Route()
                          .Straight(150)
                          .Junction(90, TurnKind::Left)
                          .Straight(120)
                          .Junction(-135, TurnKind::SharpRight)
                          .Straight(200)
                          .Junction(180, TurnKind::UTurn)
                          .Straight(200);
  NullServices services;
  LoadOptions options;
  options.TurnCues = true;
  options.TurnCueNames = {"Leicht links", "Links",         "Scharf links", "Leicht rechts",
                          "Rechts",       "Scharf rechts", "Wenden"};
  const LoadedCourse loaded = Load_CourseBytes(shape.Gpx(), "shape.gpx", services, options);
  ASSERT_TRUE(loaded.Loaded());
  const std::vector<WrittenCue> cues = Written_Cues(loaded.Converted);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].Name, "Links");
  EXPECT_EQ(cues[1].Name, "Scharf re");
  EXPECT_EQ(cues[1].Type, "Right");
  EXPECT_EQ(cues[2].Name, "Wenden");
  EXPECT_THAT(Kept_Text(loaded.Converted), HasSubstr("<Name>Scharf rechts</Name>"));
  const test::FitFacts fit = test::Decode_Fit(Encode_FitCourse(loaded.Converted, "Shape", services).Bytes);
  ASSERT_EQ(fit.CoursePoints.size(), 3u);
  EXPECT_EQ(fit.CoursePoints[1].Name, "Scharf rechts");
  EXPECT_EQ(fit.CoursePoints[1].Type, "22");
  // A list of another length is not one name a kind: the English stay.
  options.TurnCueNames = {"Links"};
  EXPECT_EQ(Written_Cues(Load_CourseBytes(shape.Gpx(), "shape.gpx", services, options).Converted)[1].Name, "Sharp rt");
}

// The made cues are course points as a planner's are: in the Training Center output with
// the converted track's time and place, in the FIT output as many with their FIT types.
TEST(TurnCues, MadeCuesStandInBothOutputsAtTheirPlaceAndTime) {
  const Route shape = Route()
                          .Straight(150)
                          .Junction(90, TurnKind::Left)
                          .Straight(120)
                          .Junction(-135, TurnKind::SharpRight)
                          .Straight(200)
                          .Junction(180, TurnKind::UTurn)
                          .Straight(200);
  const LoadedCourse loaded = Load_Route(shape);
  ASSERT_TRUE(loaded.Loaded());
  EXPECT_EQ(loaded.Notes.back(), "3 turn cues made from the track's shape");
  const std::vector<WrittenCue> cues = Written_Cues(loaded.Converted);
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].Name, "Left");
  EXPECT_EQ(cues[0].Type, "Left");
  EXPECT_EQ(cues[1].Name, "Sharp rt");
  EXPECT_EQ(cues[1].Type, "Right");
  EXPECT_EQ(cues[2].Name, "U-turn");
  EXPECT_EQ(cues[2].Type, "Generic");
  // The course keeps the whole name and FIT's type, and no extension of its own.
  EXPECT_THAT(Kept_Text(loaded.Converted), HasSubstr("<Name>Sharp right</Name>"));
  EXPECT_THAT(Kept_Text(loaded.Converted), HasSubstr("<PointType>Sharp Right</PointType>"));
  EXPECT_THAT(Kept_Text(loaded.Converted), HasSubstr("<PointType>U Turn</PointType>"));
  EXPECT_THAT(test::Written_Bytes(loaded.Converted), Not(HasSubstr("<Extensions>")));
  // Each at the track's place and time at its distance: the made-up route's times run at
  // the time pass's pace from 2000-01-01T00:00:00Z.
  const ConvertedCourse& converted = loaded.Converted;
  for (std::size_t k = 0; k < cues.size(); ++k) {
    const double distance = shape.Cues()[k].Distance;
    std::size_t b = 0;
    while (b + 1 < converted.Block_Count() && converted.Block(b).DistanceMeters < distance) ++b;
    const TrackPointData& near = converted.Block(b);
    EXPECT_LT(PlaneAround(cues[k].Latitude, cues[k].Longitude).Metres_To(near), 2) << k;
    EXPECT_EQ(cues[k].Time, Write_SerialTime(near.Time).value_or("")) << k;
  }
  // The Training Center output is schema-valid in its course points (names within 10).
  for (const WrittenCue& cue : cues) EXPECT_LE(cue.Name.size(), 10u);

  NullServices services;
  const test::FitFacts fit = test::Decode_Fit(Encode_FitCourse(converted, "Shape", services).Bytes);
  ASSERT_EQ(fit.CoursePoints.size(), cues.size());
  EXPECT_EQ(fit.CoursePoints[0].Type, "6");
  EXPECT_EQ(fit.CoursePoints[1].Type, "22");
  EXPECT_EQ(fit.CoursePoints[1].Name, "Sharp right");
  EXPECT_EQ(fit.CoursePoints[2].Type, "23");
  EXPECT_NEAR(fit.CoursePoints[0].Distance, 150, 2);
  EXPECT_NEAR(fit.CoursePoints[1].Distance, 270, 2);
}

TEST(TurnCues, TheLeadMovesEachCueBackAlongTheTrackButNotBeforeTheStart) {
  const Route shape =
      Route().Straight(60).Junction(90, TurnKind::Left).Straight(300).Junction(-90, TurnKind::Right).Straight(300);
  NullServices services;
  for (const double lead : {0.0, 40.0, 100.0}) {
    SCOPED_TRACE(lead);
    const LoadedCourse loaded = Load_Route(shape, true, lead);
    ASSERT_TRUE(loaded.Loaded());
    const test::FitFacts fit = test::Decode_Fit(Encode_FitCourse(loaded.Converted, "Shape", services).Bytes);
    ASSERT_EQ(fit.CoursePoints.size(), 2u);
    EXPECT_NEAR(fit.CoursePoints[0].Distance, std::max(0.0, 60 - lead), 1.5);
    EXPECT_NEAR(fit.CoursePoints[1].Distance, 360 - lead, 1.5);
    EXPECT_EQ(fit.CoursePoints[1].Type, "7");
  }
  // Back along the track: 100 m before the second turn lies on the leg after the first.
  const LoadedCourse far = Load_Route(shape, true, 100);
  const std::vector<WrittenCue> cues = Written_Cues(far.Converted);
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_NEAR((cues[1].Latitude - BaseLatitude) * MetresPerDegree, 200, 2);
  const LoadedCourse refused = Load_Route(shape, true, -1);
  EXPECT_FALSE(refused.Loaded());
}

TEST(TurnCues, ACourseWithTurnCuesOfItsOwnKeepsExactlyThose) {
  Route shape;
  shape.Straight(150)
      .Junction(90, TurnKind::Left)
      .Waypoint("Go left", "Left")
      .Straight(150)
      .Junction(-90, TurnKind::Right)
      .Straight(150);
  const LoadedCourse plain = Load_Route(shape, false);
  const LoadedCourse cued = Load_Route(shape, true);
  ASSERT_TRUE(cued.Loaded());
  EXPECT_EQ(test::Written_Bytes(cued.Converted), test::Written_Bytes(plain.Converted));
  EXPECT_EQ(cued.Notes.back(), "Turn cues not made: the course has turn cues of its own");

  // Other course points are no turn cues: the made ones come after them.
  Route summit;
  summit.Straight(150).Waypoint("Top", "Summit").Junction(90, TurnKind::Left).Straight(150);
  const std::vector<WrittenCue> cues = Written_Cues(Load_Route(summit).Converted);
  ASSERT_EQ(cues.size(), 2u);
  EXPECT_EQ(cues[0].Type, "Summit");
  EXPECT_EQ(cues[1].Type, "Left");
}

TEST(TurnCues, WithoutTheOptionTheOutputsAreAsBefore) {
  const Route shape = Route().Straight(150).Junction(90, TurnKind::Left).Straight(150);
  const LoadedCourse plain = Load_Route(shape, false);
  EXPECT_TRUE(Written_Cues(plain.Converted).empty());
  for (const std::string& note : plain.Notes) EXPECT_EQ(note.find("turn cue"), std::string::npos) << note;
}

// Made lines stand where they are put, and the kept lines around them stay as they were; a
// place inside a run of blocks or past the end takes none.
TEST(TurnCues, MadeLinesGoBeforeTheLineGivenAndEveryReaderSeesThem) {
  const LoadedCourse loaded = Load_Route(Route().Straight(100));
  ASSERT_TRUE(loaded.Loaded());
  ConvertedCourse converted = loaded.Converted;
  const std::vector<std::string> before = converted.Lines();
  std::size_t close = 0;
  while (before[close].find("</Course>") == std::string::npos) ++close;
  const std::size_t firstBlock = converted.Block_Line(0);
  EXPECT_FALSE(converted.Insert_MadeLines(firstBlock + 1, {"<!-- inside a block -->"}));
  EXPECT_FALSE(converted.Insert_MadeLines(converted.Block_Line(1), {"<!-- between blocks -->"}));
  EXPECT_FALSE(converted.Insert_MadeLines(converted.Line_Count() + 1, {"<!-- past the end -->"}));
  EXPECT_EQ(converted.Lines(), before);
  EXPECT_TRUE(converted.Insert_MadeLines(close, {"<!-- one -->", "<!-- three -->"}));
  // Into the lines made before: they are split as kept lines are.
  EXPECT_TRUE(converted.Insert_MadeLines(close + 1, {"<!-- two -->"}));
  EXPECT_TRUE(converted.Insert_MadeLines(converted.Line_Count(), {"<!-- end -->"}));
  EXPECT_TRUE(converted.Insert_MadeLines(firstBlock, {"<!-- before the blocks -->"}));
  EXPECT_TRUE(converted.Insert_MadeLines(0, {}));
  std::vector<std::string> expected = before;
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(close),
                  {"<!-- one -->", "<!-- two -->", "<!-- three -->"});
  expected.push_back("<!-- end -->");
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(firstBlock), "<!-- before the blocks -->");
  EXPECT_EQ(converted.Lines(), expected);
  EXPECT_EQ(test::Lines_Of(test::Written_Bytes(converted)), expected);
  EXPECT_EQ(converted.Block_Line(0), firstBlock + 1);
  EXPECT_EQ(converted.Line_Count(), expected.size());
}

// A file of two courses holds two tracks in one run of blocks: no cues are made across them.
TEST(TurnCues, AFileOfTwoCoursesGetsNone) {
  test::CourseBuilder builder;
  const char* const points[][2] = {{"47.370", "8.540"}, {"47.370", "8.542"}, {"47.372", "8.542"}};
  for (int k = 0; k < 3; ++k)
    builder.Point({"2024-05-01T10:0" + std::to_string(k) + ":00Z", points[k][0], points[k][1], "400", ""});
  std::vector<std::string> lines = builder.Lines();
  std::size_t open = 0, close = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("<Course>") != std::string::npos) open = k;
    if (lines[k].find("</Course>") != std::string::npos) close = k;
  }
  std::vector<std::string> second(lines.begin() + static_cast<std::ptrdiff_t>(open),
                                  lines.begin() + static_cast<std::ptrdiff_t>(close) + 1);
  for (std::string& line : second)
    if (line.find("<Name>") != std::string::npos) line = "      <Name>Second</Name>";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(close) + 1, second.begin(), second.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  NullServices services;
  LoadOptions options;
  options.TurnCues = true;
  const LoadedCourse one = Load_CourseBytes(builder.Text(), "one.crs", services, options);
  ASSERT_TRUE(one.Loaded());
  EXPECT_EQ(one.Notes.back(), "1 turn cue made from the track's shape");
  const LoadedCourse two = Load_CourseBytes(text, "two.crs", services, options);
  ASSERT_TRUE(two.Loaded());
  EXPECT_EQ(two.Notes.back(), "Turn cues not made: the file does not hold exactly one course");
  EXPECT_TRUE(Written_Cues(two.Converted).empty());
}

}  // namespace
}  // namespace korvelin
