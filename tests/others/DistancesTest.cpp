#include "convert/Distances.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "course/CourseError.h"
#include "course/CourseText.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"
#include "others/StepOnLines.h"
#include "others/TestFiles.h"
#include "support/CourseFixtures.h"

namespace korvelin {
namespace {

using test::Lines_Of;
using test::Read_Bytes;
using test::Run_Step;
using test::Shared_Course;
using test::Table_Of;

double Geodesic_Meters(double Lat1, double Lon1, double Lat2, double Lon2) {
  double s12 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(Lat1, Lon1, Lat2, Lon2, s12);
  return s12;
}

double Value_Of(const std::string& Line, std::string_view Open, std::string_view Close) {
  return Read_Number(Get_TagValue(Line, Open, Close)).value();
}

// The lines of Lines that Compute_TrackDistances added: those with "<DistanceMeters>" inside a
// track point block. Removing them must give Before back.
LineList Without_TrackDistances(const LineList& Lines) {
  LineList out;
  bool inBlock = false;
  for (const std::string& line : Lines) {
    if (Contains_NoCase(line, "<Trackpoint>")) inBlock = true;
    if (Contains_NoCase(line, "</Trackpoint>")) inBlock = false;
    if (inBlock && Contains_NoCase(line, "<DistanceMeters>")) continue;
    out.push_back(line);
  }
  return out;
}

TEST(Distances, StonehengeAgreesWithTheGeodesicToAMillimetrePerStep) {
  KORVELIN_NEEDS_SHARED_COURSES();
  LineList lines = Lines_Of(Read_Bytes(Shared_Course("course-no-distance-stonehenge.tcx")));
  const LineList before = lines;
  ASSERT_EQ(Run_Step(Compute_TrackDistances, lines), 78);
  EXPECT_EQ(Without_TrackDistances(lines), before);

  const TrackPointTable blocks = Table_Of(lines);
  ASSERT_EQ(blocks.size(), 78u);
  double total = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const TrackPointBlock& block = blocks[b];
    ASSERT_NE(block.DistanceLine, TrackPointBlock::NoLine);
    // Right after the altitude, indented like it.
    EXPECT_EQ(block.DistanceLine, block.AltitudeLine + 1);
    EXPECT_EQ(Indentation_Of(lines[block.DistanceLine]), Indentation_Of(lines[block.AltitudeLine]));
    if (b == 0) {
      EXPECT_EQ(lines[block.DistanceLine], "          <DistanceMeters>0</DistanceMeters>");
      continue;
    }
    const TrackPointData& p = blocks[b - 1].Point;
    const TrackPointData& c = block.Point;
    const double step = Geodesic_Meters(p.LatitudeDegrees, p.LongitudeDegrees, c.LatitudeDegrees, c.LongitudeDegrees);
    EXPECT_NEAR(c.DistanceMeters - p.DistanceMeters, step, 1e-3) << "block " << b;
    total += step;
  }
  EXPECT_NEAR(blocks.back().Point.DistanceMeters, total, 1e-3);
  // The course's own lap distance, measured by the program that wrote it.
  EXPECT_NEAR(blocks.back().Point.DistanceMeters, 1227.48, 5.0);
  // Done once; a second run finds the distances and leaves the course alone.
  const LineList done = lines;
  EXPECT_EQ(Run_Step(Compute_TrackDistances, lines), 0);
  EXPECT_EQ(lines, done);
}

TEST(Distances, SmallCourseSkipsPointsWithoutPositionAndPlacesEachLine) {
  LineList lines = {
      "<Track>",
      " <Trackpoint>",  // no position: no distance
      "  <Time>2020-01-01T10:00:00Z</Time>",
      " </Trackpoint>",
      " <Trackpoint>",  // first with a position: 0
      "  <Position>",
      "   <LatitudeDegrees>47.5</LatitudeDegrees>",
      "   <LongitudeDegrees>8.5</LongitudeDegrees>",
      "  </Position>",
      " </Trackpoint>",
      "\t<Trackpoint>",  // latitude 0: no position
      "\t\t<Position>",
      "\t\t\t<LatitudeDegrees>0</LatitudeDegrees>",
      "\t\t\t<LongitudeDegrees>8.6</LongitudeDegrees>",
      "\t\t</Position>",
      "\t\t<AltitudeMeters>400</AltitudeMeters>",
      "\t</Trackpoint>",
      "\t<Trackpoint>",
      "\t\t<Position>",
      "\t\t\t<LatitudeDegrees>47.501</LatitudeDegrees>",
      "\t\t\t<LongitudeDegrees>8.5005</LongitudeDegrees>",
      "\t\t</Position>",
      "\t\t<AltitudeMeters>410.5</AltitudeMeters>",
      "\t\t<Extensions><Speed>3</Speed></Extensions>",
      "\t</Trackpoint>",
      " <Trackpoint>",  // neither position end nor altitude
      "  <LatitudeDegrees>47.6</LatitudeDegrees>",
      "  <LongitudeDegrees>8.5</LongitudeDegrees>",
      " </Trackpoint>",
      "</Track>",
  };
  ASSERT_EQ(Run_Step(Compute_TrackDistances, lines), 3);
  const double first = Geodesic_Meters(47.5, 8.5, 47.501, 8.5005);
  const double second = first + Geodesic_Meters(47.501, 8.5005, 47.6, 8.5);
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[9], "  <DistanceMeters>0</DistanceMeters>");
  EXPECT_EQ(lines[10], " </Trackpoint>");
  EXPECT_EQ(lines[16], "\t\t<AltitudeMeters>400</AltitudeMeters>");
  EXPECT_EQ(lines[17], "\t</Trackpoint>");
  EXPECT_EQ(lines[23], "\t\t<AltitudeMeters>410.5</AltitudeMeters>");
  EXPECT_EQ(lines[24], "\t\t<DistanceMeters>" + Write_Number(first) + "</DistanceMeters>");
  EXPECT_EQ(lines[25], "\t\t<Extensions><Speed>3</Speed></Extensions>");
  EXPECT_EQ(lines[29], "  <LongitudeDegrees>8.5</LongitudeDegrees>");
  EXPECT_EQ(lines[30], "  <DistanceMeters>" + Write_Number(second) + "</DistanceMeters>");
  EXPECT_EQ(lines[31], " </Trackpoint>");
  EXPECT_EQ(lines[32], "</Track>");
  EXPECT_NEAR(Value_Of(lines[24], "<DistanceMeters>", "</DistanceMeters>"), first, 1e-6);
  EXPECT_GT(first, 100);  // about 130 m: a real step, not a rounding artefact
}

TEST(Distances, CoursesWithDistancesAreLeftAlone) {
  LineList ride = Lines_Of(test::Ride_Course());
  const LineList rideBefore = ride;
  EXPECT_EQ(Run_Step(Compute_TrackDistances, ride), 0);
  EXPECT_EQ(ride, rideBefore);

  KORVELIN_NEEDS_SHARED_COURSES();
  for (const char* name :
       {"gtc-course-thursride.tcx", "course-with-coursepoints-crlf.tcx", "alltrails-brighton-beach.tcx",
        "course-from-activity-2022-08-21.tcx", "course-blumberg.tcx", "strava-route-lower-manhattan.tcx",
        "activity-forerunner110-crlf.tcx", "activity-forerunner410.tcx", "activity-fitbit-bom-offsets.tcx",
        "activity-treadmill-no-position.tcx", "not-tcx-computrainer.crs"}) {
    LineList lines = Lines_Of(Read_Bytes(Shared_Course(name)));
    const LineList before = lines;
    EXPECT_EQ(Run_Step(Compute_TrackDistances, lines), 0) << name;
    EXPECT_EQ(lines, before) << name;
  }
  // One block with a distance is enough: the course's own distances are kept.
  LineList lines = {"<Trackpoint>",
                    "<Position>",
                    "<LatitudeDegrees>47</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>",
                    "</Position>",
                    "</Trackpoint>",
                    "<Trackpoint>",
                    "<Position>",
                    "<LatitudeDegrees>47.1</LatitudeDegrees>",
                    "<LongitudeDegrees>8</LongitudeDegrees>",
                    "</Position>",
                    "<DistanceMeters>5</DistanceMeters>",
                    "</Trackpoint>",
                    "</Track>"};
  const LineList before = lines;
  EXPECT_EQ(Run_Step(Compute_TrackDistances, lines), 0);
  EXPECT_EQ(lines, before);
}

TEST(Distances, ARideWithoutDistancesGetsTheDistanceRidden) {
  test::RideOptions options;
  options.Distances = false;
  LineList lines = Lines_Of(test::Ride_Course(options));
  ASSERT_EQ(Run_Step(Compute_TrackDistances, lines), 40);
  const TrackPointTable blocks = Table_Of(lines);
  ASSERT_EQ(blocks.size(), 40u);
  double total = 0;
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    const TrackPointData& p = blocks[b - 1].Point;
    const TrackPointData& q = blocks[b].Point;
    total += Geodesic_Meters(p.LatitudeDegrees, p.LongitudeDegrees, q.LatitudeDegrees, q.LongitudeDegrees);
    EXPECT_NEAR(q.DistanceMeters, total, 1e-6) << "block " << b;
    EXPECT_NEAR(q.DistanceMeters, 70.0 * b, 7e-3 * b);  // the ride's own 70 m steps, near enough
  }
}

// A ride of points 70 m apart whose stated distances are changed by Edit; what the check
// says of them.
std::optional<DistanceDisagreement> Check_Edited(const std::function<void(std::vector<double>&)>& Edit,
                                                 int Points = 40) {
  test::RideOptions options;
  options.Points = Points;
  LineList lines = Lines_Of(test::Ride_Course(options));
  std::vector<double> stated;
  for (int k = 0; k < Points; ++k) stated.push_back(70.0 * k);
  Edit(stated);
  std::size_t k = 0;
  for (std::string& line : lines)
    if (Contains_NoCase(line, "<Trackpoint>")) {
      ++k;
    } else if (k > 0 && Contains_NoCase(line, "<DistanceMeters>") && k <= stated.size()) {
      line = Set_TagValue(line, Write_Number(stated[k - 1]), "<DistanceMeters>", "</DistanceMeters>");
    }
  return Check_TrackDistances(Table_Of(lines));
}

TEST(Distances, StatedDistancesMustAgreeWithThePositions) {
  struct Case {
    const char* Name;
    std::function<void(std::vector<double>&)> Edit;
    bool Agree;
  };
  const Case cases[] = {
      {"as ridden", [](std::vector<double>&) {}, true},
      {"3 % longer (a wheel sensor)",
       [](std::vector<double>& D) {
         for (double& d : D) d *= 1.03;
       },
       true},
      {"40 % short over the whole ride",
       [](std::vector<double>& D) {
         for (double& d : D) d *= 0.6;
       },
       false},
      {"twice as long",
       [](std::vector<double>& D) {
         for (double& d : D) d *= 2;
       },
       false},
      // One step stated as 20 m: 70 m on the ground would be left without a point between.
      {"one step far short",
       [](std::vector<double>& D) {
         for (std::size_t k = 20; k < D.size(); ++k) D[k] -= 50;
       },
       false},
      // 60 m short in one step, then 60 m long in the next: each step off by less than 100 m,
      // but the short one leaves 70 m on the ground.
      {"short, then long", [](std::vector<double>& D) { D[20] -= 60; }, false},
      {"a jump of 5 km",
       [](std::vector<double>& D) {
         for (std::size_t k = 10; k < D.size(); ++k) D[k] += 5000;
       },
       false},
      {"going back 10 m once",
       [](std::vector<double>& D) {
         D[20] = D[19] - 10;
         D[21] = D[19] + 60;
       },
       false},
  };
  for (const Case& c : cases) {
    const std::optional<DistanceDisagreement> found = Check_Edited(c.Edit);
    EXPECT_EQ(!found.has_value(), c.Agree) << c.Name;
    if (found) {
      EXPECT_GT(found->Line, 0) << c.Name;
    }
  }
  // A stretch: every step 25 % short strays by 17.5 m only, under the 100 m that count; over
  // the whole ride it adds up to more. A course of five points never gets there.
  EXPECT_FALSE(Check_Edited(
                   [](std::vector<double>& D) {
                     for (double& d : D) d *= 0.75;
                   },
                   5)
                   .has_value());
  EXPECT_TRUE(Check_Edited(
                  [](std::vector<double>& D) {
                    for (double& d : D) d *= 0.75;
                  },
                  40)
                  .has_value());
}

// A track long enough to be judged in several stretches on several threads, standing at one
// place, whose stated distance jumps ahead for one step and back at the next: the
// disagreement named is the largest, and of those alike the first, wherever they lie.
TEST(Distances, TheWorstDisagreementOfALongTrackIsTheFirstOfTheLargest) {
  struct Jump {
    std::size_t At;
    double Metres;
  };
  struct Case {
    const char* Name;
    std::vector<Jump> Jumps;
    std::size_t Named;  // the block whose distance line is named
    double Off;         // stated less measured there
  };
  const Case cases[] = {
      {"one jump late in the track", {{20000, 500}}, 20000, 500},
      {"two alike, far apart: the first", {{5000, 500}, {17000, 500}}, 5000, 500},
      {"a larger one later", {{5000, 500}, {17000, 800}}, 17000, 800},
      {"a larger one first, one alike after", {{3000, 800}, {8193, 500}, {16385, 800}}, 3000, 800},
  };
  constexpr std::size_t Count = 25000;
  for (const Case& c : cases) {
    TrackPointTable table(Count, TrackPointBlock{});
    for (std::size_t k = 0; k < Count; ++k) {
      TrackPointBlock& block = table[k];
      block.Begin = static_cast<BlockLineIndex>(10 * k);
      block.End = block.Begin + 8;
      block.DistanceLine = block.Begin + 7;
      block.Point.LatitudeDegrees = 47;
      block.Point.LongitudeDegrees = 8;
      for (const Jump& jump : c.Jumps)
        if (jump.At == k) block.Point.DistanceMeters = jump.Metres;
    }
    const std::optional<DistanceDisagreement> worst = Check_TrackDistances(table);
    ASSERT_TRUE(worst.has_value()) << c.Name;
    EXPECT_EQ(worst->Line, static_cast<long long>(table[c.Named].DistanceLine) + 1) << c.Name;
    EXPECT_EQ(worst->Stated - worst->Measured, c.Off) << c.Name;
  }
}

TEST(Distances, DisagreeingDistancesAreComputedAnewInTheirLines) {
  test::RideOptions lagging;
  lagging.DistanceScale = 0.5;
  LineList lines = Lines_Of(test::Ride_Course(lagging));
  ASSERT_TRUE(Check_TrackDistances(Table_Of(lines)).has_value());
  const std::size_t size = lines.size();
  ASSERT_EQ(Run_Step(Recompute_TrackDistances, lines), 40);
  EXPECT_EQ(lines.size(), size);  // each value replaced in its own line
  EXPECT_FALSE(Check_TrackDistances(Table_Of(lines)).has_value());
  test::RideOptions noDistances;
  noDistances.Distances = false;
  LineList computed = Lines_Of(test::Ride_Course(noDistances));
  Run_Step(Compute_TrackDistances, computed);
  // The same values as for a course without distances.
  const TrackPointTable a = Table_Of(lines), b = Table_Of(computed);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k].Point.DistanceMeters, b[k].Point.DistanceMeters);

  // A block without a distance among blocks with one: computed too, in a new line.
  LineList gap = Lines_Of(test::Ride_Course());
  const auto at = std::find_if(gap.begin() + 40, gap.end(),
                               [](const std::string& Line) { return Contains_NoCase(Line, "<DistanceMeters>"); });
  gap.erase(at);
  const std::optional<DistanceDisagreement> missing = Check_TrackDistances(Table_Of(gap));
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->Stated, 0);
  ASSERT_EQ(Run_Step(Recompute_TrackDistances, gap), 40);
  EXPECT_EQ(gap.size(), Lines_Of(test::Ride_Course()).size());
}

TEST(Distances, LongerCourseWithoutDistancesGetsThemAll) {
  KORVELIN_NEEDS_SHARED_COURSES();
  LineList lines = Lines_Of(Read_Bytes(Shared_Course("course-no-distance-13-line-blocks.tcx")));
  ASSERT_EQ(Run_Step(Compute_TrackDistances, lines), 1202);
  double last = -1;
  for (const TrackPointBlock& block : Table_Of(lines)) {
    ASSERT_NE(block.DistanceLine, TrackPointBlock::NoLine) << "line " << block.Begin + 1;
    EXPECT_GE(block.Point.DistanceMeters, last);
    last = block.Point.DistanceMeters;
  }
}

TEST(Distances, LatitudeOutsideTheGlobeIsAnErrorNamingItsLine) {
  struct Case {
    const char* Latitude;
    bool Error;
  };
  const Case cases[] = {{"147", true}, {"-90.5", true}, {"90", false}, {"-90", false}};
  for (const Case& c : cases) {
    const LineList lines = {"<Trackpoint>",
                            "<Position>",
                            "<LatitudeDegrees>47</LatitudeDegrees>",
                            "<LongitudeDegrees>8</LongitudeDegrees>",
                            "</Position>",
                            "</Trackpoint>",
                            "<Trackpoint>",
                            "<Position>",
                            std::string("<LatitudeDegrees>") + c.Latitude + "</LatitudeDegrees>",
                            "<LongitudeDegrees>8</LongitudeDegrees>",
                            "</Position>",
                            "</Trackpoint>",
                            "</Track>"};
    // The value reads as a number: it is the steps that refuse it, both of them alike.
    ASSERT_EQ(Table_Of(lines).size(), 2u) << c.Latitude;
    for (const test::PreparationStep step : {&Compute_TrackDistances, &Recompute_TrackDistances}) {
      LineList edited = lines;
      try {
        EXPECT_EQ(Run_Step(step, edited), 2) << c.Latitude;
        EXPECT_FALSE(c.Error) << c.Latitude << ": no error";
      } catch (const CourseError& e) {
        EXPECT_TRUE(c.Error) << e.what();
        EXPECT_EQ(e.line(), 9);
        EXPECT_NE(e.reason().find(c.Latitude), std::string::npos) << e.what();
      }
    }
  }
}

TEST(Distances, UnreadableValueIsReportedAsTheReaderDoes) {
  // The table refuses it before any step runs, with the line and words of the reader.
  const LineList lines = {"<Trackpoint>",
                          "<Position>",
                          "<LatitudeDegrees>4x7</LatitudeDegrees>",
                          "<LongitudeDegrees>8</LongitudeDegrees>",
                          "</Position>",
                          "</Trackpoint>",
                          "</Track>"};
  std::string reader;
  try {
    (void)Read_FieldValue(BlockField::Latitude, "4x7", 3);
    ADD_FAILURE() << "the reader takes 4x7";
  } catch (const CourseError& e) {
    reader = e.what();
  }
  try {
    Table_Of(lines);
    ADD_FAILURE() << "no error";
  } catch (const CourseError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(e.what(), reader);
    EXPECT_NE(e.reason().find("4x7"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace korvelin
