// Courses that other programs write without line breaks (a whole document on one line, or a
// track on a few long lines) are laid out again one element per line before they are read,
// so that the line-based tag access and track point blocks work on them as on any course.
// Only the lines that hold more than one element are split; every other line keeps its bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseError.h"
#include "course/CourseText.h"

namespace korvelin {

// True for UTF-16 and UTF-32 documents: recognised by their byte order mark or by the NUL
// bytes around their first "<". They are always laid out (written anew as UTF-8).
[[nodiscard]] bool Is_WideText(std::string_view Bytes) noexcept;

// The deepest level whose pieces a layout indents further: pieces nested deeper stand at its
// indentation (64 blanks), so that laying out a line costs time and memory in proportion to
// its length however deep it nests.
inline constexpr int MostIndentedDepth = 32;

// What laying out a course came to.
struct CourseLayout {
  enum class Outcome {
    NotNeeded,      // every line already holds one element at most: use the lines as read
    LaidOut,        // Text holds the course laid out one element per line
    NotWellFormed,  // lines hold several elements, but the XML parser rejects the document
  };
  Outcome Result = Outcome::NotNeeded;
  // LaidOut: the new lines, each ended with CR LF, in a buffer the course's text takes over
  // (CourseText(std::move(Text))). Lines that held one element at most are kept byte for
  // byte; each piece of a split line stands on a line of its own, indented by two blanks
  // per depth (down to MostIndentedDepth), a leaf element with its text kept together as
  // written; text between elements is trimmed of blanks; a UTF-8 byte order mark stays at
  // the start.
  ByteBuffer Text;
  // LaidOut: for each line of Text, the 1-based line of the source it comes from.
  std::vector<long long> SourceLines;
  // NotWellFormed: the parser's message with the 1-based line and column of its position.
  std::optional<CourseError> ParserError;
  // LaidOut: the source was UTF-16 or UTF-32 text and Text is its UTF-8 form (the whole
  // document is then written anew, two blanks per depth; one nested deeper than
  // MostIndentedDepth is instead its UTF-8 text laid out as above, declared UTF-8).
  bool Reencoded = false;

  // The lines of Text without their line ends, copied: for tests and messages.
  LineList Lines() const;
};

// Lays out Text (a course as read) as described above. A course whose lines are all simple
// (at most one "<" opening the line, or a leaf element) is recognised by a quick look at
// each line. Never throws CourseError; the parser's complaint is returned.
[[nodiscard]] CourseLayout Lay_OutCourse(const CourseText& Text);

// The same on the bytes of a whole file (lines ending as CourseText ends them).
[[nodiscard]] CourseLayout Lay_OutCourse(std::string_view Bytes);

// The XML parser's complaint Description about Bytes (a whole file) at byte Offset: a
// CourseError with the 1-based line and "not well-formed XML at column C: Description", lines
// ending as CourseText ends them and columns counted after a UTF-8 byte order mark.
[[nodiscard]] CourseError Xml_ParserError(std::string_view Bytes, std::ptrdiff_t Offset, std::string_view Description);

}  // namespace korvelin
