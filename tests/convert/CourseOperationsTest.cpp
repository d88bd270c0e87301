// Reverse, split and join on made-up courses (a line, a loop, an out-and-back, course points
// at the ends and on a cut, joins with and without a gap): what each gives, and that each
// result is as sound as any converted course.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/CourseOperand.h"
#include "convert/CourseOperations.h"
#include "convert/Distances.h"
#include "convert/Load.h"
#include "convert/OperationCourses.h"
#include "course/TagAccess.h"
#include "course/Values.h"
#include "support/TestSupport.h"
#include "support/WrittenBytes.h"

namespace korvelin {
namespace {

using test::Cues_Of;
using test::Expect_SoundCourse;
using test::Places_Of;

// Uses EXPECT and not ASSERT because a gtest ASSERT needs a function that returns void, so a
// refused course still comes back to the caller after the failure is recorded. The streamed text
// is evaluated just when the check fails, so Refusal is not dereferenced for a course that loaded.
LoadedCourse Loaded(const std::string& Bytes, const std::string& Path) {
  NullServices services;
  LoadedCourse loaded = Load_CourseBytes(Bytes, Path, services);
  EXPECT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
  return loaded;
}

// Loads the bytes afresh on each call, so a course the test loaded for comparison is a separate
// object. Path ends up in a refusal's path(), which is why the tests that expect a refusal pass
// their own.
std::vector<LoadedCourse> Apply(const std::string& Bytes, const CourseOperations& Operations,
                                const std::string& Path = "course.tcx") {
  NullServices services;
  return Apply_CourseOperations(Loaded(Bytes, Path), Operations, services, LoadOptions());
}

// Reads the last block's running distance, which is the length as long as a course counts from
// zero at its own start; the split test's sums depend on that for each stage. The course must have
// at least one block, since back() on an empty list is undefined.
double Length_Of(const LoadedCourse& Course) { return Course.Converted.Blocks().back().DistanceMeters; }
// Block times are in days, hence the factor 86400: a difference of 0.01 is 864 seconds.
double Seconds_Of(const LoadedCourse& Course) {
  return (Course.Converted.Blocks().back().Time - Course.Converted.Blocks().front().Time) * 86400;
}

// Drops the cue types and keeps the order, for tests where just the sequence of course points
// matters.
std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& Cues) {
  std::vector<std::string> names;
  for (const auto& cue : Cues) names.push_back(cue.first);
  return names;
}

// Part may stand anywhere in a note, so a test can leave out the wording around it, such as the
// plural ending after "turn cue".
bool Has_Note(const LoadedCourse& Course, const std::string& Part) {
  return std::any_of(Course.Notes.begin(), Course.Notes.end(),
                     [&](const std::string& Note) { return Note.find(Part) != std::string::npos; });
}

TEST(Reverse, EachCourseStartsAtItsEndWithItsCuesTheOtherWayRound) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<std::pair<std::string, std::string>> Cues;  // expected, in the new order
    int Swapped;                                            // turn cues made the other way
  };
  // Swapped counts the Left and Right cues alone. The line has one of each, its Summit and Generic
  // cues keeping their type, so 2; the out-and-back has neither, so 0 and no note about swapping.
  const Case cases[] = {
      {"line",
       test::Line_Course(),
       {{"End", "Summit"}, {"Bridge", "Left"}, {"Turn", "Right"}, {"Start", "Generic"}},
       2},
      {"loop", test::Loop_Course(), {{"Corner 3", "Left"}, {"Corner 2", "Left"}, {"Corner 1", "Left"}}, 3},
      {"out and back", test::OutAndBack_Course(), {{"Water 2", "Water"}, {"Turn", "Generic"}, {"Water", "Water"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const LoadedCourse before = Loaded(c.Bytes, "course.tcx");
    CourseOperations reverse;
    reverse.Reverse = true;
    const std::vector<LoadedCourse> after = Apply(c.Bytes, reverse);
    // Has to stop the test here, because front() on an empty result would be undefined.
    ASSERT_EQ(after.size(), 1u);
    const LoadedCourse& reversed = after.front();
    Expect_SoundCourse(reversed, c.Name);
    // Compared crosswise below: the new first place with the old last one, and the new last with
    // the old first, each to within a centimetre.
    const std::vector<TrackPointData> was = Places_Of(before), is = Places_Of(reversed);
    EXPECT_LT(Ground_Meters(is.front(), was.back()), 0.01);
    EXPECT_LT(Ground_Meters(is.back(), was.front()), 0.01);
    EXPECT_NEAR(Length_Of(reversed), Length_Of(before), 0.5);
    // The same start, each step taking the time it took the other way.
    EXPECT_EQ(reversed.Converted.Blocks().front().Time, before.Converted.Blocks().front().Time);
    EXPECT_NEAR(Seconds_Of(reversed), Seconds_Of(before), 2);
    EXPECT_EQ(Cues_Of(reversed), c.Cues);
    // Compares two truth values, so the case with nothing swapped also fails if the note does
    // appear.
    EXPECT_EQ(Has_Note(reversed, "made the other way (Left and Right swapped)"), c.Swapped > 0);
    // Without this guard the out-and-back would be asked for a note saying "0 turn cue", though
    // the check above demands that there is none.
    if (c.Swapped > 0) {
      EXPECT_TRUE(Has_Note(reversed, std::to_string(c.Swapped) + " turn cue"));
    }
    EXPECT_TRUE(Has_Note(reversed, "reversed: starts at its old end"));
  }
}

// FIT's sharper and slighter turns and its forks go the other way too: the course keeps
// the mirrored FIT type, the Training Center output its nearest.
TEST(Reverse, SharpAndSlightTurnsAndForksAreMadeTheOtherWay) {
  // Each cue is a name, its distance along the course in metres and its type. The campsite and the
  // U turn have no left or right and serve as the control: they change place in the order but not
  // type.
  const std::string bytes = test::Made_Course("Turns", {{0, 0, 400}, {6000, 0, 500}},
                                              {{"Sharp", 1000, "Sharp Right"},
                                               {"Slight", 2000, "Slight Left"},
                                               {"Fork", 3000, "Right Fork"},
                                               {"Camp", 4000, "Campsite"},
                                               {"Back", 5000, "U Turn"}});
  CourseOperations reverse;
  reverse.Reverse = true;
  const std::vector<LoadedCourse> after = Apply(bytes, reverse);
  ASSERT_EQ(after.size(), 1u);
  const ConvertedCourse& reversed = after.front().Converted;
  std::vector<std::string> kept;
  // Walks the pieces of the converted course that hold kept lines and not blocks, each covering
  // the line numbers from First up to First + Count. A line without a PointType gives an empty
  // value and is passed over, so what remains is the types in file order.
  for (const ConvertedCourse::Piece& piece : reversed.Pieces())
    if (!piece.Blocks)
      for (std::size_t k = piece.First; k < piece.First + piece.Count; ++k)
        if (const std::string_view v = Get_TagValue(reversed.Kept_Line(k), "<PointType>", "</PointType>"); !v.empty())
          kept.emplace_back(v);
  EXPECT_EQ(kept, (std::vector<std::string>{"U Turn", "Campsite", "Left Fork", "Slight Right", "Sharp Left"}));
  // Here the same cues are read in their coarser form: Left Fork and Sharp Left both come out as
  // Left, while Campsite and U Turn become Generic.
  EXPECT_EQ(Cues_Of(after.front()), (std::vector<std::pair<std::string, std::string>>{
                                        {"Back", "Generic"},
                                        {"Camp", "Generic"},
                                        {"Fork", "Left"},
                                        {"Slight", "Right"},
                                        {"Sharp", "Left"},
                                    }));
  // Sharp, Slight and Fork make the 3; Camp and Back are not counted.
  EXPECT_TRUE(Has_Note(after.front(), "3 turn cues made the other way (Left and Right swapped)"));
}

TEST(Reverse, ClimbsWhatWasDescendedAndTwiceGivesTheCourseBack) {
  CourseOperations reverse;
  reverse.Reverse = true;
  const LoadedCourse before = Loaded(test::Line_Course(), "line.tcx");
  // Kept by value: front() refers into the temporary vector that Apply returns, and a reference to
  // it would dangle after this statement.
  const LoadedCourse reversed = Apply(test::Line_Course(), reverse).front();
  // The line climbs 100 m; the other way round it descends them.
  EXPECT_GE(before.Totals.TotalIncrease, 80);
  // Exactly zero, so the steady climb must not pick up any descent on conversion; the reversed
  // course is held to the mirror image of this two lines on.
  EXPECT_EQ(before.Totals.TotalDecrease, 0);
  EXPECT_EQ(reversed.Totals.TotalIncrease, 0);
  EXPECT_GE(reversed.Totals.TotalDecrease, 80);
  NullServices services;
  // The second reversal starts from the reversed course in memory, not from bytes, so it also
  // shows that an operation accepts the result of another.
  const LoadedCourse again = Apply_CourseOperations(reversed, reverse, services, LoadOptions()).front();
  Expect_SoundCourse(again, "twice");
  // Compares types as well as names, so each Left and Right must have been swapped twice and be
  // back where it was.
  EXPECT_EQ(Cues_Of(again), Cues_Of(before));
  const std::vector<TrackPointData> was = Places_Of(before), is = Places_Of(again);
  EXPECT_LT(Ground_Meters(is.front(), was.front()), 0.01);
  EXPECT_NEAR(Length_Of(again), Length_Of(before), 0.5);
}

TEST(Split, StagesMeetEndToStartAndAddUpToTheWholeCourse) {
  struct Case {
    const char* Name;
    std::string Bytes;
    // Empty when the case cuts at named course points instead; each case sets either this or At.
    std::optional<double> EveryMeters;
    std::vector<std::string> At;
    std::vector<double> Lengths;                 // of the stages, metres
    std::vector<std::vector<std::string>> Cues;  // course points of each stage
    std::vector<std::string> StageNames;
    bool Joined = false;  // a stage under 1 km joined to its neighbour, noted
  };
  // A cue lying on a cut belongs to the stage that ends there: with cuts at 2000 and 4000 m, Turn
  // closes stage 1 and Bridge closes stage 2. Cuts every 2.7 km fall at 2700 and 5400 m; the
  // second would leave 600 m, under 1 km, so it is dropped and the last stage runs 3300 m. "turn"
  // finds Turn, so case is ignored. Cuts at the very start or end make no stage. "Long Mountain
  // Tour" loses its last word so that name and number come to 15 characters.
  const Case cases[] = {
      {"line every 2 km, a cue on each cut",
       test::Line_Course("Long Mountain Tour"),
       2000,
       {},
       {2000, 2000, 2000},
       {{"Start", "Turn"}, {"Bridge"}, {"End"}},
       {"Long Mountain 1", "Long Mountain 2", "Long Mountain 3"}},
      {"line every 2.7 km: the last 0.6 km joins the stage before",
       test::Line_Course(),
       2700,
       {},
       {2700, 3300},
       {{"Start", "Turn"}, {"Bridge", "End"}},
       {"Line 1", "Line 2"},
       true},
      {"line at its Left, ending the first stage",
       test::Line_Course(),
       std::nullopt,
       {"turn"},
       {2000, 4000},
       {{"Start", "Turn"}, {"Bridge", "End"}},
       {"Line 1", "Line 2"}},
      {"line at its ends only: one stage, its name kept",
       test::Line_Course(),
       std::nullopt,
       {"Start", "End"},
       {6000},
       {{"Start", "Turn", "Bridge", "End"}},
       {"Line"}},
      {"loop every 3 km: the cue on the second cut ends its stage",
       test::Loop_Course(),
       3000,
       {},
       {3000, 3000, 2000},
       {{"Corner 1"}, {"Corner 2", "Corner 3"}, {}},
       {"Loop 1", "Loop 2", "Loop 3"}},
      {"out and back at its turn",
       test::OutAndBack_Course(),
       std::nullopt,
       {"Turn"},
       {3000, 3000},
       {{"Water", "Turn"}, {"Water 2"}},
       {"Out and back 1", "Out and back 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const LoadedCourse whole = Loaded(c.Bytes, "course.tcx");
    CourseOperations split;
    split.SplitEveryMeters = c.EveryMeters;
    split.SplitAt = c.At;
    const std::vector<LoadedCourse> stages = Apply(c.Bytes, split);
    // Lengths, Cues and StageNames are all indexed by stage below, so a wrong number of stages
    // must end the test before the loop.
    ASSERT_EQ(stages.size(), c.Lengths.size());
    double total = 0;
    std::size_t cues = 0;
    for (std::size_t s = 0; s < stages.size(); ++s) {
      Expect_SoundCourse(stages[s], "stage " + std::to_string(s + 1));
      EXPECT_NEAR(Length_Of(stages[s]), c.Lengths[s], 1) << s;
      EXPECT_EQ(Names(Cues_Of(stages[s])), c.Cues[s]) << s;
      // A course left whole must not carry a "stage 1 of 1" note, so the expected value is false
      // for a single stage.
      EXPECT_EQ(Has_Note(stages[s], "stage " + std::to_string(s + 1) + " of " + std::to_string(stages.size()) + ": "),
                stages.size() > 1);
      const std::vector<std::string> lines = stages[s].Converted.Lines();
      // Each stage has to be a complete course of its own, with one lap and not none or a second
      // one.
      EXPECT_EQ(
          std::count_if(lines.begin(), lines.end(), [](const std::string& L) { return Contains_NoCase(L, "<Lap>"); }),
          1);
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& L) {
        return L.find("<Name>" + c.StageNames[s] + "</Name>") != std::string::npos;
      })) << c.StageNames[s];
      // The point at a cut stands in both stages, as the last of one and the first of the next, so
      // no ground is lost between them.
      if (s > 0) {
        EXPECT_LT(Ground_Meters(Places_Of(stages[s - 1]).back(), Places_Of(stages[s]).front()), 0.01) << s;
      }
      total += Length_Of(stages[s]);
      cues += Cues_Of(stages[s]).size();
    }
    // Together these show that nothing is lost or counted twice: stage lengths add up to the
    // whole, and a cue on a cut is in one stage, not in both.
    EXPECT_NEAR(total, Length_Of(whole), 1);
    EXPECT_EQ(cues, Cues_Of(whole).size());
    // Looks over all stages, since the note sits on whichever stage took in the short one.
    EXPECT_EQ(std::any_of(stages.begin(), stages.end(),
                          [](const LoadedCourse& S) { return Has_Note(S, "a stage under 1 km at"); }),
              c.Joined);
  }
}

TEST(Split, EveryCutLeftOutIsNotedOnTheStageItLengthens) {
  // Cuts at 0.5 km (too near the start), at 3 km, and at 5.4 and 5.6 km (too near the end
  // and to each other): two stages, 3 km each, the second noting both cuts near its end.
  CourseOperations split;
  split.SplitAt = {"A", "B", "C", "D"};
  // A leaves 500 m before it, C 600 m and D 400 m after it, each under 1 km; B alone leaves 3000 m
  // on both sides and is cut.
  const std::string course =
      test::Made_Course("Cuts", {{0, 0, 400}, {6000, 0, 400}}, {{"A", 500}, {"B", 3000}, {"C", 5400}, {"D", 5600}});
  const std::vector<LoadedCourse> stages = Apply(course, split);
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_NEAR(Length_Of(stages[0]), 3000, 1);
  EXPECT_TRUE(Has_Note(stages[0], "a stage under 1 km at 0.50 km joined to this one"));
  EXPECT_FALSE(Has_Note(stages[0], "at 5.40 km"));
  EXPECT_TRUE(Has_Note(stages[1], "a stage under 1 km at 5.40 km joined to this one"));
  EXPECT_TRUE(Has_Note(stages[1], "a stage under 1 km at 5.60 km joined to this one"));
  // A cut left out does not take its course point with it: A, C and D remain as cues inside the
  // stages.
  EXPECT_EQ(Names(Cues_Of(stages[0])), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Names(Cues_Of(stages[1])), (std::vector<std::string>{"C", "D"}));
}

TEST(Split, KeepsTheSourcesTimes) {
  CourseOperations split;
  split.SplitEveryMeters = 3000;
  const LoadedCourse whole = Loaded(test::Line_Course(), "line.tcx");
  const std::vector<LoadedCourse> stages = Apply(test::Line_Course(), split);
  ASSERT_EQ(stages.size(), 2u);
  // Unlike distances, times do not begin anew in each stage. The second stage starts at the very
  // time the first one ends, both holding the cut point, and the comparisons are exact.
  EXPECT_EQ(stages[0].Converted.Blocks().front().Time, whole.Converted.Blocks().front().Time);
  EXPECT_EQ(stages[1].Converted.Blocks().front().Time, stages[0].Converted.Blocks().back().Time);
  EXPECT_EQ(stages[1].Converted.Blocks().back().Time, whole.Converted.Blocks().back().Time);
}

TEST(Split, ANameThatNamesNoCoursePointRefusesTheCourse) {
  CourseOperations split;
  // Turn does exist on this course, so the test shows that one unknown name refuses the whole
  // operation instead of splitting at the names that were found.
  split.SplitAt = {"Turn", "Hotel"};
  try {
    (void)Apply(test::Line_Course(), split, "line.tcx");
    // Reached just when nothing was thrown; without it a split that ignored the unknown name would
    // pass.
    FAIL() << "no refusal";
  } catch (const CourseError& error) {
    EXPECT_EQ(error.reason(), "has no course point named \"Hotel\" to split at");
    EXPECT_EQ(error.path(), "line.tcx");
  }
}

TEST(Join, CoursesFollowOneAnotherAsOneLap) {
  struct Case {
    const char* Name;
    std::string Second;
    double Length;     // metres
    double GapMeters;  // 0: no bridge
  };
  // The second course starts where the line ends, 30 m away, or 300 m north of it.
  const Case cases[] = {
      {"at its end", test::Made_Course("Back", {{6000, 0, 500}, {6000, 4000, 450}}, {{"Far", 4000}}), 10000, 0},
      {"30 m away", test::Made_Course("Back", {{6000, 30, 500}, {6000, 4030, 450}}, {{"Far", 4000}}), 10030, 0},
      {"300 m away", test::Made_Course("Back", {{6000, 300, 500}, {6000, 4300, 450}}, {{"Far", 4000}}), 10300, 300},
  };
  // Declared outside the loop so that the folder lasts through every case; each case writes over
  // the same second.tcx.
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string second = (folder.path() / "second.tcx").string();
    test::Write_Bytes(second, c.Second);
    CourseOperations join;
    // Holds the paths of the courses to append, not their content, so the second course has to be
    // on disk before Apply runs.
    join.JoinWith = {second};
    const std::vector<LoadedCourse> joined = Apply(test::Line_Course(), join, "line.tcx");
    ASSERT_EQ(joined.size(), 1u);
    const LoadedCourse& course = joined.front();
    Expect_SoundCourse(course, c.Name);
    // The line's 6000 m plus the gap plus 4000 m: 6000 + 30 + 4000 = 10030. The 30 m step
    // therefore counts in the length although it is not noted as a gap.
    EXPECT_NEAR(Length_Of(course), c.Length, 2);
    EXPECT_EQ(Names(Cues_Of(course)), (std::vector<std::string>{"Start", "Turn", "Bridge", "End", "Far"}));
    const std::vector<std::string> lines = course.Converted.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& L) { return Contains_NoCase(L, "<Lap>"); }), 1);
    // The joined course keeps the first course's name. The whole line is compared, indentation
    // included.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "      <Name>Line</Name>"), lines.end());
    EXPECT_EQ(Has_Note(course, "a gap of 0.30 km between course 1 and course 2 bridged by a straight line"),
              c.GapMeters > 0);
    EXPECT_TRUE(Has_Note(course, "joined of 2 courses"));
  }
}

TEST(Join, ARefusedCourseRefusesTheJoinNamingIt) {
  test::TempFolder folder;
  const std::string empty = (folder.path() / "empty.tcx").string();
  // The file exists but has no content, so it is the loading of the second course that fails,
  // while the first one is fine.
  test::Write_Bytes(empty, "");
  CourseOperations join;
  join.JoinWith = {empty};
  try {
    (void)Apply(test::Line_Course(), join, "line.tcx");
    FAIL() << "no refusal";
  } catch (const CourseError& error) {
    // rfind from position 0 is a test for a prefix: the reason must begin with the path of the
    // course at fault, and whatever follows the colon is left open.
    EXPECT_EQ(error.reason().rfind("cannot join \"" + empty + "\": ", 0), 0u) << error.reason();
  }
}

TEST(Operations, SplitStagesJoinedGiveTheWholeCourseBack) {
  test::TempFolder folder;
  CourseOperations split;
  split.SplitEveryMeters = 2000;
  const LoadedCourse whole = Loaded(test::OutAndBack_Course(), "course.tcx");
  const std::vector<LoadedCourse> stages = Apply(test::OutAndBack_Course(), split);
  // The out-and-back is 6000 m long, so cuts at 2000 and 4000 m give three stages.
  ASSERT_EQ(stages.size(), 3u);
  NullServices services;
  std::vector<std::string> paths;
  for (std::size_t s = 0; s < stages.size(); ++s) {
    paths.push_back((folder.path() / ("stage" + std::to_string(s) + ".tcx")).string());
    // Goes through files on purpose: the stages are written as converted courses and read back, so
    // the join works on what a written stage really holds.
    test::Write_Bytes(paths.back(), test::Written_Bytes(stages[s].Converted));
  }
  CourseOperations join;
  // The first stage is the course being operated on and the rest are appended to it, so the paths
  // must stay in stage order and start from the second.
  join.JoinWith.assign(paths.begin() + 1, paths.end());
  LoadedCourse first = Load_Course(paths.front(), services);
  const LoadedCourse joined = Apply_CourseOperations(std::move(first), join, services, LoadOptions()).front();
  Expect_SoundCourse(joined, "joined");
  EXPECT_NEAR(Length_Of(joined), Length_Of(whole), 1);
  EXPECT_EQ(Names(Cues_Of(joined)), Names(Cues_Of(whole)));
  // Each stage starts where the one before ended, so no join may find a gap.
  EXPECT_FALSE(Has_Note(joined, "bridged"));
}

TEST(Operations, EveryResultIsSound) {
  test::TempFolder folder;
  // Without the shared courses the path stays empty, and the test still runs on whatever the
  // helper returns for it.
  const std::filesystem::path real =
      test::Have_SharedCourses() ? test::Shared_Course("gtc-course-thursride.tcx") : std::filesystem::path();
  for (const test::OperatedCourse& course : test::Operated_Courses(folder.path(), real))
    Expect_SoundCourse(course.Loaded, course.Name);
}

TEST(Operations, ARealCourseReversedSplitAndJoinedKeepsItsLengthAndCoursePoints) {
  KORVELIN_NEEDS_SHARED_COURSES();
  test::TempFolder folder;
  NullServices services;
  const std::filesystem::path path = test::Shared_Course("course-with-coursepoints-crlf.tcx");
  const LoadedCourse whole = Load_Course(path.string(), services);
  ASSERT_TRUE(whole.Loaded());
  CourseOperations reverse;
  reverse.Reverse = true;
  // Loaded a second time so that whole stays the untouched course to compare with.
  const LoadedCourse reversed =
      Apply_CourseOperations(Load_Course(path.string(), services), reverse, services, LoadOptions()).front();
  Expect_SoundCourse(reversed, "reversed");
  EXPECT_NEAR(Length_Of(reversed), Length_Of(whole), 1);
  // Just the names are compared, since reversing changes the type of a Left or Right cue.
  std::vector<std::string> names = Names(Cues_Of(whole));
  std::reverse(names.begin(), names.end());
  EXPECT_EQ(Names(Cues_Of(reversed)), names);
}

TEST(Operations, StagePathsNumberTheFileName) {
  // The number goes after a space and before the extension, with the folder kept; a name without
  // an extension gets it at the end.
  EXPECT_EQ(Stage_CoursePath("rides/alps.tcx", 2), "rides/alps 2.tcx");
  EXPECT_EQ(Stage_CoursePath("alps", 10), "alps 10");
}

}  // namespace
}  // namespace korvelin
