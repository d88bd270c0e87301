// The whole load on every real course file: each one converts into a sound course, or is
// refused for the reason it gives.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "convert/Load.h"
#include "course/CourseText.h"
#include "course/TrackPointTable.h"
#include "others/SoundCourse.h"
#include "others/TestFiles.h"

namespace korvelin {
namespace {

struct SharedFile {
  const char* Name;
  const char* Refusal;  // a fragment of the reason, or "" for a course that loads
};

class FlowOfSharedFile : public ::testing::TestWithParam<SharedFile> {};

// Each table row goes down one of two paths. A row with a refusal fragment stops after the message
// is matched; the others have the converted course checked, then the stored block table, then the
// written XML.
TEST_P(FlowOfSharedFile, ConvertsIntoASoundCourseOrIsRefused) {
  KORVELIN_NEEDS_SHARED_COURSES();
  const SharedFile file = GetParam();
  const std::string bytes = test::Read_Bytes(test::Shared_Course(file.Name));
  NullServices services;
  const LoadedCourse loaded = Load_CourseBytes(bytes, file.Name, services);
  if (*file.Refusal != '\0') {
    // A fatal assertion, because the next line dereferences Refusal, which is only looked at once
    // the load is known to have failed.
    ASSERT_FALSE(loaded.Loaded());
    // Looks for the fragment anywhere in the message, so the wording around it can change without
    // touching the table.
    EXPECT_NE(std::string(loaded.Refusal->what()).find(file.Refusal), std::string::npos) << loaded.Refusal->what();
    return;
  }
  test::Expect_SoundCourse(test::Lines_Of(bytes), loaded, file.Name);
  // The table kept with the course is the one of the course as prepared.
  EXPECT_EQ(loaded.TrackPointCount, Count_TrackPoints(*loaded.Course));
  ASSERT_EQ(loaded.TrackPoints.size(), static_cast<std::size_t>(loaded.TrackPointCount));
  // Reads the table afresh from the prepared course; a table kept from before a preparation step
  // would show here as shifted Begin or End values.
  const TrackPointTable again = Read_TrackPointTable(*loaded.Course, services);
  // Must be fatal: the loop runs to again.size() but indexes both tables.
  ASSERT_EQ(again.size(), loaded.TrackPoints.size());
  for (std::size_t b = 0; b < again.size(); ++b) {
    EXPECT_EQ(loaded.TrackPoints[b].Begin, again[b].Begin) << "block " << b;
    EXPECT_EQ(loaded.TrackPoints[b].End, again[b].End) << "block " << b;
  }

  // Last, the written form has to parse as XML; on failure the message gives pugixml's reason and
  // byte offset.
  const std::string written = test::Written_Bytes(loaded.Converted);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(written.data(), written.size());
  EXPECT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
}

INSTANTIATE_TEST_SUITE_P(
    Real, FlowOfSharedFile,
    ::testing::Values(
        SharedFile{"gtc-course-thursride.tcx", ""}, SharedFile{"course-with-coursepoints-crlf.tcx", ""},
        SharedFile{"alltrails-brighton-beach.tcx", ""}, SharedFile{"course-from-activity-2022-08-21.tcx", ""},
        SharedFile{"course-blumberg.tcx", ""}, SharedFile{"strava-route-lower-manhattan.tcx", ""},
        SharedFile{"course-no-distance-13-line-blocks.tcx", ""}, SharedFile{"course-no-distance-stonehenge.tcx", ""},
        SharedFile{"activity-edge705-minified.tcx", ""}, SharedFile{"activity-edge705-minified-no-position.tcx", ""},
        SharedFile{"activity-forerunner110-crlf.tcx", ""}, SharedFile{"activity-forerunner410.tcx", ""},
        SharedFile{"activity-fitbit-bom-offsets.tcx", "has no length"},
        SharedFile{"activity-fitnesssyncer-8-lines.tcx", ""},
        SharedFile{"activity-treadmill-no-position.tcx", "has no track point with a position"},
        SharedFile{"not-tcx-computrainer.crs", "is not Training Center XML"}),
    [](const ::testing::TestParamInfo<SharedFile>& Info) {
      // GoogleTest accepts only letters, digits and underscores here and needs unique names:
      // course-blumberg.tcx becomes course_blumberg_tcx. Two files whose names differ only in
      // punctuation would collide.
      std::string name = Info.param.Name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace korvelin
