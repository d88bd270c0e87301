// The course points of a course's climbs: one at the top of each categorised climb, typed by
// its category and named in the rider's words, unless the planner put a cue of their own at
// that top (a col or a peak): that one keeps its name and takes the climb's type instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Climbs.h"
#include "course/ConvertedCourse.h"

namespace korvelin {

// A course point of the planner's this close to a climb's top (metres on the ground) is
// taken as that top's.
inline constexpr double SameTopMeters = 300;

// The longest name Climb_PointName gives: Training Center's limit for a course point's name.
inline constexpr std::size_t ClimbNameLength = 10;

// Climb's name as a rider says it, at most ClimbNameLength characters: its category ("HC",
// "Cat1" .. "Cat4"), its length and, where it fits, its average grade: "HC 18km 6%",
// "Cat1 7.2km", "Cat4 0.8km". Empty for a climb without a category.
[[nodiscard]] std::string Climb_PointName(const Climb& Climb);

struct ClimbPointCounts {
  std::int32_t Made = 0;   // course points written at climbs' tops
  std::int32_t Typed = 0;  // planner's course points at a top given the climb's type
  bool Placed = true;      // false: the course gave no place for new course points
};

// For each climb of Climbs with a category, in order: a course point of Converted's kept
// lines within SameTopMeters of its top (the nearest not taken yet) that is a Summit, already
// a climb's category, or a Generic point named like a col or a peak ("Col de Braus", "Passo",
// "Peak", ...) gets the climb's type (its PointType line replaced) and keeps its name; else a
// new "<CoursePoint>" element is added after the course's last one (before "</Course>",
// "<Creator>" or "<Extensions>" when it has none), with the climb's name, the converted time
// and position of its top block, its category's type and its figures as notes. Run it after
// Retime_CoursePoints, on the blocks Find_Climbs was given. A course file with more than one
// "<Course>", or whose lines around that place hold more than one element, gets no new course
// point (Placed false); the types are given all the same.
ClimbPointCounts Add_ClimbPoints(ConvertedCourse& Converted, const std::vector<Climb>& Climbs);

}  // namespace korvelin
