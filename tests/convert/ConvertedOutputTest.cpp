#include "convert/ConvertedOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "ConvertSupport.h"
#include "convert/Analysis.h"
#include "convert/Load.h"
#include "course/CourseError.h"
#include "course/Parallel.h"
#include "format/fit/FitCourseWriter.h"
#include "support/ConvertedBlocks.h"
#include "support/CourseFixtures.h"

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

TEST(ConvertedOutput, PathInAnotherFolderKeepsTheConvertedName) {
  struct Case {
    const char* Course;
    const char* Folder;
    const char* Expected;
  };
  const Case cases[] = {
      {"rides/Tour.tcx", "out", "out/Tour(conv).crs"},
      {"/media/stick/Tour.crs", "/home/me/out/", "/home/me/out/Tour(conv).crs"},
      {"C:\\rides\\Tour.crs", "D:\\out\\", "D:\\out\\Tour(conv).crs"},
      {"Tour.gpx", "out", "out/Tour(conv).crs"},
      {"rides/Tour.crs", "", "rides/Tour(conv).crs"},  // no folder: next to the course
      {"rides/", "out", ""},
      {"", "out", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Converted_PathIn(c.Course, c.Folder), c.Expected) << c.Course << " in " << c.Folder;
}

// Keeps what it is given, and whether any of it was handed over straight from the bytes of
// Source (without being copied first).
class StringSink final : public ByteSink {
 public:
  StringSink() = default;
  explicit StringSink(std::string_view Source) : source_(Source) {}
  bool Write(const char* Data, std::size_t Size) override {
    Bytes.append(Data, Size);
    ++Calls;
    if (!source_.empty() && Data >= source_.data() && Data + Size <= source_.data() + source_.size()) FromSource = true;
    return true;
  }
  std::string Bytes;
  int Calls = 0;
  bool FromSource = false;

 private:
  std::string_view source_;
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

// What Write_ConvertedLines gives for Converted.
std::string Written(const ConvertedCourse& Converted) {
  NullServices services;
  StringSink sink;
  Write_ConvertedLines(Converted, sink, services);
  return sink.Bytes;
}

// A converted course that keeps every line of a source of these bytes, with the blocks
// given after its first line (none when empty).
ConvertedCourse Keeping(std::string Bytes, const std::vector<TrackPointData>& Blocks = {}) {
  ConvertedCourse converted(std::make_shared<const CourseText>(std::move(Bytes)));
  const std::size_t lines = converted.Source().Line_Count();
  for (std::size_t i = 0; i < lines; ++i) {
    converted.Add_SourceLine(i);
    std::size_t d = converted.Line_Count();
    if (i == 0)
      for (const TrackPointData& block : Blocks) test::Add_TrackPointData(converted, d, block);
  }
  return converted;
}

// The point every made-up block below is written from, and its nine lines as written.
const TrackPointData BlockPoint{45400, 47.5, 8.5, 500, 0};
constexpr const char* BlockText =
    "          <Trackpoint>\r\n"
    "            <Time>2024-04-18T00:00:00Z</Time>\r\n"
    "            <Position>\r\n"
    "              <LatitudeDegrees>47.5</LatitudeDegrees>\r\n"
    "              <LongitudeDegrees>8.5</LongitudeDegrees>\r\n"
    "            </Position>\r\n"
    "            <AltitudeMeters>500</AltitudeMeters>\r\n"
    "            <DistanceMeters>0</DistanceMeters>\r\n"
    "          </Trackpoint>\r\n";

TEST(ConvertedOutput, WritesEveryLineWithCrLfAndCountsTheBlocks) {
  NullServices services;
  // Kept lines that mention track points are no blocks: only the blocks count.
  const ConvertedCourse converted = test::ConvertedBuilder()
                                        .Lines({"<a>", "  <Trackpoint>", "  <trackpoint>x</trackpoint>", ""})
                                        .Points({BlockPoint, BlockPoint})
                                        .Lines({"  </Trackpoint>", "<Trackpoint><Trackpoint>", "</a>"})
                                        .Build();
  StringSink sink;
  EXPECT_EQ(Write_ConvertedLines(converted, sink, services), 2);
  EXPECT_EQ(sink.Bytes, std::string("<a>\r\n  <Trackpoint>\r\n  <trackpoint>x</trackpoint>\r\n\r\n") + BlockText +
                            BlockText + "  </Trackpoint>\r\n<Trackpoint><Trackpoint>\r\n</a>\r\n");
  EXPECT_EQ(sink.Bytes, test::Crlf_Text(converted.Lines()));

  // Bytes that are not ASCII go through as they are.
  const ConvertedCourse raw = Keeping(std::string("\xEF\xBB\xBF<x>\xE9\0y\n\x80\x81", 12));
  EXPECT_EQ(Written(raw), std::string("\xEF\xBB\xBF<x>\xE9\0y\r\n\x80\x81\r\n", 15));
}

TEST(ConvertedOutput, ACourseWithoutLinesIsWrittenAsOneEmptyLine) {
  NullServices services;
  StringSink none;
  EXPECT_EQ(Write_ConvertedLines(ConvertedCourse(), none, services), 0);
  EXPECT_EQ(none.Bytes, "\r\n");

  // As densification leaves a course that was nothing but a track without a position.
  LineList source{"      <Track>", "        <Trackpoint>", "          <Time>2024-05-01T10:00:00Z</Time>",
                  "        </Trackpoint>", "      </Track>"};
  const ConvertedCourse emptied = test::Densify_Lines(source, services);
  ASSERT_EQ(emptied.Line_Count(), 0u);
  EXPECT_EQ(Written(emptied), "\r\n");

  // One empty line is written as such.
  EXPECT_EQ(Written(Keeping("")), "\r\n");
  EXPECT_EQ(Written(Keeping("\r\n")), "\r\n");
}

TEST(ConvertedOutput, EveryLineEndOfTheSourceIsWrittenAsCrLf) {
  struct Case {
    const char* Name;
    std::string Source;
    std::string Expected;  // with every line kept
  };
  const Case cases[] = {
      {"CR LF", "<a>\r\n  <b>\r\n</a>\r\n", "<a>\r\n  <b>\r\n</a>\r\n"},
      {"LF", "<a>\n  <b>\n</a>\n", "<a>\r\n  <b>\r\n</a>\r\n"},
      {"lone CR", "<a>\r  <b>\r</a>\r", "<a>\r\n  <b>\r\n</a>\r\n"},
      {"no line end after the last line", "<a>\r\n  <b>\r\n</a>", "<a>\r\n  <b>\r\n</a>\r\n"},
      {"all three, and none at the end", "<a>\n  <b>\r\n  <c>\r</a>", "<a>\r\n  <b>\r\n  <c>\r\n</a>\r\n"},
      {"CR LF around one LF", "<a>\r\n  <b>\r\n  <c>\n  <d>\r\n</a>\r\n", "<a>\r\n  <b>\r\n  <c>\r\n  <d>\r\n</a>\r\n"},
      {"empty lines of each kind", "<a>\r\n\n\r\r\n</a>\r\n", "<a>\r\n\r\n\r\n\r\n</a>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ConvertedCourse kept = Keeping(c.Source);
    EXPECT_EQ(Written(kept), c.Expected);
    EXPECT_EQ(Written(kept), test::Crlf_Text(kept.Lines()));

    // The same with a block after the first line: the run of kept lines is split in two.
    const ConvertedCourse split = Keeping(c.Source, {BlockPoint});
    const std::size_t first = c.Expected.find("\r\n") + 2;
    EXPECT_EQ(Written(split), c.Expected.substr(0, first) + BlockText + c.Expected.substr(first));
    EXPECT_EQ(Written(split), test::Crlf_Text(split.Lines()));
  }
}

TEST(ConvertedOutput, LongRunsOfKeptLinesAreCopiedAsTheyStand) {
  NullServices services;
  // Some megabytes of kept lines on both sides of the blocks: more than the writer gathers
  // before it writes.
  std::string lines;
  for (int k = 0; lines.size() < (std::size_t{3} << 20); ++k)
    lines += "      <Name>line " + std::to_string(k) + "</Name>\r\n";
  const std::string crlf = "<a>\r\n" + lines + lines + "</a>\r\n";
  std::string lf = crlf;
  std::erase(lf, '\r');

  for (const bool isCrLf : {true, false}) {
    SCOPED_TRACE(isCrLf ? "CR LF" : "LF");
    const ConvertedCourse converted = Keeping(isCrLf ? crlf : lf, {BlockPoint, BlockPoint});
    StringSink sink(converted.Source().Bytes());
    EXPECT_EQ(Write_ConvertedLines(converted, sink, services), 2);
    EXPECT_EQ(sink.Bytes, "<a>\r\n" + std::string(BlockText) + BlockText + lines + lines + "</a>\r\n");
    EXPECT_EQ(sink.Bytes, test::Crlf_Text(converted.Lines()));
    // A CR LF source is written from its own bytes; other line ends must be rewritten.
    EXPECT_EQ(sink.FromSource, isCrLf);
    EXPECT_LT(sink.Calls, 32) << "the output should go out in large pieces";
  }
}

TEST(ConvertedOutput, ReplacedLinesAreWrittenInsideTheirRun) {
  // A course point time among kept CR LF lines, short and long runs alike: the replaced line
  // is written, not the source's, and the lines around it as they stand.
  std::string filler;
  for (int k = 0; filler.size() < (std::size_t{1} << 18); ++k) filler += "      <!-- " + std::to_string(k) + " -->\r\n";
  for (const std::string& between : {std::string(), filler}) {
    SCOPED_TRACE(between.empty() ? "short run" : "long run");
    const std::string source = "<a>\r\n" + between +
                               "      <CoursePoint>\r\n        <Time>2024-05-01T10:00:00Z</Time>\r\n" + between +
                               "      </CoursePoint>\r\n</a>\r\n";
    ConvertedCourse converted = Keeping(source, {BlockPoint});
    const std::size_t time = 2 + static_cast<std::size_t>(std::count(between.begin(), between.end(), '\n'));
    ASSERT_EQ(converted.Source().Line(time), "        <Time>2024-05-01T10:00:00Z</Time>");
    converted.Replace_SourceLine(time, "        <Time>2024-05-01T10:07:00Z</Time>");

    std::string expected = source;
    expected.insert(5, BlockText);
    const std::string old = "<Time>2024-05-01T10:00:00Z</Time>";
    expected.replace(expected.find(old), old.size(), "<Time>2024-05-01T10:07:00Z</Time>");
    EXPECT_EQ(Written(converted), expected);
    EXPECT_EQ(Written(converted), test::Crlf_Text(converted.Lines()));
    EXPECT_EQ(converted.Lines().at(BlockLines + time), "        <Time>2024-05-01T10:07:00Z</Time>");
  }
}

TEST(ConvertedOutput, CoursePointsRetimedByTheConversionAreWritten) {
  // Points 70 m and 60 s apart: every inserted point is re-timed at the fixed pace, and the
  // cues' times follow the track, so their lines change.
  test::RideOptions options;
  options.SecondsPerStep = 60;
  options.Cues = {{"Start", 0}, {"Bridge", 700}, {"Top", 1400}};
  for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
    options.LineEnd = lineEnd;
    const std::string bytes = test::Ride_Course(options);
    NullServices services;
    const SharedCourseText text = std::make_shared<const CourseText>(bytes);
    const TrackPointTable table = Read_TrackPointTable(*text, services);
    ClimbTotals totals;
    std::vector<Note> notes;
    const ConvertedCourse converted = Run_CourseAnalysis(text, table, services, totals, &notes);
    // The lap said 39 minutes; the re-timed track takes its 2,730 m at the pace: 849.1 s.
    EXPECT_THAT(notes, ElementsAre("Course point times matched to the track for 3 course points",
                                   "Lap totals set to the converted track: time 0:14:09 (was 0:39:00)"));

    const std::string written = Written(converted);
    EXPECT_EQ(written, test::Crlf_Text(converted.Lines()));
    // The source's time of the bridge (10 steps of 60 s) is gone, the re-timed one is there.
    EXPECT_EQ(written.find("<Time>2024-05-01T10:10:00Z</Time>"), std::string::npos);
    const std::vector<std::string> times = test::Field_Values(test::Lines_Of(written), "<Time>", "</Time>");
    const std::size_t bridge = written.find("<Name>Bridge</Name>\r\n        <Time>");
    ASSERT_NE(bridge, std::string::npos);
    const std::string bridgeTime = written.substr(bridge + 35, 20);
    EXPECT_NE(std::find(times.begin(), times.end(), bridgeTime), times.end()) << bridgeTime;
  }
}

TEST(ConvertedOutput, TheOutputIsTheTextOfTheConvertedLines) {
  // Whole loads of courses of every shape the writer meets.
  test::RideOptions cues;
  cues.Cues = {{"Start", 0}, {"Bridge", 700, false}, {"Top", 1400}};
  test::RideOptions lf = cues;
  lf.LineEnd = "\n";
  test::RideOptions noDistances;
  noDistances.Distances = false;
  const std::pair<const char*, std::string> courses[] = {
      {"ride.tcx", test::Ride_Course()},
      {"cues.tcx", test::Ride_Course(cues)},
      {"lf.tcx", test::Ride_Course(lf)},
      {"no-distances.tcx", test::Ride_Course(noDistances)},
      {"minified.tcx", test::Minified(test::Ride_Course(cues))},
      {"road-three-points.crs", test::Read_Bytes(test::Data_File("road-three-points.crs"))},
      {"mixed-course.crs", test::Read_Bytes(test::Data_File("mixed-course.crs"))},
  };
  for (const auto& [name, bytes] : courses) {
    SCOPED_TRACE(name);
    NullServices services;
    const LoadedCourse loaded = Load_CourseBytes(bytes, name, services);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Refusal->what();
    StringSink sink;
    EXPECT_EQ(Write_ConvertedLines(loaded.Converted, sink, services),
              static_cast<std::int32_t>(loaded.Converted.Block_Count()));
    EXPECT_EQ(sink.Bytes, test::Crlf_Text(loaded.Converted.Lines()));
    test::Expect_BlocksReadBack(loaded.Converted);
  }
}

TEST(ConvertedOutput, DrivesTheProgressBarsAndLetsEventsThrough) {
  std::vector<TrackPointData> points(500, BlockPoint);
  const ConvertedCourse converted = test::Converted_Of(points);
  test::CountingServices services;
  StringSink sink;
  Write_ConvertedLines(converted, sink, services);
  const long long highest = static_cast<long long>(converted.Line_Count()) - 1;
  EXPECT_EQ(services.CourseMaximum, highest);
  EXPECT_EQ(services.SegmentMaximum, highest);
  EXPECT_GE(services.CourseValue, highest);
  EXPECT_GE(services.SegmentValue, highest);
  // At least once per block.
  EXPECT_GE(services.Events, 500);
}

// Writing Converted into a sink that fails after Budget bytes fails with "write failed".
void Expect_WriteFails(const ConvertedCourse& Converted, std::size_t Budget, Services& Services) {
  FailingSink sink(Budget);
  try {
    Write_ConvertedLines(Converted, sink, Services);
    ADD_FAILURE() << "no failure";
  } catch (const CourseError& error) {
    EXPECT_THAT(error.what(), HasSubstr("write failed"));
  }
}

TEST(ConvertedOutput, ASinkThatFailsFailsTheWrite) {
  NullServices services;
  std::string longRun;
  while (longRun.size() < (std::size_t{7} << 20)) longRun += "          <Name>kept</Name>\r\n";
  std::string lfRun = longRun;
  std::erase(lfRun, '\r');
  const std::pair<const char*, ConvertedCourse> courses[] = {
      {"a long run of CR LF lines", Keeping(longRun)},
      {"a long run of LF lines", Keeping(lfRun)},
      {"many blocks", test::Converted_Of(std::vector<TrackPointData>(30'000, BlockPoint))},
  };
  for (const auto& [name, converted] : courses) {
    for (const std::size_t budget : {std::size_t{0}, std::size_t{1} << 20, std::size_t{5} << 20}) {
      SCOPED_TRACE(std::string(name) + ", budget " + std::to_string(budget));
      Expect_WriteFails(converted, budget, services);
    }
  }
  FailingSink small(0);
  EXPECT_THROW(Write_ConvertedLines(Keeping("x"), small, services), CourseError);
  FailingSink empty(0);
  EXPECT_THROW(Write_ConvertedLines(ConvertedCourse(), empty, services), CourseError);
}

// The blocks of a long run are formatted on all threads while a thread of its own writes
// them: a sink that fails there ends the write with its error, which the formatting side
// learns of safely (the ThreadSanitizer build checks that nothing is shared unguarded).
TEST(ConvertedOutput, ASinkThatFailsOnTheWriterThreadFailsTheWrite) {
  struct Threads {
    explicit Threads(unsigned Count) { Set_WorkerThreads(Count); }
    ~Threads() { Set_WorkerThreads(0); }
  } const threads(4);
  NullServices services;
  const ConvertedCourse converted = test::Converted_Of(std::vector<TrackPointData>(40'000, BlockPoint));
  for (const std::size_t budget : {std::size_t{1}, std::size_t{1} << 20, std::size_t{3} << 20}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    Expect_WriteFails(converted, budget, services);
  }
}

LoadedCourse Course_At(const fs::path& Path, ConvertedCourse Converted) {
  LoadedCourse course;
  course.CoursePath = Path.string();
  course.Converted = std::move(Converted);
  return course;
}

TEST(ConvertedOutput, WritesNextToTheCourseAndReplacesAnEarlierFile) {
  test::TempFolder folder;
  NullServices services;
  const ConvertedCourse converted = test::Converted_Of({{45400, 47.5, 8.5, 500, 0}, {45400, 47.5, 8.5, 510, 20}});
  const LoadedCourse course = Course_At(folder.path() / "Tour.crs", converted);
  const fs::path target = folder.path() / "Tour(conv).crs";
  test::Write_Bytes(target, "an earlier, longer conversion that must be replaced entirely\r\n");

  const ConversionResult first = Write_ConvertedCourse(course, services);
  EXPECT_EQ(first.OutputPath, target.string());
  EXPECT_EQ(first.TrackPointCount, 2);
  EXPECT_EQ(test::Read_Bytes(target), test::Crlf_Text(converted.Lines()));
  const ConversionResult second = Write_ConvertedCourse(course, services);
  EXPECT_EQ(second.TrackPointCount, 2);
  EXPECT_EQ(test::Read_Bytes(target), test::Crlf_Text(converted.Lines()));
  EXPECT_THAT(folder.Names(), ElementsAre("Tour(conv).crs"));
}

#if !defined(_WIN32)
// An earlier output that is a link is replaced as a rename replaces it: the name then holds
// the new course, and what the link led to, or another name of the same file, stays as it was.
TEST(ConvertedOutput, ReplacingALinkLeavesWhatItLedToAsItWas) {
  test::TempFolder folder;
  NullServices services;
  const ConvertedCourse converted = test::Converted_Of({{45400, 47.5, 8.5, 500, 0}, {45400, 47.5, 8.5, 510, 20}});
  const LoadedCourse course = Course_At(folder.path() / "Tour.crs", converted);
  const fs::path target = folder.path() / "Tour(conv).crs";
  const fs::path kept = folder.path() / "kept.crs";
  for (const bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
    fs::remove(target);
    test::Write_Bytes(kept, "someone else's file\r\n");
    if (symbolic)
      fs::create_symlink(kept, target);
    else
      fs::create_hard_link(kept, target);
    (void)Write_ConvertedCourse(course, services);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(test::Read_Bytes(target), test::Crlf_Text(converted.Lines()));
    EXPECT_EQ(test::Read_Bytes(kept), "someone else's file\r\n");
    EXPECT_THAT(folder.Names(), ElementsAre("Tour(conv).crs", "kept.crs"));
  }
}
#endif

TEST(ConvertedOutput, WritesIntoAnotherFolderWhenGivenOne) {
  test::TempFolder folder;
  NullServices services;
  fs::create_directory(folder.path() / "stick");
  fs::create_directory(folder.path() / "out");
  const ConvertedCourse converted = test::Converted_Of({{45400, 47.5, 8.5, 500, 0}, {45400, 47.5, 8.5, 510, 20}});
  const LoadedCourse course = Course_At(folder.path() / "stick" / "Tour.tcx", converted);
  const ConversionResult written = Write_ConvertedCourse(course, services, (folder.path() / "out").string());
  // The folder as given, a "/" and the name: the same path on every system (Windows takes "/" too).
  EXPECT_EQ(fs::path(written.OutputPath), folder.path() / "out" / "Tour(conv).crs");
  EXPECT_EQ(test::Read_Bytes(written.OutputPath), test::Crlf_Text(converted.Lines()));
  EXPECT_TRUE(fs::is_empty(folder.path() / "stick"));
}

// Both formats at once (the FIT one on a thread of its own): each file as when written alone,
// and of failures the one of the first format in the order asked for.
TEST(ConvertedOutput, BothFormatsAreWrittenAtOnceAndTheFirstFailureInTheirOrderIsThrown) {
  struct Case {
    std::vector<CourseFormat> Formats;
    bool CrsBlocked, FitBlocked;
    unsigned Threads;  // 1: one after the other
  };
  const CourseFormat crs = CourseFormat::TrainingCenter, fit = CourseFormat::Fit;
  std::vector<Case> cases;
  for (const std::vector<CourseFormat>& formats : {std::vector{crs, fit}, std::vector{fit, crs}})
    for (const bool crsBlocked : {false, true})
      for (const bool fitBlocked : {false, true})
        for (const unsigned threads : {4u, 1u}) cases.push_back({formats, crsBlocked, fitBlocked, threads});
  NullServices services;
  const ConvertedCourse converted =
      test::Converted_Of({{45400, 47.5, 8.5, 500, 0}, {45400.001, 47.5003, 8.5, 510, 35}});
  const std::string fitBytes = Encode_FitCourse(converted, "Tour", services).Bytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Formats.front() == crs ? "crs,fit" : "fit,crs") + (c.CrsBlocked ? ", crs blocked" : "") +
                 (c.FitBlocked ? ", fit blocked" : "") + ", " + std::to_string(c.Threads) + " threads");
    Set_WorkerThreads(c.Threads);
    test::TempFolder folder;
    const LoadedCourse course = Course_At(folder.path() / "Tour.crs", converted);
    const fs::path crsPath = folder.path() / "Tour(conv).crs", fitPath = folder.path() / "Tour(conv).fit";
    if (c.CrsBlocked) fs::create_directory(crsPath);
    if (c.FitBlocked) fs::create_directory(fitPath);
    std::vector<std::string> paths;
    for (const CourseFormat format : c.Formats) paths.push_back((format == crs ? crsPath : fitPath).string());
    const bool crsFirst = c.Formats.front() == crs;
    try {
      const std::vector<ConversionResult> written = Write_ConvertedCourses(course, c.Formats, paths, services);
      EXPECT_FALSE(c.CrsBlocked || c.FitBlocked);
      ASSERT_EQ(written.size(), 2u);
      EXPECT_EQ(written[crsFirst ? 0 : 1].OutputPath, crsPath.string());
      EXPECT_EQ(written[crsFirst ? 1 : 0].OutputPath, fitPath.string());
      EXPECT_EQ(written[crsFirst ? 0 : 1].TrackPointCount, 2);
    } catch (const CourseError& error) {
      const bool crsReported = c.CrsBlocked && (crsFirst || !c.FitBlocked);
      EXPECT_THAT(error.what(), HasSubstr((crsReported ? crsPath : fitPath).string()));
    }
    // One after the other, a failure leaves the formats after it unwritten.
    const bool crsWritten = !c.CrsBlocked && !(c.Threads == 1 && !crsFirst && c.FitBlocked);
    const bool fitWritten = !c.FitBlocked && !(c.Threads == 1 && crsFirst && c.CrsBlocked);
    if (crsWritten) {
      EXPECT_EQ(test::Read_Bytes(crsPath), test::Crlf_Text(converted.Lines()));
    } else if (!c.CrsBlocked) {
      EXPECT_FALSE(fs::exists(crsPath));
    }
    if (fitWritten) {
      EXPECT_TRUE(test::Read_Bytes(fitPath) == fitBytes);
    } else if (!c.FitBlocked) {
      EXPECT_FALSE(fs::exists(fitPath));
    }
  }
  Set_WorkerThreads(0);
}

TEST(ConvertedOutput, FailuresNameThePathAndLeaveNothingBehind) {
  NullServices services;
  {
    // A folder where the output file should go.
    test::TempFolder folder;
    fs::create_directory(folder.path() / "Tour(conv).crs");
    try {
      (void)Write_ConvertedCourse(Course_At(folder.path() / "Tour.crs", Keeping("x")), services);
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
      (void)Write_ConvertedCourse(Course_At(missing, Keeping("x")), services);
      FAIL() << "no failure";
    } catch (const CourseError& error) {
      EXPECT_THAT(error.what(), HasSubstr((folder.path() / "gone" / "Tour(conv).crs").string()));
      EXPECT_THAT(error.what(), HasSubstr("No such file"));
    }
  }
  // No course loaded, or one that was refused: nothing is written.
  EXPECT_THROW(static_cast<void>(Write_ConvertedCourse(LoadedCourse(), services)), CourseError);
  test::TempFolder folder;
  const std::string path = folder.Write("Tour.crs", "");
  const LoadedCourse refused = Load_Course(path, services);
  ASSERT_FALSE(refused.Loaded());
  EXPECT_THROW(static_cast<void>(Write_ConvertedCourse(refused, services)), CourseError);
  EXPECT_THAT(folder.Names(), ElementsAre("Tour.crs"));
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

  // About 3 MB to write, with room for 64 KiB only: kept lines and blocks.
  std::string lines;
  for (int k = 0; k < 100'000; ++k) lines += "            <DistanceMeters>12345.678</DistanceMeters>\r\n";
  const std::pair<const char*, ConvertedCourse> courses[] = {
      {"kept lines", Keeping(lines)},
      {"blocks", test::Converted_Of(std::vector<TrackPointData>(10'000, BlockPoint))},
  };
  for (const auto& [name, converted] : courses) {
    SCOPED_TRACE(name);
    try {
      FileSizeLimit limit(64 * 1024);
      (void)Write_ConvertedCourse(Course_At(folder.path() / "Tour.crs", converted), services);
      FAIL() << "no failure";
    } catch (const CourseError& error) {
      EXPECT_THAT(error.what(), HasSubstr(target.string()));
      EXPECT_THAT(error.what(), HasSubstr("too large"));  // the system's reason (EFBIG)
    }
    EXPECT_EQ(test::Read_Bytes(target), earlier);
    EXPECT_THAT(folder.Names(), ElementsAre("Tour(conv).crs"));
  }
}
#endif

}  // namespace
}  // namespace korvelin
