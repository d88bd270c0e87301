// The small course of the profile tests (data/small.crs), loaded as the window loads it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "convert/Load.h"
#include "course/Services.h"

namespace korvelin::test {

// Five points at 0, 120, 150, 400 and 460 m with the altitudes 500, 520, 515, 560, 540 m.
// A course that is refused fails the current test (and comes back empty).
inline LoadedCourse Load_Analysed(const std::string& Path) {
  NullServices services;
  LoadedCourse course = Load_Course(Path, services);
  EXPECT_TRUE(course.Loaded()) << Path << ": " << (course.Refusal ? course.Refusal->what() : "");
  return course;
}

inline std::string SmallCoursePath() { return std::string(PROFILE_TEST_DATA) + "/small.crs"; }

}  // namespace korvelin::test
