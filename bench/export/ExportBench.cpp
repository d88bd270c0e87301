// Exports a generated course of 100,000 track points (or the count given as the first
// argument) to an .xlsx workbook in the system's temporary folder and prints the times:
// the walk alone into a sheet that keeps nothing, and the whole workbook file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "course/Values.h"
#include "export/Spreadsheet.h"
#include "export/Workbook.h"

namespace {

using namespace korvelin;

// Returns the lines without line ends, one string each, in the nine-line block layout.
LineList Generate_Course(long Points) {
  LineList lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
                    "<TrainingCenterDatabase>",
                    "  <Courses>",
                    "    <Course>",
                    "      <Name>Bench</Name>",
                    "      <Lap>",
                    "        <DistanceMeters>" + std::to_string(Points * 12) + "</DistanceMeters>",
                    "      </Lap>",
                    "      <Track>"};
  // Nine lines for each point and four closing ones, reserved at once so that the strings are not
  // moved while the list grows.
  lines.reserve(lines.size() + static_cast<std::size_t>(Points) * 9 + 4);
  const double start = *Read_SerialTime("2026-05-01T08:00:00Z");
  for (long k = 0; k < Points; ++k) {
    const double lat = 48.137154 + k * 0.0001;
    const double lon = 11.576124 + k * 0.00007;
    lines.push_back("        <Trackpoint>");
    // Serial times are in days, so each point is three seconds after the last; point 1200 is one
    // hour after the start. The result is used without a test, so the time must stay one that can
    // be written.
    lines.push_back("          <Time>" + *Write_SerialTime(start + k * 3.0 / 86400) + "</Time>");
    lines.push_back("          <Position>");
    lines.push_back("            <LatitudeDegrees>" + Write_Number(lat) + "</LatitudeDegrees>");
    lines.push_back("            <LongitudeDegrees>" + Write_Number(lon) + "</LongitudeDegrees>");
    lines.push_back("          </Position>");
    // Climbs from 500 to 529.9 m, then falls back to 500 every 300 points.
    lines.push_back("          <AltitudeMeters>" + Write_Number(500 + (k % 300) * 0.1) + "</AltitudeMeters>");
    lines.push_back("          <DistanceMeters>" + Write_Number(k * 12.3) + "</DistanceMeters>");
    lines.push_back("        </Trackpoint>");
  }
  for (const char* tail : {"      </Track>", "    </Course>", "  </Courses>", "</TrainingCenterDatabase>"})
    lines.push_back(tail);
  return lines;
}

// Adds up the numbers and the text lengths instead of keeping cells, so the walk is timed with its
// calls to the sheet but without the cost of storing anything.
class DiscardingSheet final : public SheetWriter {
 public:
  void Set_Number(long long, int, double Value) override { sum += Value; }
  void Set_Text(long long, int, std::string_view Text) override { sum += Text.size(); }
  double sum = 0;
};

double Seconds_Since(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long points = argc > 1 ? std::atol(argv[1]) : 100000;
  // Built once, outside the timed parts, and shared by both measurements, so neither pays for
  // making the course.
  const CourseText lines = CourseText::From_Lines(Generate_Course(points));
  NullServices services;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "korvelin-bench-export.xlsx";

  std::vector<double> walk, file;
  for (int run = 0; run < 5; ++run) {
    DiscardingSheet sheet;
    // The same variable is set again before the workbook is written, so each time covers one call
    // alone.
    auto start = std::chrono::steady_clock::now();
    Export_ToSpreadsheet(lines, sheet, services);
    walk.push_back(Seconds_Since(start));

    start = std::chrono::steady_clock::now();
    Write_CourseWorkbook(lines, path.string(), services);
    file.push_back(Seconds_Since(start));
  }
  // The report takes index 2 as the median and index 0 as the best, which holds only for sorted
  // times of five runs; another number of runs needs other indexes and another heading.
  std::sort(walk.begin(), walk.end());
  std::sort(file.begin(), file.end());
  // The size has to be read before the file is removed.
  const auto size = std::filesystem::file_size(path);
  std::filesystem::remove(path);
  std::printf("export of %ld track points (%zu lines), 5 runs\n", points, lines.Line_Count());
  std::printf("  walk only:      median %.3f s, best %.3f s\n", walk[2], walk[0]);
  std::printf("  .xlsx workbook: median %.3f s, best %.3f s (goal: under 1 s), %.1f MB\n", file[2], file[0],
              size / 1e6);
  return 0;
}
