/*
 * Runs join, reverse and split over one course, each step starting from the reloaded result of the
 * step before. A step reads the course into an operand, builds a new document from it and passes
 * that through Load_Made, which throws if the load refuses it. The notes travel with the course,
 * so every reload is handed those gathered so far. Any refusal leaves by exception, so callers get
 * all the results or none.
 */
#include "convert/CourseOperations.h"

#include <filesystem>
#include <utility>

#include "convert/CourseOperand.h"
#include "convert/Join.h"
#include "convert/Reverse.h"
#include "convert/Split.h"
#include "course/Message.h"
#include "course/SystemFile.h"

namespace korvelin {
namespace {

// The course Made loaded as First's, its notes after Before; a refusal thrown.
LoadedCourse Load_Made(const OperationCourse& Made, const std::string& Path, std::vector<Note> Before,
                       Services& Services, const LoadOptions& Options) {
  Before.insert(Before.end(), Made.Notes.begin(), Made.Notes.end());
  LoadedCourse loaded = Load_OperationCourse(Made.Document, Path, Before, Services, Options);
  if (loaded.Refusal) throw *loaded.Refusal;
  return loaded;
}

}  // namespace

std::vector<LoadedCourse> Apply_CourseOperations(LoadedCourse First, const CourseOperations& Operations,
                                                 Services& Services, const LoadOptions& Options) {
  // Copied before First is moved from, since every later load and error still needs it.
  const std::string path = First.CoursePath;
  const double pace = Time_Pace(Options);
  LoadedCourse course = std::move(First);
  if (course.Converted.Block_Count() == 0)
    throw CourseError(0, "has no track point with a position: " + std::string(NotACourseText), path);
  if (!Operations.JoinWith.empty()) {
    std::vector<CourseOperand> parts{Read_CourseOperand(course)};
    std::vector<Note> notes = course.Notes;
    // The parts without the course points a load makes: the joined course's load makes them.
    LoadOptions partOptions = Options;
    partOptions.TurnCues = partOptions.Climbs = false;
    for (const std::string& other : Operations.JoinWith) {
      LoadedCourse loaded = Load_Course(other, Services, partOptions);
      if (loaded.Refusal)
        throw CourseError(
            0, Message(MessageId::ReasonCannotJoin, {Message(other), Message(std::string(loaded.Refusal->what()))}),
            path);
      // The first course is already in parts, so the first one joined is labelled "course 2".
      for (const std::string& note : loaded.Notes)
        notes.push_back("course " + std::to_string(parts.size() + 1) + ": " + note);
      parts.push_back(Read_CourseOperand(loaded));
    }
    course = Load_Made(Join_Courses(parts, pace), path, std::move(notes), Services, Options);
  }
  if (Operations.Reverse)
    course = Load_Made(Reverse_Course(Read_CourseOperand(course), pace), path, course.Notes, Services, Options);
  // An empty SplitAt with no distance means no split, and the course is moved out as the sole
  // result.
  if (!Operations.SplitEveryMeters && Operations.SplitAt.empty()) {
    std::vector<LoadedCourse> one;
    one.push_back(std::move(course));
    return one;
  }
  // Read after joining and reversing, so cuts are measured along the resulting course, not along
  // First.
  const CourseOperand whole = Read_CourseOperand(course);
  std::vector<double> cuts;
  // A distance takes precedence: when both are set, SplitAt is ignored.
  if (Operations.SplitEveryMeters) {
    cuts = Cuts_Every(whole, *Operations.SplitEveryMeters);
  } else {
    std::optional<std::string> unnamed;
    cuts = Cuts_AtCoursePoints(whole, Operations.SplitAt, unnamed);
    if (unnamed) throw CourseError(0, Message(MessageId::ReasonNoCoursePointToSplitAt, {Message(*unnamed)}), path);
  }
  std::vector<LoadedCourse> stages;
  for (const OperationCourse& stage : Split_Course(whole, cuts))
    stages.push_back(Load_Made(stage, path, course.Notes, Services, Options));
  return stages;
}

std::string Stage_CoursePath(const std::string& CoursePath, std::size_t Number) {
  const std::filesystem::path path = File_Path(CoursePath);
  std::filesystem::path named = path;
  // Only the last extension is split off, so "a.b.tcx" with 3 gives "a.b 3.tcx"; the directory
  // stays.
  named.replace_filename(
      File_Path(Path_Text(path.stem()) + " " + std::to_string(Number) + Path_Text(path.extension())));
  return Path_Text(named);
}

}  // namespace korvelin
