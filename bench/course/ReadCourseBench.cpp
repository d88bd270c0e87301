// Times Read_CourseFile on a generated course of 1,000,000 lines in the nine-line block
// layout (CR LF line ends, as Training Center writes them) and prints the best of several
// runs as lines per second and MB per second. Usage: bench_read_course [lines] [runs]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "course/ConvertedCourse.h"
#include "course/CourseText.h"
#include "course/Services.h"
#include "course/TrackPoint.h"
#include "course/TrackPointTable.h"
#include "course/Values.h"

namespace {

// Counts the calls so that the reader cannot skip them and the count can be checked.
class CountingServices final : public korvelin::Services {
 public:
  void Process_PendingEvents() override { ++Events; }
  void Set_ProgressMaximum(korvelin::ProgressBar, long long) override {}
  void Set_ProgressValue(korvelin::ProgressBar, long long) override {}
  long long Events = 0;
};

// A course with Lines lines: a short header, nine-line blocks, a short footer.
std::string Make_Course(long long Lines) {
  const char* const header[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">",
      "  <Courses>",
      "    <Course>",
      "      <Name>Bench</Name>",
      "      <Lap>",
      "        <TotalTimeSeconds>36000</TotalTimeSeconds>",
      "      </Lap>",
      "      <Track>"};
  const char* const footer[] = {"      </Track>", "    </Course>", "  </Courses>", "</TrainingCenterDatabase>"};
  // These must match the two arrays above, since the block and filler counts are worked out from
  // them.
  constexpr long long headerLines = 9, footerLines = 4;
  std::string out;
  out.reserve(static_cast<std::size_t>(Lines) * 48);
  for (const char* line : header) out.append(line).append("\r\n");
  // Division drops the lines that do not fill a block. For 1,000,000 lines, 999,987 remain after
  // header and footer, which gives 111,109 blocks and leaves 6 lines for the filler.
  const long long blocks = std::max(0LL, (Lines - headerLines - footerLines) / 9);
  const double start = korvelin::Read_SerialTime("2021-06-15T08:00:00Z").value();
  char block[korvelin::BlockTextCapacity];
  for (long long b = 0; b < blocks; ++b) {
    // Serial times count days, so 2.0 / 86400 puts the points two seconds apart. The altitude
    // climbs from 260 to 359.9 m and starts again every 1000 points.
    korvelin::TrackPointData point{start + static_cast<double>(b) * 2.0 / 86400, 47.5 + static_cast<double>(b) * 1e-6,
                                   7.5 + static_cast<double>(b) * 1.3e-6, 260 + static_cast<double>(b % 1000) * 0.1,
                                   static_cast<double>(b) * 12.25};
    // The call fills the buffer and returns the length before append reads it. The line count
    // holds only while each block is nine lines long.
    out.append(block, korvelin::Write_BlockText(point, block));
  }
  long long written = headerLines + blocks * 9;
  // Comment lines make up the exact number asked for without adding track points.
  for (; written < Lines - footerLines; ++written) out.append("      <!-- filler -->\r\n");
  for (const char* line : footer) out.append(line).append("\r\n");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const long long lines = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
  // 13 is the header and footer with no block between them. Text that is not a number reads as 0
  // and is turned away here as well.
  if (lines < 13 || runs < 1) {
    std::fprintf(stderr, "usage: bench_read_course [lines >= 13] [runs >= 1]\n");
    return 2;
  }

  std::string path = (std::filesystem::temp_directory_path() / "korvelin-bench-XXXXXX").string();
  // mkstemp creates the file and writes the chosen name over the X's in path, so path must be a
  // string it can change. The descriptor is not needed after that, as the stream below opens the
  // file by name.
  const int fd = ::mkstemp(path.data());
  if (fd < 0) {
    std::perror("mkstemp");
    return 1;
  }
  ::close(fd);
  // The course is made before any clock starts, and its size later serves for the MB figures.
  const std::string bytes = Make_Course(lines);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      std::filesystem::remove(path);
      return 1;
    }
  }

  double best = 1e300, total = 0;
  std::size_t gotLines = 0;
  std::int32_t points = 0;
  long long events = 0;
  int status = 0;
  try {
    for (int r = 0; r < runs; ++r) {
      // A fresh counter for each run keeps the printed event count that of a single read.
      CountingServices services;
      const auto t0 = std::chrono::steady_clock::now();
      const korvelin::CourseText course = korvelin::Read_CourseFile(path, services);
      const korvelin::TrackPointTable table = korvelin::Read_TrackPointTable(course, services);
      // The clock stops while course and table are still alive, so freeing them is not part of the
      // time.
      const auto t1 = std::chrono::steady_clock::now();
      const double seconds = std::chrono::duration<double>(t1 - t0).count();
      best = std::min(best, seconds);
      total += seconds;
      // The course is gone at the end of each pass, so its figures are copied out; those of the
      // last run are printed.
      gotLines = course.Line_Count();
      points = static_cast<std::int32_t>(table.size());
      events = services.Events;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    status = 1;
  }
  // Reached after a failed read too, so the temporary file does not stay behind.
  std::filesystem::remove(path);
  if (status != 0) return status;

  const double mb = static_cast<double>(bytes.size()) / 1e6;
  std::printf("course: %zu lines, %d track points, %.1f MB (CR LF), %lld event calls per read\n", gotLines, points, mb,
              events);
  std::printf("Read_CourseFile and Read_TrackPointTable best of %d: %.1f ms (mean %.1f ms)\n", runs, best * 1e3,
              total / runs * 1e3);
  std::printf("  %.2f million lines/s, %.0f MB/s\n", static_cast<double>(gotLines) / best / 1e6, mb / best);
  // Checks generator and reader against each other: a block of another length, or an empty line
  // counted after the last CR LF, would make the rates above wrong and ends the program with 1.
  if (static_cast<long long>(gotLines) != lines) {
    std::fprintf(stderr, "expected %lld lines, read %zu\n", lines, gotLines);
    return 1;
  }
  return 0;
}
