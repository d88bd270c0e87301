// Helpers every test folder needs: a temporary folder that removes itself, whole files read
// and written as bytes, where the test courses live, and a Services that counts what the
// core asks of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "course/CourseText.h"
#include "course/Services.h"

namespace korvelin::test {

// The file Name of the small fixtures in tests/data.
inline std::filesystem::path Data_File(const std::string& Name) {
  return std::filesystem::path(KORVELIN_TEST_DATA) / Name;
}

// The file Name in tests/reference: the expected output of a byte-for-byte test.
inline std::filesystem::path Reference_File(const std::string& Name) {
  return std::filesystem::path(KORVELIN_TEST_REFERENCE) / Name;
}

// The course file Name among the real courses written by other programs (read them there,
// never change them). They lie beside the checkout, not in it: a test that reads them starts
// with KORVELIN_NEEDS_SHARED_COURSES(), and what it guards is pinned by a fixture of its own too.
inline std::filesystem::path Shared_Course(const std::string& Name) {
  return std::filesystem::path(KORVELIN_SHARED_COURSES) / Name;
}

inline bool Have_SharedCourses() {
  std::error_code ec;
  return std::filesystem::is_directory(KORVELIN_SHARED_COURSES, ec);
}

#define KORVELIN_NEEDS_SHARED_COURSES()                                              \
  do {                                                                               \
    if (!::korvelin::test::Have_SharedCourses())                                     \
      GTEST_SKIP() << "the real courses of other programs (" KORVELIN_SHARED_COURSES \
                      ") are "                                                       \
                      "not beside this checkout";                                    \
  } while (false)

// The whole file at Path; a file that cannot be opened fails the current test and reads as "".
inline std::string Read_Bytes(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << Path;
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file at Path by Bytes exactly as given; a failed write fails the current test.
inline void Write_Bytes(const std::filesystem::path& Path, std::string_view Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << Path;
}

// The course text of Lines (joined with CR LF), and the same shared as the passes take it.
inline CourseText Text_Of(const LineList& Lines) { return CourseText::From_Lines(Lines); }
inline SharedCourseText Shared_Text(const LineList& Lines) {
  return std::make_shared<const CourseText>(CourseText::From_Lines(Lines));
}

// Bytes split into lines as the course reader does it.
inline LineList Lines_Of(std::string_view Bytes) { return CourseText(std::string(Bytes)).Lines(); }

// Lines joined with CR LF after each, as course files and the writer put them.
inline std::string Crlf_Text(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text.append(line).append("\r\n");
  return text;
}

// A fresh empty folder under the system's temporary folder. The destructor gives the owner
// back full rights on it (a test may have made it read-only) and removes it with all it holds.
class TempFolder {
 public:
  TempFolder() {
    // A random name, taken only when no folder of that name is there yet.
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      char name[32];
      std::snprintf(name, sizeof name, "korvelin-test-%012llx",
                    static_cast<unsigned long long>(random() & 0xffffffffffffULL));
      std::error_code ec;
      if (std::filesystem::create_directory(base / name, ec)) {
        path_ = base / name;
        return;
      }
    }
    ADD_FAILURE() << "cannot create a temporary folder in " << base;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes Bytes exactly as given to the file Name inside the folder and returns its path.
  std::string Write(const std::string& Name, std::string_view Bytes) const {
    const std::filesystem::path file = path_ / Name;
    Write_Bytes(file, Bytes);
    return file.string();
  }

  // The names of the entries directly in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Counts the calls and keeps the last maximum and value of each bar (-1 until set), so tests
// can check how often the core lets the window breathe and how it drives the bars.
class CountingServices final : public Services {
 public:
  void Process_PendingEvents() override { ++Events; }
  void Set_ProgressMaximum(ProgressBar Bar, long long Maximum) override {
    (Bar == ProgressBar::Course ? CourseMaximum : SegmentMaximum) = Maximum;
  }
  void Set_ProgressValue(ProgressBar Bar, long long Value) override {
    (Bar == ProgressBar::Course ? CourseValue : SegmentValue) = Value;
  }
  long long Events = 0, CourseMaximum = -1, SegmentMaximum = -1, CourseValue = -1, SegmentValue = -1;
};

}  // namespace korvelin::test
