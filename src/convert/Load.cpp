#include "convert/Load.h"

#include <algorithm>

#include "convert/Analysis.h"
#include "convert/Prepare.h"
#include "course/CourseFile.h"
#include "course/Layout.h"
#include "course/TagAccess.h"

namespace korvelin {
namespace {

CourseError Not_ACourse(std::string_view Why) {
  return CourseError(0, std::string(Why) + ": " + std::string(NotACourseText));
}

bool Is_Blank(std::string_view Bytes) noexcept {
  if (Bytes.starts_with("\xEF\xBB\xBF")) Bytes.remove_prefix(3);
  return Bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Binary data rather than text: a NUL byte, or more than one byte in twenty a control
// character other than tab and line ends, in its first 64 KiB.
bool Is_Binary(std::string_view Bytes) noexcept {
  const std::string_view head = Bytes.substr(0, 1 << 16);
  std::size_t control = 0;
  for (const char c : head) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) return true;
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7f) ++control;
  }
  return control * 20 > head.size();
}

// Why a file that gave no track point with a position is not a course.
CourseError Refusal_Of(std::string_view Bytes, const CourseLayout& Layout) {
  if (Is_Blank(Bytes)) return Not_ACourse("is empty");
  if (!Layout.Reencoded && Is_Binary(Bytes)) return Not_ACourse("is not text");
  const bool trainingCenter =
      Layout.Reencoded ? std::any_of(Layout.Lines.begin(), Layout.Lines.end(),
                                     [](const std::string& Line) {
                                       return Contains_NoCase(Line, "<TrainingCenterDatabase");
                                     })
                       : Contains_NoCase(Bytes, "<TrainingCenterDatabase");
  if (!trainingCenter) return Not_ACourse("is not Training Center XML");
  if (Layout.ParserError) return *Layout.ParserError;
  return Not_ACourse("has no track point with a position");
}

}  // namespace

LoadedCourse Load_CourseBytes(std::string_view Bytes, const std::string& Path, Services& Services) {
  LoadedCourse loaded;
  Variables& course = loaded.Course;
  course.CoursePath = Path;
  CourseLayout layout;
  try {
    layout = Lay_OutCourse(Bytes);
    if (layout.Result == CourseLayout::Outcome::LaidOut) {
      course.CourseLines = std::move(layout.Lines);
      loaded.Notes.emplace_back(layout.Reencoded
                                    ? "Converted to UTF-8 and laid out one element per line"
                                    : "Layout reformatted to one element per line");
    } else {
      course.CourseLines = Split_Lines(Bytes, Services);
    }
    course.TrackPointCount = Count_TrackPoints(course.CourseLines);

    std::int32_t written = 0;
    try {
      std::vector<std::string> notes = Prepare_Course(course);
      loaded.Notes.insert(loaded.Notes.end(), notes.begin(), notes.end());
      written = Run_CourseAnalysis(course, Services, loaded.Totals, &loaded.Notes);
    } catch (const CourseError& error) {
      // Lines that could not be laid out and cannot be read as they stand either: the
      // parser's complaint says best what is wrong with the file.
      if (layout.ParserError) throw *layout.ParserError;
      // Lines of a laid-out course are named by the line of the file they come from.
      if (layout.Result == CourseLayout::Outcome::LaidOut && !layout.Reencoded &&
          error.line() > 0 && static_cast<std::size_t>(error.line()) <= layout.SourceLines.size())
        throw CourseError(layout.SourceLines[static_cast<std::size_t>(error.line()) - 1],
                          error.reason());
      throw;
    }
    if (written == 0) throw Refusal_Of(Bytes, layout);
    if (layout.ParserError)
      loaded.Notes.insert(loaded.Notes.begin(),
                          "Not laid out, read line by line as it stands: " +
                              std::string(layout.ParserError->what()));
  } catch (const CourseError& error) {
    loaded.Refusal = error;
  }
  return loaded;
}

LoadedCourse Load_Course(const std::string& Path, Services& Services) {
  std::string bytes;
  try {
    bytes = Read_FileBytes(Path);
  } catch (const CourseError& error) {
    LoadedCourse loaded;
    loaded.Course.CoursePath = Path;
    loaded.Refusal = error;
    return loaded;
  }
  return Load_CourseBytes(bytes, Path, Services);
}

}  // namespace korvelin
