/*
 * Tests the altitude profile from its title and axis layout to the drawn picture, the mouse
 * readout, the widget, saved files and the window. Most tests use one small course profile, built
 * once per suite and only read, and change their own copies. Pixel checks draw the profile first,
 * then ask Layout_Profile for the same rectangle where a distance and an altitude must lie, and
 * look for the line colour there. That works only while size and font agree between drawing and
 * layout. The later tests add a temporary folder for written pictures.
 */
#include "profile/ProfileRender.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

#include "SmallCourse.h"
#include "window/ProfileWidget.h"
#include "window/ProfileWindow.h"

namespace korvelin {
namespace {

using test::Load_Analysed;
using test::SmallCoursePath;

// The profile is loaded once for a whole suite because each test only reads it. A derived fixture
// inherits the static set-up, so its suite builds the profile again after this suite has deleted
// it.
class ProfileRender : public testing::Test {
 protected:
  static void SetUpTestSuite() { small_ = new ProfileData(Build_ProfileData(Load_Analysed(SmallCoursePath()))); }
  static void TearDownTestSuite() {
    delete small_;
    // Null after the delete, so the next suite that shares this pointer starts from a clean state.
    small_ = nullptr;
  }
  static const ProfileData& Small() { return *small_; }

 private:
  // Valid only between SetUpTestSuite and TearDownTestSuite; Small() dereferences it without a
  // check.
  static inline ProfileData* small_ = nullptr;
};

// The image starts black, so a white pixel in the result proves that Render_Profile painted the
// background itself.
QImage Render(const ProfileData& Data, QSize Size = QSize(1200, 600)) {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  Render_Profile(painter, image.rect(), Data);
  return image;
}

// True when a pixel within Radius of (X, Y) has about Colour.
bool Has_ColourNear(const QImage& Image, double X, double Y, QRgb Colour, int Radius = 2) {
  // Searches a square of 2 * Radius + 1 pixels a side, 25 pixels for the default radius. The slack
  // absorbs the rounding of positions to whole pixels and the width of the line.
  for (int dy = -Radius; dy <= Radius; ++dy)
    for (int dx = -Radius; dx <= Radius; ++dx) {
      const QPoint at(static_cast<int>(X) + dx, static_cast<int>(Y) + dy);
      // Squares may reach over the picture's edge; positions outside are skipped, so a large
      // radius is allowed.
      if (!Image.valid(at)) continue;
      const QRgb pixel = Image.pixel(at);
      // Each channel may differ by up to 39, which still accepts pixels that antialiasing has
      // blended slightly with the background.
      if (std::abs(qRed(pixel) - qRed(Colour)) < 40 && std::abs(qGreen(pixel) - qGreen(Colour)) < 40 &&
          std::abs(qBlue(pixel) - qBlue(Colour)) < 40)
        return true;
    }
  return false;
}

TEST_F(ProfileRender, TitleShowsNameAndTotals) {
  const ProfileData& data = Small();
  ASSERT_GT(data.TotalIncrease, 0);
  EXPECT_EQ(Profile_Title(data).toStdString(),
            QStringLiteral("small.crs - Total increase [m]: %1 - Total decrease [m]: %2")
                .arg(data.TotalIncrease)
                .arg(data.TotalDecrease)
                .toStdString());
  // Without a name the title starts with the totals and has no leading separator. A decrease of 0
  // is still written here, because the profile has points.
  ProfileData unnamed;
  unnamed.TotalIncrease = 1234;
  unnamed.TotalDecrease = 0;
  unnamed.Converted = {{0, 500}, {1, 510}};
  EXPECT_EQ(Profile_Title(unnamed).toStdString(), "Total increase [m]: 1234 - Total decrease [m]: 0");
  // No course, no totals to tell: the empty window's profile says no "0".
  EXPECT_EQ(Profile_Title(ProfileData()).toStdString(), "");
  // A name without any points gives the name alone, with no separator after it.
  ProfileData named;
  named.CourseName = "empty.crs";
  EXPECT_EQ(Profile_Title(named).toStdString(), "empty.crs");
}

// Widths are measured with the same bold font that is passed to Fitted_ProfileTitle, so the limits
// hold for whatever font the platform supplies.
TEST_F(ProfileRender, TheTitleIsElidedInItsRoom) {
  ProfileData data;
  data.CourseName = "Rund um den Bodensee über Bregenz, Lindau und Konstanz (mit Fähre) 2024.crs";
  data.TotalIncrease = 1834;
  data.TotalDecrease = 1829;
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetricsF metrics(font);
  const QString whole = Profile_Title(data);
  ProfileData unnamed = data;
  unnamed.CourseName.clear();
  const QString totals = Profile_Title(unnamed);
  const double wide = metrics.horizontalAdvance(whole);
  // The separator is measured together with the totals because both must survive when the name is
  // shortened.
  const double totalsWidth = metrics.horizontalAdvance(QStringLiteral(" - ") + totals);
  EXPECT_EQ(Fitted_ProfileTitle(data, font, wide + 1), whole);
  // Narrower: the name loses its middle, the totals stay whole.
  for (const double width : {wide - 1, wide * 0.75, totalsWidth + 6 * metrics.averageCharWidth()}) {
    SCOPED_TRACE(width);
    // The three widths go from one pixel too narrow to about six characters left for the name. In
    // each, the ellipsis (U+2026) replaces part of the name, and its first letter R stays.
    const QString fitted = Fitted_ProfileTitle(data, font, width);
    EXPECT_LE(metrics.horizontalAdvance(fitted), width);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral(" - ") + totals)) << fitted.toStdString();
    EXPECT_TRUE(fitted.contains(QChar(0x2026))) << fitted.toStdString();
    EXPECT_TRUE(fitted.startsWith(QStringLiteral("R"))) << fitted.toStdString();
  }
  // Without room for the totals, the whole title is cut at its end; without any, nothing.
  for (const double width : {totalsWidth - 10, 40.0}) {
    // Ten pixels less than the totals need, and then 40 pixels. An empty result is accepted too,
    // since a narrow width may not even hold the ellipsis.
    const QString fitted = Fitted_ProfileTitle(data, font, width);
    EXPECT_LE(metrics.horizontalAdvance(fitted), width) << fitted.toStdString();
    EXPECT_TRUE(fitted.isEmpty() || fitted.endsWith(QChar(0x2026))) << fitted.toStdString();
  }
  EXPECT_EQ(Fitted_ProfileTitle(data, font, 0), QString());
  // A title without a name has nothing to shorten in the middle but must still keep within its
  // width.
  EXPECT_LE(metrics.horizontalAdvance(Fitted_ProfileTitle(unnamed, font, 100)), 100);
}

TEST_F(ProfileRender, AxesCoverTheCourseWithTicks) {
  const ProfileLayout layout = Layout_Profile(QRect(0, 0, 1200, 600), Small(), QApplication::font());
  // 0 .. 0.46 km and 500 .. 560 m: the distance axis ends at the course's end.
  const double length = Small().Converted.back().DistanceKm;
  EXPECT_NEAR(length, 0.46, 0.005);
  EXPECT_EQ(layout.X.Minimum, 0);
  // Compared exactly: the axis takes the last converted distance as it is and does not round it up
  // to a tick.
  EXPECT_EQ(layout.X.Maximum, length);
  EXPECT_NEAR(layout.X.Step, 0.05, 1e-12);
  // Ticks at 0, 0.05 and so on up to 0.45 make 10; the next one, 0.5, would lie beyond 0.46.
  EXPECT_EQ(layout.X.Ticks.size(), 10u);
  EXPECT_EQ(layout.Y.Minimum, 500);
  // The top of 560 m comes from the source series, so the altitude axis must cover both series and
  // not just the smoothed one.
  EXPECT_EQ(layout.Y.Maximum, 560);
  EXPECT_EQ(layout.Y.Step, 10);
  EXPECT_EQ(layout.Y.Ticks, (std::vector<double>{500, 510, 520, 530, 540, 550, 560}));
  EXPECT_TRUE(QRectF(0, 0, 1200, 600).contains(layout.Plot));
  EXPECT_GT(layout.Plot.width(), 1000);
  EXPECT_GT(layout.Plot.height(), 450);
  EXPECT_DOUBLE_EQ(layout.Pixel_X(0), layout.Plot.left());
  EXPECT_DOUBLE_EQ(layout.Pixel_X(length), layout.Plot.right());
  // Pixel rows grow downwards, so the lowest altitude sits at the bottom of the plot and the
  // highest at its top.
  EXPECT_NEAR(layout.Pixel_Y(500), layout.Plot.bottom(), 1e-9);
  EXPECT_NEAR(layout.Pixel_Y(560), layout.Plot.top(), 1e-9);
  // Distance_At undoes Pixel_X; the mouse readout depends on this round trip.
  EXPECT_NEAR(layout.Distance_At(layout.Pixel_X(0.123)), 0.123, 1e-12);

  // Without points the axes fall back to 0..1 km and 0..100 m, so no range has zero width.
  const ProfileLayout empty = Layout_Profile(QRect(0, 0, 1200, 600), ProfileData{}, QApplication::font());
  EXPECT_EQ(empty.X.Minimum, 0);
  EXPECT_EQ(empty.X.Maximum, 1);
  EXPECT_EQ(empty.Y.Minimum, 0);
  EXPECT_EQ(empty.Y.Maximum, 100);
}

TEST_F(ProfileRender, TheDistanceAxisEndsAtTheCoursesLength) {
  // Courses of several lengths in pictures of several widths: the axis's right end is the
  // last point's distance, the ticks stay 1-2-5 multiples up to it.
  for (const double length : {0.35, 7.9, 25.36, 47.3, 139.0, 212.4}) {
    ProfileData data;
    // 101 points evenly spread over the length, with altitudes swinging between about 350 and 450
    // m.
    for (int k = 0; k <= 100; ++k) data.Converted.push_back({length * k / 100, 400 + 50 * std::sin(k / 7.0)});
    data.Source = data.Converted;
    for (const int width : {480, 900, 1200}) {
      SCOPED_TRACE(testing::Message() << length << " km in " << width << " px");
      const ProfileLayout layout = Layout_Profile(QRect(0, 0, width, 400), data, QApplication::font());
      EXPECT_EQ(layout.X.Maximum, length);
      EXPECT_DOUBLE_EQ(layout.Pixel_X(length), layout.Plot.right());
      ASSERT_GE(layout.X.Ticks.size(), 2u);
      EXPECT_LE(layout.X.Ticks.back(), length);
      // One more step would pass the end, so no tick is missing. For a length of 0.46 and a step
      // of 0.05, the last tick is 0.45 and the next 0.5.
      EXPECT_GT(layout.X.Ticks.back() + layout.X.Step, length);
    }
  }
}

TEST_F(ProfileRender, DrawsBothSeriesWhereTheyAre) {
  const ProfileData& data = Small();
  const QImage image = Render(data);
  const ProfileLayout layout = Layout_Profile(image.rect(), data, QApplication::font());
  for (const ProfilePoint& point : data.Converted)
    EXPECT_TRUE(Has_ColourNear(image, layout.Pixel_X(point.DistanceKm), layout.Pixel_Y(point.AltitudeMeters),
                               ConvertedLineColor))
        << "converted point at " << point.DistanceKm << " km";
  // The source peaks at 560 m at 0.4 km, far above the smoothed line there.
  ASSERT_LT(data.Converted[13].AltitudeMeters, 540);
  // 560 m is also the top of the axis, so the peak touches the plot's edge; the check looks one
  // pixel lower, inside the plot.
  EXPECT_TRUE(Has_ColourNear(image, layout.Pixel_X(0.4), layout.Pixel_Y(560) + 1, SourceLineColor));
  // The smoothed line is below 540 m here, at least 20 of the axis's 60 m lower, which is a third
  // of the plot height and far outside the search radius.
  EXPECT_FALSE(Has_ColourNear(image, layout.Pixel_X(0.4), layout.Pixel_Y(560) + 1, ConvertedLineColor));
  // The background is white, also below the course where nothing is drawn.
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
  // At 0.02 km the source line is at about 503.3 m and the smoothed one at about 500.5 m, so 502 m
  // falls in the gap between them.
  EXPECT_EQ(image.pixel(static_cast<int>(layout.Pixel_X(0.02)), static_cast<int>(layout.Pixel_Y(502))),
            qRgb(255, 255, 255));
}

TEST_F(ProfileRender, EmptyAndTinyPicturesDraw) {
  // No points: the axes and "No altitude data" in the middle of the plot, no lines.
  const QImage empty = Render(ProfileData{});
  const QRectF plot = Layout_Profile(empty.rect(), ProfileData{}, QApplication::font()).Plot;
  // The wider radius is needed because the exact centre may fall between the strokes of the
  // letters.
  EXPECT_TRUE(Has_ColourNear(empty, plot.center().x(), plot.center().y(), qRgb(60, 60, 60), 8));
  EXPECT_FALSE(Has_ColourNear(empty, plot.center().x(), plot.center().y(), ConvertedLineColor, 300));
  EXPECT_FALSE(Has_ColourNear(empty, plot.center().x(), plot.center().y(), SourceLineColor, 300));
  // 40 by 30 pixels leave hardly any room for labels and plot; the white corner shows that drawing
  // still took place.
  const QImage tiny = Render(Small(), QSize(40, 30));
  EXPECT_EQ(tiny.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(ProfileRender, ReadoutUnderTheMouse) {
  const ProfileData& data = Small();
  // Altitudes between two points are interpolated linearly and shown in whole metres. At 0.275 km,
  // half way from 515 to 560 m, that gives 537.5, written as 538.
  EXPECT_EQ(Readout_Text(data, 0.12), QStringLiteral("Distance: 0.12 km  Altitude: %1 m  Course: 520 m")
                                          .arg(data.Converted[4].AltitudeMeters, 0, 'f', 0));
  // Between the source points 0.15 km (515 m) and 0.4 km (560 m).
  EXPECT_TRUE(Readout_Text(data, 0.275).endsWith("  Course: 538 m")) << Readout_Text(data, 0.275).toStdString();
  // The course ends at 0.46 km; past it neither series has an altitude, so only the distance
  // remains.
  EXPECT_EQ(Readout_Text(data, 0.48), "Distance: 0.48 km");
  // With no converted points the source supplies the main altitude, and there is no separate
  // course value.
  ProfileData sourceOnly;
  sourceOnly.Source = data.Source;
  EXPECT_EQ(Readout_Text(sourceOnly, 0.12), "Distance: 0.12 km  Altitude: 520 m");

  EXPECT_FALSE(Altitude_At({}, 0));
  // There is no extrapolation: a distance before the first point gives no value, while the last
  // point's own distance still counts.
  EXPECT_FALSE(Altitude_At(data.Source, -0.01));
  EXPECT_EQ(*Altitude_At(data.Source, 0.46), 540);
  // 0.06 km is half way between 500 m at 0 and 520 m at 0.12 km.
  EXPECT_DOUBLE_EQ(*Altitude_At(data.Source, 0.06), 510);

  ProfileWidget widget;
  widget.resize(1200, 600);
  widget.Set_Profile(data);
  const ProfileLayout layout = Layout_Profile(widget.rect(), data, widget.font());
  const int x = static_cast<int>(std::lround(layout.Pixel_X(0.4)));
  // The mouse has whole pixel positions, so the expected text uses the distance at the rounded x,
  // not exactly 0.4 km.
  EXPECT_EQ(widget.Readout_At(x), Readout_Text(data, layout.Distance_At(x)));
  EXPECT_TRUE(widget.Readout_At(x).startsWith("Distance: 0.40 km"));
  EXPECT_EQ(widget.Readout_At(static_cast<int>(layout.Plot.left()) - 5), QString());
}

TEST_F(ProfileRender, WidgetDrawsTheProfileAndTheMouseMarker) {
  ProfileWidget widget;
  widget.resize(900, 450);
  widget.Set_Profile(Small());
  const QImage plain = widget.grab().toImage();
  const ProfileLayout layout = Layout_Profile(widget.rect(), Small(), widget.font());
  const ProfilePoint& point = Small().Converted[10];
  EXPECT_TRUE(Has_ColourNear(plain, layout.Pixel_X(point.DistanceKm), layout.Pixel_Y(point.AltitudeMeters),
                             ConvertedLineColor));

  const QPointF at(layout.Pixel_X(0.3), layout.Plot.center().y());
  // Sent straight to the widget, so the move is handled before the next grab and needs no real
  // mouse or event loop.
  QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &move);
  const QImage marked = widget.grab().toImage();
  EXPECT_NE(marked, plain);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&widget, &leave);
  // Leaving must remove the marker completely: the picture equals the first one pixel for pixel.
  EXPECT_EQ(widget.grab().toImage(), plain);

  // A new profile is drawn, not the kept picture of the old one.
  ProfileData other = Small();
  for (ProfilePoint& p : other.Converted) p.AltitudeMeters = 530;
  widget.Set_Profile(other);
  EXPECT_NE(widget.grab().toImage(), plain);
}

// Adds a fresh temporary folder for each test, removed with its contents when the test object is
// destroyed.
class ProfilePicture : public ProfileRender {
 protected:
  QTemporaryDir dir_;
  QString Path(const QString& Name) const { return dir_.filePath(Name); }
};

TEST_F(ProfilePicture, PngAndSvgAreValidPictures) {
  ASSERT_TRUE(dir_.isValid());
  // An empty string means success; any other result is the error text.
  EXPECT_EQ(Save_ProfilePicture(Small(), Path("a.png")), QString());
  QImage png(Path("a.png"));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), QSize(1200, 600));
  // Images compare equal only in the same format, and a loaded PNG may have another one than the
  // rendered image. PNG is lossless, so every pixel must then match.
  EXPECT_EQ(png, Render(Small()).convertToFormat(png.format()));

  // The suffix chooses the format regardless of case, and an explicit size replaces the default of
  // 1200 by 600.
  EXPECT_EQ(Save_ProfilePicture(Small(), Path("b.PNG"), QSize(640, 320)), QString());
  EXPECT_EQ(QImage(Path("b.PNG")).size(), QSize(640, 320));

  EXPECT_EQ(Save_ProfilePicture(Small(), Path("c.svg")), QString());
  QSvgRenderer svg(Path("c.svg"));
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 1200, 600));
  QFile file(Path("c.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  // The labels are found in the file only if they are stored as text and not as outlines.
  EXPECT_TRUE(text.contains("Distance [km]"));
  EXPECT_TRUE(text.contains("Altitude [m]"));
  EXPECT_TRUE(text.contains(Profile_Title(Small()).toUtf8()));
  // The SVG drawn back shows the bold line where the PNG has it.
  QImage drawn(1200, 600, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&drawn);
    svg.render(&painter, QRectF(drawn.rect()));
  }
  const ProfileLayout layout = Layout_Profile(drawn.rect(), Small(), QApplication::font());
  const ProfilePoint& point = Small().Converted[8];
  EXPECT_TRUE(Has_ColourNear(drawn, layout.Pixel_X(point.DistanceKm), layout.Pixel_Y(point.AltitudeMeters),
                             ConvertedLineColor, 3));
}

TEST_F(ProfilePicture, FailuresAreReportedAndLeaveNoFile) {
  ASSERT_TRUE(dir_.isValid());
  struct Case {
    QString Path;
    QSize Size;
    const char* Says;
  };
  const Case cases[] = {
      {Path("picture.jpg"), QSize(100, 100), ".png or .svg"},
      {Path("picture"), QSize(100, 100), ".png or .svg"},
      {Path("missing/picture.png"), QSize(100, 100), "cannot write the picture"},
      {Path("missing/picture.svg"), QSize(100, 100), "cannot write the picture"},
      {Path("empty.png"), QSize(0, 100), "is empty"},
  };
  for (const Case& c : cases) {
    const QString error = Save_ProfilePicture(Small(), c.Path, c.Size);
    EXPECT_TRUE(error.contains(c.Says)) << c.Path.toStdString() << ": " << error.toStdString();
    // Each message names the path, so the user can see which file failed.
    EXPECT_TRUE(error.contains(c.Path)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(c.Path));
  }
  // A folder of that name stays a folder, and nothing is left beside it.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
  EXPECT_TRUE(Save_ProfilePicture(Small(), Path("folder.png")).contains("cannot write the picture"));
  EXPECT_TRUE(QFileInfo(Path("folder.png")).isDir());
  // The listing covers the whole folder, so it also shows that none of the failed saves above left
  // a partial or temporary file.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"folder.png"});
}

TEST_F(ProfilePicture, WindowShowsTheProfileAndSavesIt) {
  // Allocated with new and never deleted here, because the window deletes itself on closing.
  auto* window = new ProfileWindow;
  EXPECT_EQ(window->windowTitle(), "Korvelin - Profile");
  EXPECT_TRUE(window->isWindow());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->SaveButton()->text(), "Save picture ...");
  window->Set_Profile(Small());
  window->show();
  EXPECT_EQ(window->Profile().Converted.size(), Small().Converted.size());
  // A new load replaces what the open window shows.
  ProfileData next;
  next.CourseName = "next.crs";
  // This profile has source points only, so the window must accept one without a converted series.
  next.Source = {{0, 100}, {1, 200}};
  window->Set_Profile(next);
  EXPECT_EQ(window->Widget()->Profile().CourseName, "next.crs");
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(dir_.isValid());
  EXPECT_EQ(window->Save_Picture(Path("window.svg")), QString());
  EXPECT_TRUE(QSvgRenderer(Path("window.svg")).isValid());
  // Closing deletes the window.
  QPointer<ProfileWindow> watch(window);
  window->close();
  // The deletion is only posted by close(), and no event loop runs in the test, so it is delivered
  // by hand. The QPointer turns null once the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

}  // namespace
}  // namespace korvelin
