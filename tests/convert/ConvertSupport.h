// Helpers for the conversion tests: source courses built from points in the layout a course
// planner writes (one element per line), and a look at the blocks of a converted course.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Blocks.h"
#include "course/Services.h"
#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Variables.h"

namespace korvelin::test {

// One source point as written in the file; an empty text leaves its line out.
struct SourcePoint {
  std::string Time;
  std::string Latitude;
  std::string Longitude;
  std::string Altitude;
  std::string Distance;
};

// The block of P in the usual nine-line layout (fewer lines when texts are empty).
inline LineList Source_Block(const SourcePoint& P) {
  LineList lines{"        <Trackpoint>"};
  if (!P.Time.empty()) lines.push_back("          <Time>" + P.Time + "</Time>");
  if (!P.Latitude.empty() || !P.Longitude.empty()) {
    lines.push_back("          <Position>");
    lines.push_back("            <LatitudeDegrees>" + P.Latitude + "</LatitudeDegrees>");
    lines.push_back("            <LongitudeDegrees>" + P.Longitude + "</LongitudeDegrees>");
    lines.push_back("          </Position>");
  }
  if (!P.Altitude.empty()) lines.push_back("          <AltitudeMeters>" + P.Altitude + "</AltitudeMeters>");
  if (!P.Distance.empty()) lines.push_back("          <DistanceMeters>" + P.Distance + "</DistanceMeters>");
  lines.push_back("        </Trackpoint>");
  return lines;
}

inline const LineList& Course_Head() {
  static const LineList head{
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">",
      "  <Courses>",
      "    <Course>",
      "      <Name>Test</Name>",
      "      <Track>",
  };
  return head;
}

inline const LineList& Course_Tail() {
  static const LineList tail{
      "      </Track>",
      "    </Course>",
      "  </Courses>",
      "</TrainingCenterDatabase>",
  };
  return tail;
}

// A whole course of the given points inside one track.
inline LineList Course_Of(const std::vector<SourcePoint>& Points) {
  LineList lines = Course_Head();
  for (const SourcePoint& p : Points) {
    const LineList block = Source_Block(p);
    lines.insert(lines.end(), block.begin(), block.end());
  }
  lines.insert(lines.end(), Course_Tail().begin(), Course_Tail().end());
  return lines;
}

// The value texts of one field in every track point block of Lines, in order.
inline std::vector<std::string> Field_Values(const LineList& Lines, std::string_view Open,
                                             std::string_view Close) {
  std::vector<std::string> values;
  for (const std::size_t start : Find_TrackPointBlocks(Lines)) {
    std::string value;
    for (std::size_t k = start + 1; k < Lines.size() && !Contains_NoCase(Lines[k], "</Trackpoint>"); ++k)
      if (Contains_NoCase(Lines[k], Open)) value = std::string(Get_TagValue(Lines[k], Open, Close));
    values.push_back(value);
  }
  return values;
}

inline std::vector<std::string> Distances(const LineList& Lines) {
  return Field_Values(Lines, "<DistanceMeters>", "</DistanceMeters>");
}
inline std::vector<std::string> Altitudes(const LineList& Lines) {
  return Field_Values(Lines, "<AltitudeMeters>", "</AltitudeMeters>");
}
inline std::vector<std::string> Times(const LineList& Lines) {
  return Field_Values(Lines, "<Time>", "</Time>");
}

// A converted course made of written blocks for the given points, between the usual head and
// tail, as the densification pass leaves it.
inline LineList Converted_Of(const std::vector<TrackPointData>& Points) {
  LineList lines = Course_Head();
  std::size_t d = lines.size();
  for (const TrackPointData& p : Points) Add_TrackPointData(lines, d, p);
  lines.insert(lines.end(), Course_Tail().begin(), Course_Tail().end());
  return lines;
}

inline std::string Read_Bytes(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Write_Bytes(const std::filesystem::path& Path, std::string_view Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Lines joined with CR LF after each, as the writer puts them in a file.
inline std::string Crlf_Text(const LineList& Lines) {
  std::string text;
  for (const std::string& line : Lines) text.append(line).append("\r\n");
  return text;
}

// A fresh empty folder under the system's temporary folder, removed again on destruction.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("korvelin-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The names of the files in the folder, sorted.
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

}  // namespace korvelin::test
