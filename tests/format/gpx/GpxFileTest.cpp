// GPX files recognised by their root element whatever stands before it, and read with the
// lines of the file named in what is wrong, in the encodings they come in.
#include "format/gpx/GpxFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "course/CourseError.h"
#include "course/Values.h"

namespace korvelin {
namespace {

// Text in UTF-16 little endian with its byte order mark (Text is ASCII).
std::string Utf16(const std::string& Text) {
  std::string wide = "\xFF\xFE";
  // The list form appends both bytes of each pair, the zero included, low byte first, so '<'
  // becomes 3C 00. Passed as a C string, the pair would end at its zero and only the letter would
  // go in.
  for (const char c : Text) wide.append({c, '\0'});
  return wide;
}

TEST(GpxFile, RecognisedByItsRootElementWhateverStandsBeforeIt) {
  struct Case {
    const char* What;
    std::string Bytes;
    bool Gpx;
  };
  const std::string gpx = "<gpx version=\"1.1\"><trk/></gpx>";
  const Case cases[] = {
      {"bare", gpx, true},
      {"a declaration and blanks", "<?xml version=\"1.0\"?>\r\n\t \n" + gpx, true},
      {"a byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n" + gpx, true},
      {"comments with markup in them", "<!-- <TrainingCenterDatabase> -->\n<!--x-->" + gpx, true},
      {"a document type with an internal subset",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n  <!ENTITY tour \"Tour\">\n]>\n" + gpx, true},
      {"a prefix", "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/0\"/>", true},
      {"UTF-16", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + gpx), true},
      {"a course", "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase><gpx/></TrainingCenterDatabase>", false},
      {"another name that starts alike", "<gpxdata/>", false},
      {"GPX further down", "<html><body><gpx></gpx></body></html>", false},
      {"an unclosed comment", "<!-- <gpx>", false},
      {"text", "gpx", false},
      {"nothing", "", false},
  };
  // An EXPECT keeps the loop going after a failure, so one run shows every case that went wrong,
  // each named by its What.
  for (const Case& c : cases) EXPECT_EQ(Is_GpxDocument(c.Bytes), c.Gpx) << c.What;
}

TEST(GpxFile, WhatIsWrongIsNamedByTheLineOfTheFile) {
  struct Case {
    const char* What;
    std::string Bytes;
    long long Line;
    std::string Reason;
  };
  const std::string head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx version=\"1.0\">\n";
  const Case cases[] = {
      {"UTF-8 with a byte order mark and line ends of all kinds",
       "\xEF\xBB\xBF<gpx>\r\n<trk><name>Z\xC3\xBCrich</name>\r<trkseg>\n<trkpt lat=\"4\" "
       "lon=\"x\"/></trkseg></trk></gpx>",
       4, "<trkpt> lon value \"x\" is not a number"},
      {"Latin-1, its accented letters two bytes each once parsed",
       head + "<trk><name>\xC4gerisee \xFC\xFC\xFC\xFC</name>\n<trkseg>\n<trkpt lat=\"47\" lon=\"8\"/>\n"
              "<trkpt lat=\"95\" lon=\"8\"/></trkseg></trk></gpx>",
       6, "<trkpt> lat value 95 lies outside -90..90 degrees"},
      // The column of the file's bytes, as for the same line in plain ASCII.
      {"Latin-1 that is broken after accented letters", head + "<trk><name>\xE9\xE9\xE9\xE9</name></trkx></gpx>", 3,
       "not well-formed XML at column 25: Start-end tags mismatch"},
      {"the same in ASCII", head + "<trk><name>eeee</name></trkx></gpx>", 3,
       "not well-formed XML at column 25: Start-end tags mismatch"},
      {"the file's own time", "<gpx>\n<metadata>\n<time>noon</time></metadata></gpx>", 3,
       "<time> value \"noon\" is not a valid time"},
      {"UTF-16, whose lines are not named", Utf16("<gpx>\n<wpt lat=\"1\"/></gpx>"), 0, "<wpt> has no \"lon\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      (void)Read_GpxFile(c.Bytes);
      // Reached only when the call returns. Without it a file wrongly accepted would pass the test
      // unnoticed, because the checks stand in the handler.
      ADD_FAILURE() << "read without complaint";
    } catch (const CourseError& error) {
      EXPECT_EQ(error.line(), c.Line);
      EXPECT_EQ(error.reason(), c.Reason);
    }
  }
}

TEST(GpxFile, ReadsTheFirstTrackWithPointsAndTheFileAroundIt) {
  // Each literal ends in \n and is one line of the file, so the line numbers expected below can be
  // counted off here: the waypoint is on 3, the track that is read on 6 and its points on 7 and 8.
  const RouteFile gpx = Read_GpxFile(
      "<gpx version=\"1.0\">\n"
      "<time> 2021-03-02T11:00:00Z </time>\n"
      "<wpt lat=\"47.5\" lon=\"8.5\"><name>A &amp; B</name><type>Summit</type><sym>Flag</sym></wpt>\n"
      "<rte><rtept lat=\"1\" lon=\"1\"/></rte>\n"
      "<trk><name>Empty</name><trkseg/></trk>\n"
      "<trk><name>Two segments</name>\n"
      "<trkseg><trkpt lat=\"47.1\" lon=\"8.1\"><ele> 412.5 </ele></trkpt></trkseg>\n"
      "<trkseg><trkpt lat=\"-47.2\" lon=\"-8.2\"><time>2021-03-02T11:00:05Z</time></trkpt></trkseg>\n"
      "</trk>\n"
      "<trk><trkseg><trkpt lat=\"2\" lon=\"2\"/></trkseg></trk>\n"
      "</gpx>\n");
  EXPECT_EQ(gpx.Version, "1.0");
  EXPECT_EQ(gpx.Source, RouteFile::Kind::Track);
  EXPECT_EQ(gpx.Name, "Two segments");
  EXPECT_EQ(gpx.SourceLine, 6);
  // Two tracks remain besides the one read, but one of them has no points, and the count expected
  // is 1.
  EXPECT_EQ(gpx.OtherTracks, 1);
  EXPECT_EQ(gpx.OtherRoutes, 1);
  EXPECT_EQ(gpx.Time, Read_SerialTime("2021-03-02T11:00:00Z"));
  // The points of both segments come as one list in file order. The check is an ASSERT because the
  // lines below index into the list.
  ASSERT_EQ(gpx.Points.size(), 2u);
  EXPECT_EQ(gpx.Points[0].Latitude, 47.1);
  EXPECT_EQ(gpx.Points[0].Elevation, 412.5);
  // A value the file leaves out stays empty instead of becoming zero, so it can be told from a
  // real one.
  EXPECT_FALSE(gpx.Points[0].Time);
  EXPECT_EQ(gpx.Points[0].Line, 7);
  EXPECT_EQ(gpx.Points[1].Longitude, -8.2);
  EXPECT_FALSE(gpx.Points[1].Elevation);
  EXPECT_EQ(gpx.Points[1].Time, Read_SerialTime("2021-03-02T11:00:05Z"));
  EXPECT_EQ(gpx.Points[1].Line, 8);
  ASSERT_EQ(gpx.Waypoints.size(), 1u);
  EXPECT_EQ(gpx.Waypoints[0].Name, "A & B");
  EXPECT_EQ(gpx.Waypoints[0].Type, "Summit");
  EXPECT_EQ(gpx.Waypoints[0].Symbol, "Flag");
  EXPECT_EQ(gpx.Waypoints[0].Line, 3);
}

}  // namespace
}  // namespace korvelin
