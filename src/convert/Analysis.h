// The conversion of a loaded course: densification, altitude smoothing and time correction,
// in this order, each on the result of the one before; then the course points are given the
// times of their places on the re-timed track, so that they stay in step with it, and a
// one-lap course's lap totals are those of the converted track.
#pragma once

#include <string>
#include <vector>

#include "convert/Climbs.h"
#include "convert/Densify.h"
#include "convert/Smooth.h"
#include "convert/TimeCorrection.h"
#include "convert/TurnCues.h"
#include "course/ConvertedCourse.h"
#include "course/Message.h"
#include "course/Services.h"
#include "course/TrackPointTable.h"

namespace korvelin {

// The converted course of Course, whose blocks are Table. Totals receives the climb totals.
// When Notes is given, a line for the user is added to it for each thing done beyond the
// plain passes (points left out, empty tracks left out, course points re-timed, lap totals
// set). Pace is the time pass's (days per metre, above 0). Smoothed tells which blocks the
// altitude smoothing reaches; Repeat whether densification writes each source point but the
// last twice (RepeatedPoints::AlreadyThere for a course this program converted before).
// When Climbs is given, it receives the climbs of the smoothed profile (Find_Climbs), found
// while the time pass runs. When Turns is given, it receives the converted track's turns
// (Find_Turns, convert/TurnCues.h), found beside the smoothing and the time pass, which do
// not move a position. Throws CourseError on any failure.
[[nodiscard]] ConvertedCourse Run_CourseAnalysis(const SharedCourseText& Course, const TrackPointTable& Table,
                                                 Services& Services, ClimbTotals& Totals,
                                                 std::vector<Note>* Notes = nullptr, double Pace = PaceDaysPerMeter,
                                                 SmoothedBlocks Smoothed = SmoothedBlocks::BeforeTheLastTenLines,
                                                 RepeatedPoints Repeat = RepeatedPoints::Written,
                                                 std::vector<Climb>* Climbs = nullptr,
                                                 std::vector<TurnCue>* Turns = nullptr);
// The same, consuming Table: densification gives its memory back as it passes it
// (Insert_TrackPoints of a consumed table), and it is left empty, also when the call throws.
// The converted course, Totals, Notes, Climbs and Turns are those of the call that keeps it.
[[nodiscard]] ConvertedCourse Run_CourseAnalysis(const SharedCourseText& Course, TrackPointTable&& Table,
                                                 Services& Services, ClimbTotals& Totals,
                                                 std::vector<Note>* Notes = nullptr, double Pace = PaceDaysPerMeter,
                                                 SmoothedBlocks Smoothed = SmoothedBlocks::BeforeTheLastTenLines,
                                                 RepeatedPoints Repeat = RepeatedPoints::Written,
                                                 std::vector<Climb>* Climbs = nullptr,
                                                 std::vector<TurnCue>* Turns = nullptr);

}  // namespace korvelin
