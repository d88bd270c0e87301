#include "window/ProfileWidget.h"

#include <utility>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "profile/ProfileRender.h"

namespace korvelin {

ProfileWidget::ProfileWidget(QWidget* Parent) : QWidget(Parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProfileWidget::Set_Profile(ProfileData Data) {
  data_ = std::move(Data);
  picture_ = QImage();
  update();
}

QString ProfileWidget::Readout_At(int X) const {
  const ProfileLayout layout = Layout_Profile(rect(), data_, font());
  if (X < layout.Plot.left() || X > layout.Plot.right()) return QString();
  return Readout_Text(data_, layout.Distance_At(X));
}

QSize ProfileWidget::sizeHint() const { return QSize(900, 450); }
QSize ProfileWidget::minimumSizeHint() const { return QSize(320, 200); }

void ProfileWidget::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  if (picture_.isNull() || picture_.size() != size() * ratio) {
    picture_ = QImage(size() * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    QPainter picturePainter(&picture_);
    picturePainter.setFont(font());
    Render_Profile(picturePainter, rect(), data_);
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
  if (!mouseX_) return;
  const QString readout = Readout_At(*mouseX_);
  if (readout.isEmpty()) return;
  const ProfileLayout layout = Layout_Profile(rect(), data_, font());
  painter.setPen(QPen(QColor(0, 0, 0, 140), 0, Qt::DashLine));
  painter.drawLine(QPointF(*mouseX_, layout.Plot.top()), QPointF(*mouseX_, layout.Plot.bottom()));
  const QFontMetrics metrics(font());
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
}

void ProfileWidget::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::FontChange) picture_ = QImage();
  QWidget::changeEvent(Event);
}

void ProfileWidget::leaveEvent(QEvent*) {
  mouseX_.reset();
  update();
}

}  // namespace korvelin
