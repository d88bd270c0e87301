// Reading the shared course files and the small fixtures of these tests.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "course/CourseFile.h"
#include "course/Services.h"
#include "course/Variables.h"

namespace korvelin::test {

inline std::string Shared_Course(const std::string& Name) {
  return std::string(KORVELIN_SHARED_COURSES) + "/" + Name;
}

inline std::string Read_Bytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + Path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline LineList Lines_Of(std::string_view Bytes) {
  NullServices services;
  return Split_Lines(Bytes, services);
}

}  // namespace korvelin::test
