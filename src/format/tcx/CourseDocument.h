// The text of a Training Center course laid out as this program writes one: one element per
// line, two blanks per depth, CR LF line ends, a lap that sums the track up, each track point
// as the block of the converted course (course/ConvertedCourse.h), then the course points.
// Each line is told where it comes from, so that errors name the source's lines. The text
// grows in place, never held twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseText.h"
#include "course/TrackPoint.h"

namespace korvelin {

// Text with "&", "<", ">", '"' and "'" written as XML entities.
[[nodiscard]] std::string Escape_Xml(std::string_view Text);

// The text of an element as a line holds it (between its tags) with its entities and
// character references decoded ("Caf&#233; &amp; Bar" -> "Café & Bar"); as it stands when it
// is no well-formed element text.
[[nodiscard]] std::string Decoded_XmlText(std::string_view Text);

// A course point as the document writes it.
struct DocumentCoursePoint {
  std::string Name;            // as shown (escaped when written)
  double Time = 0;             // serial time; written as the empty text when it cannot be
  double LatitudeDegrees = 0;  // degrees, written with Write_Number
  double LongitudeDegrees = 0;
  // The point type as the course keeps it: Fit_PointTypeName of its FIT type
  // (format/fit/FitPointTypes.h), e.g. "Sharp Right"; the Training Center output writes its
  // nearest Training Center type.
  std::string_view PointType = "Generic";
  std::string Notes;   // written (escaped) unless empty
  long long Line = 0;  // 1-based source line it comes from; 0 when unknown
};

// What the document is made of. Points is not empty; PointLines gives each point's 1-based
// source line (0 when unknown).
struct CourseDocument {
  std::string Name;    // the course's name (escaped when written)
  long long Line = 0;  // the source line of the course as a whole: for every line not of a point
  std::vector<TrackPointData> Points;
  std::vector<long long> PointLines;
  std::vector<DocumentCoursePoint> CoursePoints;
  // False for a source without lines (FIT): no Origins are made.
  bool WithOrigins = true;
  // When not 0: the track holds this many points whose values the caller keeps as a table
  // (course/ValuedBlocks.h), each written as one empty line; Points then holds only the
  // first and the last of them, for the lap.
  std::size_t ValuedPoints = 0;
};

struct CourseDocumentText {
  // The text, in a buffer a CourseText takes as it stands (no copy of a long course).
  ByteBuffer Bytes;
  // For each line of the text, the 0-based source line it comes from (0 for line 0 or
  // unknown); empty when the document was made without them.
  std::vector<std::size_t> Origins;
  // The 0-based line where the first point's block opens (its empty line for valued points).
  std::size_t FirstPointLine = 0;

  [[nodiscard]] std::string_view Text() const noexcept { return {Bytes.Data.get(), Bytes.Size}; }
};

// The text of Course. The lap's time is the seconds from the first point to the last
// (rounded), its distance the last point's, its begin and end the first and last positions.
// Values are written as they stand: the caller gives values as a course holds them once
// written (Written_Number, Written_SerialTime).
[[nodiscard]] CourseDocumentText Write_CourseDocument(const CourseDocument& Course);

}  // namespace korvelin
