/*
 * Paints a label's text cut to its present width while text() keeps it whole. Set_Name and each
 * resize call Update_Tip, since either can change whether the text fits.
 */
#include "window/ElidingLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

namespace korvelin {

ElidingLabel::ElidingLabel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent) {
  // Markup in a name is shown as typed, so the drawn text matches what the font metrics measure.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ElidingLabel::Set_Name(const QString& Text) {
  setText(Text);
  Update_Tip();
}

QString ElidingLabel::Shown_Text() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidingLabel::Is_Elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

QSize ElidingLabel::minimumSizeHint() const {
  // Any width: what does not fit is elided.
  const QSize Hint = QLabel::minimumSizeHint();
  // QLabel's own hint would hold the layout to the whole text's width.
  return QSize(fontMetrics().horizontalAdvance(QStringLiteral("...")), Hint.height());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  style()->drawItemText(&Painter, contentsRect(), int(alignment()), palette(), isEnabled(), Shown_Text(),
                        foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent* Event) {
  QLabel::resizeEvent(Event);
  Update_Tip();
}

void ElidingLabel::Update_Tip() {
  if (Is_Elided()) {
    setToolTip(text());
    ownTip_ = true;
  } else if (ownTip_) {
    // Clears only a tooltip set here, so one from outside survives while the text fits.
    setToolTip(QString());
    ownTip_ = false;
  }
}

}  // namespace korvelin
