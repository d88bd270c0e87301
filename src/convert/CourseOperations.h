// The operations on a whole loaded course, in the one order they are done: the courses
// joined to it, the result reversed, then split into stages. Each result is loaded again
// through the one load path, so that it is as sound as any converted course.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/Load.h"

namespace korvelin {

struct CourseOperations {
  std::vector<std::string> JoinWith;  // the courses joined after it, in order (paths)
  bool Reverse = false;
  std::optional<double> SplitEveryMeters;  // above 0
  std::vector<std::string> SplitAt;        // names of course points
  bool Any() const noexcept { return !JoinWith.empty() || Reverse || SplitEveryMeters || !SplitAt.empty(); }
};

// The courses Operations make of First (loaded): one, or one per stage of a split. A First
// without converted blocks (never loaded) is refused as "has no track point with a position:
// not a course to convert". Each
// JoinWith course is loaded with Options but without the course points a load makes
// (TurnCues and Climbs off; a refusal thrown as a CourseError of First's path: "cannot join
// "PATH": REASON"), and the course points First's load made are left out
// (Read_CourseOperand): each result's load makes them for its own shape. A SplitAt name that
// no course point of the course has is thrown as a CourseError of First's path: "has no
// course point named "NAME" to split at". A result that does not load is thrown as its
// refusal. Each result's CoursePath is First's; its Notes hold First's own notes, what each
// operation did (the joined courses' notes named by their place), then its last load's.
[[nodiscard]] std::vector<LoadedCourse> Apply_CourseOperations(LoadedCourse First, const CourseOperations& Operations,
                                                               Services& Services, const LoadOptions& Options);

// The course path that stage Number of CoursePath is named after: its file name with
// " Number" before the ending ("ride.tcx" -> "ride 2.tcx"), so that its converted course is
// "ride 2(conv).crs".
[[nodiscard]] std::string Stage_CoursePath(const std::string& CoursePath, std::size_t Number);

}  // namespace korvelin
