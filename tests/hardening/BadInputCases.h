// The table of bad inputs shared by the command-line and the window tests: each case makes
// its input in a folder and says how the load must end. The same inputs must fail (or
// convert) the same way whichever front end loads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hardening/HardeningSupport.h"

namespace korvelin::hardening {

namespace fs = std::filesystem;

// What a folder holds: names (folders end in "/", their entries follow) and file sizes,
// plus the contents of small files.
inline std::map<std::string, std::string> Snapshot(const fs::path& Folder) {
  // The map sorts by name, so two snapshots compare equal whatever order the iterator visits the
  // entries in. The tests take one before and one after the run and compare the two whole.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
    // Names are relative to the folder, so a snapshot says nothing of where the temporary folder
    // lies.
    const std::string name = fs::relative(entry.path(), Folder).string();
    if (entry.is_directory()) {
      // The trailing slash keeps a folder apart from a file of the same name, so one replaced by
      // the other shows up as a difference.
      entries[name + "/"] = "";
    } else {
      // From 65536 bytes on, only the size is kept as text, so the course with the 200 MB line is
      // neither read back nor held in memory twice. Smaller files are compared byte for byte.
      const auto size = entry.file_size();
      entries[name] = size < 65536 ? Read_Bytes(entry.path()) : "size " + std::to_string(size);
    }
  }
  return entries;
}

// Stands at the converted path before the run, unless the case has put something there itself. A
// failed load must leave these bytes as they are; a successful one must replace them.
inline constexpr const char* EarlierOutput = "earlier converted course\r\n";

// Only the distance and the time are set; the other members keep the defaults of CoursePointText,
// so points made here share one position until a case changes it. std::to_string writes six
// decimals: 30 becomes "30.000000".
inline CoursePointText Point(double Distance, std::string Time = "2024-05-01T10:00:00Z") {
  CoursePointText p;
  p.Distance = std::to_string(Distance);
  p.Time = std::move(Time);
  return p;
}

// A course of three points 30 m apart, 5 s apart: it converts without inserted points
// and without time corrections.
inline std::vector<std::string> Good_Course() {
  // The points differ in distance and time alone. Their length comes from the distances 0, 30 and
  // 60, not from their positions.
  return Course_Lines(
      {Point(0, "2024-05-01T10:00:00Z"), Point(30, "2024-05-01T10:00:05Z"), Point(60, "2024-05-01T10:00:10Z")});
}

// PointIndex counts from 0 and must be one of the three points of Good_Course. Offset counts lines
// from the first line of the block: 1 is the time, 3 the latitude, 6 the altitude, 7 the distance
// and 8 the closing tag. Line replaces the whole line, so it brings its own indentation.
inline std::vector<std::string> Good_Course_With(int PointIndex, int Offset, const std::string& Line) {
  std::vector<std::string> lines = Good_Course();
  // Block_LineNumber counts from 1 as error messages do, hence the 1 taken off for the vector
  // index. Replacing a line rather than adding one keeps the line numbers of what follows, which
  // the expected messages rely on.
  lines[static_cast<std::size_t>(Block_LineNumber(PointIndex) - 1 + Offset)] = Line;
  return lines;
}

// The cases are filled in by position, so the order of the members matters. Those after Message
// have defaults, and an ordinary failure can stop there. Make and Check_Output may hold gtest
// checks of their own and are meant to run inside a test.
struct BadInput {
  // Used for tracing only and not unique: the impossible dates share one name.
  const char* Name;
  // Creates the input in the folder and returns its path.
  std::function<std::string(const TempFolder&)> Make;
  int Exit;  // korvelin-convert's exit status
  // Parts the message must hold: the stderr line after "<path>: ", or the detail of the
  // window's message box (empty for a success).
  std::vector<std::string> Message;
  // For a success: checks on the converted file's content.
  std::function<void(const std::string&)> Check_Output = nullptr;
  // A cap on the size of the files written (bytes, 0 for none); POSIX systems only.
  std::uint64_t FileSizeLimit = 0;
  // The course loads, and writing the converted course fails.
  bool FailsWriting = false;
};

// The fixed name matters: the converted course is then Tour(conv).crs, which the cases about
// unwritable outputs block or expect in the message.
inline std::string Write_Lines(const TempFolder& Folder, const std::vector<std::string>& Lines) {
  return Folder.Write("Tour.crs", Crlf_Text(Lines));
}

// Building the table touches no disk; an input comes into being when its Make is called. The
// expected messages are put together here, at once, so the stored functions need no reference to
// the locals of this function.
inline std::vector<BadInput> Bad_Inputs() {
  const std::string line2 = std::to_string(Block_LineNumber(1));  // second point's block
  // Gives the place as the message words it. Both the block number and the message count from 1,
  // so nothing is taken off here, unlike in Good_Course_With.
  const auto lineOf = [](int PointIndex, int Offset) {
    return "line " + std::to_string(Block_LineNumber(PointIndex) + Offset) + ": ";
  };
  std::vector<BadInput> cases;
  cases.push_back({"a good course (the harness itself)",
                   [](const TempFolder& F) { return Write_Lines(F, Good_Course()); },
                   0,
                   {},
                   [](const std::string& Out) {
                     // The time of the last point must come through unchanged, which shows that
                     // the whole track was written.
                     EXPECT_NE(Out.find("<Time>2024-05-01T10:00:10Z</Time>"), std::string::npos);
                     // 27 is the closing tag of 25 characters and its CR LF, so the file must end
                     // exactly there, with nothing after it.
                     EXPECT_EQ(Out.substr(Out.size() - 27), "</TrainingCenterDatabase>\r\n");
                   }});
  cases.push_back({"a missing file",
                   [](const TempFolder& F) { return (F.path() / "Tour.crs").string(); },
                   1,
                   {"cannot read", "Tour.crs", "No such file or directory"}});
  cases.push_back({"a folder",
                   [](const TempFolder& F) {
                     fs::create_directory(F.path() / "Tour.crs");
                     return (F.path() / "Tour.crs").string();
                   },
                   1,
                   {"cannot read", "folder"}});
  // What holds no track point with a position is no course: refused, saying why.
  cases.push_back({"an empty file",
                   [](const TempFolder& F) { return F.Write("Tour.crs", ""); },
                   1,
                   {"is empty: not a course to convert"}});
  cases.push_back({"a course without track points",
                   [](const TempFolder& F) { return Write_Lines(F, Course_Lines({})); },
                   1,
                   {"has no track point with a position: not a course to convert"}});
  cases.push_back({"track points without positions",
                   [](const TempFolder& F) {
                     CoursePointText p = Point(0);
                     // Latitude 0 with longitude 0 counts as no position, so both must be set for
                     // the points to be passed over.
                     p.Latitude = p.Longitude = "0";
                     return Write_Lines(F, Course_Lines({p, p}));
                   },
                   1,
                   {"has no track point with a position: not a course to convert"}});
  cases.push_back({"an HTML page",
                   [](const TempFolder& F) {
                     // The <br> is never closed, so this is not well-formed XML either. The
                     // message must still say what the file is not, rather than report a syntax
                     // error at some line.
                     return F.Write("Tour.crs",
                                    "<!DOCTYPE html>\r\n<html><body><h1>Not found</h1><br></body></html>\r\n");
                   },
                   1,
                   {"is not Training Center XML: not a course to convert"}});
  cases.push_back({"NUL bytes in a time",
                   [](const TempFolder& F) {
                     // The length is given because a string built from the literal alone would end
                     // at the first NUL. 47 is 12 blanks, 6 for <Time>, 10 for the date, 2 NULs,
                     // 10 for the rest of the time and 7 for </Time>.
                     return Write_Lines(
                         F,
                         Good_Course_With(1, 1, std::string("            <Time>2024-05-01\0\0T10:00:05Z</Time>", 47)));
                   },
                   1,
                   {lineOf(1, 1), "the character U+0000 is not allowed in XML"}});
  cases.push_back({"binary data without track points",
                   [](const TempFolder& F) {
                     // The standard fixes the sequence of mt19937 for a given seed, so the bytes
                     // are the same on every system. The remainder runs from 0 to 59, and '<' is
                     // 60, so no tag can arise by chance.
                     std::mt19937 random(6);
                     std::string bytes(100000, '\0');
                     for (char& c : bytes) c = static_cast<char>(random() % 60);  // NULs, CRs, LFs, no '<'
                     return F.Write("Tour.crs", bytes);
                   },
                   1,
                   {"is not text: not a course to convert"}});
  cases.push_back({"a single line of 200 MB",
                   [](const TempFolder& F) {
                     std::vector<std::string> lines = Good_Course();
                     const std::string path = (F.path() / "Tour.crs").string();
                     std::ofstream out(path, std::ios::binary);
                     // Copies the lines up to and including the altitude of the second point,
                     // offset 6. The distance line, offset 7, is written by hand below, and the
                     // copy resumes with the closing tag at offset 8.
                     for (int i = 0; i < Block_LineNumber(1) + 6; ++i)
                       out << lines[static_cast<std::size_t>(i)] << "\r\n";
                     out << "            <DistanceMeters>";
                     // One piece of 1,048,576 digits written 200 times makes 209,715,200 digits
                     // without holding them in memory here.
                     const std::string digits(1 << 20, '7');
                     for (int i = 0; i < 200; ++i) out << digits;
                     out << "</DistanceMeters>\r\n";
                     for (std::size_t i = static_cast<std::size_t>(Block_LineNumber(1)) + 7; i < lines.size(); ++i)
                       out << lines[i] << "\r\n";
                     // Catches a write that failed, on a full disk for instance, which would
                     // otherwise look like a wrong answer of the converter. The stream closes as
                     // Make returns, before the converter starts.
                     EXPECT_TRUE(out.good());
                     return path;
                   },
                   1,
                   {lineOf(1, 7), "<DistanceMeters> value \"7777777777", "...\" is not a number"}});
  cases.push_back({"a file cut off in the middle of a block",
                   [](const TempFolder& F) {
                     // The last block ends after its latitude line, without a line end.
                     std::vector<std::string> lines = Good_Course();
                     // As a count of lines this keeps everything up to offset 3 of the last block,
                     // its latitude line.
                     lines.resize(static_cast<std::size_t>(Block_LineNumber(2)) + 3);
                     std::string text = Crlf_Text(lines);
                     // Takes off the final CR LF, so the text ends right after the latitude's
                     // closing tag.
                     text.resize(text.size() - 2);
                     return F.Write("Tour.crs", text);
                   },
                   1,
                   {lineOf(2, 0), "not closed by </Trackpoint>"}});
  cases.push_back({"a block without </Trackpoint>",
                   [](const TempFolder& F) {
                     std::vector<std::string> lines = Good_Course();
                     // Offset 8 is the closing tag. The next block then opens inside this one, and
                     // the message must name the line where the unclosed block began, not the one
                     // where the trouble shows.
                     lines.erase(lines.begin() + Block_LineNumber(1) - 1 + 8);
                     return Write_Lines(F, lines);
                   },
                   1,
                   {lineOf(1, 0), "not closed by </Trackpoint>"}});
  cases.push_back({"a latitude with a decimal comma",
                   [](const TempFolder& F) {
                     return Write_Lines(
                         F, Good_Course_With(1, 3, "              <LatitudeDegrees>47,1</LatitudeDegrees>"));
                   },
                   1,
                   {lineOf(1, 3), "<LatitudeDegrees> value \"47,1\" is not a number"}});
  cases.push_back({"a distance that is a word",
                   [](const TempFolder& F) {
                     return Write_Lines(F, Good_Course_With(2, 7, "            <DistanceMeters>far</DistanceMeters>"));
                   },
                   1,
                   {lineOf(2, 7), "<DistanceMeters> value \"far\" is not a number"}});
  cases.push_back({"an empty altitude",
                   [](const TempFolder& F) {
                     return Write_Lines(F, Good_Course_With(1, 6, "            <AltitudeMeters></AltitudeMeters>"));
                   },
                   1,
                   {lineOf(1, 6), "<AltitudeMeters> value is empty"}});
  cases.push_back(
      {"an empty time",
       [](const TempFolder& F) { return Write_Lines(F, Good_Course_With(0, 1, "            <Time>  </Time>")); },
       1,
       {lineOf(0, 1), "<Time> value \"  \" is not a valid time"}});
  // In turn: a 30 February, a 29 February outside a leap year, hour 24, month 13, minute 60, a
  // year before 100 and a year of five digits. Each has the usual shape of a time, so the fields
  // themselves must be checked.
  for (const char* date :
       {"2024-02-30T10:00:05Z", "2023-02-29T10:00:05Z", "2024-05-01T24:00:05Z", "2024-13-01T10:00:05Z",
        "2024-05-01T10:60:05Z", "0099-05-01T10:00:05Z", "10000-05-01T10:00:05Z"}) {
    // The pointer is captured by value and points to a string literal, so it stays valid after the
    // loop has moved on.
    cases.push_back({"an impossible date",
                     [date](const TempFolder& F) {
                       return Write_Lines(F,
                                          Good_Course_With(1, 1, std::string("            <Time>") + date + "</Time>"));
                     },
                     1,
                     {lineOf(1, 1), std::string("<Time> value \"") + date + "\" is not a valid time"}});
  }
  // A distance that the positions belie is computed anew from them: the course converts.
  // (Its points stand 30 m apart on the ground; at one place they would give no length.)
  cases.push_back({"a distance of 1e15 m",
                   [](const TempFolder& F) {
                     std::vector<std::string> lines =
                         Good_Course_With(2, 7, "            <DistanceMeters>1e15</DistanceMeters>");
                     // Offset 3 of the block, the latitude, written as an index. A step of 0.00027
                     // degrees north is about 30 m, the spacing the distances of Good_Course also
                     // give.
                     lines[static_cast<std::size_t>(Block_LineNumber(1) + 2)] =
                         "              <LatitudeDegrees>47.10027</LatitudeDegrees>";
                     lines[static_cast<std::size_t>(Block_LineNumber(2) + 2)] =
                         "              <LatitudeDegrees>47.10054</LatitudeDegrees>";
                     return Write_Lines(F, lines);
                   },
                   0,
                   {},
                   [](const std::string& Out) {
                     // Neither the exponent form nor the number written out may survive: 1e15 in
                     // full is a 1 and fifteen zeros, which the search for nine zeros would find.
                     EXPECT_EQ(Out.find("1e15"), std::string::npos);
                     EXPECT_EQ(Out.find("000000000"), std::string::npos);
                   }});
  // Every point at one place, as a unit that never found its position writes it: nothing to
  // ride, refused rather than written as a course of 0.00 km.
  cases.push_back({"every point at one place",
                   [](const TempFolder& F) {
                     // The distances are 0 as well. With the same positions but distances of 0, 30
                     // and 60 the course has a length and converts, as Good_Course does.
                     return Write_Lines(
                         F, Course_Lines({Point(0, "2024-05-01T10:00:00Z"), Point(0, "2024-05-01T10:00:05Z"),
                                          Point(0, "2024-05-01T10:00:10Z")}));
                   },
                   1,
                   {"has no length: not a course to convert"}});
  // Positions half the globe apart, 26 times over: more than 10,000,000 track points.
  cases.push_back({"a course around the globe thirteen times",
                   [](const TempFolder& F) {
                     std::vector<CoursePointText> points;
                     // 27 points make 26 legs. From latitude 1 over the pole to the opposite
                     // meridian is 178 degrees, some 19,800 km, so the ride is about 515,000 km.
                     // At a point every 50 m or so that is roughly 10.3 million, a little over the
                     // limit.
                     for (int k = 0; k < 27; ++k) {
                       CoursePointText p = Point(0);
                       p.Latitude = "1";
                       p.Longitude = k % 2 == 0 ? "10" : "-170";
                       points.push_back(p);
                     }
                     std::vector<std::string> lines = Course_Lines(points);
                     // Every point carries distance 0, so the lines are dropped to leave the
                     // positions as the only source of the length.
                     std::erase_if(lines, [](const std::string& Line) {
                       return Line.find("<DistanceMeters>") != std::string::npos;
                     });
                     return Write_Lines(F, lines);
                   },
                   1,
                   {"more than 10,000,000 track points"}});
  cases.push_back({"a distance beyond the double range",
                   [](const TempFolder& F) {
                     // The largest double is about 1.8e308, so this cannot be held and is refused
                     // while reading, with its line. 1e15 above does fit and is dealt with later.
                     return Write_Lines(F,
                                        Good_Course_With(2, 7, "            <DistanceMeters>1e309</DistanceMeters>"));
                   },
                   1,
                   {lineOf(2, 7), "<DistanceMeters> value \"1e309\" is not a number"}});
  cases.push_back({"an altitude of 1e300 m",
                   [](const TempFolder& F) {
                     // This fits a double and reads as a number, so it is the range of the
                     // altitude that refuses it. No line number is expected in the message.
                     return Write_Lines(F,
                                        Good_Course_With(0, 6, "            <AltitudeMeters>1e300</AltitudeMeters>"));
                   },
                   1,
                   {"altitude", "out of range"}});
  cases.push_back({"tiny numbers",
                   [](const TempFolder& F) {
                     // 4.9e-324 is the smallest double above zero. It and the latitude below must
                     // be read as numbers and written in plain decimals, since the usual shortest
                     // form of such values has an exponent.
                     std::vector<std::string> lines =
                         Good_Course_With(1, 6, "            <AltitudeMeters>4.9e-324</AltitudeMeters>");
                     lines[static_cast<std::size_t>(Block_LineNumber(1) - 1 + 3)] =
                         "              <LatitudeDegrees>1e-300</LatitudeDegrees>";
                     return Write_Lines(F, lines);
                   },
                   0,
                   {},
                   [](const std::string& Out) {
                     EXPECT_EQ(Out.find("e-"), std::string::npos) << "a number was written with an exponent";
                   }});
  cases.push_back(
      {"a course point with a time and an altitude",
       [](const TempFolder& F) {
         std::vector<std::string> lines = Good_Course();
         const std::vector<std::string> coursePoint = {"    <CoursePoint>",
                                                       "      <Name>Summit</Name>",
                                                       "      <Time>2024-05-01T10:00:07Z</Time>",
                                                       "      <Position>",
                                                       "        <LatitudeDegrees>47.2</LatitudeDegrees>",
                                                       "        <LongitudeDegrees>8.6</LongitudeDegrees>",
                                                       "      </Position>",
                                                       "      <AltitudeMeters>812.5</AltitudeMeters>",
                                                       "      <PointType>Summit</PointType>",
                                                       "    </CoursePoint>"};
         // The time of the course point, 10:00:07, lies between two track points on purpose: left
         // as it is, it would match none of the three times accepted below.
         lines.insert(lines.end() - 2, coursePoint.begin(), coursePoint.end());
         return Write_Lines(F, lines);
       },
       // The course point keeps its lines; its time becomes that of the nearest
       // track point, one of the track's own times.
       0,
       {},
       [](const std::string& Out) {
         const std::string opening = "    <CoursePoint>\r\n      <Name>Summit</Name>\r\n      <Time>2024-05-01T10:00:";
         const std::size_t at = Out.find(opening);
         // An ASSERT leaves this function alone, not the calling test, and keeps the substr below
         // from starting at a position that was not found.
         ASSERT_NE(at, std::string::npos);
         // Four characters take in the seconds, the Z and the '<' of the closing tag, so a time
         // with a fraction would not pass.
         const std::string time = Out.substr(at + opening.size(), 4);
         EXPECT_TRUE(time == "00Z<" || time == "05Z<" || time == "10Z<") << time;
         // The search starts at the opening found above, and the text is matched as one piece, so
         // the lines must keep their order and indentation.
         EXPECT_NE(Out.find("</Time>\r\n      <Position>\r\n        <LatitudeDegrees>47.2</LatitudeDegrees>\r\n"
                            "        <LongitudeDegrees>8.6</LongitudeDegrees>\r\n      </Position>\r\n"
                            "      <AltitudeMeters>812.5</AltitudeMeters>\r\n      <PointType>Summit</PointType>\r\n"
                            "    </CoursePoint>\r\n",
                            at),
                   std::string::npos);
       }});
  cases.push_back({"a folder where the output file should go",
                   [](const TempFolder& F) {
                     // Since something already stands at the output path, the test writes no
                     // earlier output for this case. The file inside lets the snapshots show
                     // whether the folder and its contents were left alone.
                     fs::create_directory(F.path() / "Tour(conv).crs");
                     F.Write("Tour(conv).crs/kept", "kept\r\n");
                     return Write_Lines(F, Good_Course());
                   },
                   1,
                   {"cannot write", "Tour(conv).crs", "folder"},
                   nullptr,
                   0,
                   true});
  // Points 2 km apart: 40 inserted blocks each, far more than the 4 KiB the child may write.
  cases.push_back({"an output that cannot be written (file size limit)",
                   [](const TempFolder& F) {
                     // The latitudes rise by 0.018 degrees, about 2 km, in step with the
                     // distances, so the two agree. The input itself is written by the test
                     // process, which the cap does not touch.
                     std::vector<CoursePointText> points = {Point(0), Point(2000), Point(4000)};
                     points[1].Latitude = "47.118";  // about 2 km north of 47.1
                     points[2].Latitude = "47.136";
                     return Write_Lines(F, Course_Lines(points));
                   },
                   1,
                   {"cannot write", "Tour(conv).crs", "File too large"},
                   nullptr,
                   4096,
                   true});
  return cases;
}

}  // namespace korvelin::hardening
