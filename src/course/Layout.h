// Courses that other programs write without line breaks (a whole document on one line, or a
// track on a few long lines) are laid out again one element per line before they are read,
// so that the line-based tag access and track point blocks work on them as on any course.
#pragma once

#include <optional>
#include <string_view>

#include "course/Variables.h"

namespace korvelin {

// True when no line of Bytes holds more than one piece of markup, apart from a leaf element
// with its text (`<Time>x</Time>`). Markup is a start, end or empty-element tag, a comment,
// a processing instruction or declaration, a CDATA section or a document type; one that runs
// over several lines counts on each of its lines. Text without any markup (not XML at all)
// counts as laid out. CR LF, a lone CR and a lone LF each end a line.
bool Is_OneElementPerLine(std::string_view Bytes) noexcept;

// nullopt when Bytes is already laid out one element per line (Is_OneElementPerLine): the
// course is then to be used exactly as read. Otherwise parses Bytes as XML and returns it laid
// out again: one element per line, indented by two blanks per depth, a leaf element with its
// text on one line, text trimmed of surrounding white space and otherwise kept, attributes,
// comments, processing instructions and the declaration kept, a UTF-8 byte order mark kept at
// the start of the first line when the source has one. The document keeps its encoding when
// it is UTF-8 or Latin-1; any other is written as UTF-8. Line ends are removed (the
// converted course is written with CR LF). Throws CourseError with the 1-based line and the
// column of the parser's error position and the parser's message when Bytes is not
// well-formed XML.
std::optional<LineList> Reformat_CourseLayout(std::string_view Bytes);

// The same on a course already split into lines (Course.CourseLines after Read_CourseFile):
// when the lines are not laid out one element per line, replaces them with the laid-out
// lines and returns true; otherwise leaves them untouched and returns false. Line numbers of
// errors are those of Lines. Throws CourseError as Reformat_CourseLayout; Lines is then left
// as it was.
bool Reformat_CourseLines(LineList& Lines);

}  // namespace korvelin
