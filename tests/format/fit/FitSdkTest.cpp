// The FIT files the program writes, decoded by Garmin's own FIT SDK (node with
// @garmin/fitsdk, tests/fit-sdk/decode-fit.mjs) and read back by GPSBabel: every fixture
// course, GPX route and real course gives a sound course that GPSBabel reads whole; and FIT files the SDK's encoder
// writes as route planners and units do (tests/fit-sdk/make-fit.mjs) convert with every
// course point kept, or are refused (an indoor ride). Each check skips, saying why, where
// node, the SDK or GPSBabel is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/OperationCourses.h"
#include "format/fit/FitCourseChecks.h"
#include "format/fit/FitCourseWriter.h"
#include "gpx/OutsideProgram.h"
#include "support/ChildProcess.h"
#include "support/ClimbingTurnsRoute.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::FitFacts;

const fs::path SdkFolder = KORVELIN_FIT_SDK;

// Why the SDK cannot decode here; empty when it can.
std::string Sdk_Missing() {
  if (std::string(KORVELIN_NODE).empty()) return "node is not installed";
  const fs::path reason = SdkFolder / "unavailable.txt";
  if (fs::exists(reason)) return "the FIT SDK is not installed: " + test::Read_Bytes(reason);
  if (!fs::exists(SdkFolder / "node_modules" / "@garmin" / "fitsdk" / "package.json"))
    return "the FIT SDK is not installed in the build tree (the fit_sdk_setup test installs it)";
  return {};
}

#define KORVELIN_NEEDS_FIT_SDK()                                                              \
  do {                                                                                        \
    if (const std::string missing = Sdk_Missing(); !missing.empty()) GTEST_SKIP() << missing; \
  } while (false)

double Number(const std::string& Text) { return Text.empty() ? 0 : std::stod(Text); }

// What the SDK decodes of the file at Path.
FitFacts Sdk_Facts(const fs::path& Path, const fs::path& Logs) {
  const test::ChildOutcome run =
      test::Run_Child(KORVELIN_NODE, {(SdkFolder / "decode-fit.mjs").string(), Path.string()}, Logs);
  EXPECT_EQ(run.Exit, 0) << run.Err;
  FitFacts facts;
  for (const std::vector<std::string>& row : test::Csv_Rows(run.Out)) {
    const std::string& kind = row.front();
    const auto at = [&](std::size_t K) { return K < row.size() ? row[K] : std::string(); };
    if (kind == "integrity") {
      facts.Integrity = at(1) == "1";
    } else if (kind == "error") {
      facts.Errors.push_back(at(1));
    } else if (kind == "order") {
      std::size_t from = 0;
      const std::string list = at(1);
      while (from < list.size()) {
        const std::size_t end = std::min(list.find(' ', from), list.size());
        facts.Order.push_back(std::stoi(list.substr(from, end - from)));
        from = end + 1;
      }
    } else if (kind == "file") {
      facts.FileType = at(1);
    } else if (kind == "course") {
      facts.Name = at(1);
    } else if (kind == "lap") {
      facts.Laps.push_back({Number(at(1)), Number(at(2)), Number(at(3)), Number(at(4)), Number(at(5))});
    } else if (kind == "event") {
      facts.Events.emplace_back(Number(at(1)), at(3));
    } else if (kind == "record") {
      facts.Records.push_back({Number(at(1)), Number(at(2)), Number(at(3)), Number(at(4))});
    } else if (kind == "coursepoint") {
      facts.CoursePoints.push_back(
          {static_cast<int>(Number(at(1))), Number(at(2)), Number(at(3)), Number(at(4)), Number(at(5)), at(6), at(7)});
    }
  }
  return facts;
}

// The SDK's name of each Training Center point type.
const std::map<std::string, std::string>& Sdk_TypeNames() {
  static const std::map<std::string, std::string> names = {{"Generic", "generic"},
                                                           {"Summit", "summit"},
                                                           {"Valley", "valley"},
                                                           {"Water", "water"},
                                                           {"Food", "food"},
                                                           {"Danger", "danger"},
                                                           {"Left", "left"},
                                                           {"Right", "right"},
                                                           {"Straight", "straight"},
                                                           {"First Aid", "firstAid"},
                                                           {"4th Category", "fourthCategory"},
                                                           {"3rd Category", "thirdCategory"},
                                                           {"2nd Category", "secondCategory"},
                                                           {"1st Category", "firstCategory"},
                                                           {"Hors Category", "horsCategory"},
                                                           {"Sprint", "sprint"}};
  return names;
}

// The SDK's name of a course point type as the course keeps it: Training Center's by the
// table, FIT's newer ones in camel case ("Sharp Right" -> "sharpRight").
std::string Sdk_TypeName(const std::string& Type) {
  if (const auto at = Sdk_TypeNames().find(Type); at != Sdk_TypeNames().end()) return at->second;
  std::string name;
  bool upper = false;
  for (const char c : Type) {
    if (c == ' ') {
      upper = true;
      continue;
    }
    name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                         : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    upper = false;
  }
  return name;
}

// The PointTypes of the Training Center course the program writes for Converted.
std::vector<std::string> Training_CenterTypes(const ConvertedCourse& Converted) {
  std::vector<std::string> types;
  for (const std::string& line : Converted.Lines())
    if (const std::string_view v = Get_TagValue(line, "<PointType>", "</PointType>"); !v.empty()) types.emplace_back(v);
  return types;
}

// The PointTypes the converted course keeps (before the Training Center output's nearest).
std::vector<std::string> Kept_Types(const ConvertedCourse& Converted) {
  std::vector<std::string> types;
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks) continue;
    for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k)
      if (const std::string_view v = Get_TagValue(Converted.Kept_Line(k), "<PointType>", "</PointType>"); !v.empty())
        types.emplace_back(v);
  }
  return types;
}

// Writes Loaded's FIT course into Folder and checks it with the SDK.
void Expect_SdkReadsItsFitCourse(const LoadedCourse& Loaded, const std::string& Name, const fs::path& Folder) {
  SCOPED_TRACE(Name);
  ASSERT_TRUE(Loaded.Loaded()) << Loaded.Refusal->what();
  NullServices services;
  const fs::path path = Folder / "course.fit";
  const ConversionResult written = Write_ConvertedCourseTo(Loaded, CourseFormat::Fit, path.string(), services);
  const FitFacts facts = Sdk_Facts(path, Folder);
  test::Expect_SoundFitCourse(facts, Loaded, Name);
  EXPECT_EQ(facts.Records.size(), static_cast<std::size_t>(written.TrackPointCount));
  const std::vector<std::string> types = Kept_Types(Loaded.Converted);
  ASSERT_EQ(types.size(), facts.CoursePoints.size());
  // The FIT course holds them in distance order, the course's lines in theirs (made ones
  // after the planner's): the same types, each as often.
  std::vector<std::string> expected, decoded;
  for (std::size_t k = 0; k < types.size(); ++k) {
    expected.push_back(Sdk_TypeName(types[k]));
    decoded.push_back(facts.CoursePoints[k].Type);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(decoded.begin(), decoded.end());
  EXPECT_EQ(decoded, expected);
}

// The track points GPSBabel reads of the FIT file at Path (it ignores course points).
std::size_t GpsBabel_Points(const fs::path& Path, const fs::path& Logs) {
  const test::ChildOutcome babel =
      test::Run_Child(KORVELIN_GPSBABEL, {"-i", "garmin_fit", "-f", Path.string(), "-o", "gpx", "-F", "-"}, Logs);
  EXPECT_EQ(babel.Exit, 0) << babel.Err;
  EXPECT_EQ(babel.Err, "");
  std::size_t points = 0;
  for (std::size_t at = 0; (at = babel.Out.find("<trkpt ", at)) != std::string::npos; ++at) ++points;
  return points;
}

TEST(FitSdk, EveryFixtureCourseAndGpxRouteDecodesAsASoundCourse) {
  KORVELIN_NEEDS_FIT_SDK();
  test::TempFolder folder;
  for (const test::NamedCourse& course : test::Fixture_Courses())
    Expect_SdkReadsItsFitCourse(course.Loaded, course.Name, folder.path());
}

TEST(FitSdk, ReversedSplitAndJoinedCoursesDecodeAsSoundCourses) {
  KORVELIN_NEEDS_FIT_SDK();
  test::TempFolder folder;
  const fs::path real = test::Have_SharedCourses() ? test::Shared_Course("gtc-course-thursride.tcx") : fs::path();
  for (const test::OperatedCourse& course : test::Operated_Courses(folder.path(), real))
    Expect_SdkReadsItsFitCourse(course.Loaded, course.Name, folder.path());
}

TEST(FitSdk, ClimbsAndTurnCuesTogetherDecodeWithTheirTypes) {
  KORVELIN_NEEDS_FIT_SDK();
  test::TempFolder folder;
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  options.TurnCues = true;
  const LoadedCourse loaded = Load_CourseBytes(test::Climbing_TurnsRoute(), "col.gpx", services, options);
  Expect_SdkReadsItsFitCourse(loaded, "col.gpx --climbs --turn-cues", folder.path());
  const FitFacts facts = Sdk_Facts(folder.path() / "course.fit", folder.path());
  ASSERT_EQ(facts.CoursePoints.size(), 3u);
  EXPECT_EQ(facts.CoursePoints[0].Type, "left");
  EXPECT_EQ(facts.CoursePoints[1].Type, "right");
  EXPECT_EQ(facts.CoursePoints[2].Type, "fourthCategory");
}

TEST(FitSdk, EveryRealCourseThatConvertsDecodesAsASoundCourse) {
  KORVELIN_NEEDS_SHARED_COURSES();
  KORVELIN_NEEDS_FIT_SDK();
  test::TempFolder folder;
  NullServices services;
  for (const fs::directory_entry& entry : fs::directory_iterator(KORVELIN_SHARED_COURSES)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const LoadedCourse loaded = Load_Course(entry.path().string(), services);
    if (loaded.Loaded()) Expect_SdkReadsItsFitCourse(loaded, entry.path().filename().string(), folder.path());
  }
}

TEST(FitGpsBabel, ReadsEveryRecordOfEveryFitCourseBack) {
  if (std::string(KORVELIN_GPSBABEL).empty()) GTEST_SKIP() << "GPSBabel is not installed";
  test::TempFolder folder;
  NullServices services;
  std::vector<test::NamedCourse> courses = test::Fixture_Courses();
  if (test::Have_SharedCourses())
    for (const fs::directory_entry& entry : fs::directory_iterator(KORVELIN_SHARED_COURSES))
      if (entry.is_regular_file() && entry.path().extension() != ".md")
        courses.push_back({entry.path().filename().string(), Load_Course(entry.path().string(), services)});
  for (const test::NamedCourse& course : courses) {
    if (!course.Loaded.Loaded()) continue;
    const fs::path path = folder.path() / "course.fit";
    const ConversionResult written = Write_ConvertedCourseTo(course.Loaded, CourseFormat::Fit, path.string(), services);
    EXPECT_EQ(GpsBabel_Points(path, folder.path()), static_cast<std::size_t>(written.TrackPointCount)) << course.Name;
  }
}

// FIT files as planners and units write them, made by the SDK's encoder.
TEST(FitSdk, FilesTheSdkWritesConvertWithEveryCoursePointOrAreRefused) {
  KORVELIN_NEEDS_FIT_SDK();
  test::TempFolder folder;
  NullServices services;
  struct Case {
    const char* Kind;
    int Points;  // track points read; 0: refused
    std::size_t Cues;
  };
  const Case cases[] = {{"connect", 30, 3}, {"planner", 30, 3}, {"activity", 27, 0}, {"indoor", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    const fs::path input = folder.path() / (std::string(c.Kind) + ".fit");
    const test::ChildOutcome made =
        test::Run_Child(KORVELIN_NODE, {(SdkFolder / "make-fit.mjs").string(), input.string(), c.Kind}, folder.path());
    ASSERT_EQ(made.Exit, 0) << made.Err;
    const LoadedCourse loaded = Load_Course(input.string(), services);
    if (c.Points == 0) {
      ASSERT_FALSE(loaded.Loaded());
      EXPECT_EQ(loaded.Refusal->reason(), "has no track point with a position: not a course to convert");
      continue;
    }
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    EXPECT_EQ(loaded.TrackPointCount, c.Points);
    const std::vector<std::string> types = Training_CenterTypes(loaded.Converted);
    ASSERT_EQ(types.size(), c.Cues);
    if (c.Cues == 3) {
      // The course keeps FIT's slight right; the Training Center output writes its Right (and
      // the FIT output slightRight again, checked below).
      EXPECT_EQ(Kept_Types(loaded.Converted), (std::vector<std::string>{"Left", "Summit", "Slight Right"}));
      EXPECT_EQ(types, (std::vector<std::string>{"Left", "Summit", "Right"}));
    }
    // Its length within 2 % of the records' own (100 m a record; the activity's first three
    // have no position).
    const double own = c.Points == 30 ? 2900 : 2600;
    const double length = loaded.Converted.Block(loaded.Converted.Block_Count() - 1).DistanceMeters;
    EXPECT_NEAR(length, own, own * 0.02);
    // And the course it gives is one the SDK decodes as sound.
    Expect_SdkReadsItsFitCourse(loaded, c.Kind, folder.path());
  }
}

TEST(FitSdk, ClimbsCoursePointsDecodeWithTheirCategories) {
  KORVELIN_NEEDS_FIT_SDK();
  test::TempFolder folder;
  NullServices services;
  LoadOptions options;
  options.Climbs = true;
  const LoadedCourse loaded = Load_Course(test::Data_File("planners/strava-route.gpx").string(), services, options);
  Expect_SdkReadsItsFitCourse(loaded, "strava-route.gpx --climbs", folder.path());
  const FitFacts facts = Sdk_Facts(folder.path() / "course.fit", folder.path());
  // Among the planner's course points by distance: the climb's top by its name.
  const auto top = std::find_if(facts.CoursePoints.begin(), facts.CoursePoints.end(),
                                [](const auto& P) { return P.Name == "Cat2 2.9km"; });
  ASSERT_NE(top, facts.CoursePoints.end());
  EXPECT_EQ(top->Type, "secondCategory");
}
}  // namespace
}  // namespace korvelin
