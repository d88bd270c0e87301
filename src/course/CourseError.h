// The one exception type of the core: a course that cannot be read, converted or written.
// It carries the file it concerns (when known), the 1-based line number (0 when it concerns
// no single line, such as a file that cannot be opened) and the reason, in English words and
// as a message (course/Message.h) that the window says in the rider's language.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "course/Message.h"

namespace korvelin {

class CourseError : public std::runtime_error {
 public:
  // Line: 1-based line number, or 0 when the failure belongs to no line.
  // Reason: what is wrong, without the line prefix (e.g. `<Time> value "x" is not a valid time`):
  // plain English words, or a message with an id (English_Text gives the words).
  CourseError(long long Line, Message Reason, std::string Path = std::string())
      : std::runtime_error(Line > 0 ? "line " + std::to_string(Line) + ": " + English_Text(Reason)
                                    : English_Text(Reason)),
        line_(Line),
        reason_(English_Text(Reason)),
        message_(std::move(Reason)),
        path_(std::move(Path)) {}

  long long line() const noexcept { return line_; }
  const std::string& reason() const noexcept { return reason_; }
  // The reason as a message: its id and parts, or (for a reason worded without one) its text.
  const Message& reason_message() const noexcept { return message_; }
  // The file the failure concerns; empty when the thrower did not know it.
  const std::string& path() const noexcept { return path_; }

  // The same failure, of the file at Path.
  CourseError Of_File(std::string Path) const { return CourseError(line_, message_, std::move(Path)); }
  // The same failure at another line (a laid-out course names the line of the file).
  CourseError At_Line(long long Line) const { return CourseError(Line, message_, path_); }

 private:
  long long line_;
  std::string reason_;
  Message message_;
  std::string path_;
};

}  // namespace korvelin
