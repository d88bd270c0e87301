// korvelin-convert's summary as JSON lines (--summary json) and the report of a run
// (--report FILE.csv|FILE.json), run as a child process on courses written into a
// temporary folder: what they hold, that they parse, and that they agree with the summary
// lines and notes printed for the same run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/CsvReader.h"
#include "cli/JsonReader.h"
#include "cli/ProgramRun.h"
#include "course/SystemFile.h"
#include "support/CourseFixtures.h"
#include "support/TestSupport.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using test::Folder;
using test::JsonValue;
using test::Outcome;
using test::Output_Lines;
using test::Read_Bytes;
using test::Run_Program;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string Arrow = "\u2192";

// A course on one line that is not well-formed XML: the load refuses it with the parser's
// reason and position.
const std::string Broken =
    "<?xml version=\"1.0\"?>\r\n<TrainingCenterDatabase><Courses><Course><Track><Trackpoint><Time>"
    "2024-05-01T10:00:00Z</Trackpoint></Track></Course></Courses></TrainingCenterDatabase>\r\n";

// The ride of the fixtures without any time: no duration.
std::string Untimed_Ride() {
  const std::string text = test::Ride_Course();
  std::string bare;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at) + 1;
    if (text.substr(at, end - at).find("<Time>") == std::string::npos) bare += text.substr(at, end - at);
    at = end;
  }
  return bare;
}

JsonValue Parsed(const std::string& Text) {
  std::string error;
  const std::optional<JsonValue> value = test::Parse_Json(Text, error);
  EXPECT_TRUE(value) << error << "\n" << Text;
  return value.value_or(JsonValue());
}

std::vector<std::vector<std::string>> Parsed_Csv(const std::string& Text) {
  std::string error;
  const auto records = test::Parse_Csv(Text, error);
  EXPECT_TRUE(records) << error << "\n" << Text;
  return records.value_or(std::vector<std::vector<std::string>>());
}

// The failure line of Path on standard error, without "<Path>: "; empty when there is none.
std::string Failure_Of(const std::string& Err, const std::string& Path) {
  for (const std::string& line : Output_Lines(Err))
    if (line.starts_with(Path + ": ")) return line.substr(Path.size() + 2);
  return {};
}

// A figure of the summary lines: as read and as converted (the same when it stands once).
struct Figure {
  std::string Source, Converted;
};

// What standard output shows of the course Name: its four lines, its summary lines by
// what they name ("distance", ...), and the line on the duration change, if any.
struct PrintedCourse {
  std::vector<std::string> FourLines;
  std::map<std::string, Figure> Figures;
  std::string DurationChange;
};

// The course Name on standard output Out; fails the test when it is not there.
PrintedCourse Printed(const std::string& Out, const std::string& Name) {
  PrintedCourse printed;
  const std::vector<std::string> lines = Output_Lines(Out);
  std::size_t at = 0;
  while (at < lines.size() && !lines[at].starts_with(Name + ": Number of trackpoints: ")) ++at;
  if (at + 4 > lines.size()) {
    ADD_FAILURE() << "no lines for " << Name << " in\n" << Out;
    return printed;
  }
  printed.FourLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(at),
                           lines.begin() + static_cast<std::ptrdiff_t>(at + 4));
  for (at += 4; at < lines.size() && lines[at].starts_with("  "); ++at) {
    const std::string line = lines[at].substr(2);
    if (line.starts_with("duration ")) {
      printed.DurationChange = line;
      continue;
    }
    const std::size_t colon = line.find(": ");
    const std::string value = line.substr(colon + 2);
    const std::size_t arrow = value.find(" " + Arrow + " ");
    printed.Figures[line.substr(0, colon)] =
        arrow == std::string::npos ? Figure{value, value}
                                   : Figure{value.substr(0, arrow), value.substr(arrow + Arrow.size() + 2)};
  }
  return printed;
}

// The notes on standard error for the course Name, joined as the CSV report joins them:
// its lines but the failure line "<Name>: <Reason>".
std::string Notes_Of(const std::string& Err, const std::string& Name, const std::string& Reason) {
  std::string notes;
  for (const std::string& line : Output_Lines(Err))
    if (line.starts_with(Name + ": ") && line != Name + ": " + Reason)
      notes += (notes.empty() ? "" : " | ") + line.substr(Name.size() + 2);
  return notes;
}

// Seconds as h:mm:ss.
std::string Clock_Text(double Seconds) {
  const long long s = std::llround(Seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

TEST(JsonReader, TellsJsonFromWhatIsNot) {
  // The checker of the program's JSON must itself refuse what is not JSON.
  const char* const good[] = {"{}", " [1, -0.5e+3, true, false, null] ", "{\"a\":{\"b\":[\"\\u00fc\\ud83d\\ude00\"]}}",
                              "\"Z\xC3\xBCrich\""};
  const char* const bad[] = {
      "",
      "{",
      "{\"a\":1,}",
      "[1 2]",
      "{\"a\":1,\"a\":2}",
      "\"tab\there\"",
      "\"\\x\"",
      "\"\\ud800\"",
      "\"Z\xFCrich\"",
      "01",
      "1.",
      "nan",
      "{} {}",
      "'a'",
  };
  std::string error;
  for (const char* text : good) EXPECT_TRUE(test::Parse_Json(text, error)) << text << ": " << error;
  for (const char* text : bad) EXPECT_FALSE(test::Parse_Json(text, error)) << text;
  const std::optional<JsonValue> value = test::Parse_Json("{\"a\":{\"b\":[\"\\u00fc\\ud83d\\ude00\"]}}", error);
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["a"]["b"].Items.at(0).String, "\xC3\xBC\xF0\x9F\x98\x80");
}

TEST(CsvReader, TellsCsvFromWhatIsNot) {
  std::string error;
  const auto records = test::Parse_Csv("a,\"b,\"\"c\"\"\r\nd\",\r\n,\r\n", error);
  ASSERT_TRUE(records) << error;
  EXPECT_THAT(*records, ElementsAre(ElementsAre("a", "b,\"c\"\r\nd", ""), ElementsAre("", "")));
  for (const char* text : {"a,b\n", "a,b", "a\"b\r\n", "\"a\r\n", "\"a\"b\r\n"})
    EXPECT_FALSE(test::Parse_Csv(text, error)) << text;
}

// The courses of the runs below, in the order given: converted, refused and failed ones.
struct Batch {
  std::vector<std::string> Args;     // the courses with their options
  std::vector<std::string> Courses;  // the courses alone, in order
};

// A name with a comma, quoted in CSV, and (but on Windows, whose names hold none) a double
// quote, doubled in CSV and escaped in JSON.
#ifdef _WIN32
const std::string CommaStem = "Hill, 'north'";
#else
const std::string CommaStem = "Hill, \"north\"";
#endif
const std::string CommaName = CommaStem + ".tcx";

// Text as one CSV field in quotes, its double quotes doubled.
std::string Quoted_Field(std::string Text) {
  for (std::size_t at = Text.find('"'); at != std::string::npos; at = Text.find('"', at + 2)) Text.insert(at, 1, '"');
  return '"' + Text + '"';
}

// A file name beyond ASCII, and the path the run's JSON and CSV give for it: on POSIX
// systems bytes that are not UTF-8 (Latin-1 "u" with diaeresis), made UTF-8 with U+FFFD; on
// Windows, whose names are Unicode and reach the program as UTF-8, "Zürich" as it is.
#ifdef _WIN32
const std::string BeyondAscii = "Z\xC3\xBCrich";
const std::string BeyondAsciiShown = BeyondAscii;
#else
const std::string BeyondAscii = "Z\xFCrich";
const std::string BeyondAsciiShown = "Z\xEF\xBF\xBDrich";
#endif

Batch Write_Batch(const Folder& Dir) {
  test::RideOptions cues;
  cues.Cues = {{"Bridge", 700}, {"Summit", 1500}};
  Dir.Copy("road-three-points.crs");
  Dir.Copy("mixed-course.crs");
  Dir.Write("minified.tcx", test::Minified(test::Ride_Course()));
  Dir.Write("cues.tcx", test::Ride_Course(cues));
  Dir.Write("untimed.tcx", Untimed_Ride());
  Dir.Write(CommaName, test::Ride_Course());
  Dir.Write("broken.tcx", Broken);
  Dir.Write("blocked.crs", test::Ride_Course());
  fs::create_directory(Dir.path() / "blocked(conv).crs");
  Dir.Copy("hand-route.gpx");  // a planner's route
  Dir.Write("waypoints.gpx", "<gpx version=\"1.1\"><wpt lat=\"47.37\" lon=\"8.54\"><name>Bridge</name></wpt></gpx>");
  Dir.Write("export.crs", test::Ride_Course());
  Batch batch;
  batch.Courses = {"road-three-points.crs", "mixed-course.crs", "minified.tcx",  "cues.tcx",
                   "untimed.tcx",           CommaName,          "broken.tcx",    "missing.crs",
                   "blocked.crs",           "hand-route.gpx",   "waypoints.gpx", "export.crs"};
  batch.Args = batch.Courses;
  batch.Args.insert(batch.Args.end() - 1, {"--export", "nowhere/export.xlsx"});
  return batch;
}

std::vector<std::string> With(std::vector<std::string> Options, const std::vector<std::string>& Args) {
  Options.insert(Options.end(), Args.begin(), Args.end());
  return Options;
}

TEST(ConvertProgramSummary, JsonLinesForConvertedRefusedAndFailedCourses) {
  Folder dir;
  const Batch batch = Write_Batch(dir);
  // A file name that is not UTF-8 (Latin-1 "ü") still gives JSON.
  const std::string latin = BeyondAscii + ".crs";
  fs::copy_file(dir.path() / "road-three-points.crs", dir.path() / File_Path(latin));
  std::vector<std::string> args = batch.Args;
  args.push_back(latin);

  const Outcome json = Run_Program(With({"--summary", "json"}, args), dir.path());
  EXPECT_EQ(json.Status, 1);
  const std::vector<std::string> lines = Output_Lines(json.Out);
  ASSERT_EQ(lines.size(), batch.Courses.size() + 1) << json.Out;

  // One object per course, in the order given, each with the same members in order.
  std::map<std::string, JsonValue> courses;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const JsonValue course = Parsed(lines[k]);
    EXPECT_THAT(course.Names, ElementsAre("path", "status", "reason", "output", "summary")) << lines[k];
    const std::string expectedPath = k < batch.Courses.size() ? batch.Courses[k] : BeyondAsciiShown + ".crs";
    EXPECT_EQ(course["path"].String, expectedPath);
    courses[expectedPath] = course;
  }

  // The plain course, exactly.
  EXPECT_EQ(lines[0],
            "{\"path\":\"road-three-points.crs\",\"status\":\"converted\",\"reason\":null,"
            "\"output\":\"road-three-points(conv).crs\",\"summary\":{\"source\":{\"track_points\":3,"
            "\"course_points\":0,\"distance_m\":150,\"duration_s\":40,\"climb_m\":15,\"descent_m\":0},"
            "\"converted\":{\"track_points\":7,\"course_points\":0,\"distance_m\":150,\"duration_s\":40,"
            "\"climb_m\":4,\"descent_m\":0},\"notes\":[],\"duration_change\":null}}");
  // Notes and a changed duration go into the summary.
  const JsonValue& mixed = courses["mixed-course.crs"];
  EXPECT_EQ(mixed["status"].String, "converted");
  std::vector<std::string> notes;
  for (const JsonValue& note : mixed["summary"]["notes"].Items) notes.push_back(note.String);
  EXPECT_THAT(notes, ElementsAre("1 track point without a position left out",
                                 "Course point times matched to the track for 1 course point",
                                 "Lap totals set to the converted track: time 0:01:33 (was 0:00:40), distance 320.0 "
                                 "m (was 150.0 m)"));
  EXPECT_THAT(mixed["summary"]["duration_change"].String, StartsWith("duration 0:03 " + Arrow + " 0:02: "));
  EXPECT_EQ(courses["untimed.tcx"]["summary"]["converted"]["duration_s"].Type, JsonValue::Kind::Null);
  EXPECT_EQ(courses[CommaName]["output"].String, CommaStem + "(conv).crs");
  const JsonValue& route = courses["hand-route.gpx"];
  EXPECT_EQ(route["output"].String, "hand-route(conv).crs");
  EXPECT_EQ(route["summary"]["source"]["track_points"].Number, 6);
  EXPECT_THAT(route["summary"]["notes"].Items.front().String, StartsWith("Course made from the route \"Limmat loop\""));

  // Refused: no summary, no output; failed after the load: its summary, and the output
  // when the converted course itself was written.
  const struct {
    std::string Path;
    const char* Status;
    const char* Reason;  // a part of it
    bool Output;
    bool Summary;
  } failing[] = {
      {"broken.tcx", "refused", "line 2: not well-formed XML at column ", false, false},
      {"missing.crs", "refused", "No such file", false, false},
      {"waypoints.gpx", "refused", "has no track point with a position: not a course to convert", false, false},
      {"blocked.crs", "failed", "\"blocked(conv).crs\": a folder of that name is in the way", false, true},
      {"export.crs", "failed", "\"nowhere/export.xlsx\"", true, true},
  };
  for (const auto& f : failing) {
    SCOPED_TRACE(f.Path);
    const JsonValue& course = courses[f.Path];
    EXPECT_EQ(course["status"].String, f.Status);
    EXPECT_THAT(course["reason"].String, HasSubstr(f.Reason));
    // The reason is the failure line on standard error.
    EXPECT_EQ(course["reason"].String, Failure_Of(json.Err, f.Path));
    EXPECT_EQ(course["output"].Is_Null(), !f.Output);
    EXPECT_EQ(course["summary"].Is_Null(), !f.Summary);
    if (f.Summary) {
      EXPECT_EQ(course["summary"]["source"]["track_points"].Number, 40);
    }
  }
  EXPECT_TRUE(fs::exists(dir.path() / "export(conv).crs"));
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  // Standard error as with the text: notes and failure lines.
  const Outcome text = Run_Program(args, dir.path());
  EXPECT_EQ(json.Err, text.Err);
  EXPECT_THAT(Output_Lines(json.Err),
              ::testing::Contains("mixed-course.crs: 1 track point without a position left out"));

  // Quiet leaves out the notes, not the JSON; several at a time give the same lines.
  const Outcome quiet = Run_Program(With({"-q", "--summary=json"}, args), dir.path());
  EXPECT_EQ(quiet.Status, 1);
  EXPECT_EQ(quiet.Out, json.Out);
  EXPECT_EQ(quiet.Err, Run_Program(With({"-q"}, args), dir.path()).Err);
  EXPECT_EQ(Output_Lines(quiet.Err).size(), std::size(failing)) << quiet.Err;
  const Outcome parallel = Run_Program(With({"--summary", "json", "-j", "4"}, args), dir.path());
  EXPECT_EQ(parallel.Out, json.Out);
  EXPECT_EQ(parallel.Err, json.Err);
  // "--summary text" is the default.
  EXPECT_EQ(Run_Program(With({"--summary", "text"}, args), dir.path()).Out, text.Out);
}

TEST(ConvertProgramReport, RowsAgreeWithTheSummaryLinesAndNotesOfTheRun) {
  Folder dir;
  const Batch batch = Write_Batch(dir);
  const Outcome run = Run_Program(With({"--report", "run.csv"}, batch.Args), dir.path());
  EXPECT_EQ(run.Status, 1);
  const std::string csv = Read_Bytes(dir.path() / "run.csv");
  const auto records = Parsed_Csv(csv);
  ASSERT_EQ(records.size(), batch.Courses.size() + 1) << csv;
  EXPECT_THAT(records[0], ElementsAre("path", "status", "reason", "track_points_source", "track_points_converted",
                                      "distance_km", "duration_source", "duration_converted", "climb_m", "descent_m",
                                      "course_points", "duration_change", "notes"));
  const std::map<std::string, std::string> status = {{"broken.tcx", "refused"},
                                                     {"missing.crs", "refused"},
                                                     {"waypoints.gpx", "refused"},
                                                     {"blocked.crs", "failed"},
                                                     {"export.crs", "failed"}};
  std::size_t withDurationChange = 0, withNotes = 0;
  for (std::size_t k = 0; k < batch.Courses.size(); ++k) {
    const std::string& name = batch.Courses[k];
    SCOPED_TRACE(name);
    const std::vector<std::string>& row = records[k + 1];
    ASSERT_EQ(row.size(), records[0].size());
    std::map<std::string, std::string> field;
    for (std::size_t c = 0; c < row.size(); ++c) field[records[0][c]] = row[c];
    EXPECT_EQ(field["path"], name);
    const auto expected = status.find(name);
    EXPECT_EQ(field["status"], expected == status.end() ? "converted" : expected->second);
    // The reason is the failure line on standard error.
    EXPECT_EQ(field["reason"], field["status"] == "converted" ? "" : Failure_Of(run.Err, name));
    if (field["status"] == "refused") {
      EXPECT_THAT(std::vector<std::string>(row.begin() + 3, row.end()), ::testing::Each(""));
      continue;
    }
    if (field["status"] == "failed") {
      EXPECT_EQ(field["track_points_source"], "40");  // figures of the course that loaded
      if (name != "export.crs") continue;             // printed all the same: its course was written
    }

    // The figures the summary lines show for the converted course, and the four lines.
    const PrintedCourse printed = Printed(run.Out, name);
    ASSERT_EQ(printed.FourLines.size(), 4u);
    EXPECT_EQ(printed.FourLines[0], name + ": Number of trackpoints: " + field["track_points_source"]);
    EXPECT_EQ(printed.FourLines[1], "Total increase [m]: " + field["climb_m"]);
    EXPECT_EQ(printed.FourLines[2], "Total decrease [m]: " + field["descent_m"]);
    EXPECT_THAT(printed.FourLines[3],
                ::testing::EndsWith(": Number of trackpoints: " + field["track_points_converted"]));
    auto figures = printed.Figures;
    EXPECT_EQ(figures.size(), 6u);
    EXPECT_EQ(figures["track points"].Source, field["track_points_source"]);
    EXPECT_EQ(figures["track points"].Converted, field["track_points_converted"]);
    EXPECT_EQ(figures["distance"].Converted, field["distance_km"] + " km");
    const auto duration = [](const std::string& Field) { return Field.empty() ? std::string("-") : Field; };
    EXPECT_EQ(figures["duration"].Source, duration(field["duration_source"]));
    EXPECT_EQ(figures["duration"].Converted, duration(field["duration_converted"]));
    EXPECT_EQ(figures["climb"].Converted, field["climb_m"] + " m");
    EXPECT_EQ(figures["descent"].Converted, field["descent_m"] + " m");
    EXPECT_EQ(figures["course points"].Converted, field["course_points"]);
    EXPECT_EQ(printed.DurationChange, field["duration_change"]);
    EXPECT_EQ(Notes_Of(run.Err, name, field["reason"]), field["notes"]);
    withDurationChange += !field["duration_change"].empty();
    withNotes += !field["notes"].empty();
  }
  // The batch holds what the columns are for.
  EXPECT_GE(withDurationChange, 1u);
  EXPECT_GE(withNotes, 2u);
  EXPECT_NE(csv.find("\r\n" + Quoted_Field(CommaName) + ",converted,"), std::string::npos) << csv;
  EXPECT_EQ(records[5][6], "");    // the untimed course: no duration
  EXPECT_EQ(records[4][10], "2");  // its course points

  // The JSON report of the same batch holds the objects of --summary json, and they agree
  // with the CSV rows.
  Folder jsonDir;
  Write_Batch(jsonDir);
  const Outcome jsonRun = Run_Program(With({"--summary", "json", "--report=run.json"}, batch.Args), jsonDir.path());
  EXPECT_EQ(jsonRun.Status, 1);
  EXPECT_EQ(jsonRun.Err, run.Err);
  const std::string report = Read_Bytes(jsonDir.path() / "run.json");
  const std::vector<std::string> lines = Output_Lines(jsonRun.Out);
  std::string expected = "[\n";
  for (std::size_t k = 0; k < lines.size(); ++k) expected += lines[k] + (k + 1 < lines.size() ? ",\n" : "\n");
  EXPECT_EQ(report, expected + "]\n");
  const JsonValue courses = Parsed(report);
  ASSERT_EQ(courses.Type, JsonValue::Kind::Array);
  ASSERT_EQ(courses.Items.size(), batch.Courses.size());
  for (std::size_t k = 0; k < courses.Items.size(); ++k) {
    const JsonValue& course = courses.Items[k];
    const std::vector<std::string>& row = records[k + 1];
    SCOPED_TRACE(row[0]);
    EXPECT_EQ(course["path"].String, row[0]);
    EXPECT_EQ(course["status"].String, row[1]);
    EXPECT_EQ(course["reason"].Is_Null() ? "" : course["reason"].String, row[2]);
    const JsonValue& summary = course["summary"];
    if (summary.Is_Null()) {
      EXPECT_EQ(row[3], "");
      continue;
    }
    const JsonValue& source = summary["source"];
    const JsonValue& converted = summary["converted"];
    const auto clock = [](const JsonValue& Seconds) { return Seconds.Is_Null() ? "" : Clock_Text(Seconds.Number); };
    char km[32];
    std::snprintf(km, sizeof km, "%.2f", converted["distance_m"].Number / 1000);
    std::string notes;
    for (const JsonValue& note : summary["notes"].Items) notes += (notes.empty() ? "" : " | ") + note.String;
    EXPECT_THAT(row, ElementsAreArray(std::vector<std::string>{
                         course["path"].String, course["status"].String, row[2],
                         std::to_string(std::lround(source["track_points"].Number)),
                         std::to_string(std::lround(converted["track_points"].Number)), km, clock(source["duration_s"]),
                         clock(converted["duration_s"]), std::to_string(std::lround(converted["climb_m"].Number)),
                         std::to_string(std::lround(converted["descent_m"].Number)),
                         std::to_string(std::lround(converted["course_points"].Number)),
                         summary["duration_change"].Is_Null() ? "" : summary["duration_change"].String, notes}));
  }

  // Several courses at a time write the same report.
  Folder parallelDir;
  Write_Batch(parallelDir);
  const Outcome parallel = Run_Program(With({"-j", "4", "--report", "run.csv"}, batch.Args), parallelDir.path());
  EXPECT_EQ(parallel.Status, 1);
  EXPECT_EQ(Read_Bytes(parallelDir.path() / "run.csv"), csv);
}

TEST(ConvertProgramReport, IsWrittenInFullOrReportedAsAFailure) {
  Folder dir;
  dir.Copy("road-three-points.crs");
  const std::string latin = BeyondAscii + ".crs";
  fs::copy_file(dir.path() / "road-three-points.crs", dir.path() / File_Path(latin));
  fs::create_directory(dir.path() / "taken.json");

  // A report that cannot be written: the courses are converted and printed all the same,
  // one line names the report, and the exit status is 1, also when quiet.
  const struct {
    std::vector<std::string> Args;
    const char* Report;
    const char* Out;  // "" for nothing, else the road course's lines
    const char* Reason;
  } cases[] = {
      {{"--report", "nowhere/run.csv", "road-three-points.crs"}, "nowhere/run.csv", "lines", "No such file"},
      {{"--report=taken.json", "road-three-points.crs"}, "taken.json", "lines", "a folder of that name is in the way"},
      {{"-q", "--report", "nowhere/run.json", "road-three-points.crs"}, "nowhere/run.json", "", "No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Report);
    const Outcome run = Run_Program(c.Args, dir.path());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out.empty(), *c.Out == '\0');
    if (*c.Out != '\0') {
      EXPECT_THAT(run.Out, StartsWith("road-three-points.crs: Number of trackpoints: 3\n"));
    }
    EXPECT_THAT(
        Output_Lines(run.Err),
        ElementsAre(AllOf(StartsWith("korvelin-convert: cannot write the report \"" + std::string(c.Report) + "\": "),
                          HasSubstr(c.Reason))));
    EXPECT_TRUE(fs::exists(dir.path() / "road-three-points(conv).crs"));
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "taken.json"));
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  // An earlier report is replaced by the whole new one, whose ending is read without regard
  // to case; nothing else is left in the folder. A file name that is not UTF-8 is made so.
  dir.Write("Run.CSV", "an earlier report");
  const Outcome run = Run_Program({"--report", "Run.CSV", "road-three-points.crs", latin}, dir.path());
  EXPECT_EQ(run.Status, 0) << run.Err;
  const auto records = Parsed_Csv(Read_Bytes(dir.path() / "Run.CSV"));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][0], "road-three-points.crs");
  EXPECT_EQ(records[2][0], BeyondAsciiShown + ".crs");
  EXPECT_EQ(records[2][1], "converted");
  EXPECT_THAT(dir.Names(), ElementsAre("Run.CSV", BeyondAscii + "(conv).crs", latin, "road-three-points(conv).crs",
                                       "road-three-points.crs", "taken.json"));
}

}  // namespace
}  // namespace korvelin
