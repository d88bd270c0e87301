// Helpers for the conversion tests: source courses built from points in the layout a course
// planner writes (one element per line), and a look at the blocks of a converted course.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Densify.h"
#include "course/ConvertedCourse.h"
#include "course/Services.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/TrackPointTable.h"
#include "support/ConvertedBlocks.h"
#include "support/CourseBuilder.h"
#include "support/TestSupport.h"

namespace korvelin::test {

// One source point as written in the file; an empty text leaves its line out.
using SourcePoint = BuiltPoint;

// The block of P in the usual nine-line layout (fewer lines when texts are empty).
inline LineList Source_Block(const SourcePoint& P) { return CourseBuilder::Block(P); }

// The lines before the first block and after the last of Course_Of.
inline const LineList& Course_Head() {
  static const LineList head = [] {
    LineList lines = CourseBuilder().Lines();
    lines.resize(lines.size() - 4);
    return lines;
  }();
  return head;
}

inline const LineList& Course_Tail() {
  static const LineList tail = [] {
    const LineList lines = CourseBuilder().Lines();
    return LineList(lines.end() - 4, lines.end());
  }();
  return tail;
}

// A whole course of the given points inside one track.
inline LineList Course_Of(const std::vector<SourcePoint>& Points) { return CourseBuilder().Points(Points).Lines(); }

// The value texts of one field in every track point block of Lines, in order.
inline std::vector<std::string> Field_Values(const LineList& Lines, std::string_view Open, std::string_view Close) {
  std::vector<std::string> values;
  for (std::size_t start = 0; start < Lines.size(); ++start) {
    if (!Contains_NoCase(Lines[start], "<Trackpoint>")) continue;
    std::string value;
    for (std::size_t k = start + 1; k < Lines.size() && !Contains_NoCase(Lines[k], "</Trackpoint>"); ++k)
      if (Contains_NoCase(Lines[k], Open)) value = std::string(Get_TagValue(Lines[k], Open, Close));
    values.push_back(value);
  }
  return values;
}

inline std::vector<std::string> Distances(const LineList& Lines) {
  return Field_Values(Lines, "<DistanceMeters>", "</DistanceMeters>");
}
inline std::vector<std::string> Altitudes(const LineList& Lines) {
  return Field_Values(Lines, "<AltitudeMeters>", "</AltitudeMeters>");
}
inline std::vector<std::string> Times(const LineList& Lines) { return Field_Values(Lines, "<Time>", "</Time>"); }

// Densification of a course given as lines: its table read, then Insert_TrackPoints.
inline ConvertedCourse Densify_Lines(const LineList& Lines, Services& Services, DensifyReport* Report = nullptr) {
  const SharedCourseText text = Shared_Text(Lines);
  return Insert_TrackPoints(text, Read_TrackPointTable(*text, Services), Services, Report);
}

// A converted course built piece by piece as the densification pass builds one: kept source
// lines and written blocks, in the order they are added. The source holds the kept lines
// only, in that order.
class ConvertedBuilder {
 public:
  ConvertedBuilder& Lines(const LineList& Lines) {
    parts_.push_back({Lines, {}});
    return *this;
  }
  ConvertedBuilder& Points(const std::vector<TrackPointData>& Points) {
    parts_.push_back({{}, Points});
    return *this;
  }
  ConvertedCourse Build() const {
    LineList source;
    for (const Part& part : parts_) source.insert(source.end(), part.Kept.begin(), part.Kept.end());
    ConvertedCourse converted(Shared_Text(source));
    std::size_t next = 0;
    for (const Part& part : parts_) {
      for (std::size_t k = 0; k < part.Kept.size(); ++k) converted.Add_SourceLine(next++);
      std::size_t d = converted.Line_Count();
      for (const TrackPointData& point : part.Blocks) test::Add_TrackPointData(converted, d, point);
    }
    return converted;
  }

 private:
  struct Part {
    LineList Kept;
    std::vector<TrackPointData> Blocks;
  };
  std::vector<Part> parts_;
};

// A converted course made of written blocks for the given points, between the usual head and
// tail, as the densification pass leaves it.
inline ConvertedCourse Converted_Of(const std::vector<TrackPointData>& Points) {
  return ConvertedBuilder().Lines(Course_Head()).Points(Points).Lines(Course_Tail()).Build();
}

// Checks that every block of Converted stands where Block_Line says, in the lines Lines()
// gives, and that its values are exactly what those lines read back as.
inline void Expect_BlocksReadBack(const ConvertedCourse& Converted) {
  const LineList lines = Converted.Lines();
  ASSERT_EQ(lines.size(), Converted.Line_Count());
  if (lines.empty()) {
    EXPECT_EQ(Converted.Block_Count(), 0u);
    return;
  }
  const CourseText written = CourseText::From_Lines(lines);
  NullServices services;
  for (std::size_t b = 0; b < Converted.Block_Count(); ++b) {
    SCOPED_TRACE("block " + std::to_string(b));
    const std::size_t at = Converted.Block_Line(b);
    ASSERT_LE(at + BlockLines, lines.size());
    EXPECT_EQ(lines[at], "          <Trackpoint>");
    EXPECT_EQ(lines[at + BlockLines - 1], "          </Trackpoint>");
    const BlockRead block = Read_TrackPointBlock(written, at, services);
    const TrackPointData& read = block.Point;
    EXPECT_EQ(block.EndIndex, at + BlockLines - 1);
    const TrackPointData& held = Converted.Block(b);
    EXPECT_EQ(read.Time, held.Time);
    EXPECT_EQ(read.LatitudeDegrees, held.LatitudeDegrees);
    EXPECT_EQ(read.LongitudeDegrees, held.LongitudeDegrees);
    EXPECT_EQ(read.AltitudeMeters, held.AltitudeMeters);
    EXPECT_EQ(read.DistanceMeters, held.DistanceMeters);
  }
}

}  // namespace korvelin::test
