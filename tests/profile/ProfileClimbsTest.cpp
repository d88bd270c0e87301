// The climbs in the profile: the spans shaded are the climbs found, the hover's figures, the
// shading drawn, and nothing of it for a course whose climbs were not looked for.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "convert/Load.h"
#include "convert/LoadOptions.h"
#include "course/Services.h"
#include "profile/ProfileData.h"
#include "profile/ProfileRender.h"
#include "support/ClimbingCourse.h"
#include "window/ProfileWidget.h"

namespace korvelin {
namespace {

// Loads the same course bytes either way, so two results differ only by whether climbs were looked
// for.
LoadedCourse Load_Climbing(bool Climbs) {
  NullServices services;
  LoadOptions options;
  options.Climbs = Climbs;
  return Load_CourseBytes(test::Climbing_Course(), "climbs.crs", services, options);
}

TEST(ProfileClimbs, TheShadedSpansAreTheCategorisedClimbs) {
  const LoadedCourse loaded = Load_Climbing(true);
  // Climbs is set only when they were looked for, so it must be checked before it is dereferenced;
  // the sizes asserted next keep the indexes 0 and 1 in range.
  ASSERT_TRUE(loaded.Climbs);
  ASSERT_EQ(loaded.Climbs->size(), 2U);
  const ProfileData data = Build_ProfileData(loaded);
  ASSERT_EQ(data.Climbs.size(), 2U);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const Climb& climb = (*loaded.Climbs)[k];
    const ProfileClimb& shaded = data.Climbs[k];
    // Distances and the length go from metres to kilometres, while the gain stays in metres.
    EXPECT_DOUBLE_EQ(shaded.StartKm, climb.StartDistance / 1000);
    EXPECT_DOUBLE_EQ(shaded.TopKm, climb.TopDistance / 1000);
    EXPECT_DOUBLE_EQ(shaded.Length, climb.Length / 1000);
    EXPECT_DOUBLE_EQ(shaded.Gain, climb.Gain);
    EXPECT_EQ(shaded.Category, climb.Category);
    // The shading follows the converted line from the climb's start block to its top block.
    const ProfileSeries outline = Climb_Outline(data.Converted, shaded);
    ASSERT_GE(outline.size(), 2U);
    // Start and Top are block indexes and both blocks belong to the outline, hence the 1 added.
    EXPECT_EQ(outline.size(), climb.Top - climb.Start + 1);
    EXPECT_DOUBLE_EQ(outline.front().DistanceKm, shaded.StartKm);
    EXPECT_DOUBLE_EQ(outline.front().AltitudeMeters, climb.StartAltitude);
    EXPECT_DOUBLE_EQ(outline.back().DistanceKm, shaded.TopKm);
    EXPECT_DOUBLE_EQ(outline.back().AltitudeMeters, climb.TopAltitude);
  }
  EXPECT_EQ(data.Climbs[0].Category, ClimbCategory::Second);
  EXPECT_EQ(data.Climbs[1].Category, ClimbCategory::Fourth);
  // Not looked for: nothing to shade.
  EXPECT_TRUE(Build_ProfileData(Load_Climbing(false)).Climbs.empty());

  // An uncategorised climb is not shaded.
  Climb small;
  small.Category = ClimbCategory::None;
  Climb fourth = small;
  fourth.Category = ClimbCategory::Fourth;
  fourth.StartDistance = 1000;
  fourth.TopDistance = 2500;
  // One span must remain, and its ends of 1.0 and 2.5 km show that it is the categorised climb:
  // the other one left its distances unset.
  const std::vector<ProfileClimb> shaded = Profile_Climbs({small, fourth});
  ASSERT_EQ(shaded.size(), 1U);
  EXPECT_EQ(shaded[0].StartKm, 1.0);
  EXPECT_EQ(shaded[0].TopKm, 2.5);
}

TEST(ProfileClimbs, OutlineAndHoverFindTheClimbAtADistance) {
  // Two points stand at 3 km, with altitudes of 200 and 201, so a search by distance alone could
  // stop at the wrong one.
  const ProfileSeries line = {{0, 100}, {1, 100}, {2, 150}, {3, 200}, {3, 201}, {4, 190}};
  // The first two numbers are the start and top blocks, 1 and 4; then come the start and top in
  // km, the length, the gain, the average grade and the steepest 100 m.
  const ProfileClimb climb{1, 4, 1, 3, 2, 101, 4, 5, ClimbCategory::Fourth};
  const ProfileSeries outline = Climb_Outline(line, climb);
  ASSERT_EQ(outline.size(), 4U);
  EXPECT_DOUBLE_EQ(outline[0].DistanceKm, 1);
  EXPECT_DOUBLE_EQ(outline[1].DistanceKm, 2);
  EXPECT_DOUBLE_EQ(outline[2].AltitudeMeters, 200);
  EXPECT_DOUBLE_EQ(outline[3].AltitudeMeters, 201);  // the top's block, not the first at its distance
  // Beyond the line's end, backwards, or empty: nothing to shade.
  EXPECT_TRUE(Climb_Outline(line, {5, 6, 4, 5, 1, 10, 1, 1, ClimbCategory::Fourth}).empty());
  // Start and top are the same block here, and a single point spans nothing to shade.
  EXPECT_TRUE(Climb_Outline(line, {3, 3, 3, 3, 0, 0, 1, 1, ClimbCategory::Fourth}).empty());
  EXPECT_TRUE(Climb_Outline({}, climb).empty());

  // The block indexes are left at 0 in both climbs, as the lookup goes by kilometres.
  const ProfileClimb from{0, 0, 0.5, 3, 2.5, 100, 4, 5, ClimbCategory::Fourth};
  const std::vector<ProfileClimb> climbs = {from, {0, 0, 3.5, 4, 0.5, 40, 8, 9, ClimbCategory::Third}};
  struct Case {
    double Km;
    // Both ends belong to a climb: 0.5 and 3 find the first and 3.5 and 4 the second, while 3.2
    // lies in the gap between them.
    int Expected;  // index into climbs, -1 for none
  } cases[] = {{0.49, -1}, {0.5, 0}, {2, 0}, {3, 0}, {3.2, -1}, {3.5, 1}, {4, 1}, {4.01, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Km);
    const std::optional<ProfileClimb> found = Climb_At(climbs, c.Km);
    // Stops on a mismatch, so an expected -1 never reaches the index below. The start is enough to
    // tell the two climbs apart.
    ASSERT_EQ(found.has_value(), c.Expected >= 0);
    if (found) {
      EXPECT_EQ(found->StartKm, climbs[std::size_t(c.Expected)].StartKm);
    }
  }
}

TEST(ProfileClimbs, HoverTextGivesTheFiguresInTheProfilesUnits) {
  ProfileData data;
  // The figures are rounded for display: the length to two decimals, the gain to whole units
  // (1183.4 gives 1183) and the grades to one decimal (9.84 gives 9.8).
  const ProfileClimb hors{0, 0, 10, 28.2, 18.2, 1183.4, 6.5, 9.84, ClimbCategory::Hors};
  EXPECT_EQ(Climb_HoverText(data, hors).toStdString(),
            "Hors Category\nLength: 18.20 km  Gain: 1183 m\nAverage grade: 6.5 %  Steepest 100 m: 9.8 %");
  // Changing the units changes the labels alone: a length of 1 stays 1.00 and a gain of 300 stays
  // 300. The figures must therefore already be in the profile's units when the text is made.
  data.DistanceUnit = "mi";
  data.AltitudeUnit = "ft";
  const ProfileClimb fourth{0, 0, 1, 2, 1, 300, 4, 7, ClimbCategory::Fourth};
  EXPECT_EQ(Climb_HoverText(data, fourth).toStdString(),
            "4th Category\nLength: 1.00 mi  Gain: 300 ft\nAverage grade: 4.0 %  Steepest 100 m: 7.0 %");
  // Each category has its own colour and name.
  std::vector<QRgb> colours;
  for (const ClimbCategory category : {ClimbCategory::Fourth, ClimbCategory::Third, ClimbCategory::Second,
                                       ClimbCategory::First, ClimbCategory::Hors}) {
    EXPECT_FALSE(Climb_ShortName(category).isEmpty());
    const QRgb colour = Climb_Color(category).rgb();
    // Each colour is looked for among those of the categories before it, so a repeated one fails
    // at its second use.
    EXPECT_EQ(std::count(colours.begin(), colours.end(), colour), 0);
    colours.push_back(colour);
  }
}

TEST(ProfileClimbs, TheClimbsAreShadedUnderTheLineAndTheWidgetTellsTheirFigures) {
  const LoadedCourse loaded = Load_Climbing(true);
  const ProfileData data = Build_ProfileData(loaded);
  // A copy that differs only in having no climbs, so a pixel that differs between the two pictures
  // comes from the shading.
  ProfileData plain = data;
  plain.Climbs.clear();
  const QRect area(0, 0, 900, 450);
  const auto Draw = [&](const ProfileData& Data) {
    // A new QImage holds undefined pixels and is not filled here, so the white expected below has
    // to be painted by Render_Profile.
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Render_Profile(painter, area, Data);
    return image;
  };
  const QImage shaded = Draw(data), unshaded = Draw(plain);
  const ProfileLayout layout = Layout_Profile(area, data, QFont());
  // Just above the plot's bottom in the middle of each climb: its colour, blended.
  for (const ProfileClimb& climb : data.Climbs) {
    const int x = int(layout.Pixel_X((climb.StartKm + climb.TopKm) / 2));
    const int y = int(layout.Plot.bottom()) - 3;
    SCOPED_TRACE(x);
    EXPECT_EQ(unshaded.pixel(x, y), qRgb(255, 255, 255));
    const QColor seen(shaded.pixel(x, y)), colour = Climb_Color(climb.Category);
    EXPECT_NE(seen.rgb(), qRgb(255, 255, 255));
    // Shading is laid over white with an opacity of 120 out of 255. A colour channel of 0 comes
    // out as 255 - 120 = 135, and one of 255 stays 255. The tolerance of 3 allows for rounding in
    // the blend.
    EXPECT_NEAR(seen.red(), 255 - (255 - colour.red()) * 120 / 255, 3);
    EXPECT_NEAR(seen.green(), 255 - (255 - colour.green()) * 120 / 255, 3);
    EXPECT_NEAR(seen.blue(), 255 - (255 - colour.blue()) * 120 / 255, 3);
  }
  // On the flat before the first climb nothing is shaded.
  const int flat = int(layout.Pixel_X(data.Climbs[0].StartKm / 2));
  EXPECT_EQ(shaded.pixel(flat, int(layout.Plot.bottom()) - 3), qRgb(255, 255, 255));

  ProfileWidget widget;
  widget.resize(area.size());
  widget.Set_Profile(data);
  // Laid out anew with the widget's own rectangle and font, so that the pixel positions asked for
  // match the ones the widget works with.
  const ProfileLayout shown = Layout_Profile(widget.rect(), data, widget.font());
  const int over = int(shown.Pixel_X((data.Climbs[0].StartKm + data.Climbs[0].TopKm) / 2));
  EXPECT_EQ(widget.Climb_TextAt(over), Climb_HoverText(data, data.Climbs[0]));
  EXPECT_TRUE(widget.Climb_TextAt(over).startsWith("2nd Category\nLength: "));
  EXPECT_EQ(widget.Climb_TextAt(int(shown.Pixel_X(data.Climbs[0].StartKm / 2))), "");
  // Left of the plot there is no course under the pointer, so the text is empty, as it is on the
  // flat.
  EXPECT_EQ(widget.Climb_TextAt(int(shown.Plot.left()) - 5), "");
}

}  // namespace
}  // namespace korvelin
