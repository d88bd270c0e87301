/*
 * Writes small courses as TCX text and compares the result line by line, as whole texts and after
 * reading it back. A CourseDocument goes through Write_CourseDocument, whose result holds the text
 * and, if asked for, one origin for each line; CourseText then splits the text for the checks.
 * Points can be written out as blocks of lines or held as values, with one empty line standing for
 * each. In the second form the text is complete only together with a TrackPointTable, from which
 * With_BlockLines fills in the blocks. Origins count from 0, while the line numbers given in the
 * course count from 1.
 */
#include "format/tcx/CourseDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "course/ConvertedCourse.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"
#include "course/ValuedBlocks.h"
#include "course/Values.h"

namespace korvelin {
namespace {

TEST(CourseDocument, TextIsEscapedForXml) {
  EXPECT_EQ(Escape_Xml("Fish & Chips <\"best\"> 'ever'"), "Fish &amp; Chips &lt;&quot;best&quot;&gt; &apos;ever&apos;");
  // Text that looks escaped already is escaped again. The function takes plain text, so a caller
  // that passes its result back in gets the ampersands doubled up.
  EXPECT_EQ(Escape_Xml("&amp;"), "&amp;amp;");
  EXPECT_EQ(Escape_Xml("Zürich"), "Zürich");
}

// Times are serial numbers counted in days, which is why the tests below add seconds as fractions
// of 86400. A time that cannot be read makes value() throw, so a mistyped literal ends the test.
TrackPointData Point(const char* Time, double Latitude, double Longitude, double Altitude, double Distance) {
  TrackPointData point;
  point.Time = Read_SerialTime(Time).value();
  point.LatitudeDegrees = Latitude;
  point.LongitudeDegrees = Longitude;
  point.AltitudeMeters = Altitude;
  point.DistanceMeters = Distance;
  return point;
}

// The lap sums the track up, the blocks are the converted course's, the course points follow
// the track, texts are escaped, and every line knows the source line it comes from.
TEST(CourseDocument, LaysOutTheCourseOneElementPerLine) {
  CourseDocument course;
  course.Name = "A & B";
  course.Line = 2;
  course.Points = {Point("2024-05-01T08:00:00Z", 47.5, 8.25, 400, 0),
                   Point("2024-05-01T08:01:30Z", 47.5004, 8.25, 401.5, 44.5)};
  course.PointLines = {5, 9};
  DocumentCoursePoint summit;
  summit.Name = "Top";
  summit.Time = course.Points[1].Time;
  summit.LatitudeDegrees = 47.5004;
  summit.LongitudeDegrees = 8.25;
  summit.PointType = "Summit";
  summit.Notes = "Top <of> it";
  summit.Line = 12;
  // The copy shares time and position with the first course point. It differs in having no notes
  // and no known source line, the two cases checked at the end.
  DocumentCoursePoint plain = summit;
  plain.Name = "Plain";
  plain.PointType = "Generic";
  plain.Notes.clear();
  plain.Line = 0;
  course.CoursePoints = {summit, plain};

  const CourseDocumentText document = Write_CourseDocument(course);
  const CourseText text(document.Text());
  // One origin for each line is what lets the checks below use a line's index for both lists.
  ASSERT_EQ(document.Origins.size(), text.Line_Count());
  EXPECT_TRUE(text.Ends_InCrLf(0, text.Line_Count()));
  const LineList lines = text.Lines();
  const auto line_of = [&](std::string_view Wanted, std::size_t From = 0) {
    for (std::size_t i = From; i < lines.size(); ++i)
      if (lines[i] == Wanted) return i;
    ADD_FAILURE() << "no line " << Wanted;
    return lines.size();
  };
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>");
  EXPECT_EQ(lines[4], "      <Name>A &amp; B</Name>");
  const std::size_t lap = line_of("      <Lap>");
  // The lap's figures come from the ends of the track: 08:01:30 less 08:00:00 is 90 seconds, and
  // the last point's distance is 44.5. The begin position takes its latitude from the first point,
  // the end position from the second.
  EXPECT_EQ(lines[lap + 1], "        <TotalTimeSeconds>90</TotalTimeSeconds>");
  EXPECT_EQ(lines[lap + 2], "        <DistanceMeters>44.5</DistanceMeters>");
  EXPECT_EQ(lines[lap + 3], "        <BeginPosition>");
  EXPECT_EQ(lines[lap + 4], "          <LatitudeDegrees>47.5</LatitudeDegrees>");
  EXPECT_EQ(lines[lap + 8], "          <LatitudeDegrees>47.5004</LatitudeDegrees>");
  EXPECT_EQ(lines[lap + 11], "        <Intensity>Active</Intensity>");
  // The blocks: nine lines each, named by their point's line.
  const std::size_t track = line_of("      <Track>");
  // The first block fills track + 1 to track + 9 and the second track + 10 to track + 18. The
  // distance is the eighth line of its block, hence track + 17 for the second point.
  EXPECT_EQ(lines[track + 1], "          <Trackpoint>");
  EXPECT_EQ(lines[track + 2], "            <Time>2024-05-01T08:00:00Z</Time>");
  EXPECT_EQ(lines[track + 7], "            <AltitudeMeters>400</AltitudeMeters>");
  EXPECT_EQ(lines[track + 17], "            <DistanceMeters>44.5</DistanceMeters>");
  EXPECT_EQ(lines[track + 19], "      </Track>");
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(document.Origins[track + k], 4u);
  for (std::size_t k = 10; k <= 18; ++k) EXPECT_EQ(document.Origins[track + k], 8u);
  EXPECT_EQ(document.Origins[track], 1u);
  // The course points: notes only where there are some; an unknown line is line 0.
  const std::size_t first = line_of("      <CoursePoint>", track);
  EXPECT_EQ(lines[first + 1], "        <Name>Top</Name>");
  EXPECT_EQ(lines[first + 2], "        <Time>2024-05-01T08:01:30Z</Time>");
  EXPECT_EQ(lines[first + 4], "          <LatitudeDegrees>47.5004</LatitudeDegrees>");
  EXPECT_EQ(lines[first + 7], "        <PointType>Summit</PointType>");
  EXPECT_EQ(lines[first + 8], "        <Notes>Top &lt;of&gt; it</Notes>");
  EXPECT_EQ(lines[first + 9], "      </CoursePoint>");
  EXPECT_EQ(document.Origins[first], 11u);
  // With notes a course point takes ten lines, without them nine.
  const std::size_t second = first + 10;
  EXPECT_EQ(lines[second + 1], "        <Name>Plain</Name>");
  EXPECT_EQ(lines[second + 7], "        <PointType>Generic</PointType>");
  EXPECT_EQ(lines[second + 8], "      </CoursePoint>");
  // An unknown line, 0, stays 0 and is not counted down below zero.
  EXPECT_EQ(document.Origins[second], 0u);
  EXPECT_EQ(lines.back(), "</TrainingCenterDatabase>");
  // Nine lines of the second course point and the three end tags after it make twelve.
  EXPECT_EQ(lines.size(), second + 12);
}

// Made without origins (a FIT file's course), the text is the same to the byte; texts longer
// than the room made at first (a long name, long notes) are grown without losing a byte.
TEST(CourseDocument, TheSameTextWithoutOriginsAndWhenItGrows) {
  CourseDocument course;
  course.Name = std::string(20000, 'n');
  for (int k = 0; k < 300; ++k)
    course.Points.push_back(Point("2024-05-01T08:00:00Z", 47.5 + k * 1e-4, 8.25, 400 + k * 0.5, k * 11.1));
  // All points share one time until the last is moved 299 seconds on, which gives the lap a
  // duration other than zero.
  course.Points.back().Time += 299.0 / 86400;
  DocumentCoursePoint cue;
  cue.Name = "Cue";
  cue.Time = course.Points[7].Time;
  cue.LatitudeDegrees = course.Points[7].LatitudeDegrees;
  cue.LongitudeDegrees = 8.25;
  // The ampersand comes after 150000 plain letters, so it has to be escaped late in a long text,
  // where a miscounted length would show.
  cue.Notes = std::string(150000, 'x') + "&";
  course.CoursePoints = {cue};

  const CourseDocumentText with = Write_CourseDocument(course);
  // Nothing but this flag changes between the two calls, so any difference in the text would come
  // from leaving out the origins.
  course.WithOrigins = false;
  const CourseDocumentText without = Write_CourseDocument(course);
  EXPECT_TRUE(without.Origins.empty());
  EXPECT_EQ(without.Text(), with.Text());

  const CourseText text(with.Text());
  ASSERT_EQ(with.Origins.size(), text.Line_Count());
  EXPECT_EQ(text.Line(4), "      <Name>" + course.Name + "</Name>");
  const LineList lines = text.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "      <CoursePoint>"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "        <Notes>" + std::string(150000, 'x') + "&amp;</Notes>"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "          <Trackpoint>"), 300);
  EXPECT_EQ(lines.back(), "</TrainingCenterDatabase>");
  EXPECT_EQ(with.Bytes.Size, with.Text().size());
}

// Points held as values: one empty line each, and the table of their values as written.
// Their lines written out are the text of the course laid out in lines, to the byte, and
// read back as the values held, whatever digits and signs the points have.
TEST(CourseDocument, PointsHeldAsValuesWrittenOutAreTheTextOfTheirBlocks) {
  CourseDocument course;
  course.Name = "Values";
  // The values are picked for their awkward forms: more digits than are written, a tiny negative
  // longitude, a negative zero, a very small and a very large distance, and a latitude just short
  // of 90.
  course.Points = {Point("2024-05-01T08:00:00Z", 47.123456789123, -0.000000004, -12.345678912, 0),
                   Point("2024-05-01T08:00:09Z", -33.9, 151.2, 0, 1e-9),
                   Point("2024-05-01T08:00:10Z", 0.5, -179.99999999, 8848.86, 123456789.123456789),
                   Point("2024-05-01T08:00:11Z", 89.999999995, 180, -0.0, 2.5)};
  course.Points[1].Time += 0.4999 / 86400;  // rounded to its second as written
  // Half a second lies right on the edge of rounding, where two ways of writing a time would be
  // the first to disagree.
  course.Points[2].Time += 0.5 / 86400;
  DocumentCoursePoint cue;
  cue.Name = "Cue";
  cue.Time = course.Points[2].Time;
  cue.LatitudeDegrees = 0.5;
  cue.LongitudeDegrees = -179.99999999;
  course.CoursePoints = {cue};
  course.WithOrigins = false;
  const CourseDocumentText lines = Write_CourseDocument(course);

  CourseDocument valued = course;
  // The count tells how many points there are, while only the first and the last are handed over.
  // That is enough, since the lap needs just the two ends and the blocks come from the table.
  valued.ValuedPoints = course.Points.size();
  valued.Points = {course.Points.front(), course.Points.back()};
  const CourseDocumentText held = Write_CourseDocument(valued);
  const CourseText heldText(held.Text());
  TrackPointTable table;
  for (std::size_t k = 0; k < course.Points.size(); ++k) {
    EXPECT_EQ(heldText.Line(held.FirstPointLine + k), "");
    TrackPointData written;
    // The table must hold each point as its text would read, rounded to the digits written, and
    // not as it was given. Otherwise the values read back at the end could not be equal to the
    // digit.
    ASSERT_TRUE(Written_Block(course.Points[k], written));
    table.push_back(Valued_Block(held.FirstPointLine + k, written));
  }
  EXPECT_EQ(heldText.Line(held.FirstPointLine - 1), "      <Track>");
  EXPECT_EQ(heldText.Line(held.FirstPointLine + course.Points.size()), "      </Track>");
  // Each empty line stands for a whole block, so writing it out adds BlockLines - 1 lines, 32 for
  // these four points of nine lines each.
  EXPECT_EQ(heldText.Line_Count() + course.Points.size() * (BlockLines - 1), CourseText(lines.Text()).Line_Count());

  const CourseText written = With_BlockLines(heldText, table);
  EXPECT_EQ(written.Bytes(), lines.Text());
  NullServices services;
  const TrackPointTable read = Read_TrackPointTable(written, services);
  ASSERT_EQ(read.size(), table.size());
  for (std::size_t k = 0; k < read.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(read[k].Point.Time, table[k].Point.Time);
    EXPECT_EQ(read[k].Point.LatitudeDegrees, table[k].Point.LatitudeDegrees);
    EXPECT_EQ(read[k].Point.LongitudeDegrees, table[k].Point.LongitudeDegrees);
    EXPECT_EQ(read[k].Point.AltitudeMeters, table[k].Point.AltitudeMeters);
    EXPECT_EQ(read[k].Point.DistanceMeters, table[k].Point.DistanceMeters);
    // Once written out, blocks no longer start on neighbouring lines: the third, k = 2, starts 18
    // lines after the first.
    EXPECT_EQ(read[k].Begin, held.FirstPointLine + k * BlockLines);
  }
  // A text without blocks held as values stays as it is.
  EXPECT_EQ(With_BlockLines(written, read).Bytes(), written.Bytes());
}

}  // namespace
}  // namespace korvelin
