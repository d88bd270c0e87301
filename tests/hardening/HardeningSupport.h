// Helpers for the hardening tests: small courses in the one-element-per-line layout, and a
// temporary folder that removes itself.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::hardening {

struct CoursePointText {
  std::string Time = "2024-05-01T10:00:00Z";
  std::string Latitude = "47.1";
  std::string Longitude = "8.5";
  std::string Altitude = "500";
  std::string Distance = "0";
};

inline constexpr int CourseHeaderLines = 4;

// The nine lines of one source block.
inline std::vector<std::string> Block_Lines(const CoursePointText& P) {
  return {"          <Trackpoint>",
          "            <Time>" + P.Time + "</Time>",
          "            <Position>",
          "              <LatitudeDegrees>" + P.Latitude + "</LatitudeDegrees>",
          "              <LongitudeDegrees>" + P.Longitude + "</LongitudeDegrees>",
          "            </Position>",
          "            <AltitudeMeters>" + P.Altitude + "</AltitudeMeters>",
          "            <DistanceMeters>" + P.Distance + "</DistanceMeters>",
          "          </Trackpoint>"};
}

// A course: CourseHeaderLines lines, nine lines per point, then the closing lines. The
// 1-based line number of point k's "<Trackpoint>" line is CourseHeaderLines + 9 k + 1.
inline std::vector<std::string> Course_Lines(const std::vector<CoursePointText>& Points) {
  std::vector<std::string> lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
                                    "<TrainingCenterDatabase>", "  <Courses>", "        <Track>"};
  for (const CoursePointText& p : Points)
    for (std::string& line : Block_Lines(p)) lines.push_back(std::move(line));
  lines.insert(lines.end(), {"        </Track>", "  </Courses>", "</TrainingCenterDatabase>"});
  return lines;
}

inline std::string Join_Crlf(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text.append(line).append("\r\n");
  return text;
}

inline long long Block_LineNumber(int Point) { return CourseHeaderLines + 9LL * Point + 1; }

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-hardening-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::string Write(const std::string& Name, std::string_view Bytes) const {
    const std::filesystem::path file = path_ / Name;
    std::ofstream out(file, std::ios::binary);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

inline std::string Read_File(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace korvelin::hardening
