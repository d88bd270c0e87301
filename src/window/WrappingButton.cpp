/*
 * Draws a push button whose caption breaks at blanks, and tells whether it fits. Caption_Rect asks
 * the style for the room inside the button; paintEvent draws into that rectangle and Caption_Fits
 * measures against it with the same flags, so that check and drawing agree.
 */
#include "window/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvelin {

namespace {
constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
}

WrappingButton::WrappingButton(const QString& Text, QWidget* Parent) : QPushButton(Text, Parent) {}

QRect WrappingButton::Caption_Rect(const QSize& ButtonSize) const {
  QStyleOptionButton Option;
  initStyleOption(&Option);
  Option.rect = QRect(QPoint(0, 0), ButtonSize);
  const QRect Contents = style()->subElementRect(QStyle::SE_PushButtonContents, &Option, this);
  // A little air at the sides, as a plain button leaves it.
  const int Margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &Option, this) / 2;
  return Contents.adjusted(Margin, 0, -Margin, 0);
}

bool WrappingButton::Caption_Fits(const QSize& ButtonSize) const {
  const QRect Room = Caption_Rect(ButtonSize);
  if (Room.width() <= 0 || Room.height() <= 0) return false;
  // Every word must fit a line, and the wrapped lines the height.
  const QFontMetrics Metrics = fontMetrics();
  // Wrapping breaks only between words, so one word wider than the room would stick out however
  // many lines there are.
  for (const QString& Word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (Metrics.horizontalAdvance(Word) > Room.width()) return false;
  // The height of 100000 leaves the lines ample room, so the result shows the height they need.
  const QRect Needed = Metrics.boundingRect(QRect(0, 0, Room.width(), 100000), CaptionFlags, text());
  return Needed.width() <= Room.width() && Needed.height() <= Room.height();
}

void WrappingButton::paintEvent(QPaintEvent*) {
  QStylePainter Painter(this);
  QStyleOptionButton Option;
  initStyleOption(&Option);
  const QString Caption = Option.text;
  // The style draws the button without a caption; otherwise its own text would lie under the
  // wrapped one.
  Option.text.clear();
  Painter.drawControl(QStyle::CE_PushButton, Option);
  Painter.drawItemText(Caption_Rect(size()), CaptionFlags, Option.palette, isEnabled(), Caption, QPalette::ButtonText);
}

}  // namespace korvelin
