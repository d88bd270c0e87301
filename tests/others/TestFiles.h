// Reading the shared course files and the small fixtures of these tests: the common test
// helpers, and a file's bytes split into lines as the course reader does it.
#pragma once

#include <string_view>

#include "course/CourseFile.h"
#include "course/Services.h"
#include "course/Variables.h"
#include "support/TestSupport.h"

namespace korvelin::test {

inline LineList Lines_Of(std::string_view Bytes) {
  NullServices services;
  return Split_Lines(Bytes, services);
}

}  // namespace korvelin::test
