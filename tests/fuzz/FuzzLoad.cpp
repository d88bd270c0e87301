// Fuzz target for the whole load path: bytes as read from a course file are split into
// lines, counted, prepared (courses from other programs), run through the conversion
// passes and written to memory. Any
// failure must be a CourseError that names a line of the course (or none) and leaves the
// converted course as it was; anything else (a crash, another exception, a broken
// invariant) is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Analysis.h"
#include "convert/ConvertedOutput.h"
#include "convert/Prepare.h"
#include "course/CourseError.h"
#include "course/CourseFile.h"
#include "course/TagAccess.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  BudgetServices services(EventBudget);
  Variables course;
  try {
    course.CourseLines = Split_Lines(bytes, services);
  } catch (const BudgetSpent&) {
    return 0;
  }

  // Lines hold no line ends and together never hold more than the input.
  std::size_t lineBytes = 0;
  for (const std::string& line : course.CourseLines) {
    KORVELIN_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    lineBytes += line.size();
  }
  KORVELIN_FUZZ_CHECK(!course.CourseLines.empty());
  KORVELIN_FUZZ_CHECK(lineBytes + course.CourseLines.size() - 1 <= Size);
  course.TrackPointCount = Count_TrackPoints(course.CourseLines);
  KORVELIN_FUZZ_CHECK(course.TrackPointCount >= 0 &&
                      static_cast<std::size_t>(course.TrackPointCount) <= course.CourseLines.size());

  try {
    Prepare_Course(course);
  } catch (const CourseError& error) {
    KORVELIN_FUZZ_CHECK(!error.reason().empty());
    return 0;
  }
  KORVELIN_FUZZ_CHECK(course.TrackPointCount == Count_TrackPoints(course.CourseLines));

  const LineList sentinel{"earlier converted course"};
  course.ConvertedLines = sentinel;
  ClimbTotals totals;
  std::vector<std::string> notes;
  try {
    Run_CourseAnalysis(course, services, totals, &notes);
  } catch (const CourseError& error) {
    KORVELIN_FUZZ_CHECK(course.ConvertedLines == sentinel);
    KORVELIN_FUZZ_CHECK(!error.reason().empty());
    KORVELIN_FUZZ_CHECK(error.line() >= 0 &&
                        static_cast<std::size_t>(error.line()) <= course.CourseLines.size());
    return 0;
  } catch (const BudgetSpent&) {
    KORVELIN_FUZZ_CHECK(course.ConvertedLines == sentinel);
    return 0;
  }
  KORVELIN_FUZZ_CHECK(totals.TotalIncrease >= 0 && totals.TotalDecrease >= 0);
  KORVELIN_FUZZ_CHECK(!course.ConvertedLines.empty());

  MemorySink sink;
  NullServices quiet;
  const std::int32_t written = Write_ConvertedLines(course.ConvertedLines, sink, quiet);
  KORVELIN_FUZZ_CHECK(written == Count_TrackPoints(course.ConvertedLines));
  std::size_t expected = 0;
  for (const std::string& line : course.ConvertedLines) expected += line.size() + 2;
  KORVELIN_FUZZ_CHECK(sink.bytes.size() == expected);
  KORVELIN_FUZZ_CHECK(sink.bytes.size() >= 2 && sink.bytes.compare(sink.bytes.size() - 2, 2, "\r\n") == 0);
  return 0;
}
