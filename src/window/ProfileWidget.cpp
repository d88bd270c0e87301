/*
 * Draws the course profile once into a cached picture, then lays the hover line and its readout
 * over that picture on each repaint. Mouse moves, tooltips, the outside marker and painting all
 * work out the layout afresh from the widget's rectangle, data and font, so pixel columns and
 * distances agree between them. New data, a font or language change, or another size makes the
 * picture stale, and the next paint event rebuilds it. The mouse column and the marker are
 * separate states, and the marker is drawn only when the mouse has no readout to show.
 */
#include "window/ProfileWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "profile/ProfileRender.h"

namespace korvelin {

ProfileWidget::ProfileWidget(QWidget* Parent) : QWidget(Parent) {
  // Without tracking, Qt reports moves only while a button is held, and hovering would show
  // nothing.
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, which relies on the picture covering the
  // whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProfileWidget::Set_Profile(ProfileData Data) {
  data_ = std::move(Data);
  // The paint event compares only sizes, so new data at an unchanged size must drop the picture
  // here.
  picture_ = QImage();
  // The marked distance belonged to the previous course.
  marker_.reset();
  update();
}

QString ProfileWidget::Readout_At(int X) const {
  const ProfileLayout layout = Layout_Profile(rect(), data_, font());
  if (X < layout.Plot.left() || X > layout.Plot.right()) return QString();
  return Readout_Text(data_, layout.Distance_At(X));
}

QString ProfileWidget::Climb_TextAt(int X) const {
  const ProfileLayout layout = Layout_Profile(rect(), data_, font());
  if (data_.Climbs.empty() || X < layout.Plot.left() || X > layout.Plot.right()) return QString();
  const std::optional<ProfileClimb> climb = Climb_At(data_.Climbs, layout.Distance_At(X));
  return climb ? Climb_HoverText(data_, *climb) : QString();
}

bool ProfileWidget::event(QEvent* Event) {
  if (Event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(Event);
    const QString climb = Climb_TextAt(help->pos().x());
    // Off the climbs the tooltip is the widget's own (the title cut to fit, if any). Over
    // one it stays while the mouse is over that climb's span.
    if (!climb.isEmpty()) {
      // Climb_TextAt found a climb at this same column and layout, so the optional dereferenced
      // below holds a value.
      const ProfileLayout layout = Layout_Profile(rect(), data_, font());
      const ProfileClimb span = *Climb_At(data_.Climbs, layout.Distance_At(help->pos().x()));
      // Rounding outwards keeps the whole span inside the rectangle: a climb from pixel 100.4 to
      // 180.2 gives 100 to 181, so 81 wide. The width is at least 1, even for a climb narrower
      // than a pixel.
      const int left = static_cast<int>(std::floor(layout.Pixel_X(span.StartKm)));
      const int right = static_cast<int>(std::ceil(layout.Pixel_X(span.TopKm)));
      QToolTip::showText(help->globalPos(), climb, this,
                         QRect(left, static_cast<int>(layout.Plot.top()), std::max(1, right - left),
                               static_cast<int>(layout.Plot.height())));
      return true;
    }
    if (toolTip().isEmpty()) {
      // Takes down a climb's tooltip that may still be showing when the mouse has moved off the
      // climb.
      QToolTip::hideText();
      Event->ignore();
      return true;
    }
  }
  return QWidget::event(Event);
}

void ProfileWidget::Set_Marker(std::optional<double> DistanceKm) {
  // Setting the same distance again costs no repaint.
  if (marker_ == DistanceKm) return;
  marker_ = DistanceKm;
  update();
}

double ProfileWidget::Pixel_Of(double DistanceKm) const {
  return Layout_Profile(rect(), data_, font()).Pixel_X(DistanceKm);
}

QSize ProfileWidget::sizeHint() const { return QSize(900, 450); }
QSize ProfileWidget::minimumSizeHint() const { return QSize(320, 200); }

void ProfileWidget::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // The picture is kept in device pixels: a 900 x 450 widget at ratio 2 needs 1800 x 900. Moving
  // to a screen with another ratio therefore also rebuilds it.
  if (picture_.isNull() || picture_.size() != size() * ratio) {
    picture_ = QImage(size() * ratio, QImage::Format_RGB32);
    // Lets the painter below work in widget coordinates, the same ones the layout uses.
    picture_.setDevicePixelRatio(ratio);
    QPainter picturePainter(&picture_);
    picturePainter.setFont(font());
    Render_Profile(picturePainter, rect(), data_);
    // A title cut to fit is shown whole on hover.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QString title = Profile_Title(data_);
    // The title's fit depends on data, font and width, and a change in one of these also redraws
    // the picture, so the tooltip is renewed only here.
    setToolTip(Fitted_ProfileTitle(data_, titleFont, width() - 8) == title ? QString() : title);
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
  const ProfileLayout layout = Layout_Profile(rect(), data_, font());
  QString readout = mouseX_ ? Readout_At(*mouseX_) : QString();
  double x = mouseX_ ? *mouseX_ : 0;
  QPen line(QColor(0, 0, 0, 140), 0, Qt::DashLine);
  // With the mouse outside the plot, the marker takes over the line and the readout, in its own
  // colour.
  if (readout.isEmpty() && marker_ && !data_.Converted.empty()) {
    x = layout.Pixel_X(*marker_);
    readout = Readout_Text(data_, *marker_);
    line = QPen(QColor(255, 120, 0), 2);
  }
  if (readout.isEmpty()) return;
  painter.setPen(line);
  painter.drawLine(QPointF(x, layout.Plot.top()), QPointF(x, layout.Plot.bottom()));
  const QFontMetrics metrics(font());
  // The padding adds 12 pixels to the text's width and 6 to its height.
  QRect box = metrics.boundingRect(readout).adjusted(-6, -3, 6, 3);
  box.moveTopLeft(QPoint(static_cast<int>(layout.Plot.left()) + 8, static_cast<int>(layout.Plot.top()) + 8));
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(box);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignCenter, readout);
}

void ProfileWidget::mouseMoveEvent(QMouseEvent* Event) {
  mouseX_ = static_cast<int>(Event->position().x());
  update();
  const ProfileLayout layout = Layout_Profile(rect(), data_, font());
  // Only the column is tested, not the height. Outside the plot's columns, or without profile
  // points, listeners are told that there is no distance.
  if (data_.Converted.empty() || *mouseX_ < layout.Plot.left() || *mouseX_ > layout.Plot.right())
    emit Hovered(std::nullopt);
  else
    emit Hovered(layout.Distance_At(*mouseX_));
}

void ProfileWidget::changeEvent(QEvent* Event) {
  // Neither change alters the size, so the paint event would otherwise go on using the old
  // picture.
  if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LanguageChange) picture_ = QImage();
  QWidget::changeEvent(Event);
}

void ProfileWidget::leaveEvent(QEvent*) {
  mouseX_.reset();
  update();
  emit Hovered(std::nullopt);
}

}  // namespace korvelin
