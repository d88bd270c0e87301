// A course cut into stages (the days of a long ride): one whole course per stage, each from
// 0 at its start, that meet end to start and whose lengths and course points add up to the
// whole course.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/CourseOperand.h"

namespace korvelin {

// The shortest stage a split makes: a cut that would leave a shorter one is left out, so
// that the stage joins its neighbour.
inline constexpr double ShortestStageMeters = 1000;

// The places (metres along Course) where Course is cut every EveryMeters (above 0).
[[nodiscard]] std::vector<double> Cuts_Every(const CourseOperand& Course, double EveryMeters);

// The places of the course points named by Names (ASCII case ignored, each name matching
// every course point of that name), in order along Course. Names naming no course point:
// nothing, and Unnamed set to the first of them.
[[nodiscard]] std::vector<double> Cuts_AtCoursePoints(const CourseOperand& Course,
                                                      const std::vector<std::string>& Names,
                                                      std::optional<std::string>& Unnamed);

// The stages of Course cut at Cuts (metres along it, any order). Cuts at its ends or within
// ShortestStageMeters of the cut before (or of the start) are left out, as is the last cut
// within it of the end; each cut left out for that is noted on the stage it lengthens. Stage n
// of N (N > 1) is named "Name n" within CourseNameLimit characters (Name cut to leave room;
// "Course" when Course has none) and noted as "stage n of N: A km to B km of the course";
// one stage keeps Name. Each stage holds the places between
// its cuts, the cut places themselves (in proportion between the points around them, shared by
// the two stages that meet there), distances from 0, the source's times, and the course
// points after its start up to and including its end (the first stage's from its start).
[[nodiscard]] std::vector<OperationCourse> Split_Course(const CourseOperand& Course, std::vector<double> Cuts);

}  // namespace korvelin
