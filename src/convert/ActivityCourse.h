// A recorded activity (Training Center's <Activities><Activity>, as units and training sites
// write a ride) made into a course, which is what Training Center and the units take as a
// course: its name, one lap with the track's totals, and the activity's track points as one
// track, without what only an activity holds (laps of their own, calories, the recording unit).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseText.h"
#include "course/Message.h"
#include "course/TrackPointTable.h"

namespace korvelin {

struct ActivityCourse {
  // The course, one element per line, each line followed by CR LF.
  std::string Text;
  // For each line of Text, the 0-based line of the activity's text it comes from (a line
  // made here: the line of the "<Activity>").
  std::vector<std::size_t> Origins;
  // A line for the user on what was made.
  korvelin::Note Note;
};

// The course made of the first <Activity> of Text, whose blocks are Table, when Text holds an
// <Activities> element on lines of their own (laid out one element per line) and no
// <Courses>: nothing otherwise. The lines before "<Activities>" and after "</Activities>"
// are kept as they are (the XML declaration, the root with its namespaces, an <Author>), but
// for <Folders> (its History refers to the activities, which are gone: left out); in their
// place (after the <Workouts> that follow them, where there are any, as the schema orders
// them) stand <Courses><Course> with
//   - <Name>: the activity's date (from its <Id>) and its sport ("2024-05-01 Ride",
//     "2024-05-01 Run"), else the file name of Path without its ending; within
//     CourseNameLimit characters, escaped for XML;
//   - one <Lap>: the time from the first to the last track point with a time (whole
//     seconds), the last distance, the first and last positions, "Active";
//   - one <Track> holding the lines of every track point block of the activity, in order,
//     their distances counted from the first block with a position (less its distance, at
//     least 0), so that the course starts at 0 m and the lap's distance is its length.
// The other activities of the file are left out (counted in the note).
[[nodiscard]] std::optional<ActivityCourse> Make_ActivityCourse(const CourseText& Text, const TrackPointTable& Table,
                                                                std::string_view Path);

}  // namespace korvelin
