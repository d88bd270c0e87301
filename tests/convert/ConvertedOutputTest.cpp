#include "convert/ConvertedOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "ConvertSupport.h"
#include "course/CourseError.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ConvertedOutput, ConvertedPath) {
  struct Case {
    const char* Course;
    const char* Expected;
  };
  const Case cases[] = {
      {"Tour.crs", "Tour(conv).crs"},
      {"Tour.tcx", "Tour(conv).crs"},
      {"Tour.CRS", "Tour(conv).crs"},
      {"Tour", "Tour(conv).crs"},
      {"a.b/x", "a.b/x(conv).crs"},
      {"/data/rides/Tour.crs", "/data/rides/Tour(conv).crs"},
      {"Tour.backup.crs", "Tour.backup(conv).crs"},
      {"Tour.xmlx", "Tour.xmlx(conv).crs"},  // not a three-character extension
      {"Tour.gz", "Tour.gz(conv).crs"},
      {"Tour(conv).crs", "Tour(conv)(conv).crs"},
      {"", ""},
      {"rides/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Converted_Path(c.Course), c.Expected) << c.Course;
}

class StringSink final : public ByteSink {
 public:
  bool Write(const char* Data, std::size_t Size) override {
    Bytes.append(Data, Size);
    ++Calls;
    return true;
  }
  std::string Bytes;
  int Calls = 0;
};

// Accepts Budget bytes, then fails.
class FailingSink final : public ByteSink {
 public:
  explicit FailingSink(std::size_t Budget) : budget_(Budget) {}
  bool Write(const char*, std::size_t Size) override {
    if (Size > budget_) return false;
    budget_ -= Size;
    return true;
  }

 private:
  std::size_t budget_;
};

TEST(ConvertedOutput, WritesEveryLineWithCrLfAndCountsTrackPoints) {
  NullServices services;
  StringSink sink;
  const LineList lines{"<a>", "  <Trackpoint>", "  <trackpoint>x</trackpoint>", "", "  </Trackpoint>",
                       "<Trackpoint><Trackpoint>", "</a>"};
  EXPECT_EQ(Write_ConvertedLines(lines, sink, services), 3);
  EXPECT_EQ(sink.Bytes,
            "<a>\r\n  <Trackpoint>\r\n  <trackpoint>x</trackpoint>\r\n\r\n  </Trackpoint>\r\n"
            "<Trackpoint><Trackpoint>\r\n</a>\r\n");

  StringSink single;
  EXPECT_EQ(Write_ConvertedLines(LineList{""}, single, services), 0);
  EXPECT_EQ(single.Bytes, "\r\n");

  // Bytes that are not ASCII go through as they are.
  StringSink raw;
  Write_ConvertedLines(LineList{std::string("\xEF\xBB\xBF<x>\xE9\0y", 9)}, raw, services);
  EXPECT_EQ(raw.Bytes, std::string("\xEF\xBB\xBF<x>\xE9\0y\r\n", 11));
}

TEST(ConvertedOutput, ASinkThatFailsFailsTheWrite) {
  NullServices services;
  const LineList lines(300'000, "          <Trackpoint>");  // several megabytes
  for (const std::size_t budget : {std::size_t{0}, std::size_t{1} << 20, std::size_t{5} << 20}) {
    FailingSink sink(budget);
    EXPECT_THROW(Write_ConvertedLines(lines, sink, services), CourseError) << budget;
  }
  FailingSink small(0);
  EXPECT_THROW(Write_ConvertedLines(LineList{"x"}, small, services), CourseError);
}

Variables Course_At(const fs::path& Path, LineList Converted) {
  Variables course;
  course.CoursePath = Path.string();
  course.ConvertedLines = std::move(Converted);
  return course;
}

TEST(ConvertedOutput, WritesNextToTheCourseAndReplacesAnEarlierFile) {
  test::TempFolder folder;
  NullServices services;
  const LineList lines = test::Converted_Of({{45400, 47.5, 8.5, 500, 0}, {45400, 47.5, 8.5, 510, 20}});
  const Variables course = Course_At(folder.path() / "Tour.crs", lines);
  const fs::path target = folder.path() / "Tour(conv).crs";
  test::Write_Bytes(target, "an earlier, longer conversion that must be replaced entirely\r\n");

  const ConversionResult first = Write_ConvertedCourse(course, services);
  EXPECT_EQ(first.OutputPath, target.string());
  EXPECT_EQ(first.TrackPointCount, 2);
  EXPECT_EQ(test::Read_Bytes(target), test::Crlf_Text(lines));
  const ConversionResult second = Write_ConvertedCourse(course, services);
  EXPECT_EQ(second.TrackPointCount, 2);
  EXPECT_EQ(test::Read_Bytes(target), test::Crlf_Text(lines));
  EXPECT_THAT(folder.Names(), ElementsAre("Tour(conv).crs"));
}

TEST(ConvertedOutput, FailuresNameThePathAndLeaveNothingBehind) {
  NullServices services;
  {
    // A folder where the output file should go.
    test::TempFolder folder;
    fs::create_directory(folder.path() / "Tour(conv).crs");
    try {
      Write_ConvertedCourse(Course_At(folder.path() / "Tour.crs", LineList{"x"}), services);
      FAIL() << "no failure";
    } catch (const CourseError& error) {
      EXPECT_THAT(error.what(), HasSubstr((folder.path() / "Tour(conv).crs").string()));
      EXPECT_THAT(error.what(), HasSubstr("folder"));
    }
    EXPECT_TRUE(fs::is_directory(folder.path() / "Tour(conv).crs"));
    EXPECT_THAT(folder.Names(), ElementsAre("Tour(conv).crs"));
  }
  {
    // A folder that does not exist.
    test::TempFolder folder;
    const fs::path missing = folder.path() / "gone" / "Tour.crs";
    try {
      Write_ConvertedCourse(Course_At(missing, LineList{"x"}), services);
      FAIL() << "no failure";
    } catch (const CourseError& error) {
      EXPECT_THAT(error.what(), HasSubstr((folder.path() / "gone" / "Tour(conv).crs").string()));
      EXPECT_THAT(error.what(), HasSubstr("No such file"));
    }
  }
  // No course loaded.
  EXPECT_THROW(Write_ConvertedCourse(Variables(), services), CourseError);
}

#ifndef _WIN32
// Makes writes beyond Bytes fail in this process (as a full disk does), for its lifetime.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(ConvertedOutput, AFailedWriteKeepsTheEarlierFileIntact) {
  test::TempFolder folder;
  NullServices services;
  const fs::path target = folder.path() / "Tour(conv).crs";
  const std::string earlier = "the earlier conversion\r\n";
  test::Write_Bytes(target, earlier);

  // About 3 MB to write, with room for 64 KiB only.
  const LineList lines(100'000, "            <DistanceMeters>12345.678</DistanceMeters>");
  const Variables course = Course_At(folder.path() / "Tour.crs", lines);
  try {
    FileSizeLimit limit(64 * 1024);
    Write_ConvertedCourse(course, services);
    FAIL() << "no failure";
  } catch (const CourseError& error) {
    EXPECT_THAT(error.what(), HasSubstr(target.string()));
    EXPECT_THAT(error.what(), HasSubstr("too large"));  // the system's reason (EFBIG)
  }
  EXPECT_EQ(test::Read_Bytes(target), earlier);
  EXPECT_THAT(folder.Names(), ElementsAre("Tour(conv).crs"));
}
#endif

}  // namespace
}  // namespace korvelin
