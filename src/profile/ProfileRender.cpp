/*
 * Lays out and paints the altitude profile, and writes it to picture files. Layout_Profile
 * measures the font and the data to fix the plot rectangle and both scales; Render_Profile maps
 * the grid, climbs and curves through that one layout, so they line up. Painting goes from back to
 * front: background, title, grid and axes, climb shading, source line, converted line, then the
 * legend. Save_ProfilePicture runs the same Render_Profile on an SVG generator or an image. The
 * data's unit names only go into texts; no figure is converted here.
 */
#include "profile/ProfileRender.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPaintDevice>
#include <QPolygonF>
#include <QSvgGenerator>

#include "course/CourseError.h"
#include "course/SystemFile.h"
#include "profile/ProfileThinning.h"

namespace korvelin {
namespace {

constexpr double TickLength = 4;
constexpr double PixelsPerXTick = 90;
constexpr double PixelsPerYTick = 45;
// Smallest spans of the two axes. A flat course or a single point would otherwise give Maximum
// equal to Minimum, and Pixel_X and Pixel_Y divide by that difference.
constexpr double MinimumSpanKm = 0.1;
constexpr double MinimumSpanMeters = 10;

const QColor SourceColor = QColor::fromRgb(SourceLineColor);
const QColor ConvertedColor = QColor::fromRgb(ConvertedLineColor);
const QColor GridColor(225, 225, 225);
const QColor AxisColor(60, 60, 60);

// Running range of values. It starts inverted, so the first Add sets both ends (adding 5 gives 5
// .. 5), and Low above High means that nothing was added.
struct Extent {
  double Low = std::numeric_limits<double>::infinity();
  double High = -std::numeric_limits<double>::infinity();
  void Add(double Value) {
    // One infinite value would stretch the range without end and spoil the scale for all the other
    // points, so such values are passed over.
    if (!std::isfinite(Value)) return;
    Low = std::min(Low, Value);
    High = std::max(High, Value);
  }
  bool Empty() const { return Low > High; }
};

QString Text(const std::string& Utf8) { return QString::fromStdString(Utf8); }

// Value with Decimals in the default locale's form, without grouping (as the ticks are).
QString Local_Figure(double Value, int Decimals) {
  // The option is set on this copy, so the program's default locale keeps its own grouping.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(Value, 'f', Decimals);
}

// A figure written with a decimal point ("12.5") with the default locale's decimal sign.
QString Local_Figure(const std::string& Digits) {
  QString figure = Text(Digits);
  figure.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return figure;
}

// Thins the series first and maps only the points that are kept. Columns should be the plot's
// width in device pixels, so that the thinning matches what can be seen.
QPolygonF Polyline(const ProfileSeries& Series, const ProfileLayout& Layout, int Columns) {
  const ProfileSeries thinned = Thin_Series(Series, Layout.X.Minimum, Layout.X.Maximum, Columns);
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(thinned.size()));
  for (const ProfilePoint& point : thinned)
    line.append(QPointF(Layout.Pixel_X(point.DistanceKm), Layout.Pixel_Y(point.AltitudeMeters)));
  return line;
}

void Draw_Series(QPainter& Painter, const QPolygonF& Line, const QPen& Pen) {
  Painter.setPen(Pen);
  // A single point has no segment, and the loop below would draw nothing for it.
  if (Line.size() == 1) {
    Painter.drawPoint(Line.front());
    return;
  }
  // A wide pen strokes one polyline as a single self-overlapping outline, which gets slow
  // for thousands of points (about a second for 4000); short pieces that share their end
  // points draw the same opaque line some 25 times faster.
  constexpr qsizetype Piece = 8;
  // Each piece takes 8 segments, so 9 points, and the next starts on its last point. 20 points
  // give 0-8, 8-16 and 16-19; with 17 points the loop ends after 8-16, as no segment is left.
  for (qsizetype from = 0; from + 1 < Line.size(); from += Piece) {
    const qsizetype count = std::min(Piece + 1, Line.size() - from);
    Painter.drawPolyline(Line.constData() + from, static_cast<int>(count));
  }
}

}  // namespace

// Does not clamp: a distance off the scale lands outside Plot, and Render_Profile relies on its
// clipping for that. With Plot from 60, 900 wide, and a scale of 0 .. 45, a distance of 22.5 maps
// to 510.
double ProfileLayout::Pixel_X(double DistanceKm) const {
  return Plot.left() + (DistanceKm - X.Minimum) / (X.Maximum - X.Minimum) * Plot.width();
}

// Measured up from the bottom edge, because pixel rows count downwards while altitudes rise.
double ProfileLayout::Pixel_Y(double AltitudeMeters) const {
  return Plot.bottom() - (AltitudeMeters - Y.Minimum) / (Y.Maximum - Y.Minimum) * Plot.height();
}

double ProfileLayout::Distance_At(double PixelX) const {
  // Plot is empty in a default-constructed layout, and the division below needs a positive width.
  // A pixel beside the plot is not clamped and gives a distance beyond the scale, so a caller must
  // check for that.
  if (!(Plot.width() > 0)) return X.Minimum;
  return X.Minimum + (PixelX - Plot.left()) / Plot.width() * (X.Maximum - X.Minimum);
}

// The order of the steps matters: the height fixes the altitude ticks, their widest label fixes
// the left edge, and only then is the width known from which the distance ticks follow.
ProfileLayout Layout_Profile(const QRect& Area, const ProfileData& Data, const QFont& Font) {
  const QFontMetricsF metrics(Font);
  const double line = metrics.height();
  Extent distance;
  Extent altitude;
  for (const ProfileSeries* series : {&Data.Source, &Data.Converted})
    for (const ProfilePoint& point : *series) {
      distance.Add(point.DistanceKm);
      altitude.Add(point.AltitudeMeters);
    }
  if (distance.Empty()) distance = {0, 1};
  if (altitude.Empty()) altitude = {0, 100};

  ProfileLayout layout;
  layout.Area = Area;
  // The title's line, then the legend's, then the plot.
  const double top = Area.top() + 3.4 * line;
  // Top plus height is the true lower edge; QRect::bottom() would be one pixel less.
  const double bottom = Area.top() + Area.height() - 2.8 * line;
  // Keeps the plot at least one pixel high in an area too small for its margins, so that Pixel_Y
  // stays usable; the interval count is then 0, which Make_AxisScale takes as 1. With a line
  // height of 15 and an area 600 high from 0, the plot runs from 51 to 558, and 507 / 45 allows 11
  // intervals.
  const double height = std::max(1.0, bottom - top);
  layout.Y = Make_AxisScale(altitude.Low, altitude.High, static_cast<int>(height / PixelsPerYTick), MinimumSpanMeters);
  double labelWidth = 0;
  for (double tick : layout.Y.Ticks)
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Local_Figure(Format_Tick(tick, layout.Y.Step))));
  // The 1.6 lines hold the turned axis title, which Render_Profile centres 0.8 lines in from the
  // left; the rest is the widest label, the tick mark and a small gap. Change these together with
  // the drawing.
  const double left = Area.left() + 1.6 * line + labelWidth + TickLength + 4;
  // Distance labels are centred on their ticks, so the last one can reach past the plot by half
  // its width; this margin makes room for it.
  const double right = Area.left() + Area.width() - std::max(20.0, 2.5 * metrics.averageCharWidth());
  const double width = std::max(1.0, right - left);
  // The distance axis ends where the course ends.
  layout.X = Make_EndingAxisScale(distance.Low, distance.High, static_cast<int>(width / PixelsPerXTick), MinimumSpanKm);
  layout.Plot = QRectF(left, top, width, height);
  return layout;
}

QString Profile_Title(const ProfileData& Data) {
  QString title;
  // The separator is added at once and its three characters are cut off again when there are no
  // totals: "ride - " becomes "ride".
  if (!Data.CourseName.empty()) title = Text(Data.CourseName) + QStringLiteral(" - ");
  // Without a course there are no totals to tell.
  if (Data.Source.empty() && Data.Converted.empty()) return title.chopped(title.isEmpty() ? 0 : 3);
  const QString unit = Text(Data.AltitudeUnit);
  // The arg() calls apply to the translated text before it is appended, so a course name that
  // contains "%1" is left as it is.
  title += QCoreApplication::translate("korvelin::ProfileRender", "Total increase [%1]: %2 - Total decrease [%1]: %3")
               .arg(unit)
               .arg(Data.TotalIncrease)
               .arg(Data.TotalDecrease);
  return title;
}

QString Fitted_ProfileTitle(const ProfileData& Data, const QFont& Font, double Width) {
  const QFontMetricsF metrics(Font);
  const QString whole = Profile_Title(Data);
  if (Width <= 0) return QString();
  if (metrics.horizontalAdvance(whole) <= Width) return whole;
  if (!Data.CourseName.empty()) {
    // Clearing the name in a copy makes Profile_Title give the totals alone, so their wording
    // stays in one place. The copy includes both series, a cost paid only when the whole title
    // does not fit.
    ProfileData unnamed = Data;
    unnamed.CourseName.clear();
    const QString totals = QStringLiteral(" - ") + Profile_Title(unnamed);
    const double room = Width - metrics.horizontalAdvance(totals);
    const QString name = metrics.elidedText(Text(Data.CourseName), Qt::ElideMiddle, room);
    // A name cut to nothing but the ellipsis says nothing: then the whole title is cut.
    if (room > 0 && name.size() > 1) {
      const QString fitted = name + totals;
      // Measured again as one text, because the widths of two parts need not add up exactly to the
      // width of the joined text.
      if (metrics.horizontalAdvance(fitted) <= Width) return fitted;
    }
  }
  return metrics.elidedText(whole, Qt::ElideRight, Width);
}

QColor Climb_Color(ClimbCategory Category) {
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when a category is added. None, and a value outside the enumeration, end at the grey below.
  switch (Category) {
    case ClimbCategory::Fourth:
      return QColor(110, 180, 70);
    case ClimbCategory::Third:
      return QColor(225, 185, 30);
    case ClimbCategory::Second:
      return QColor(240, 130, 30);
    case ClimbCategory::First:
      return QColor(215, 60, 50);
    case ClimbCategory::Hors:
      return QColor(130, 50, 150);
    case ClimbCategory::None:
      break;
  }
  return QColor(150, 150, 150);
}

QString Climb_ShortName(ClimbCategory Category) {
  switch (Category) {
    case ClimbCategory::Fourth:
      return QCoreApplication::translate("korvelin::ProfileRender", "Cat 4");
    case ClimbCategory::Third:
      return QCoreApplication::translate("korvelin::ProfileRender", "Cat 3");
    case ClimbCategory::Second:
      return QCoreApplication::translate("korvelin::ProfileRender", "Cat 2");
    case ClimbCategory::First:
      return QCoreApplication::translate("korvelin::ProfileRender", "Cat 1");
    case ClimbCategory::Hors:
      return QCoreApplication::translate("korvelin::ProfileRender", "HC");
    case ClimbCategory::None:
      break;
  }
  return QString();
}

QString Climb_CategoryName(ClimbCategory Category) {
  switch (Category) {
    case ClimbCategory::Fourth:
      return QCoreApplication::translate("korvelin::ProfileRender", "4th Category");
    case ClimbCategory::Third:
      return QCoreApplication::translate("korvelin::ProfileRender", "3rd Category");
    case ClimbCategory::Second:
      return QCoreApplication::translate("korvelin::ProfileRender", "2nd Category");
    case ClimbCategory::First:
      return QCoreApplication::translate("korvelin::ProfileRender", "1st Category");
    case ClimbCategory::Hors:
      return QCoreApplication::translate("korvelin::ProfileRender", "Hors Category");
    case ClimbCategory::None:
      break;
  }
  return QCoreApplication::translate("korvelin::ProfileRender", "Uncategorised");
}

QString Climb_HoverText(const ProfileData& Data, const ProfileClimb& Climb) {
  const QString distanceUnit = Text(Data.DistanceUnit), altitudeUnit = Text(Data.AltitudeUnit);
  // The arg() overload with several texts fills all its markers in one pass, so an inserted text
  // is not searched for markers again. The bare per cent signs stay, as no digit follows them.
  return Climb_CategoryName(Climb.Category) + QLatin1Char('\n') +
         QCoreApplication::translate("korvelin::ProfileRender", "Length: %1 %2  Gain: %3 %4")
             .arg(Local_Figure(Climb.Length, 2), distanceUnit, Local_Figure(Climb.Gain, 0), altitudeUnit) +
         QLatin1Char('\n') +
         QCoreApplication::translate("korvelin::ProfileRender", "Average grade: %1 %  Steepest 100 m: %2 %")
             .arg(Local_Figure(Climb.AverageGrade, 1), Local_Figure(Climb.SteepestGrade, 1));
}

QString Readout_Text(const ProfileData& Data, double DistanceKm) {
  const QString distanceUnit = Text(Data.DistanceUnit), altitudeUnit = Text(Data.AltitudeUnit);
  QString text = QCoreApplication::translate("korvelin::ProfileRender", "Distance: %1 %2")
                     .arg(Local_Figure(DistanceKm, 2))
                     .arg(distanceUnit);
  const bool hasConverted = !Data.Converted.empty();
  const auto main = Altitude_At(hasConverted ? Data.Converted : Data.Source, DistanceKm);
  if (main)
    text += QStringLiteral("  ") + QCoreApplication::translate("korvelin::ProfileRender", "Altitude: %1 %2")
                                       .arg(Local_Figure(*main, 0))
                                       .arg(altitudeUnit);
  // Looked up independently of the converted altitude: where only the source series reaches
  // DistanceKm, its figure still appears without an "Altitude" part before it.
  if (hasConverted) {
    if (const auto source = Altitude_At(Data.Source, DistanceKm))
      text += QStringLiteral("  ") + QCoreApplication::translate("korvelin::ProfileRender", "Course: %1 %2")
                                         .arg(Local_Figure(*source, 0))
                                         .arg(altitudeUnit);
  }
  return text;
}

void Render_Profile(QPainter& Painter, const QRect& Area, const ProfileData& Data) {
  Painter.save();
  // The painter's own font sets every margin and text size here. Code that maps mouse positions
  // back with Distance_At must call Layout_Profile with the same area, data and font, or its
  // positions will not match the picture.
  const QFont font = Painter.font();
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  const ProfileLayout layout = Layout_Profile(Area, Data, font);
  const QRectF& plot = layout.Plot;

  Painter.fillRect(Area, Qt::white);
  // Off for the grid and axes, so that their thin lines stay sharp instead of being blended over
  // two pixel rows; it is turned on again for the curves and the legend.
  Painter.setRenderHint(QPainter::Antialiasing, false);

  // Title.
  QFont titleFont = font;
  titleFont.setBold(true);
  Painter.setFont(titleFont);
  Painter.setPen(Qt::black);
  const double titleBottom = Area.top() + 1.7 * line;
  // Fitted with the bold font it is drawn in; widths measured in the plain font could be too small
  // and let the title run over.
  Painter.drawText(QRectF(Area.left(), Area.top(), Area.width(), titleBottom - Area.top()), Qt::AlignCenter,
                   Fitted_ProfileTitle(Data, titleFont, Area.width() - 8));
  Painter.setFont(font);

  // Grid, ticks and their labels.
  for (double tick : layout.X.Ticks) {
    const double x = layout.Pixel_X(tick);
    // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale. The axis pen set
    // after it also colours the label, since drawText uses the current pen.
    Painter.setPen(QPen(GridColor, 0));
    Painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    Painter.setPen(QPen(AxisColor, 0));
    Painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + TickLength));
    Painter.drawText(QRectF(x - 60, plot.bottom() + TickLength + 1, 120, line), Qt::AlignHCenter | Qt::AlignTop,
                     Local_Figure(Format_Tick(tick, layout.X.Step)));
  }
  for (double tick : layout.Y.Ticks) {
    const double y = layout.Pixel_Y(tick);
    Painter.setPen(QPen(GridColor, 0));
    Painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    Painter.setPen(QPen(AxisColor, 0));
    Painter.drawLine(QPointF(plot.left() - TickLength, y), QPointF(plot.left(), y));
    const double labelRight = plot.left() - TickLength - 3;
    Painter.drawText(QRectF(labelRight - 200, y - line / 2, 200, line), Qt::AlignRight | Qt::AlignVCenter,
                     Local_Figure(Format_Tick(tick, layout.Y.Step)));
  }
  Painter.setPen(QPen(AxisColor, 0));
  // A brush left set by the caller would make drawRect fill the plot and hide the grid.
  Painter.setBrush(Qt::NoBrush);
  Painter.drawRect(plot);

  // Axis titles.
  Painter.drawText(
      QRectF(plot.left(), plot.bottom() + TickLength + 1 + line, plot.width(), 1.5 * line), Qt::AlignCenter,
      QCoreApplication::translate("korvelin::ProfileRender", "Distance [%1]").arg(Text(Data.DistanceUnit)));
  Painter.save();
  // Moving to the middle of the title before turning makes that point the new origin, so the text
  // box is centred on 0. After the turn its width runs along the plot's height, and the text reads
  // upwards.
  Painter.translate(Area.left() + 0.8 * line, plot.center().y());
  Painter.rotate(-90);
  Painter.drawText(
      QRectF(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
      QCoreApplication::translate("korvelin::ProfileRender", "Altitude [%1]").arg(Text(Data.AltitudeUnit)));
  Painter.restore();

  // The two series, thinned to the device's pixel columns of the plot.
  double pixelRatio = 1;
  if (const QPaintDevice* device = Painter.device()) pixelRatio = std::max(1.0, device->devicePixelRatioF());
  // Counted in device pixels, so a high-density screen keeps its detail: a plot 900 wide at a
  // ratio of 2 gives 1800 columns.
  const int columns = std::max(1, static_cast<int>(std::ceil(plot.width() * pixelRatio)));
  Painter.save();
  // One pixel wider than the plot on each side, so that a curve running along the frame is not cut
  // to half its width.
  Painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
  Painter.setRenderHint(QPainter::Antialiasing, true);
  if (Data.Source.empty() && Data.Converted.empty()) {
    Painter.setPen(AxisColor);
    Painter.drawText(plot, Qt::AlignCenter, QCoreApplication::translate("korvelin::ProfileRender", "No altitude data"));
  }
  QPen thin(SourceColor, 1.0);
  thin.setCosmetic(true);
  QPen bold(ConvertedColor, 2.5);
  // Draw_Series strokes separate pieces, which get no join where they meet; the round caps close
  // the notch that a bend would show there.
  bold.setCapStyle(Qt::RoundCap);
  bold.setJoinStyle(Qt::RoundJoin);
  // The climbs, shaded under the converted line, lighter than the lines over them.
  for (const ProfileClimb& climb : Data.Climbs) {
    const ProfileSeries outline = Climb_Outline(Data.Converted, climb);
    if (outline.empty()) continue;
    // The outline runs from the climb's start to its top; the corner below the top, then the one
    // below the start, lead back round and the polygon closes itself. With the two corners
    // swapped, its sides would cross.
    QPolygonF area = Polyline(outline, layout, columns);
    area.append(QPointF(layout.Pixel_X(climb.TopKm), plot.bottom()));
    area.append(QPointF(layout.Pixel_X(climb.StartKm), plot.bottom()));
    QColor fill = Climb_Color(climb.Category);
    fill.setAlpha(120);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(fill);
    Painter.drawPolygon(area);
  }
  Painter.setBrush(Qt::NoBrush);
  // Drawn first, so that the bold converted line lies over the thin one where they meet.
  if (!Data.Source.empty()) Draw_Series(Painter, Polyline(Data.Source, layout, columns), thin);
  if (!Data.Converted.empty()) Draw_Series(Painter, Polyline(Data.Converted, layout, columns), bold);
  Painter.restore();

  // Legend, on its own line between the title and the plot, in the middle.
  struct Entry {
    QString Label;
    QPen Pen;
    bool Shown;
    // Whether this colour is valid decides how the entry is measured and drawn; the default
    // QColor() is invalid and means a line sample.
    QColor Fill = QColor();  // a climb's: a filled square instead of a line
  };
  std::vector<Entry> entries = {
      {QCoreApplication::translate("korvelin::ProfileRender", "Course as read"), thin, !Data.Source.empty()},
      {QCoreApplication::translate("korvelin::ProfileRender", "Converted, smoothed"), bold, !Data.Converted.empty()}};
  // Goes through the categories rather than the climbs, so several climbs of one category share
  // one entry and the order is fixed, hardest first, wherever they lie on the course.
  for (const ClimbCategory category :
       {ClimbCategory::Hors, ClimbCategory::First, ClimbCategory::Second, ClimbCategory::Third, ClimbCategory::Fourth})
    if (std::any_of(Data.Climbs.begin(), Data.Climbs.end(),
                    [category](const ProfileClimb& Climb) { return Climb.Category == category; })) {
      QColor fill = Climb_Color(category);
      fill.setAlpha(120);
      entries.push_back({Climb_ShortName(category), QPen(Qt::NoPen), true, fill});
    }
  constexpr double Sample = 28, SampleGap = 6, EntryGap = 24;
  const double square = std::round(0.7 * line);
  const auto Sample_Width = [&](const Entry& E) { return E.Fill.isValid() ? square : Sample; };
  // The gap is added only once some width is there, so none comes before the first entry. Two line
  // entries with labels of 100 and 130 take 134 + 24 + 164 = 322.
  const auto Legend_Width = [&] {
    double width = 0;
    for (const Entry& entry : entries)
      if (entry.Shown)
        width += (width > 0 ? EntryGap : 0) + Sample_Width(entry) + SampleGap + metrics.horizontalAdvance(entry.Label);
    return width;
  };
  // Where the line is too short, each label gets its share of it, cut at its end.
  if (Legend_Width() > Area.width() - 8) {
    const int shown =
        int(std::count_if(std::begin(entries), std::end(entries), [](const Entry& E) { return E.Shown; }));
    // The room left after the gaps is split evenly, then the sample and its gap are taken off. An
    // area 300 wide with two entries leaves (300 - 8 - 24) / 2 - 28 - 6 = 100 for each label. In a
    // very narrow area this turns negative, hence the floor of 0 below.
    const double share = (Area.width() - 8 - (shown - 1) * EntryGap) / std::max(1, shown) - Sample - SampleGap;
    for (Entry& entry : entries) entry.Label = metrics.elidedText(entry.Label, Qt::ElideRight, std::max(0.0, share));
  }
  // Measured again, because the labels may have just been shortened and centring needs their final
  // width.
  const double legendWidth = Legend_Width();
  double x = Area.left() + std::max(4.0, (Area.width() - legendWidth) / 2);
  // Puts the legend's middle 2.4 lines below the top, between the title's end at 1.7 and the
  // plot's start at 3.4; Layout_Profile holds the matching figure.
  const double y = titleBottom + 0.7 * line;
  Painter.save();
  // Even with empty labels, the samples and gaps can be wider than a very narrow area.
  Painter.setClipRect(Area);
  Painter.setRenderHint(QPainter::Antialiasing, true);
  for (const Entry& entry : entries) {
    if (!entry.Shown) continue;
    const double textWidth = metrics.horizontalAdvance(entry.Label);
    if (entry.Fill.isValid()) {
      Painter.fillRect(QRectF(x, y - square / 2, square, square), entry.Fill);
    } else {
      Painter.setPen(entry.Pen);
      Painter.drawLine(QPointF(x, y), QPointF(x + Sample, y));
    }
    // These steps must add up to what Legend_Width counts, or the legend is no longer centred.
    x += Sample_Width(entry) + SampleGap;
    Painter.setPen(Qt::black);
    Painter.drawText(QRectF(x, y - line / 2, textWidth + 2, line), Qt::AlignLeft | Qt::AlignVCenter, entry.Label);
    x += textWidth + EntryGap;
  }
  Painter.restore();

  Painter.restore();
}

QString Save_ProfilePicture(const ProfileData& Data, const QString& Path, QSize Size) {
  // Only the part after the last dot counts, in lower case: "tour.v2.SVG" gives "svg".
  const QString suffix = QFileInfo(Path).suffix().toLower();
  const bool svg = suffix == QLatin1String("svg");
  if (!svg && suffix != QLatin1String("png"))
    return QStringLiteral("Cannot save \"%1\": the file name must end in .png or .svg").arg(Path);
  if (Size.isEmpty())
    return QStringLiteral("Cannot save \"%1\": the picture size %2 x %3 is empty")
        .arg(Path)
        .arg(Size.width())
        .arg(Size.height());

  // The picture goes to a temporary file, and Commit is the last step. Each early return below
  // leaves before it, so a failed drawing or write does not replace an earlier picture.
  try {
    // The core's paths are UTF-8 (what Qt's 8-bit file names are everywhere but Windows).
    FileReplacement replacement(Path.toStdString(), "the picture ");
    replacement.Close_Handle();  // QFile opens it by name
    QFile file(QString::fromStdString(replacement.Temporary_Path()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return QStringLiteral("cannot write the picture \"%1\": %2").arg(Path, file.errorString());
    const QRect area(QPoint(0, 0), Size);
    if (svg) {
      QSvgGenerator generator;
      generator.setOutputDevice(&file);
      generator.setSize(Size);
      generator.setViewBox(area);
      // Text as large as in a PNG picture of the same size (the images' 96 dots per inch).
      generator.setResolution(96);
      generator.setTitle(QStringLiteral("Korvelin - Profile"));
      generator.setDescription(Profile_Title(Data));
      QPainter painter;
      if (!painter.begin(&generator)) return QStringLiteral("Cannot draw \"%1\"").arg(Path);
      Render_Profile(painter, area, Data);
      // The generator completes its document when painting ends, so this must come before the
      // flush below.
      painter.end();
    } else {
      QImage image(Size, QImage::Format_RGB32);
      if (image.isNull())
        return QStringLiteral("Cannot save \"%1\": no memory for a picture of %2 x %3")
            .arg(Path)
            .arg(Size.width())
            .arg(Size.height());
      image.fill(Qt::white);
      {
        // The inner block ends the painter before the image is saved, so that all drawing is
        // finished by then.
        QPainter painter(&image);
        Render_Profile(painter, area, Data);
      }
      if (!image.save(&file, "PNG"))
        return QStringLiteral("cannot write the picture \"%1\": %2").arg(Path, file.errorString());
    }
    // Buffered data may reach the disk only here, so a full disk can first show at this point; the
    // check has to come before Commit.
    if (!file.flush()) return QStringLiteral("cannot write the picture \"%1\": %2").arg(Path, file.errorString());
    file.close();
    replacement.Commit();
  } catch (const CourseError& Error) {
    return QString::fromUtf8(Error.what());
  }
  return QString();
}

}  // namespace korvelin
