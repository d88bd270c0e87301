// The FIT course writer: every fixture course and GPX route (and the real courses beside the
// checkout) gives a sound FIT course as the program's own walker reads it; each place once;
// course points with their type, name and distance; names cut on a character's boundary;
// the file written whole or not at all; a FIT course read back gives its records; FIT in,
// FIT out keeps every course point type, and --basic-types writes only 0-16.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "course/CourseError.h"
#include "course/CourseNames.h"
#include "format/fit/FitCourseChecks.h"
#include "format/fit/FitCourseWriter.h"
#include "format/fit/FitFixture.h"
#include "format/fit/FitPointTypes.h"
#include "gpx/GpxSupport.h"
#include "support/TestSupport.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Decode_Fit;
using test::FitFacts;

FitFacts Fit_Of(const LoadedCourse& Loaded, std::string_view Fallback = "Fallback") {
  NullServices services;
  return Decode_Fit(Encode_FitCourse(Loaded.Converted, Fallback, services).Bytes);
}

TEST(FitWriter, EveryFixtureCourseGivesASoundFitCourseOfItsPlaces) {
  for (const test::NamedCourse& course : test::Fixture_Courses()) {
    ASSERT_TRUE(course.Loaded.Loaded()) << course.Name << ": " << course.Loaded.Refusal->what();
    const FitFacts facts = Fit_Of(course.Loaded);
    test::Expect_SoundFitCourse(facts, course.Loaded, course.Name);
    // Every place of the blocks is a record, in order, with what the block holds.
    const ConvertedCourse& converted = course.Loaded.Converted;
    std::size_t block = 0, places = 0;
    for (const test::FitRecord& r : facts.Records) {
      if (block >= converted.Block_Count()) break;
      const TrackPointData& b = converted.Block(block);
      if (std::abs(b.LatitudeDegrees - r.Latitude) > 1e-6 || std::abs(b.LongitudeDegrees - r.Longitude) > 1e-6 ||
          std::abs(b.DistanceMeters - r.Distance) > 0.006)
        continue;  // a record between two places
      ++places;
      // The block's repeated copy is the same place.
      for (++block; block < converted.Block_Count() && converted.Block(block).LatitudeDegrees == b.LatitudeDegrees &&
                    converted.Block(block).LongitudeDegrees == b.LongitudeDegrees &&
                    converted.Block(block).DistanceMeters == b.DistanceMeters;
           ++block) {
      }
    }
    EXPECT_EQ(places, test::Places_Of(converted)) << course.Name;
  }
}

TEST(FitWriter, EveryRealCourseThatConvertsGivesASoundFitCourse) {
  KORVELIN_NEEDS_SHARED_COURSES();
  NullServices services;
  int converted = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(KORVELIN_SHARED_COURSES)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const LoadedCourse loaded = Load_Course(entry.path().string(), services);
    if (!loaded.Loaded()) continue;
    ++converted;
    test::Expect_SoundFitCourse(Fit_Of(loaded), loaded, entry.path().filename().string());
  }
  EXPECT_GT(converted, 0);
}

TEST(FitWriter, EachPlaceIsOneRecordWhereTrainingCenterRepeatsIt) {
  NullServices services;
  // Three source points 0, 120 and 150 m: A, A, 40 m, 80 m, B, B, C in Training Center.
  const LoadedCourse loaded = Load_Course(test::Data_File("road-three-points.crs").string(), services);
  ASSERT_TRUE(loaded.Loaded());
  ASSERT_EQ(loaded.Converted.Block_Count(), 7u);
  const FitFacts facts = Fit_Of(loaded);
  ASSERT_EQ(facts.Records.size(), 5u);
  const double distances[] = {0, 40, 80, 120, 150};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(facts.Records[k].Distance, distances[k], 0.005) << k;
  EXPECT_EQ(facts.Name, "Road");
}

TEST(FitWriter, CoursePointsKeepTheirTypeTimeAndPlaceAlongTheCourse) {
  NullServices services;
  const LoadedCourse loaded = Load_Course(test::Data_File("mixed-course.crs").string(), services);
  ASSERT_TRUE(loaded.Loaded());
  const FitFacts facts = Fit_Of(loaded);
  ASSERT_EQ(facts.CoursePoints.size(), 1u);
  const test::FitCoursePoint& summit = facts.CoursePoints[0];
  EXPECT_EQ(summit.Name, "Summit");
  EXPECT_EQ(summit.Type, "1");
  // At the record of its time, nearest to it.
  const auto at = std::find_if(facts.Records.begin(), facts.Records.end(),
                               [&](const test::FitRecord& R) { return R.Seconds >= summit.Seconds; });
  ASSERT_NE(at, facts.Records.end());
  EXPECT_EQ(at->Seconds, summit.Seconds);
  EXPECT_NEAR(summit.Distance, at->Distance, 0.005);

  // The GPX waypoints near the track, in its order: each type by its name, the names whole
  // (UTF-8, not folded) where they fit 15 bytes, else shortened keeping their telling words,
  // numbered where they repeat, each at its distance along the track.
  for (const test::NamedGpx& gpx : test::Gpx_Fixtures()) {
    if (gpx.Name != "waypoints.gpx") continue;
    const LoadedCourse route = Load_CourseBytes(gpx.Text, gpx.Name, services);
    ASSERT_TRUE(route.Loaded());
    struct Expected {
      const char* Type;
      const char* Name;
      double Metres;
    };
    const Expected expected[] = {{"3", "Water", 300},
                                 {"0", "Point", 600},
                                 {"1", "Sommet Forclaz", 900},
                                 {"3", "Water 2", 1500},
                                 {"9", "\xC3\x98resund bro", 1800},
                                 {"6",
                                  "Stra\xC3\x9F"
                                  "e",
                                  2100},
                                 {"3", "Water 3", 2300}};
    const FitFacts facts = Fit_Of(route);
    ASSERT_EQ(facts.CoursePoints.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
      EXPECT_EQ(facts.CoursePoints[k].Type, expected[k].Type) << k;
      EXPECT_EQ(facts.CoursePoints[k].Name, expected[k].Name) << k;
      EXPECT_NEAR(facts.CoursePoints[k].Distance, expected[k].Metres, 25) << k;  // the record nearest to it
    }
  }
}

TEST(FitWriter, NamesAreCutOnACharactersBoundary) {
  struct Case {
    const char* Text;
    std::size_t Bytes;
    const char* Cut;
  };
  const Case cases[] = {
      {"Short", 15, "Short"},
      {"Exactly fifteen", 15, "Exactly fifteen"},
      {"Sixteen letters!", 15, "Sixteen letters"},
      {"Ends with a space x", 12, "Ends with a"},
      {"Zu\xCC\x88rich Hauptbahnhof", 4, "Zu\xCC\x88"},  // a combining accent is a character of its own
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       4, "Gr\xC3\xBC"},  // "ß" would be cut apart at 5
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       5, "Gr\xC3\xBC"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},  // euro signs, three bytes each
      {"\xF0\x9F\x9A\xB2 bike", 3, ""},                 // a four-byte character
      {"", 15, ""},
      {"Caf\xE9 Latin-1", 15, "Caf? Latin-1"},  // not UTF-8: a "?" in its place
  };
  for (const Case& c : cases) EXPECT_EQ(Cut_ToBytes(c.Text, c.Bytes), c.Cut) << c.Text << " " << c.Bytes;
}

TEST(FitWriter, TheCourseNameIsItsOwnDecodedElseTheFileName) {
  NullServices services;
  std::string text = test::Read_Bytes(test::Data_File("road-three-points.crs"));
  const std::string own = "<Name>Road</Name>";
  ASSERT_NE(text.find(own), std::string::npos);
  struct Case {
    std::string Name;
    std::string Expected;
  };
  const Case cases[] = {
      {"<Name>Hills &amp; Dales</Name>", "Hills & Dales"},
      {"<Name>A name far longer than the thirty-one bytes</Name>", "A name far longer than the thir"},
      {"", "Fallback"},
  };
  for (const Case& c : cases) {
    std::string changed = text;
    changed.replace(changed.find(own), own.size(), c.Name);
    const LoadedCourse loaded = Load_CourseBytes(changed, "x.crs", services);
    ASSERT_TRUE(loaded.Loaded()) << c.Name;
    EXPECT_EQ(Fit_Of(loaded).Name, c.Expected) << c.Name;
  }
}

TEST(FitWriter, TheFileIsWrittenWholeOrNotAtAll) {
  test::TempFolder folder;
  NullServices services;
  const fs::path course = folder.path() / "road.crs";
  fs::copy_file(test::Data_File("road-three-points.crs"), course);
  const LoadedCourse loaded = Load_Course(course.string(), services);
  ASSERT_TRUE(loaded.Loaded());
  const std::string path = Converted_PathFor(course.string(), CourseFormat::Fit);
  EXPECT_EQ(fs::path(path).filename(), "road(conv).fit");
  const ConversionResult written = Write_ConvertedCourseTo(loaded, CourseFormat::Fit, path, services);
  EXPECT_EQ(written.TrackPointCount, 5);
  EXPECT_EQ(written.OutputPath, path);
  const std::string bytes = test::Read_Bytes(path);
  EXPECT_EQ(bytes, Encode_FitCourse(loaded.Converted, "road", services).Bytes);

  // A folder where the file should go: refused with the path, nothing else left there.
  const fs::path blocked = folder.path() / "blocked.fit";
  fs::create_directory(blocked);
  try {
    Write_ConvertedCourseTo(loaded, CourseFormat::Fit, blocked.string(), services);
    ADD_FAILURE() << "no error";
  } catch (const CourseError& error) {
    EXPECT_NE(std::string(error.what()).find("blocked.fit"), std::string::npos) << error.what();
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"blocked.fit", "road(conv).fit", "road.crs"}));
  // Nothing loaded: nothing written.
  EXPECT_THROW(Write_ConvertedCourseTo(LoadedCourse(), CourseFormat::Fit, (folder.path() / "x.fit").string(), services),
               CourseError);
  EXPECT_FALSE(fs::exists(folder.path() / "x.fit"));
}

TEST(FitCodec, TheSerialIsFnv1a64FoldedTo32Bits) {
  // FNV-1a 64's published values: "" 0xcbf29ce484222325, "a" 0xaf63dc4c8601ec8c, "foobar"
  // 0x85944171f73967e8; each folded, high half xor low.
  EXPECT_EQ(fit::Serial_Of(""), 0xcbf29ce4u ^ 0x84222325u);
  EXPECT_EQ(fit::Serial_Of("a"), 0xaf63dc4cu ^ 0x8601ec8cu);
  EXPECT_EQ(fit::Serial_Of("foobar"), 0x85944171u ^ 0xf73967e8u);
}

TEST(FitWriter, EachCourseHasAFileIdOfItsOwnAndOneCourseConvertedTwiceTheSameBytes) {
  NullServices services;
  std::vector<test::NamedCourse> courses = test::Fixture_Courses();
  // Courses that differ in one thing only, from the same start: the name, a course point.
  const std::string road = test::Read_Bytes(test::Data_File("road-three-points.crs"));
  std::string renamed = road;
  renamed.replace(renamed.find("<Name>Road</Name>"), 17, "<Name>Road 2</Name>");
  courses.push_back({"renamed", Load_CourseBytes(renamed, "road.crs", services)});
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  for (const test::NamedCourse& course : courses) {
    ASSERT_TRUE(course.Loaded.Loaded()) << course.Name;
    files.emplace_back(course.Name, Encode_FitCourse(course.Loaded.Converted, "Course", services).Bytes);
    // Converted again, from the file loaded again: the same bytes.
    EXPECT_EQ(Encode_FitCourse(course.Loaded.Converted, "Course", services).Bytes, files.back().second) << course.Name;
  }
  EXPECT_EQ(Encode_FitCourse(Load_CourseBytes(road, "road.crs", services).Converted, "Course", services).Bytes,
            Encode_FitCourse(Load_CourseBytes(road, "road.crs", services).Converted, "Course", services).Bytes);
  bool sharedStart = false;
  for (std::size_t a = 0; a < files.size(); ++a) {
    const FitFacts one = Decode_Fit(files[a].second);
    EXPECT_TRUE(one.Integrity) << files[a].first;
    EXPECT_NE(one.Serial, 0u) << files[a].first;
    EXPECT_NE(one.Serial, 1u) << files[a].first;  // no longer the one serial of every course
    for (std::size_t b = a + 1; b < files.size(); ++b) {
      const FitFacts other = Decode_Fit(files[b].second);
      if (files[a].second == files[b].second) continue;  // the same course under two names
      sharedStart = sharedStart || one.Created == other.Created;
      EXPECT_NE(one.Serial, other.Serial) << files[a].first << " and " << files[b].first;
    }
  }
  EXPECT_TRUE(sharedStart);  // the case a unit mixed up: the same time_created
}

TEST(FitWriter, AFitCourseReadsBackAsItsRecordsAndCoursePoints) {
  NullServices services;
  for (const test::NamedCourse& course : test::Fixture_Courses()) {
    const FitCourseBytes fit = Encode_FitCourse(course.Loaded.Converted, "Back", services);
    const LoadedCourse back = Load_CourseBytes(fit.Bytes, "back.fit", services);
    ASSERT_TRUE(back.Loaded()) << course.Name << ": " << back.Refusal->what();
    EXPECT_EQ(back.TrackPointCount, fit.Records) << course.Name;
    EXPECT_EQ(test::Training_CenterCoursePoints(back.Converted), static_cast<std::size_t>(fit.CoursePoints))
        << course.Name;
  }
}

TEST(ConvertedOutput, TheFitPathFollowsTheTrainingCenterPathsRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"ride.crs", "ride(conv).fit"},
      {"dir/ride.tcx", "dir/ride(conv).fit"},
      {"ride.gpx", "ride(conv).fit"},
      {"ride.fit", "ride(conv).fit"},
      {"ride", "ride(conv).fit"},
      {"", ""},
      {"dir/", ""},
  };
  for (const auto& [course, expected] : cases) {
    EXPECT_EQ(Converted_PathFor(course, CourseFormat::Fit), expected) << course;
    EXPECT_EQ(Converted_PathFor(course, CourseFormat::TrainingCenter), Converted_Path(course)) << course;
  }
}

// A FIT course with a course point of each kind, old and new, read in and written out: the
// FIT course keeps every type and its whole names, the Training Center course has each
// type's nearest, and the basic types are FIT's 0-16 only.
TEST(FitWriter, FitInFitOutKeepsEveryCoursePointType) {
  const std::uint8_t types[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 15, 16, 17, 18,
                                19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 33, 36, 42, 53};
  std::vector<std::string> names;
  std::vector<test::FixtureCue> cues;
  for (std::size_t k = 0; k < std::size(types); ++k) names.push_back("Cue number " + std::to_string(k + 1));
  for (std::size_t k = 0; k < std::size(types); ++k)
    cues.push_back({static_cast<int>(1 + k * 10 / std::size(types)), types[k], names[k].c_str()});
  NullServices services;
  const LoadedCourse loaded = Load_CourseBytes(test::Fixture_Fit(test::FixtureOptions(), cues), "kinds.fit", services);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();

  for (const bool basic : {false, true}) {
    SCOPED_TRACE(basic ? "basic types" : "every type");
    const FitFacts facts = Decode_Fit(Encode_FitCourse(loaded.Converted, "kinds", services, {basic}).Bytes);
    test::Expect_SoundFitCourse(facts, loaded, "kinds.fit");
    ASSERT_EQ(facts.CoursePoints.size(), std::size(types));
    for (std::size_t k = 0; k < std::size(types); ++k) {
      const std::uint8_t expected = basic ? Basic_FitType(types[k]) : types[k];
      EXPECT_EQ(facts.CoursePoints[k].Type, std::to_string(expected)) << names[k];
      EXPECT_EQ(facts.CoursePoints[k].Name, names[k]);  // 13 bytes: whole
      if (basic) {
        EXPECT_LE(expected, HighestBasicFitType);
      }
    }
  }
  const test::CourseRead course = test::Read_Course(test::Written_Bytes(loaded.Converted));
  ASSERT_EQ(course.Cues.size(), std::size(types));
  for (std::size_t k = 0; k < std::size(types); ++k) {
    EXPECT_EQ(course.Cues[k].Type, Training_CenterPointType(types[k])) << names[k];
    EXPECT_LE(Character_Count(course.Cues[k].Name), CoursePointNameLimit);
  }
  EXPECT_EQ(course.Cues[18].Type, "Right");    // sharp right
  EXPECT_EQ(course.Cues[24].Type, "Generic");  // rest area
}

// The course's own name in FIT: its track's, whole up to 31 bytes, though Training Center
// cuts it to 15 characters.
TEST(FitWriter, TheCourseKeepsItsTracksNameUpTo31Bytes) {
  NullServices services;
  std::string fit = test::Fixture_Fit(test::FixtureOptions());
  const LoadedCourse loaded = Load_CourseBytes(fit, "ride.fit", services);
  ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  EXPECT_EQ(Fit_Of(loaded).Name, "Fixture Ride");
  struct Case {
    const char *Track, *Fit;
  };
  const Case cases[] = {
      {"Tour du L\xC3\xA9man et Gen\xC3\xA8ve", "Tour du L\xC3\xA9man et Gen\xC3\xA8ve"},
      {"A ride around the lake of Zurich and back", "A ride around the lake of Zuric"},
  };
  for (const Case& c : cases) {
    const std::string gpx = test::Gpx_Document(test::Track_Element(c.Track, {test::Spots(3, 60)}));
    const LoadedCourse route = Load_CourseBytes(gpx, "a.gpx", services);
    ASSERT_TRUE(route.Loaded()) << route.Refusal->what();
    EXPECT_EQ(Fit_Of(route).Name, c.Fit);
    const std::string written = test::Written_Bytes(route.Converted);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(written.data(), written.size()));
    const std::string name =
        document.child("TrainingCenterDatabase").child("Courses").child("Course").child_value("Name");
    EXPECT_EQ(name, Cut_ToCharacters(c.Track, CourseNameLimit));
  }
}

}  // namespace
}  // namespace korvelin
