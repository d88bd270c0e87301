// A FIT file's course holds its blocks as values, not as lines of text: what the load makes
// of it (notes, the course as read with its blocks' lines written out, the summary and the
// converted course) is compared byte for byte with what it made while the course was held
// in lines, also where the preparation takes a spike out and rewrites the distances, and
// where the records are those of a course converted before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/CourseSummary.h"
#include "convert/Load.h"
#include "course/TrackPointTable.h"
#include "course/ValuedBlocks.h"
#include "format/fit/FitFixture.h"
#include "support/ReferenceFile.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

using test::FixtureFile;
using test::FixtureOptions;

struct Record {
  double Latitude, Longitude;
  double Metres;          // the record's own distance
  double Altitude;        // metres
  std::uint32_t Seconds;  // after the fixture's start
};

// A FIT course of these records (little endian, no course points).
std::string Course_Of(const std::vector<Record>& Records) {
  FixtureFile f;
  f.Define(0, 0, {{0, 1, 0x00}, {1, 2, 0x84}, {4, 4, 0x86}}, false);
  f.Data(0);
  f.Value(0, 6, 1);
  f.Value(0, 255, 2);
  f.Value(0, test::FixtureStart, 4);
  f.Define(1, 31, {{5, 24, 0x07}, {4, 1, 0x00}}, false);
  f.Data(1);
  f.Text("Values", 24);
  f.Value(1, 2, 1);
  f.Define(2, 20, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}, {5, 4, 0x86}, {78, 4, 0x86}}, false);
  for (const Record& r : Records) {
    f.Data(2);
    f.Value(2, test::FixtureStart + r.Seconds, 4);
    f.Value(2, test::Semicircles_Of(r.Latitude), 4);
    f.Value(2, test::Semicircles_Of(r.Longitude), 4);
    f.Value(2, static_cast<std::uint32_t>(std::lround(r.Metres * 100)), 4);
    f.Value(2, static_cast<std::uint32_t>(std::lround((r.Altitude + 500) * 5)), 4);
  }
  return f.Finish();
}

// Count records StepMetres apart going north, each Copies times in a row but the last.
std::vector<Record> Northwards(int Count, double StepMetres, int Copies = 1) {
  std::vector<Record> records;
  for (int k = 0; k < Count; ++k)
    for (int c = 0; c < (k + 1 < Count ? Copies : 1); ++c)
      records.push_back({test::FixtureLatitude + k * StepMetres / 111195.0, test::FixtureLongitude, k * StepMetres,
                         420.0 + (k % 7) * 3, static_cast<std::uint32_t>(k * 10)});
  return records;
}

// The course with record Index 3 km to the east: a GPS spike.
std::vector<Record> With_Spike(std::vector<Record> Records, std::size_t Index) {
  Records[Index].Longitude += 3000 / 75000.0;
  return Records;
}

// All that the load gives that an output or the window shows.
std::string What_Load_Gives(const LoadedCourse& Loaded) {
  std::string all = "notes:\n";
  for (const Note& note : Loaded.Notes) all.append(note).append("\n");
  all += "track points: " + std::to_string(Loaded.TrackPointCount) + "\n";
  all += "summary: " + Summary_Json(Summarize_Course(Loaded)) + "\n";
  all += "course as read:\n" + std::string(Course_WithBlockLines(Loaded)->Bytes());
  all += "converted:\n" + test::Written_Bytes(Loaded.Converted);
  return all;
}

TEST(Reference, FitCoursesLoadAsTheirLinesLoaded) {
  FixtureOptions activity;
  activity.FileType = 4;
  activity.Points = 30;
  FixtureOptions outAndBack;
  outAndBack.Points = 24;
  outAndBack.OutAndBack = true;
  FixtureOptions cut;
  cut.Points = 20;
  std::string cutShort = test::Fixture_Fit(cut);
  cutShort.resize(cutShort.size() - 60);
  const struct {
    const char* Name;
    std::string Bytes;
    bool Salvage;
  } cases[] = {
      {"fit-course-points", test::Fixture_Fit(FixtureOptions()), false},
      {"fit-spike", Course_Of(With_Spike(Northwards(40, 30), 17)), false},
      {"fit-out-and-back", test::Fixture_Fit(outAndBack), false},
      {"fit-converted-before", Course_Of(Northwards(30, 40, 2)), false},
      {"fit-activity", test::Fixture_Fit(activity), false},
      {"fit-salvaged", cutShort, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NullServices services;
    LoadOptions options;
    options.Salvage = c.Salvage;
    options.Climbs = options.TurnCues = true;
    const LoadedCourse loaded = Load_CourseBytes(c.Bytes, std::string(c.Name) + ".fit", services, options);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    test::Expect_SameAsReference(std::string(c.Name) + ".loaded.txt", What_Load_Gives(loaded));

    // The lines written out read back as the values held, where the blocks are held so.
    if (!Holds_ValuedBlocks(loaded.TrackPoints)) continue;
    const TrackPointTable read = Read_TrackPointTable(*Course_WithBlockLines(loaded), services);
    ASSERT_EQ(read.size(), loaded.TrackPoints.size());
    for (std::size_t b = 0; b < read.size(); ++b) {
      const TrackPointData &a = read[b].Point, &held = loaded.TrackPoints[b].Point;
      EXPECT_TRUE(a.Time == held.Time && a.LatitudeDegrees == held.LatitudeDegrees &&
                  a.LongitudeDegrees == held.LongitudeDegrees && a.AltitudeMeters == held.AltitudeMeters &&
                  a.DistanceMeters == held.DistanceMeters)
          << "block " << b;
    }
  }
}

}  // namespace
}  // namespace korvelin
