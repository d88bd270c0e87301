// The one exception type of the core: a course that cannot be read, converted or written.
// It carries the 1-based line number the failure concerns (0 when it concerns no single
// line, such as a file that cannot be opened) and the reason in words.
#pragma once

#include <stdexcept>
#include <string>

namespace korvelin {

class CourseError : public std::runtime_error {
 public:
  // Line: 1-based line number, or 0 when the failure belongs to no line.
  // Reason: what is wrong, without the line prefix (e.g. `<Time> value "x" is not a valid time`).
  CourseError(long long Line, std::string Reason)
      : std::runtime_error(Line > 0 ? "line " + std::to_string(Line) + ": " + Reason : Reason),
        line_(Line),
        reason_(std::move(Reason)) {}

  long long line() const noexcept { return line_; }
  const std::string& reason() const noexcept { return reason_; }

 private:
  long long line_;
  std::string reason_;
};

}  // namespace korvelin
