#include "convert/CoursePoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/TagAccess.h"
#include "course/TrackPoint.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// Metres per degree of latitude on a sphere of the Earth's mean radius.
constexpr double MetresPerDegree = 6371008.8 * std::numbers::pi / 180.0;

struct TrackPosition {
  double Latitude = 0;
  double Longitude = 0;
  std::size_t Block = 0;  // line index of the block's "<Trackpoint>"
};

struct CoursePointLines {
  std::size_t Time = 0;
  double Latitude = 0;
  double Longitude = 0;
};

std::optional<double> Number_At(const LineList& Lines, std::size_t Index, std::string_view Open,
                                std::string_view Close) {
  return Read_Number(Get_TagValue(Lines[Index], Open, Close));
}

bool Holds(const std::string& Line, std::string_view Open, std::string_view Close) noexcept {
  return Contains_NoCase(Line, Open) && Contains_NoCase(Line, Close);
}

// Reads the course point that opens at Lines[Begin]; Index ends at its closing line.
std::optional<CoursePointLines> Read_CoursePoint(const LineList& Lines, std::size_t& Index) {
  CoursePointLines point;
  bool haveTime = false;
  std::size_t k = Index + 1;
  for (; k < Lines.size() && !Contains_NoCase(Lines[k], "</CoursePoint>"); ++k) {
    const std::string& line = Lines[k];
    if (!haveTime && Holds(line, "<Time>", "</Time>")) {
      point.Time = k;
      haveTime = true;
    } else if (point.Latitude == 0 && Holds(line, "<LatitudeDegrees>", "</LatitudeDegrees>")) {
      point.Latitude = Number_At(Lines, k, "<LatitudeDegrees>", "</LatitudeDegrees>").value_or(0);
    } else if (point.Longitude == 0 && Holds(line, "<LongitudeDegrees>", "</LongitudeDegrees>")) {
      point.Longitude =
          Number_At(Lines, k, "<LongitudeDegrees>", "</LongitudeDegrees>").value_or(0);
    }
  }
  Index = k;
  if (!haveTime || point.Latitude == 0 || point.Longitude == 0) return std::nullopt;
  return point;
}

// Difference of two longitudes in degrees, brought into -180..180.
double Longitude_Difference(double A, double B) noexcept {
  double d = std::remainder(A - B, 360.0);
  return d;
}

}  // namespace

std::int32_t Retime_CoursePoints(LineList& ConvertedLines,
                                 const std::vector<std::size_t>* BlockStarts) {
  const LineList& lines = ConvertedLines;
  // The course points first: most courses have none, and then no block needs reading.
  std::vector<std::size_t> blockStarts;
  std::vector<CoursePointLines> coursePoints;
  std::size_t known = 0;  // next entry of BlockStarts
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const bool opens = BlockStarts != nullptr
                           ? known < BlockStarts->size() && (*BlockStarts)[known] == i
                           : Contains_NoCase(line, "<Trackpoint>");
    if (opens) {
      ++known;
      if (i + BlockLines > lines.size()) continue;
      blockStarts.push_back(i);
      i += BlockLines - 1;
    } else if (Contains_NoCase(line, "<CoursePoint>")) {
      if (std::optional<CoursePointLines> point = Read_CoursePoint(lines, i))
        coursePoints.push_back(*point);
    }
  }
  if (coursePoints.empty()) return 0;

  std::vector<TrackPosition> track;
  track.reserve(blockStarts.size());
  for (const std::size_t i : blockStarts) {
    const std::optional<double> lat =
        Number_At(lines, i + LatitudeOffset, "<LatitudeDegrees>", "</LatitudeDegrees>");
    const std::optional<double> lon =
        Number_At(lines, i + LongitudeOffset, "<LongitudeDegrees>", "</LongitudeDegrees>");
    if (lat && lon && *lat != 0 && *lon != 0 &&
        !Get_TagValue(lines[i + TimeOffset], "<Time>", "</Time>").empty())
      track.push_back({*lat, *lon, i});
  }
  if (track.empty()) return 0;

  std::sort(track.begin(), track.end(), [](const TrackPosition& A, const TrackPosition& B) {
    return A.Latitude != B.Latitude ? A.Latitude < B.Latitude : A.Block < B.Block;
  });

  std::int32_t retimed = 0;
  for (const CoursePointLines& point : coursePoints) {
    const double eastScale = std::cos(point.Latitude * std::numbers::pi / 180.0);
    double best = INFINITY;
    std::size_t bestBlock = 0;
    const auto consider = [&](const TrackPosition& Candidate) {
      const double north = (Candidate.Latitude - point.Latitude) * MetresPerDegree;
      const double east =
          Longitude_Difference(Candidate.Longitude, point.Longitude) * eastScale * MetresPerDegree;
      const double d2 = north * north + east * east;
      if (d2 < best || (d2 == best && Candidate.Block < bestBlock)) {
        best = d2;
        bestBlock = Candidate.Block;
      }
    };
    // Outwards from the course point's latitude, each way until the latitude alone is
    // farther than the best block found.
    const auto split = std::lower_bound(
        track.begin(), track.end(), point.Latitude,
        [](const TrackPosition& A, double Latitude) { return A.Latitude < Latitude; });
    for (auto up = split; up != track.end(); ++up) {
      const double north = (up->Latitude - point.Latitude) * MetresPerDegree;
      if (north * north > best) break;
      consider(*up);
    }
    for (auto down = split; down != track.begin();) {
      --down;
      const double north = (point.Latitude - down->Latitude) * MetresPerDegree;
      if (north * north > best) break;
      consider(*down);
    }
    const std::string_view time =
        Get_TagValue(ConvertedLines[bestBlock + TimeOffset], "<Time>", "</Time>");
    std::string updated = Set_TagValue(ConvertedLines[point.Time], time, "<Time>", "</Time>");
    if (updated.empty()) continue;
    ConvertedLines[point.Time] = std::move(updated);
    ++retimed;
  }
  return retimed;
}

}  // namespace korvelin
