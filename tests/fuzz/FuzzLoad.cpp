// Fuzz target for the whole load path: bytes as read from a course file go through the one
// load entry (laid out, prepared, converted) and the converted course is written to memory.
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
  LoadedCourse loaded;
  try {
    loaded = Load_CourseBytes(bytes, "fuzz.crs", services);
  } catch (const BudgetSpent&) {
    return 0;
  }
  const Variables& course = loaded.Course;
  if (loaded.Refusal) {
    const CourseError& error = *loaded.Refusal;
    KORVELIN_FUZZ_CHECK(!error.reason().empty());
    // The line named is one of the file's (lines end as Split_Lines ends them).
    NullServices quiet;
    const std::size_t lines = Split_Lines(bytes, quiet).size();
    KORVELIN_FUZZ_CHECK(error.line() >= 0 && static_cast<std::size_t>(error.line()) <= lines);
    return 0;
  }
  KORVELIN_FUZZ_CHECK(course.TrackPointCount == Count_TrackPoints(course.CourseLines));
  KORVELIN_FUZZ_CHECK(loaded.Totals.TotalIncrease >= 0 && loaded.Totals.TotalDecrease >= 0);
  KORVELIN_FUZZ_CHECK(!course.ConvertedLines.empty());
  for (const std::string& line : course.ConvertedLines)
    KORVELIN_FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);

  MemorySink sink;
  NullServices quiet;
  const std::int32_t written = Write_ConvertedLines(course.ConvertedLines, sink, quiet);
  KORVELIN_FUZZ_CHECK(written > 0);
  KORVELIN_FUZZ_CHECK(written == Count_TrackPoints(course.ConvertedLines));
  std::size_t expected = 0;
  for (const std::string& line : course.ConvertedLines) expected += line.size() + 2;
  KORVELIN_FUZZ_CHECK(sink.bytes.size() == expected);
  KORVELIN_FUZZ_CHECK(sink.bytes.size() >= 2 && sink.bytes.compare(sink.bytes.size() - 2, 2, "\r\n") == 0);
  return 0;
}
