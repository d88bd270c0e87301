// Fuzz target for the whole load path: bytes as read from a course file go through the one
// load entry (laid out, prepared, converted; FIT files read by the FIT reader) and the
// converted course is written to memory, as Training Center and as FIT.
// A course must either load, with at least one track point, or be refused with a reason
// that names a line of the file (or none); anything else (a crash, another exception, a
// broken invariant) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/Load.h"
#include "course/ConvertedCourse.h"
#include "course/CourseError.h"
#include "course/CourseText.h"
#include "course/Parallel.h"
#include "course/TrackPoint.h"
#include "course/TrackPointTable.h"
#include "course/ValuedBlocks.h"
#include "format/fit/FitCodec.h"
#include "format/fit/FitCourseWriter.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace korvelin;

// Thrown by BudgetServices when an input asks for more work than one fuzz run should take.
struct BudgetSpent {};

// Lets a run do a bounded amount of work. A course that densifies to millions of points
// within the 10,000,000 limit is valid but far too slow for fuzzing, so such runs are cut
// short the way a window would cancel them: by an exception out of the event hook. That
// also checks that the passes leave the course state alone when they are interrupted.
class BudgetServices final : public Services {
 public:
  explicit BudgetServices(long long Budget) : budget_(Budget) {}
  void Process_PendingEvents() override {
    if (++events_ > budget_) throw BudgetSpent{};
  }
  void Set_ProgressMaximum(ProgressBar, long long) override {}
  void Set_ProgressValue(ProgressBar, long long) override {}

 private:
  long long budget_;
  long long events_ = 0;
};

// Keeps what is written, as a file would.
class MemorySink final : public ByteSink {
 public:
  bool Write(const char* Data, std::size_t Size) override {
    bytes.append(Data, Size);
    return true;
  }
  std::string bytes;
};

constexpr long long EventBudget = 50'000;
constexpr std::size_t MaxCheckedBlocks = 50'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // One thread: the fuzzer's coverage counters, shared by all threads, would make the
  // parallel passes crawl, and a run should not depend on the machine. The parallel passes
  // are held to what one thread gives by their own tests.
  Set_WorkerThreads(1);
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  BudgetServices services(EventBudget);
  LoadedCourse loaded;
  try {
    loaded = Load_CourseBytes(std::string(bytes), "fuzz.crs", services);
  } catch (const BudgetSpent&) {
    return 0;
  }
  if (loaded.Refusal) {
    const CourseError& error = *loaded.Refusal;
    KORVELIN_FUZZ_CHECK(!error.reason().empty());
    KORVELIN_FUZZ_CHECK(error.path() == "fuzz.crs");
    // The line named is one of the file's (lines end as the course reader ends them).
    const std::size_t lines = CourseText(std::string(bytes)).Line_Count();
    KORVELIN_FUZZ_CHECK(error.line() >= 0 && static_cast<std::size_t>(error.line()) <= lines);
    return 0;
  }
  KORVELIN_FUZZ_CHECK(loaded.Course != nullptr);
  const CourseText& course = *loaded.Course;
  const ConvertedCourse& converted = loaded.Converted;
  // The course's lines with its blocks' (a FIT file's are held as values): they count its
  // track points, and read back as the values the course holds for them.
  const SharedCourseText whole = Course_WithBlockLines(loaded);
  KORVELIN_FUZZ_CHECK(loaded.TrackPointCount == Count_TrackPoints(*whole));
  if (Holds_ValuedBlocks(loaded.TrackPoints)) {
    NullServices quiet;
    const TrackPointTable read = Read_TrackPointTable(*whole, quiet);
    KORVELIN_FUZZ_CHECK(read.size() == loaded.TrackPoints.size());
    for (std::size_t b = 0; b < read.size(); ++b) {
      const TrackPointData &a = read[b].Point, &held = loaded.TrackPoints[b].Point;
      KORVELIN_FUZZ_CHECK(a.Time == held.Time && a.LatitudeDegrees == held.LatitudeDegrees &&
                          a.LongitudeDegrees == held.LongitudeDegrees && a.AltitudeMeters == held.AltitudeMeters &&
                          a.DistanceMeters == held.DistanceMeters);
    }
  }
  KORVELIN_FUZZ_CHECK(loaded.Totals.TotalIncrease >= 0 && loaded.Totals.TotalDecrease >= 0);
  KORVELIN_FUZZ_CHECK(&converted.Source() == &course);
  KORVELIN_FUZZ_CHECK(converted.Line_Count() > 0 && converted.Block_Count() > 0);
  // Checking a converted course of hundreds of thousands of points line by line takes
  // longer than a fuzz run should; its load has been run and checked up to here.
  if (converted.Block_Count() > MaxCheckedBlocks) return 0;
  const std::vector<std::string> lines = converted.Lines();
  KORVELIN_FUZZ_CHECK(lines.size() == converted.Line_Count());
  for (const std::string& line : lines) KORVELIN_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);

  MemorySink sink;
  NullServices quiet;
  const std::int32_t written = Write_ConvertedLines(converted, sink, quiet);
  KORVELIN_FUZZ_CHECK(written > 0);
  KORVELIN_FUZZ_CHECK(static_cast<std::size_t>(written) == converted.Block_Count());
  // What is written is the lines, each followed by CR LF.
  std::string expected;
  for (const std::string& line : lines) expected.append(line).append("\r\n");
  KORVELIN_FUZZ_CHECK(sink.bytes == expected);

  // Read back, the written course has exactly the converted blocks, where the course says
  // they stand, holding the values the course holds for them.
  const CourseText back(std::move(sink.bytes));
  KORVELIN_FUZZ_CHECK(written == Count_TrackPoints(back));
  const TrackPointTable table = Read_TrackPointTable(back, quiet);
  KORVELIN_FUZZ_CHECK(table.size() == converted.Block_Count());
  for (std::size_t b = 0; b < table.size(); ++b) {
    KORVELIN_FUZZ_CHECK(table[b].Begin == converted.Block_Line(b));
    KORVELIN_FUZZ_CHECK(table[b].End == converted.Block_Line(b) + BlockLines - 1);
    const TrackPointData& held = converted.Block(b);
    const TrackPointData& read = table[b].Point;
    KORVELIN_FUZZ_CHECK(read.Time == held.Time && read.LatitudeDegrees == held.LatitudeDegrees &&
                        read.LongitudeDegrees == held.LongitudeDegrees && read.AltitudeMeters == held.AltitudeMeters &&
                        read.DistanceMeters == held.DistanceMeters);
  }

  // The FIT course of it walks back whole, with the records and course points written.
  // (A course whose times lie outside the years FIT holds, 1989-2125, is refused with the
  // reason.)
  FitCourseBytes fit;
  try {
    fit = Encode_FitCourse(converted, "fuzz", quiet);
  } catch (const CourseError& error) {
    KORVELIN_FUZZ_CHECK(!error.reason().empty() && error.line() == 0);
    return 0;
  }
  KORVELIN_FUZZ_CHECK(fit.Records > 0);
  std::int32_t records = 0, points = 0;
  const fit::FitWalk walk = fit::Walk_FitFile(std::as_bytes(std::span(fit.Bytes.data(), fit.Bytes.size())),
                                              [&](std::size_t, const fit::DataMessage& Message) {
                                                records += Message.Global == 20 ? 1 : 0;
                                                points += Message.Global == 32 ? 1 : 0;
                                              });
  KORVELIN_FUZZ_CHECK(walk.IsFit && walk.Files.size() == 1 && walk.Files[0].Complete);
  KORVELIN_FUZZ_CHECK(records == fit.Records && points == fit.CoursePoints);
  return 0;
}
