#include "convert/Load.h"

#include <algorithm>

#include "convert/Analysis.h"
#include "convert/Prepare.h"
#include "convert/RouteCourse.h"
#include "course/TagAccess.h"
#include "format/FileKind.h"
#include "format/fit/FitReader.h"
#include "format/gpx/GpxFile.h"
#include "format/tcx/Layout.h"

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

// Why a file that gave no track point with a position is not a course; Text is the file as
// read, or laid out (when it was a document, neither empty nor binary).
CourseError Refusal_Of(const CourseText& Text, const CourseLayout& Layout) {
  if (Layout.Result != CourseLayout::Outcome::LaidOut) {
    if (Is_Blank(Text.Bytes())) return Not_ACourse("is empty");
    if (Is_Binary(Text.Bytes())) return Not_ACourse("is not text");
  }
  if (!Contains_NoCase(Text.Bytes(), "<TrainingCenterDatabase")) return Not_ACourse("is not Training Center XML");
  if (Layout.ParserError) return *Layout.ParserError;
  return Not_ACourse("has no track point with a position");
}

// The load of a course whose bytes are read: everything after reading the file.
LoadedCourse Load_Text(SharedCourseText Text, const std::string& Path, Services& Services, const LoadOptions& Options) {
  LoadedCourse loaded;
  loaded.CoursePath = Path;
  CourseLayout layout;
  try {
    PreparedCourse course;
    course.Text = std::move(Text);
    // A file of lines names the line of a fault; a binary one (FIT) names none.
    bool lineless = false;
    const FileKind kind = Identify_FileKind(course.Text->Bytes());
    if (kind == FileKind::Gpx || kind == FileKind::Fit) {
      // A route from GPX or FIT: made into a course, which goes on as any course.
      lineless = kind == FileKind::Fit;
      RouteCourse route = Make_RouteCourse(
          lineless ? Read_FitFile(course.Text->Bytes()) : Read_GpxFile(course.Text->Bytes()), Path, Options);
      if (route.Text.empty()) throw Not_ACourse("has no track point with a position");
      course.Text = std::make_shared<const CourseText>(std::string_view(route.Text), &Services);
      if (!lineless) course.Origins = std::move(route.Origins);
      loaded.Notes = std::move(route.Notes);
    }
    // The lines as they stand first: nearly every course is laid out already, and the walk
    // that finds its blocks tells so on the way.
    bool simple = !Is_WideText(course.Text->Bytes());
    std::optional<CourseError> plainFailure;
    TrackPointTableFacts facts;
    bool layoutTried = false;
    if (simple) {
      try {
        course.Table = Read_TrackPointTable(*course.Text, Services, &facts);
        simple = facts.AllSimple;
      } catch (const CourseError& error) {
        plainFailure = error;
        layout = Lay_OutCourse(*course.Text);
        layoutTried = true;
        simple = layout.Result == CourseLayout::Outcome::NotNeeded;
      }
    }
    if (!simple) {
      if (!layoutTried) layout = Lay_OutCourse(course.Text->Bytes());
      if (layout.Result == CourseLayout::Outcome::LaidOut) {
        course.Text = std::make_shared<const CourseText>(CourseText::From_Lines(layout.Lines));
        if (!layout.Reencoded)
          for (const long long line : layout.SourceLines) course.Origins.push_back(static_cast<std::size_t>(line - 1));
        loaded.Notes.emplace_back(layout.Reencoded ? "Converted to UTF-8 and laid out one element per line"
                                                   : "Layout reformatted to one element per line");
        plainFailure.reset();
        course.Table.clear();
      }
    }

    try {
      if (plainFailure) throw *plainFailure;
      if (layout.Result == CourseLayout::Outcome::LaidOut)
        course.Table = Read_TrackPointTable(*course.Text, Services, &facts);
      std::vector<std::string> notes = Prepare_Course(course, Services);
      loaded.Notes.insert(loaded.Notes.end(), notes.begin(), notes.end());
      loaded.Converted = Run_CourseAnalysis(course.Text, course.Table, Services, loaded.Totals, &loaded.Notes);
    } catch (const CourseError& error) {
      // Lines that could not be laid out and cannot be read as they stand either: the
      // parser's complaint says best what is wrong with the file.
      if (layout.ParserError) throw *layout.ParserError;
      // Lines are named by the line of the file they come from.
      throw error.At_Line(lineless ? 0 : course.File_Line(error.line()));
    }
    if (loaded.Converted.Block_Count() == 0) throw Refusal_Of(*course.Text, layout);
    if (layout.ParserError)
      loaded.Notes.insert(loaded.Notes.begin(),
                          "Not laid out, read line by line as it stands: " + std::string(layout.ParserError->what()));
    loaded.Course = std::move(course.Text);
    loaded.TrackPoints = std::move(course.Table);
    loaded.TrackPointCount = facts.TrackPointLines;
  } catch (const CourseError& error) {
    LoadedCourse refused;
    refused.CoursePath = Path;
    refused.Refusal = error.Of_File(Path);
    return refused;
  }
  return loaded;
}

}  // namespace

LoadedCourse Load_CourseBytes(std::string Bytes, const std::string& Path, Services& Services,
                              const LoadOptions& Options) {
  return Load_Text(std::make_shared<const CourseText>(std::string_view(Bytes), &Services), Path, Services, Options);
}

LoadedCourse Load_Course(const std::string& Path, Services& Services, const LoadOptions& Options) {
  ByteBuffer bytes;
  try {
    bytes = Read_FileBytes(Path);
  } catch (const CourseError& error) {
    LoadedCourse refused;
    refused.CoursePath = Path;
    refused.Refusal = error.Of_File(Path);
    return refused;
  }
  return Load_Text(std::make_shared<const CourseText>(std::move(bytes), &Services), Path, Services, Options);
}

}  // namespace korvelin
