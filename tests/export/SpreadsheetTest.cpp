// The export's rules, seen through a sheet that records every cell it is given.
#include "export/Spreadsheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <variant>

#include "course/CourseError.h"
#include "export/CourseLines.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

using test::Make_Course;
using Value = std::variant<double, std::string>;
using Cells = std::map<std::pair<long long, int>, Value>;

class RecordingSheet final : public SheetWriter {
 public:
  void Set_Number(long long Row, int Column, double Number) override { cells[{Row, Column}] = Number; }
  void Set_Text(long long Row, int Column, std::string_view Text) override { cells[{Row, Column}] = std::string(Text); }
  Cells cells;
};

Cells Header() {
  return {{{1, 1}, "Index"},
          {{1, 2}, "Time [sec.]"},
          {{1, 3}, "Distance [m]"},
          {{1, 4}, "Latitude Degrees [\xC2\xB0]"},
          {{1, 5}, "Longitude Degrees [\xC2\xB0]"}};
}

Cells Export(const CourseText& Course) {
  RecordingSheet sheet;
  NullServices services;
  Export_ToSpreadsheet(Course, sheet, services);
  return sheet.cells;
}

Cells Export(const LineList& Lines) { return Export(test::Text_Of(Lines)); }

TEST(ExportRules, HeaderTextsAreExactUtf8) {
  const Cells cells = Export(LineList{std::string()});
  EXPECT_EQ(cells, Header());
  EXPECT_EQ(std::get<std::string>(cells.at({1, 4})), "Latitude Degrees [\u00B0]");
}

TEST(ExportRules, OneRowPerTrackPointFromTheCourseAsRead) {
  // The lap's own distance (150) and position lines and every altitude stay out; the point
  // without a time keeps its row but has no index and no time.
  const LineList lines = Make_Course({
      {"2026-05-01T10:00:00Z", "48.137154", "11.576124", "519", "0"},
      {std::nullopt, "48.1375", "11.5770", "520.4", "75.5"},
      {"2026-05-01T10:01:30Z", "48.138", "11.578", "521", "149.25"},
  });
  Cells expected = Header();
  expected[{2, 1}] = 1.0;
  expected[{2, 2}] = 0.0;
  expected[{2, 3}] = 0.0;
  expected[{2, 4}] = 48.137154;
  expected[{2, 5}] = 11.576124;
  expected[{3, 3}] = 75.5;
  expected[{3, 4}] = 48.1375;
  expected[{3, 5}] = 11.5770;
  expected[{4, 1}] = 3.0;
  expected[{4, 2}] = 90.0;
  expected[{4, 3}] = 149.25;
  expected[{4, 4}] = 48.138;
  expected[{4, 5}] = 11.578;
  EXPECT_EQ(Export(lines), expected);
}

TEST(ExportRules, FirstFittingRuleWinsAndTagsIgnoreCase) {
  const LineList lines = {
      "<trackpoint><Time>2026-05-01T10:00:00Z</Time>",  // opens only; its time is not read
      "<TIME>2026-05-01T10:00:10Z</time>",
      "<Time>2026-05-01T10:00:20Z</Time><DistanceMeters>5</DistanceMeters>",  // time only
      "<distancemeters>7</DISTANCEMETERS><LatitudeDegrees>1</LatitudeDegrees>",
      "</Trackpoint><DistanceMeters>9</DistanceMeters>",  // closes only
      "<LatitudeDegrees>2</LatitudeDegrees>",             // outside a point
      "<TrackPoint>",
      "<LongitudeDegrees>3</LongitudeDegrees>",
      "",  // the last line is never examined
  };
  Cells expected = Header();
  expected[{2, 1}] = 1.0;
  expected[{2, 2}] = 10.0;  // the later time of the same point replaces the first, t0 stays
  expected[{2, 3}] = 7.0;
  expected[{3, 5}] = 3.0;
  EXPECT_EQ(Export(lines), expected);
}

TEST(ExportRules, LastLineIsNotExamined) {
  const LineList lines = {"<Trackpoint>", "<DistanceMeters>4</DistanceMeters>", "<LatitudeDegrees>5</LatitudeDegrees>"};
  Cells expected = Header();
  expected[{2, 3}] = 4.0;
  EXPECT_EQ(Export(lines), expected);
}

TEST(ExportRules, EveryLineEndCountsAndTheLastLineIsStillNotExamined) {
  // The course as read from a file: whatever ends its lines (CR LF, LF, CR), and whether or
  // not the last line has a line end of its own, every line but the last is examined.
  const LineList lines = Make_Course(
      {{"2026-05-01T10:00:00Z", "48.1", "11.5", "519", "0"}, {"2026-05-01T10:00:30Z", "48.2", "11.6", "520", "12.5"}});
  Cells expected = Header();
  expected[{2, 1}] = 1.0;
  expected[{2, 2}] = 0.0;
  expected[{2, 3}] = 0.0;
  expected[{2, 4}] = 48.1;
  expected[{2, 5}] = 11.5;
  expected[{3, 1}] = 2.0;
  expected[{3, 2}] = 30.0;
  expected[{3, 3}] = 12.5;
  expected[{3, 4}] = 48.2;
  expected[{3, 5}] = 11.6;
  ASSERT_EQ(Export(lines), expected);

  // A point opens on the line before the last; the last holds its distance, which would
  // give row 4 a cell if it were examined.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    for (const bool finalEnd : {true, false}) {
      std::string bytes;
      for (const std::string& line : lines) bytes += line + end;
      bytes += "<Trackpoint>" + end + "<DistanceMeters>99</DistanceMeters>";
      if (finalEnd) bytes += end;
      EXPECT_EQ(Export(CourseText(bytes)), expected)
          << testing::PrintToString(end) << (finalEnd ? " with" : " without") << " a final line end";
    }
  }
}

TEST(ExportRules, ElapsedTimeCountsFromTheCoursesFirstTime) {
  // t0 is the first time found, not the smallest: an earlier later point gives negative
  // seconds. 86399.99889 seconds per day makes one day 86400 s after rounding.
  const LineList lines = Make_Course({
      {"2026-05-01T10:00:00Z", "1", "1", "0", "0"},
      {"2026-05-01T09:59:00Z", "1", "1", "0", "0"},
      {"2026-05-02T10:00:00Z", "1", "1", "0", "0"},
      {"2027-05-01T10:00:00Z", "1", "1", "0", "0"},
  });
  const Cells cells = Export(lines);
  EXPECT_EQ(std::get<double>(cells.at({2, 2})), 0.0);
  EXPECT_EQ(std::get<double>(cells.at({3, 2})), -60.0);
  EXPECT_EQ(std::get<double>(cells.at({4, 2})), 86400.0);
  // 365 days: 365 x 86399.99889 = 31535999.595 -> 31536000
  EXPECT_EQ(std::get<double>(cells.at({5, 2})), 31536000.0);
}

// A serial difference whose product with the day length is exactly Target.
double Days_Giving(double Target) {
  double days = Target / SecondsPerSerialDay;
  for (int step = 0; step < 200 && days * SecondsPerSerialDay != Target; ++step)
    days = std::nextafter(days, days * SecondsPerSerialDay < Target ? HUGE_VAL : -HUGE_VAL);
  return days;
}

TEST(ExportRules, ElapsedSecondsRoundHalvesToEven) {
  const struct {
    double Seconds;
    double Expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {89.99999884, 90}, {2.4999, 2}};
  for (const auto& c : cases) {
    const double days = Days_Giving(c.Seconds);
    if (std::fabs(c.Seconds - std::trunc(c.Seconds)) == 0.5) {
      ASSERT_EQ(days * SecondsPerSerialDay, c.Seconds) << "no exact tie found for " << c.Seconds;
    }
    EXPECT_EQ(Elapsed_Seconds(days, 0.0), c.Expected) << c.Seconds;
  }
}

TEST(ExportRules, ValuesBecomeNumbersOnlyWhenTheyReadAsNumbers) {
  const struct {
    std::string Written;
    Value Expected;
  } cases[] = {
      {" 12.5\t", 12.5},
      {"-0.25", -0.25},
      {"1e3", 1000.0},
      {"=1+1", std::string("=1+1")},
      {"12,5", std::string("12,5")},
      {"abc", std::string("abc")},
      {"", std::string()},
      {"M\xFCnchen", std::string("M\xC3\xBCnchen")},  // Latin-1 taken as such
      {"K\xC3\xB6ln", std::string("K\xC3\xB6ln")},    // UTF-8 kept
      {"nan", std::string("nan")},
  };
  for (const auto& c : cases) {
    const LineList lines = {"<Trackpoint>",
                            "<DistanceMeters>" + c.Written + "</DistanceMeters>",
                            "<LatitudeDegrees>" + c.Written + "</LatitudeDegrees>",
                            "<LongitudeDegrees>" + c.Written + "</LongitudeDegrees>",
                            "</Trackpoint>",
                            ""};
    const Cells cells = Export(lines);
    for (int column = 3; column <= 5; ++column)
      EXPECT_EQ(cells.at({2, column}), c.Expected) << "value \"" << c.Written << "\" column " << column;
  }
}

TEST(ExportRules, TimeThatIsNoTimeFailsWithItsLine) {
  for (const std::string bad : {"", "yesterday", "2026-02-30T10:00:00Z", "2026-05-01T25:00:00Z"}) {
    LineList lines = Make_Course({{"2026-05-01T10:00:00Z", "1", "1", "0", "0"}, {bad, "1", "1", "0", "0"}});
    RecordingSheet sheet;
    NullServices services;
    try {
      Export_ToSpreadsheet(test::Text_Of(lines), sheet, services);
      ADD_FAILURE() << "no failure for time \"" << bad << "\"";
    } catch (const CourseError& e) {
      // header 15 lines, first block 9 lines, then "<Trackpoint>" of the second: line 26
      EXPECT_EQ(e.line(), 26) << bad;
      EXPECT_EQ(lines[25].find("<Time>"), 10u);
      EXPECT_NE(e.reason().find("<Time>"), std::string::npos) << e.reason();
    }
  }
}

TEST(ExportRules, PendingEventsOncePerExaminedLine) {
  const LineList lines = Make_Course({{"2026-05-01T10:00:00Z", "1", "1", "0", "0"}});
  RecordingSheet sheet;
  test::CountingServices services;
  Export_ToSpreadsheet(test::Text_Of(lines), sheet, services);
  EXPECT_EQ(services.Events, static_cast<long long>(lines.size()) - 1);
}

TEST(ExportRules, NoCourseGivesTheHeaderOnly) {
  EXPECT_EQ(Export(LineList{std::string()}), Header());
  EXPECT_EQ(Export(LineList{}), Header());
}

}  // namespace
}  // namespace korvelin
