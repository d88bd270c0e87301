// The one way a course is loaded: read, laid out, prepared and converted in memory, with
// what was done beyond the plain conversion noted, or refused with the reason. The window,
// the command line, the tests and the benchmarks all load through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Climbs.h"
#include "convert/CourseFigures.h"
#include "convert/LoadOptions.h"
#include "convert/Smooth.h"
#include "convert/TimeCorrection.h"
#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/CourseText.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"
#include "format/FileKind.h"

namespace korvelin {

// The reason given for a file that holds no course (after "is empty", "is not text", ...).
inline constexpr std::string_view NotACourseText = "not a course to convert";

struct LoadedCourse {
  // The file loaded (as given); empty for a course that was never loaded.
  std::string CoursePath;
  // The course as read, laid out and prepared. A FIT file's course holds its blocks as
  // values (course/ValuedBlocks.h): one empty line each here, their values in TrackPoints;
  // Course_WithBlockLines gives the lines the export walks.
  SharedCourseText Course = std::make_shared<const CourseText>();
  // Its track point blocks; none for a load with LoadOptions::LetTableGo.
  TrackPointTable TrackPoints;
  // The lines of Course that contain "<Trackpoint>".
  std::int32_t TrackPointCount = 0;
  // The figures of the course as read (Source_Figures of Course and its blocks), found while
  // the table was held.
  CourseFigures SourceFigures;
  // The converted course, as Write_ConvertedCourse writes it.
  ConvertedCourse Converted;
  ClimbTotals Totals;
  // The climbs of the converted profile (convert/Climbs.h), found only for a load with
  // LoadOptions::Climbs (unset without); their Start and Top are indices of Converted's blocks.
  std::optional<std::vector<Climb>> Climbs;
  // The pace the time pass re-set times at, in days per metre (Time_Pace of the options).
  double TimePace = PaceDaysPerMeter;
  // The format the file's bytes are in; TrainingCenter too for a file that could not be read.
  FileKind Kind = FileKind::TrainingCenter;
  // One line per thing done beyond the plain conversion, in the order it was done.
  std::vector<Note> Notes;
  // Why the file gives no converted course: a file that cannot be read, a value that cannot
  // be read (with its line in the file), a file that is not a course. Its path() is the
  // file's. Empty when loaded; the fields above are then those of an empty course.
  std::optional<CourseError> Refusal;
  // The Refusal is of a file cut short (a FIT file that ends before the size its header
  // gives) that a load with LoadOptions::Salvage reads up to where it ends.
  bool Salvageable = false;

  bool Loaded() const noexcept { return !Refusal.has_value(); }
};

// Loads the course file at Path (narrow encoding). Never throws CourseError: every failure
// of reading, preparing or converting becomes the Refusal, whose text names the line of the
// file it concerns where there is one. A file that yields no track point with a position is
// refused as "is empty", "is not text", "is not Training Center XML" or "has no track point
// with a position", each followed by ": not a course to convert"; a file that needed laying
// out but is not well-formed XML, and whose lines as they stand give no track either, by the
// XML parser's message and position. A course whose positions all stand at one place
// (Has_NoLength) is refused as "has no length: not a course to convert"; one that this program converted
// before (Was_ConvertedBefore) is noted. Asks Services for pending events during long work and
// drives its progress bars. Other exceptions (out of memory) pass through.
// A recorded activity (<Activities>) is made into a course first (Make_ActivityCourse),
// noted; its lines are named by the lines of the file they come from.
// Options.SpeedKmh, when set, is the time pass's pace for every course (a value outside
// (0, MaxRouteSpeedKmh] refuses the load).
// A GPX file (Is_GpxDocument) is first made into a course (Make_RouteCourse, with Options),
// which then loads as any course; the GPX step's notes come first, and lines are named by
// the GPX lines they come from. A GPX that the parser refuses is refused with its message
// and position; one without a point with a position as "has no track point with a
// position". A FIT file (Identify_FileKind) is read by Read_FitFile and made into a course
// the same way; its faults name no line, a damaged one is refused with the byte it fails at,
// one cut short with where it ends and the size it should have ("cut short at byte N: ...",
// Salvageable) unless Options.Salvage reads what it holds, noted. Options.Climbs finds the
// climbs and writes their course points into the converted course, noted.
[[nodiscard]] LoadedCourse Load_Course(const std::string& Path, Services& Services,
                                       const LoadOptions& Options = LoadOptions());

// The same for a file's bytes already in memory; Path is only recorded (and gives a GPX
// route without a name its course name).
[[nodiscard]] LoadedCourse Load_CourseBytes(std::string Bytes, const std::string& Path, Services& Services,
                                            const LoadOptions& Options = LoadOptions());

// The lines of Course.Course with every block in its lines: the text itself, or for a
// course whose blocks are held as values (a FIT file's), the text with their lines written
// out from Course.TrackPoints, which must then still be held.
[[nodiscard]] SharedCourseText Course_WithBlockLines(const LoadedCourse& Course);

}  // namespace korvelin
