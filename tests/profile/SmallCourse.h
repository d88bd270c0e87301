// The small course of the profile tests (data/small.crs), loaded and analysed.
#pragma once

#include <string>

#include "convert/Analysis.h"
#include "course/CourseFile.h"
#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin::test {

struct AnalysedCourse {
  Variables Course;
  ClimbTotals Totals;
};

// Five points at 0, 120, 150, 400 and 460 m with the altitudes 500, 520, 515, 560, 540 m.
inline AnalysedCourse Load_Analysed(const std::string& Path) {
  AnalysedCourse result;
  NullServices services;
  result.Course.CoursePath = Path;
  Read_CourseFile(Path, result.Course, services);
  Run_CourseAnalysis(result.Course, services, result.Totals);
  return result;
}

inline std::string SmallCoursePath() { return std::string(PROFILE_TEST_DATA) + "/small.crs"; }

}  // namespace korvelin::test
