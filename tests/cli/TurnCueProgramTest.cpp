// korvelin-convert --turn-cues and --cue-lead: the cues in both outputs, also beside
// --climbs, the note, and the usage errors of the lead.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/ProgramRun.h"
#include "support/ClimbingTurnsRoute.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::Outcome;
using test::Run_Program;
using ::testing::HasSubstr;
using ::testing::Not;

// A route 150 m east, then 150 m north (a left turn) and 150 m east again (a right turn),
// a point every 25 m.
std::string Two_TurnRoute() {
  std::string text =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>Turns</name><trkseg>\n";
  // Steps of 25 m in degrees. A degree of latitude is about 111195 m, and a degree of longitude
  // shrinks by the cosine of the latitude, 0.6773 at 47.37 N. So east is about 0.000332 and north
  // about 0.000225. A route at another latitude needs its own cosine, or its legs east change
  // length.
  const double east = 25 / (111195.0 * 0.6773), north = 25 / 111195.0;
  double lat = 47.37, lon = 8.54;
  // Captures by reference, so each call writes the position that lat and lon hold at that moment.
  const auto point = [&] {
    text += "<trkpt lat=\"" + std::to_string(lat) + "\" lon=\"" + std::to_string(lon) + "\"><ele>400</ele></trkpt>\n";
  };
  point();
  // The comma in the loop's last part moves on first and then writes the point. With the start
  // written above, that makes 1 + 3 * 6 = 19 points, and each corner, at 150 m and 300 m, stands
  // in the track once.
  for (int k = 0; k < 6; ++k, point()) lon += east;
  for (int k = 0; k < 6; ++k, point()) lat += north;
  for (int k = 0; k < 6; ++k, point()) lon += east;
  return text + "</trkseg></trk></gpx>\n";
}

int Count_Of(const std::string& Text, const std::string& What) {
  int count = 0;
  // Searches on from one character past each hit. The tags counted here can't overlap themselves,
  // so each one counts once.
  for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1)) ++count;
  return count;
}

TEST(TurnCueProgram, CuesStandInBothOutputsAsManyOfTheSameSides) {
  Folder dir;
  test::Write_Bytes(dir.path() / "turns.gpx", Two_TurnRoute());
  // The same route without the option comes first: it shows that the points counted further down
  // come from the cues and not from the GPX file.
  const Outcome plain = Run_Program({"--format", "crs,fit", "turns.gpx"}, dir.path());
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  EXPECT_THAT(plain.Err, Not(HasSubstr("turn cue")));
  EXPECT_EQ(Count_Of(test::Read_Bytes(dir.path() / "turns(conv).crs"), "<CoursePoint>"), 0);

  // The short form --turn has to work as --turn-cues does. This run writes to the same names as
  // the one before, so the counts below also need the old output replaced.
  const Outcome cued = Run_Program({"--turn", "--cue-lead=20", "--format", "crs,fit", "turns.gpx"}, dir.path());
  ASSERT_EQ(cued.Status, 0) << cued.Err;
  EXPECT_THAT(cued.Err, HasSubstr("turns.gpx: 2 turn cues made from the track's shape"));
  const std::string crs = test::Read_Bytes(dir.path() / "turns(conv).crs");
  EXPECT_EQ(Count_Of(crs, "<CoursePoint>"), 2);
  EXPECT_EQ(Count_Of(crs, "<PointType>Left</PointType>"), 1);
  EXPECT_EQ(Count_Of(crs, "<PointType>Right</PointType>"), 1);

  // The FIT course read back holds as many, of the same sides.
  fs::create_directory(dir.path() / "back");
  // In a folder of its own, the FIT file's conversion gets its own turns(conv).crs and leaves the
  // first one alone.
  fs::copy_file(dir.path() / "turns(conv).fit", dir.path() / "back" / "turns.fit");
  // No --turn-cues here: the points counted below can only come from the FIT file.
  const Outcome back = Run_Program({"back/turns.fit"}, dir.path());
  ASSERT_EQ(back.Status, 0) << back.Err;
  const std::string again = test::Read_Bytes(dir.path() / "back" / "turns(conv).crs");
  EXPECT_EQ(Count_Of(again, "<CoursePoint>"), 2);
  EXPECT_EQ(Count_Of(again, "<PointType>Left</PointType>"), 1);
  EXPECT_EQ(Count_Of(again, "<PointType>Right</PointType>"), 1);
}

// --climbs beside --turn-cues: the cues and the climb's point in both outputs, the FIT one
// read back with all of them.
TEST(TurnCueProgram, CuesAndClimbsStandTogetherInBothOutputs) {
  Folder dir;
  test::Write_Bytes(dir.path() / "col.gpx", test::Climbing_TurnsRoute());
  const Outcome run = Run_Program({"--turn-cues", "--climbs", "--format", "crs,fit", "col.gpx"}, dir.path());
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_THAT(run.Err, HasSubstr("col.gpx: 2 turn cues made from the track's shape\n"));
  EXPECT_THAT(run.Err, HasSubstr("col.gpx: Course point made at the top of 1 climb\n"));
  EXPECT_THAT(run.Out, HasSubstr("  climbs: 1 (1 4th Category)\n"));
  // The order matters: the first pass reads the course written directly, the second first makes
  // its file by converting the FIT output in "back".
  for (const char* written : {"col(conv).crs", "back/col(conv).crs"}) {
    SCOPED_TRACE(written);
    if (std::string(written).starts_with("back/")) {
      fs::create_directory(dir.path() / "back");
      fs::copy_file(dir.path() / "col(conv).fit", dir.path() / "back" / "col.fit");
      const Outcome back = Run_Program({"back/col.fit"}, dir.path());
      ASSERT_EQ(back.Status, 0) << back.Err;
    }
    const std::string crs = test::Read_Bytes(dir.path() / written);
    // Two cues and one climb's top.
    EXPECT_EQ(Count_Of(crs, "<CoursePoint>"), 3);
    EXPECT_EQ(Count_Of(crs, "<PointType>Left</PointType>"), 1);
    EXPECT_EQ(Count_Of(crs, "<PointType>Right</PointType>"), 1);
    EXPECT_EQ(Count_Of(crs, "<PointType>4th Category</PointType>"), 1);
  }
}

// --reverse with --turn-cues and --climbs: the points made for the reversed shape alone,
// noted once.
TEST(TurnCueProgram, AReversedCourseGetsTheCuesOfItsOwnShape) {
  Folder dir;
  test::Write_Bytes(dir.path() / "col.gpx", test::Climbing_TurnsRoute());
  const Outcome run = Run_Program({"--reverse", "--turn-cues", "--climbs", "col.gpx"}, dir.path());
  ASSERT_EQ(run.Status, 0) << run.Err;
  // Counted, not just searched for: a note from before the reversal, kept beside the new one,
  // would make it 2.
  EXPECT_EQ(Count_Of(run.Err, "turn cues made from the track's shape"), 1) << run.Err;
  EXPECT_THAT(run.Err, Not(HasSubstr("Course points made at the tops")));
  const std::string crs = test::Read_Bytes(dir.path() / "col(conv).crs");
  EXPECT_EQ(Count_Of(crs, "<CoursePoint>"), 2);
  EXPECT_EQ(Count_Of(crs, "<Name>Left</Name>"), 1);
  EXPECT_EQ(Count_Of(crs, "<Name>Right</Name>"), 1);
  // The end that the category types share, so a climb point of whichever category would be found.
  EXPECT_EQ(Count_Of(crs, "Category</PointType>"), 0);
}

TEST(TurnCueProgram, AWrongLeadIsAUsageError) {
  Folder dir;
  test::Write_Bytes(dir.path() / "turns.gpx", Two_TurnRoute());
  struct Case {
    std::vector<std::string> Args;
    const char* Err;
  };
  // "-5" must be read as the lead's value, not as an option, and 1001 is just past the upper
  // limit. Several cases leave out --turn-cues: the lead is checked even without it. The last one
  // mixes both spellings, each with a valid value, and still counts as given twice.
  const Case cases[] = {
      {{"--turn-cues", "--cue-lead", "-5", "turns.gpx"},
       "--cue-lead needs a distance in metres from 0 to 1000, not \"-5\""},
      {{"--cue-lead=1001", "turns.gpx"}, "--cue-lead needs a distance in metres from 0 to 1000, not \"1001\""},
      {{"--cue-lead", "far", "turns.gpx"}, "--cue-lead needs a distance in metres from 0 to 1000, not \"far\""},
      {{"turns.gpx", "--cue-lead"}, "--cue-lead needs a distance in metres"},
      {{"--cue-lead", "20", "--cue-lead=30", "turns.gpx"}, "--cue-lead given twice"},
  };
  for (const Case& c : cases) {
    const Outcome run = Run_Program(c.Args, dir.path());
    // Status 2 marks a usage error.
    EXPECT_EQ(run.Status, 2) << c.Err;
    EXPECT_THAT(run.Err, HasSubstr(c.Err));
  }
  // The cases share one folder, so a single look after the loop shows that none of them wrote a
  // course.
  EXPECT_FALSE(fs::exists(dir.path() / "turns(conv).crs"));
  const Outcome help = Run_Program({"--help"}, dir.path());
  // The leading blanks and the one after the name tie the match to the option's own entry in the
  // help, not a mention in running text.
  EXPECT_THAT(help.Out, HasSubstr("      --turn-cues "));
  EXPECT_THAT(help.Out, HasSubstr("      --cue-lead METRES "));
}

}  // namespace
}  // namespace korvelin
