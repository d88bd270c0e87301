// The one exception type of the core: a course that cannot be read, converted or written.
// It carries the file it concerns (when known), the 1-based line number (0 when it concerns
// no single line, such as a file that cannot be opened) and the reason in words.
#pragma once

#include <stdexcept>
#include <string>

namespace korvelin {

class CourseError : public std::runtime_error {
 public:
  // Line: 1-based line number, or 0 when the failure belongs to no line.
  // Reason: what is wrong, without the line prefix (e.g. `<Time> value "x" is not a valid time`).
  CourseError(long long Line, std::string Reason, std::string Path = std::string())
      : std::runtime_error(Line > 0 ? "line " + std::to_string(Line) + ": " + Reason : Reason),
        line_(Line),
        reason_(std::move(Reason)),
        path_(std::move(Path)) {}

  long long line() const noexcept { return line_; }
  const std::string& reason() const noexcept { return reason_; }
  // The file the failure concerns; empty when the thrower did not know it.
  const std::string& path() const noexcept { return path_; }

  // The same failure, of the file at Path.
  CourseError Of_File(std::string Path) const { return CourseError(line_, reason_, std::move(Path)); }
  // The same failure at another line (a laid-out course names the line of the file).
  CourseError At_Line(long long Line) const { return CourseError(Line, reason_, path_); }

 private:
  long long line_;
  std::string reason_;
  std::string path_;
};

}  // namespace korvelin
