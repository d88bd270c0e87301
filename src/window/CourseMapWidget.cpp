/*
 * Paints a course map in two layers: paintEvent builds tiles, track, course points and scale bar
 * into picture_, then copies it to the widget and puts the position mark on top. Changes of view,
 * course, selection or units go through Redraw, which empties picture_ so that the next paint
 * rebuilds it, while a moved mark only asks for an update. Places are held in ground coordinates;
 * view_ and the present widget size turn them into pixels, so drawing and hit tests agree through
 * Pixel_Of. Zooming and dragging clear fitted_, which tells resizeEvent whether to fit the course
 * again.
 */
#include "window/CourseMapWidget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "profile/ProfileRender.h"
#include "window/MapTiles.h"

namespace korvelin {

namespace {

constexpr double FitMargin = 24;      // pixels left free around the fitted course
constexpr double HoverReach = 24;     // pixels within which the mouse is over the track
constexpr double ArrowSpacing = 110;  // pixels between two direction arrows
constexpr double PointRadius = 9;     // a course point's symbol
constexpr double LabelGap = 3;        // pixels between a symbol and its name
constexpr double LabelWidth = 180;    // a longer name is cut, shown whole on hover

const QColor TrackColour(30, 90, 200);
const QColor FilledColour(240, 140, 20);
const QColor LeftOutColour(200, 30, 30);
const QColor MarkerColour(255, 120, 0);

// The climb category is asked first and wins; the other types are told apart by their symbol
// alone, so types that share a symbol share a colour. A symbol that matches no case gives grey.
QColor Type_Colour(const std::string& Type) {
  // A climb's top in its category's colour, as the profile shades the climb.
  if (const ClimbCategory Category = Point_ClimbCategory(Type); Category != ClimbCategory::None)
    return Climb_Color(Category).darker(125);
  const std::string Symbol = Point_TypeSymbol(Type);
  if (Symbol == "\u2190" || Symbol == "\u2192" || Symbol == "\u2191") return QColor(40, 110, 60);
  // size() counts UTF-8 bytes, so an arrow or triangle (three bytes) cannot pass for a short
  // number. An empty symbol is harmless: Symbol[0] is then the terminating zero, which is no
  // digit. The cast matters because isdigit is undefined for negative char values.
  if (Symbol == "\u25B2" || Symbol == "\u25BC" ||
      (Symbol.size() <= 2 && std::isdigit(static_cast<unsigned char>(Symbol[0]))) || Symbol == "HC")
    return QColor(150, 80, 30);
  if (Symbol == "!" || Symbol == "+") return QColor(200, 30, 30);
  if (Symbol == "W" || Symbol == "F") return QColor(30, 110, 170);
  return QColor(90, 90, 90);
}

// Text with a light halo, readable on the track and on tiles.
void Draw_Halo(QPainter& Painter, QPointF At, const QString& Text) {
  // The text becomes a path so that its outline can be stroked. The 3-pixel pen puts half its
  // width outside the letters, a halo of 1.5 pixels, and the dark fill comes second to cover the
  // half that lies inside. At is the left end of the baseline, and the painter's pen and brush
  // stay changed on return.
  QPainterPath Path;
  Path.addText(At, Painter.font(), Text);
  Painter.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawPath(Path);
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(20, 20, 20));
  Painter.drawPath(Path);
}

}  // namespace

CourseMapWidget::CourseMapWidget(QWidget* Parent) : QWidget(Parent), fitButton_(new QToolButton(this)) {
  // Without tracking, Qt sends move events only while a button is held, and the hover mark would
  // never follow the mouse.
  setMouseTracking(true);
  // Qt then skips erasing the background, which holds because paintEvent covers the whole widget
  // with picture_.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  fitButton_->setObjectName(QStringLiteral("FitButton"));
  fitButton_->setText(tr("Fit"));
  fitButton_->setToolTip(tr("Show the whole course (or double-click the map)"));
  fitButton_->setAutoRaise(false);
  connect(fitButton_, &QToolButton::clicked, this, &CourseMapWidget::Fit_Course);
}

void CourseMapWidget::Set_Map(CourseMap Map) {
  map_ = std::move(Map);
  // Marker and hover are distances along the old track and the selection is an index into the old
  // points, so none of them may outlive the course they belong to.
  marker_.reset();
  hover_.reset();
  selected_.reset();
  Fit_Course();
}

void CourseMapWidget::Set_Units(UnitSystem Units) {
  units_ = Units;
  Redraw();
}

// The label boxes describe the picture, so both are dropped together; until the next paint a
// tooltip can only be found through a symbol. update() merely schedules a paint, so several calls
// in a row cost one rebuild.
void CourseMapWidget::Redraw() {
  picture_ = QImage();
  labels_.clear();
  update();
}

void CourseMapWidget::Set_Tiles(MapTiles* Tiles) {
  // Dropping the old connection first keeps a repeated call with the same object from connecting
  // twice. As the pointer is not owned and is used at every rebuild, the caller must set another
  // or null before the tiles object is destroyed.
  if (tiles_ != nullptr) disconnect(tiles_, nullptr, this, nullptr);
  tiles_ = Tiles;
  if (tiles_ != nullptr) connect(tiles_, &MapTiles::Tile_Arrived, this, &CourseMapWidget::Redraw);
  Redraw();
}

void CourseMapWidget::Fit_Course() {
  view_.Fit(map_.West, map_.East, map_.South, map_.North, width(), height(), FitMargin);
  // Set here and cleared by zooming, dragging or centring on a point: as long as it holds, a
  // resize fits the course again instead of keeping the view.
  fitted_ = true;
  Redraw();
}

void CourseMapWidget::Zoom_At(double Factor, QPointF At) {
  view_.Zoom_At(Factor, {At.x(), At.y()}, width(), height());
  fitted_ = false;
  Redraw();
}

void CourseMapWidget::Set_Marker(std::optional<double> DistanceKm) {
  // The marker may be set at every mouse move elsewhere, so an unchanged value costs no repaint.
  // picture_ stays valid in either case, since the mark is not part of it.
  if (marker_ == DistanceKm) return;
  marker_ = DistanceKm;
  update();
}

void CourseMapWidget::Select_CoursePoint(std::optional<int> Index) {
  // An index outside the list counts as no selection. The painting code relies on this and uses
  // selected_ as an index without a check of its own.
  if (Index && (*Index < 0 || std::size_t(*Index) >= map_.CoursePoints.size())) Index.reset();
  selected_ = Index;
  if (selected_) {
    const QPointF At = Pixel_Of(map_.CoursePoints[std::size_t(*selected_)].Where);
    // The view moves only when the point lies outside the widget shrunk by FitMargin on each side.
    // In a widget 560 pixels wide, a point at x = 300 leaves the view alone, while one at x = 550
    // is centred, being beyond 536.
    if (!QRectF(rect()).adjusted(FitMargin, FitMargin, -FitMargin, -FitMargin).contains(At)) {
      view_.Centre_On(map_.CoursePoints[std::size_t(*selected_)].Where);
      fitted_ = false;
    }
  }
  // Needed even when the view stays put: the ring around the chosen point and the order in which
  // names find room are part of picture_.
  Redraw();
}

QPointF CourseMapWidget::Pixel_Of(const MapProjection::Point& Where) const {
  const PixelPoint P = view_.To_Pixel(Where, width(), height());
  return {P.X, P.Y};
}

std::optional<double> CourseMapWidget::Distance_Near(QPointF At) const {
  // The nearest point is sought on the ground, but its distance from the mouse is then measured in
  // pixels, so the reach feels the same at every zoom. The result is that track point's own
  // distance, not a value interpolated between two points.
  const std::optional<std::size_t> Nearest = map_.Nearest_Point(view_.To_Ground({At.x(), At.y()}, width(), height()));
  if (!Nearest) return std::nullopt;
  const QPointF P = Pixel_Of(map_.Track[*Nearest].Where);
  if (std::hypot(P.x() - At.x(), P.y() - At.y()) > HoverReach) return std::nullopt;
  return map_.Track[*Nearest].DistanceKm;
}

std::optional<int> CourseMapWidget::CoursePoint_At(QPointF At) const {
  // Runs backwards because later symbols are painted over earlier ones, so the topmost one is hit.
  // The test comes before the decrement, which ends the loop at zero, or at once for an empty
  // list, without wrapping the unsigned index.
  for (std::size_t k = map_.CoursePoints.size(); k-- > 0;) {
    const QPointF P = Pixel_Of(map_.CoursePoints[k].Where);
    if (std::hypot(P.x() - At.x(), P.y() - At.y()) <= PointRadius + 2) return int(k);
  }
  return std::nullopt;
}

void CourseMapWidget::paintEvent(QPaintEvent*) {
  // The map as last drawn, unless the view, the course or the tiles changed: the mouse's
  // mark alone draws on top of it.
  const qreal Ratio = devicePixelRatioF();
  // The picture is held in device pixels: a widget of 560 x 360 at ratio 2 needs 1120 x 720.
  // Comparing that size also catches a move to a screen with another ratio, which changes no view
  // and calls no Redraw.
  if (picture_.isNull() || picture_.size() != size() * Ratio) {
    picture_ = QImage(size() * Ratio, QImage::Format_RGB32);
    // Set before the painter opens, so that all drawing below uses widget coordinates whatever the
    // ratio.
    picture_.setDevicePixelRatio(Ratio);
    QPainter Base(&picture_);
    // A painter on an image does not take over the widget's font, and the label sizes are measured
    // with font().
    Base.setFont(font());
    Base.setRenderHint(QPainter::Antialiasing);
    Base.fillRect(rect(), QColor(246, 246, 240));
    if (map_.Empty()) {
      Base.setPen(QColor(120, 120, 120));
      Base.drawText(rect(), Qt::AlignCenter, tr("No course loaded"));
    } else {
      // Bottom to top: each call paints over the ones before. Paint_Track reads the first and last
      // track points unchecked, so it may run only in this branch, after the test for an empty
      // map.
      Paint_Tiles(Base);
      Paint_Track(Base);
      Paint_CoursePoints(Base);
      Paint_ScaleBar(Base);
    }
  }
  QPainter Painter(this);
  Painter.drawImage(QPoint(0, 0), picture_);
  if (map_.Empty()) return;
  Painter.setRenderHint(QPainter::Antialiasing);
  // The place set from outside, else the one under the mouse.
  const std::optional<double> Mark = marker_ ? marker_ : hover_;
  if (Mark) {
    // A distance for which the course has no place draws no mark.
    if (const std::optional<MapProjection::Point> Where = map_.Place_At(*Mark)) {
      Painter.setPen(QPen(Qt::white, 2));
      Painter.setBrush(MarkerColour);
      Painter.drawEllipse(Pixel_Of(*Where), 7, 7);
    }
  }
}

void CourseMapWidget::Paint_Tiles(QPainter& Painter) {
  if (tiles_ == nullptr || !tiles_->Enabled()) return;
  const int Zoom = Tile_Zoom(map_.Projection, view_.Metres_PerPixel());
  // The tiles that cover the widget: from its north-west corner to its south-east one.
  const auto NorthWest = map_.Projection.Unproject(view_.To_Ground({0, 0}, width(), height()));
  const auto SouthEast =
      map_.Projection.Unproject(view_.To_Ground({double(width()), double(height())}, width(), height()));
  const TileIndex First = Tile_At(NorthWest.first, NorthWest.second, Zoom);
  const TileIndex Last = Tile_At(SouthEast.first, SouthEast.second, Zoom);
  // Counts the whole grid: 20 by 20 tiles are still drawn, 21 by 20 are not. Leaving here also
  // skips the credit, as no tile is shown.
  if ((Last.X - First.X + 1) * (Last.Y - First.Y + 1) > 400) return;  // never a flood of requests
  Painter.save();
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int Y = First.Y; Y <= Last.Y; ++Y)
    for (int X = First.X; X <= Last.X; ++X) {
      const QImage Tile = tiles_->Tile({Zoom, X, Y});
      // A tile without an image leaves the plain background showing. Tile_Arrived is connected to
      // Redraw, so the map is rebuilt when a tile comes in.
      if (Tile.isNull()) continue;
      // Both corners go through the projection and view that also place the track, so tiles
      // stretch to the present scale, line up with the course and meet their neighbours at shared
      // corners.
      const QPointF From = Pixel_Of(Tile_Corner(map_.Projection, Zoom, X, Y));
      const QPointF To = Pixel_Of(Tile_Corner(map_.Projection, Zoom, X + 1, Y + 1));
      Painter.drawImage(QRectF(From, To), Tile);
    }
  // Whose map it is.
  const QString Host = QUrl(tiles_->Template()).host();
  const QString Credit = Host.contains(QStringLiteral("openstreetmap"))
                             ? tr("Map data \u00a9 OpenStreetMap contributors")
                             : tr("Map tiles: %1").arg(Host);
  const QFontMetrics Metrics(font());
  // The offsets leave 2 pixels to the right and bottom edges and 4 pixels on either side of the
  // text. Kept_Clear reserves the bottom strip of the right half for this box, so moving it means
  // changing both.
  const QRectF Box(width() - Metrics.horizontalAdvance(Credit) - 10, height() - Metrics.height() - 4,
                   Metrics.horizontalAdvance(Credit) + 8, Metrics.height() + 2);
  Painter.fillRect(Box, QColor(255, 255, 255, 200));
  Painter.setPen(QColor(60, 60, 60));
  Painter.drawText(Box, Qt::AlignCenter, Credit);
  Painter.restore();
}

void CourseMapWidget::Paint_Track(QPainter& Painter) {
  // The line through the track's pixels, a point only where it has moved half a pixel.
  QPolygonF Line;
  for (const MapTrackPoint& P : map_.Track) {
    const QPointF At = Pixel_Of(P.Where);
    // The comparison is with the last point kept, not the one just before, so small steps add up:
    // with steps of 0.2 pixels along x, every third point is kept (0.6).
    if (Line.isEmpty() || std::abs(At.x() - Line.back().x()) + std::abs(At.y() - Line.back().y()) >= 0.5) Line << At;
  }
  // The thinning may have dropped the last point; the line must still end at the finish, whose
  // symbol is placed at Line.back().
  if (Pixel_Of(map_.Track.back().Where) != Line.back()) Line << Pixel_Of(map_.Track.back().Where);
  // A line of very many pixels (a course that goes round the same loop many times) is drawn
  // plain: smoothing its edges and its light border would take a noticeable time.
  const bool Plain = Line.size() > 8000;
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, !Plain);
  if (!Plain) {
    Painter.setPen(QPen(QColor(255, 255, 255, 200), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Painter.drawPolyline(Line);
  }
  Painter.setPen(Plain ? QPen(TrackColour, 3, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin)
                       : QPen(TrackColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  Painter.drawPolyline(Line);
  Painter.restore();

  // The direction: an arrowhead on the line every ArrowSpacing pixels, in the line's own
  // colour made darker, wider than the line so that it reads as a mark, not as a gap.
  double Since = ArrowSpacing / 2;
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setPen(QPen(TrackColour.darker(170), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  Painter.setBrush(TrackColour.darker(170));
  for (qsizetype k = 1; k < Line.size(); ++k) {
    const QPointF A = Line[k - 1], B = Line[k];
    const double Length = std::hypot(B.x() - A.x(), B.y() - A.y());
    // Length divides below, so a segment without length has no direction to draw.
    if (Length <= 0) continue;
    double Along = ArrowSpacing - Since;
    while (Along <= Length) {
      const QPointF At = A + (B - A) * (Along / Length);
      // Ahead is the unit vector along the segment and Side the same turned by a quarter. The head
      // has its tip 5 pixels ahead, two corners 4 behind and 5 aside, and a notch 1.5 behind.
      const QPointF Ahead = (B - A) / Length, Side(-Ahead.y(), Ahead.x());
      Painter.drawPolygon(
          QPolygonF{At - Ahead * 4 + Side * 5, At + Ahead * 5, At - Ahead * 4 - Side * 5, At - Ahead * 1.5});
      Along += ArrowSpacing;
    }
    Since = std::fmod(Since + Length, ArrowSpacing);
  }

  // The points the conversion filled in, when the view is close enough to tell them apart.
  const double Spacing = map_.Track.size() > 1 ? (map_.Track.back().DistanceKm - map_.Track.front().DistanceKm) * 1000 /
                                                     double(map_.Track.size() - 1) / view_.Metres_PerPixel()
                                               : 0;
  if (Spacing >= 6) {
    Painter.setPen(QPen(FilledColour.darker(130), 1));
    Painter.setBrush(FilledColour);
    for (std::size_t k = 0; k < map_.Track.size(); ++k)
      if (map_.Track[k].FilledIn) Painter.drawEllipse(Pixel_Of(map_.Track[k].Where), 2.5, 2.5);
  }
  // Where points without a position were left out: a cross and their number.
  for (const MapLeftOut& Out : map_.LeftOut) {
    // After is used as an index into Track without a check, so it must name an existing track
    // point.
    const QPointF At = Pixel_Of(map_.Track[Out.After].Where);
    Painter.setPen(QPen(LeftOutColour, 2.5, Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(At + QPointF(-5, -5), At + QPointF(5, 5));
    Painter.drawLine(At + QPointF(-5, 5), At + QPointF(5, -5));
    // Given the count, tr replaces %n with it and picks the plural form of the present language.
    Draw_Halo(Painter, At + QPointF(8, -6), tr("%n left out", nullptr, Out.Count));
  }

  // Finish under start, so that a loop shows where it begins; on a loop that ends where it
  // began, the finish beside the start.
  const QPointF Start = Line.front();
  QPointF Finish = Line.back();
  // Both symbols are about 14 pixels wide and would hide each other, so ends closer than 12 pixels
  // move the finish 13 right and 13 up. Only the symbol moves, not the line.
  if (std::hypot(Finish.x() - Start.x(), Finish.y() - Start.y()) < 12) Finish += QPointF(13, -13);
  Painter.setPen(QPen(Qt::white, 2));
  Painter.setBrush(Qt::black);
  // A small chequered flag: a black square of 14 pixels, then two white squares of 6 in its upper
  // left and lower right quarters.
  Painter.drawRect(QRectF(Finish - QPointF(7, 7), QSizeF(14, 14)));
  Painter.setBrush(Qt::white);
  Painter.setPen(Qt::NoPen);
  Painter.drawRect(QRectF(Finish - QPointF(6, 6), QSizeF(6, 6)));
  Painter.drawRect(QRectF(Finish, QSizeF(6, 6)));
  Painter.setPen(QPen(Qt::white, 2));
  Painter.setBrush(QColor(30, 150, 60));
  Painter.drawEllipse(Start, 7, 7);
}

void CourseMapWidget::Paint_CoursePoints(QPainter& Painter) {
  QFont Bold = font();
  Bold.setBold(true);
  // The symbols first, then the names where they cover no other name or symbol and stay
  // inside the map (the chosen point's first, then in the course's order); a name that
  // finds no such place is left out, and every name shows whole on hover.
  for (std::size_t k = 0; k < map_.CoursePoints.size(); ++k) {
    const MapCoursePoint& Point = map_.CoursePoints[k];
    const QPointF At = Pixel_Of(Point.Where);
    const bool Chosen = selected_ && std::size_t(*selected_) == k;
    if (Chosen) {
      Painter.setPen(QPen(QColor(255, 200, 0), 4));
      Painter.setBrush(Qt::NoBrush);
      Painter.drawEllipse(At, PointRadius + 4, PointRadius + 4);
    }
    Painter.setPen(QPen(Qt::white, 1.5));
    Painter.setBrush(Type_Colour(Point.Type));
    Painter.drawEllipse(At, PointRadius, PointRadius);
    Painter.setFont(Bold);
    Painter.setPen(Qt::white);
    Painter.drawText(QRectF(At - QPointF(PointRadius, PointRadius), QSizeF(2 * PointRadius, 2 * PointRadius)),
                     Qt::AlignCenter, QString::fromStdString(Point_TypeSymbol(Point.Type)));
  }
  // Draw_Halo takes the painter's font, while the names are measured with font(); left bold, the
  // names would outgrow their boxes.
  Painter.setFont(font());

  const QFontMetricsF Metrics(font());
  std::vector<std::size_t> Order;
  // Place_MapLabels gets its requests in this order. With four points and point 2 chosen it is 2,
  // 0, 1, 3.
  if (selected_) Order.push_back(std::size_t(*selected_));
  for (std::size_t k = 0; k < map_.CoursePoints.size(); ++k)
    if (!selected_ || k != std::size_t(*selected_)) Order.push_back(k);
  // Names, Requests and Places run parallel to Order, not to the course's points; Order[n] leads
  // back to the point's index. A request is therefore made even for an empty name, and that name
  // is skipped only when drawing.
  std::vector<QString> Names;
  std::vector<MapLabelRequest> Requests;
  for (const std::size_t k : Order) {
    const MapCoursePoint& Point = map_.CoursePoints[k];
    const QPointF At = Pixel_Of(Point.Where);
    Names.push_back(Metrics.elidedText(QString::fromStdString(Point.Name), Qt::ElideRight, LabelWidth));
    // The halo reaches a pixel and a half beyond the letters.
    Requests.push_back({At.x(), At.y(), Metrics.horizontalAdvance(Names.back()) + 4, Metrics.height() + 2});
  }
  const std::vector<MapLabelPlace> Places =
      Place_MapLabels(Requests, width(), height(), PointRadius + 1, LabelGap, Kept_Clear());
  labels_.clear();
  for (std::size_t n = 0; n < Places.size(); ++n) {
    if (!Places[n].Shown || Names[n].isEmpty()) continue;
    const LabelBox& Box = Places[n].Box;
    // Two pixels in and one down undo the margin added to the request for the halo, and the ascent
    // leads from the top of the box to the baseline, where Draw_Halo starts.
    Draw_Halo(Painter, QPointF(Box.Left + 2, Box.Top + 1 + Metrics.ascent()), Names[n]);
    labels_.push_back({QRectF(Box.Left, Box.Top, Box.Width, Box.Height), int(Order[n])});
  }
}

std::vector<LabelBox> CourseMapWidget::Kept_Clear() const {
  std::vector<LabelBox> Clear;
  // The "Fit" button, the scale bar and the tiles' credit.
  const QRect Button = fitButton_->geometry().adjusted(-2, -2, 2, 2);
  Clear.push_back({double(Button.left()), double(Button.top()), double(Button.width()), double(Button.height())});
  const QFontMetricsF Metrics(font());
  // The arguments and the box repeat those in Paint_ScaleBar; if one changes alone, names can run
  // into the bar.
  const ScaleBar Bar = Choose_ScaleBar(view_.Metres_PerPixel(), width() / 4.0, units_);
  if (Bar.Pixels > 0)
    Clear.push_back({6, height() - 14 - Metrics.height() - 8, Bar.Pixels + 12, Metrics.height() + 16});
  if (tiles_ != nullptr && tiles_->Enabled())
    Clear.push_back({width() / 2.0, height() - Metrics.height() - 4, width() / 2.0, Metrics.height() + 4});
  return Clear;
}

void CourseMapWidget::Paint_ScaleBar(QPainter& Painter) {
  const ScaleBar Bar = Choose_ScaleBar(view_.Metres_PerPixel(), width() / 4.0, units_);
  if (Bar.Pixels <= 0) return;
  const QFontMetrics Metrics(font());
  // The left end of the bar itself. The ticks rise 5 pixels from it and the text's baseline lies 7
  // above it, so the pale box ends 6 pixels from the widget's left and bottom edges.
  const QPointF Left(12, height() - 14);
  Painter.fillRect(QRectF(Left.x() - 6, Left.y() - Metrics.height() - 8, Bar.Pixels + 12, Metrics.height() + 16),
                   QColor(255, 255, 255, 200));
  Painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
  Painter.drawLine(Left, Left + QPointF(Bar.Pixels, 0));
  Painter.drawLine(Left, Left - QPointF(0, 5));
  Painter.drawLine(Left + QPointF(Bar.Pixels, 0), Left + QPointF(Bar.Pixels, -5));
  Painter.drawText(QPointF(Left.x(), Left.y() - 7), QString::fromStdString(Bar.Text));
}

void CourseMapWidget::resizeEvent(QResizeEvent*) {
  picture_ = QImage();
  const QSize Hint = fitButton_->sizeHint();
  // The button is in no layout, so its place in the upper right corner is worked out anew at each
  // resize. This precedes the refit, whose redraw reads the button's geometry through Kept_Clear.
  fitButton_->setGeometry(width() - Hint.width() - 8, 8, Hint.width(), Hint.height());
  if (fitted_) Fit_Course();
}

void CourseMapWidget::wheelEvent(QWheelEvent* Event) {
  if (map_.Empty()) return;
  // A common wheel reports 120 per notch; finer devices give fractions. Used as an exponent, equal
  // turns cancel out: two notches forward give 1.5625, two back 0.64, and their product is 1.
  const double Steps = Event->angleDelta().y() / 120.0;
  if (Steps == 0) return;
  Zoom_At(std::pow(1.25, Steps), Event->position());
  Event->accept();
}

void CourseMapWidget::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  // A press only notes where it happened; whether it becomes a drag or a click is settled by the
  // moves before the release.
  dragFrom_ = Event->position();
  dragged_ = false;
}

void CourseMapWidget::mouseMoveEvent(QMouseEvent* Event) {
  if (dragFrom_ && (Event->buttons() & Qt::LeftButton)) {
    const QPointF By = Event->position() - *dragFrom_;
    // Less than 3 pixels, across and down together, still counts as a click, so a slightly shaky
    // hand can choose a course point. Once the drag has begun, every move counts.
    if (dragged_ || std::abs(By.x()) + std::abs(By.y()) >= 3) {
      view_.Pan(By.x(), By.y());
      // Pan takes the step since the last move, so the origin follows the mouse. Until the
      // threshold is passed it stays at the press, and the first step then includes those pixels.
      dragFrom_ = Event->position();
      dragged_ = true;
      fitted_ = false;
      setCursor(Qt::ClosedHandCursor);
      Redraw();
    }
    return;
  }
  const std::optional<double> Near = Distance_Near(Event->position());
  // Repaint and signal happen only on a change; moving about near the same track point, or far
  // from the track, stays silent.
  if (Near != hover_) {
    hover_ = Near;
    update();
    emit Hovered(hover_);
  }
}

void CourseMapWidget::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  // A drag that happens to end on a symbol must not choose it.
  if (!dragged_) {
    if (const std::optional<int> Point = CoursePoint_At(Event->position())) emit CoursePoint_Clicked(*Point);
  }
  dragFrom_.reset();
  dragged_ = false;
  unsetCursor();
}

// Replaces QWidget's own handler, which would pass the event to mousePressEvent, so the second
// press of a double click starts no drag.
void CourseMapWidget::mouseDoubleClickEvent(QMouseEvent*) { Fit_Course(); }

void CourseMapWidget::leaveEvent(QEvent*) {
  // No move event follows once the mouse is outside, so the mark is removed here, and listeners
  // are told only if there was one.
  if (!hover_) return;
  hover_.reset();
  update();
  emit Hovered(std::nullopt);
}

bool CourseMapWidget::event(QEvent* Event) {
  if (Event->type() == QEvent::ToolTip) {
    const auto* Help = static_cast<QHelpEvent*>(Event);
    std::optional<int> Point = CoursePoint_At(Help->pos());
    // The boxes of the names are tried only when no symbol was hit. Their indices are valid,
    // because a new course empties labels_ through Redraw.
    for (const auto& [Box, Index] : labels_)
      if (!Point && Box.contains(Help->pos())) Point = Index;
    if (Point) {
      QToolTip::showText(Help->globalPos(), QString::fromStdString(map_.CoursePoints[std::size_t(*Point)].Name), this);
    } else {
      QToolTip::hideText();
      Event->ignore();
    }
    return true;
  }
  return QWidget::event(Event);
}

void CourseMapWidget::changeEvent(QEvent* Event) {
  // The picture contains text in the widget's font and language, such as the names and the number
  // of points left out, so it has to be drawn again.
  if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LanguageChange) picture_ = QImage();
  if (Event->type() == QEvent::LanguageChange) {
    fitButton_->setText(tr("Fit"));
    fitButton_->setToolTip(tr("Show the whole course (or double-click the map)"));
  }
  QWidget::changeEvent(Event);
}

}  // namespace korvelin
