// The limits that keep a corrupt course from exhausting memory or being written wrong: too
// many converted track points, and times outside the years 100-9999, whether read or
// produced by the time correction. Each fails with a CourseError that names the line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "convert/Analysis.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"
#include "hardening/HardeningSupport.h"

namespace korvelin::hardening {
namespace {

// Records whether the densification got as far as writing: it sets the segment bar's
// maximum only once it has started on the blocks.
class RecordingServices final : public Services {
 public:
  void Process_PendingEvents() override { ++Events; }
  void Set_ProgressMaximum(ProgressBar Bar, long long) override {
    if (Bar == ProgressBar::Segment) SegmentStarted = true;
  }
  void Set_ProgressValue(ProgressBar, long long) override {}
  long long Events = 0;
  bool SegmentStarted = false;
};

struct Failure {
  long long Line = -1;
  std::string Message;
};

// The passes on the course of Points as it stands (no preparation, which would compute
// distances the positions belie anew): its table read, then the conversion.
ConvertedCourse Convert(const std::vector<CoursePointText>& Points, Services& Services) {
  const SharedCourseText text = test::Shared_Text(Course_Lines(Points));
  const TrackPointTable table = Read_TrackPointTable(*text, Services);
  ClimbTotals totals;
  return Run_CourseAnalysis(text, table, Services, totals);
}

Failure Analyse(const std::vector<CoursePointText>& Points, RecordingServices& Services) {
  try {
    Convert(Points, Services);
  } catch (const CourseError& error) {
    return {error.line(), error.what()};
  }
  return {};
}

CoursePointText At(std::string Distance, std::string Time = "2024-05-01T10:00:00Z") {
  CoursePointText p;
  p.Distance = std::move(Distance);
  p.Time = std::move(Time);
  return p;
}

// P moved Metres north of the first point's latitude (47.1), so that stated distances agree
// with the positions and the load keeps them.
CoursePointText North(CoursePointText P, double Metres) {
  P.Latitude = std::to_string(47.1 + Metres / 111195.0);
  return P;
}

struct TooManyPointsCase {
  const char* Name;
  std::vector<CoursePointText> Points;
  int FailingPoint;  // index of the point whose segment crosses the limit
};

TEST(TrackPointLimit, CorruptDistancesFailBeforeAnyBlockIsWritten) {
  const std::vector<TooManyPointsCase> cases = {
      {"a distance of 1e15 m", {At("0"), At("1000000000000000")}, 1},
      // 1 + (2 + 9,999,998) = 10,000,001 points: one above the limit.
      {"one point above the limit", {At("0"), At("499999900")}, 1},
      // Each segment alone stays below the limit; together they do not.
      {"segments that add up", {At("0"), At("250000000"), At("500000000")}, 2},
      {"a step from -1e308 to 1e308", {At("-1e308"), At("1e308")}, 1},
  };
  // Long courses, whose blocks are counted a range at a time on all threads (65,536 source
  // blocks a range): the point that crosses the limit is found as one after the other would.
  const auto longCourse = [](std::vector<std::pair<int, const char*>> Steps, int Unplaced = 0) {
    std::vector<CoursePointText> points;
    double metres = 0;
    for (int k = 0; k < 70000; ++k) {
      for (const auto& [at, step] : Steps)
        if (at == k) metres += std::stod(step);
      points.push_back(At(std::to_string(metres)));
      metres += 1;
    }
    // Points without a position before the second range, so that its first point with one
    // takes its step from a point of the first range.
    for (int k = 65536 - Unplaced; k < 65536; ++k) points[k].Latitude = "0";
    return points;
  };
  std::vector<TooManyPointsCase> all = cases;
  all.push_back({"a long course crossing it in its second range", longCourse({{69000, "499999900"}}), 69000});
  all.push_back({"a long course whose ranges add up", longCourse({{10, "300000000"}, {69000, "300000000"}}), 69000});
  all.push_back({"a long course crossing it at the first point of its second range with a position",
                 longCourse({{65536, "500000000"}}, 100), 65536});
  for (const TooManyPointsCase& c : all) {
    SCOPED_TRACE(c.Name);
    RecordingServices services;
    const Failure failure = Analyse(c.Points, services);
    const long long line = Block_LineNumber(c.FailingPoint);
    EXPECT_EQ(failure.Line, line);
    EXPECT_EQ(failure.Message.rfind("line " + std::to_string(line) + ": ", 0), 0u) << failure.Message;
    EXPECT_NE(failure.Message.find("10,000,000 track points"), std::string::npos) << failure.Message;
    EXPECT_FALSE(services.SegmentStarted) << "blocks were written before the limit was checked";
  }
}

struct TimeCase {
  const char* Name;
  std::vector<CoursePointText> Points;
  std::vector<std::string> MessageParts;
};

TEST(TimeLimit, TimesOutsideTheYears100To9999FailNamingTheLine) {
  const std::string line2 = std::to_string(Block_LineNumber(1) + 1);  // second point's time line
  const std::vector<TimeCase> cases = {
      {"year 99 in the course",
       {At("0"), At("10", "0099-12-31T23:59:59Z")},
       {"line " + line2 + ": ", "<Time>", "0099-12-31T23:59:59Z"}},
      {"year 10000 in the course",
       {At("0"), At("10", "10000-01-01T00:00:00Z")},
       {"line " + line2 + ": ", "<Time>", "10000-01-01T00:00:00Z"}},
      {"an offset that moves the time into year 99",
       {At("0"), At("10", "0100-01-01T00:30:00+01:00")},
       {"line " + line2 + ": ", "<Time>"}},
      // 9 s apart is above the 8.64 s gap: the next time becomes 23:59:50 + 40 m at the fixed
      // pace (12.4 s), which is in the year 10000. Converted: header, A, A, B: B's time line
      // is line 4 + 18 + 2 = 24 of the converted course.
      {"a correction past 9999-12-31",
       {At("0", "9999-12-31T23:59:50Z"), North(At("40", "9999-12-31T23:59:59Z"), 40)},
       {"line 24 of the converted course", "100-9999"}},
      // A correction never goes back before the block it follows (a distance that goes back
      // counts as no step), so none can fall before the year 100.
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingServices services;
    const Failure failure = Analyse(c.Points, services);
    ASSERT_FALSE(failure.Message.empty()) << "the course was converted";
    for (const std::string& part : c.MessageParts)
      EXPECT_NE(failure.Message.find(part), std::string::npos) << failure.Message << "\nlacks: " << part;

    // The whole load refuses the course for the same reason and keeps nothing of it.
    const LoadedCourse loaded = Load_CourseBytes(Crlf_Text(Course_Lines(c.Points)), "Tour.crs", services);
    ASSERT_FALSE(loaded.Loaded()) << "the course was loaded";
    EXPECT_EQ(loaded.Refusal->what(), failure.Message);
    EXPECT_EQ(loaded.Refusal->path(), "Tour.crs");
    EXPECT_EQ(loaded.Converted.Line_Count(), 0u);
    EXPECT_TRUE(loaded.TrackPoints.empty());
    EXPECT_EQ(loaded.TrackPointCount, 0);
  }
}

TEST(TimeLimit, TheFirstAndLastWritableSecondsConvert) {
  for (const char* time : {"0100-01-01T00:00:00Z", "9999-12-31T23:59:59Z"}) {
    SCOPED_TRACE(time);
    RecordingServices services;
    ConvertedCourse converted;
    ASSERT_NO_THROW(converted = Convert({At("0", time), At("10", time)}, services));
    ASSERT_EQ(converted.Block_Count(), 3u);
    EXPECT_EQ(converted.Lines().at(CourseHeaderLines + 1), std::string("            <Time>") + time + "</Time>");
    EXPECT_EQ(converted.Lines().at(CourseHeaderLines + 2 * BlockLines + 1),
              std::string("            <Time>") + time + "</Time>");
  }
}

}  // namespace
}  // namespace korvelin::hardening
