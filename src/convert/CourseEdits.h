// Changes to the lines of a course as read, collected by a preparation step and then made in
// one pass into a new text: lines inserted after others, lines replaced. Every other line
// keeps its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "course/CourseText.h"

namespace korvelin {

class CourseEdits {
 public:
  // A new line Text after line Line of the text (0-based).
  void Insert_After(std::size_t Line, std::string Text);
  // Line Line of the text becomes Text.
  void Replace(std::size_t Line, std::string Text);
  // Lines First .. Last of the text go (with what was to be inserted after them).
  void Remove(std::size_t First, std::size_t Last);
  bool Empty() const noexcept { return inserted_.empty() && replaced_.empty() && removed_.empty(); }

  // Text with the changes made, each line followed by CR LF. Lines inserted after the same
  // line keep the order they were given in. When Origins is given, it receives for every
  // line of the result the line of Text it comes from (an inserted line: the one it follows).
  CourseText Apply(const CourseText& Text, std::vector<std::size_t>* Origins = nullptr) const;

 private:
  std::vector<std::pair<std::size_t, std::string>> inserted_;
  std::vector<std::pair<std::size_t, std::string>> replaced_;
  std::vector<std::pair<std::size_t, std::size_t>> removed_;  // first and last line
};

// The blanks and tabs that open Line.
[[nodiscard]] std::string_view Indentation_Of(std::string_view Line) noexcept;

}  // namespace korvelin
