// A push button whose caption wraps onto several lines when it is wider than the button,
// as the window's tall buttons ("Garmin Training Center") need. text() stays the caption.
#pragma once

#include <QPushButton>

namespace korvelin {

class WrappingButton final : public QPushButton {
  Q_OBJECT
 public:
  explicit WrappingButton(const QString& Text, QWidget* Parent = nullptr);

  // The rectangle the caption is drawn in, for a button of the given size.
  QRect Caption_Rect(const QSize& ButtonSize) const;
  // Whether the caption, wrapped at blanks, fits a button of the given size.
  bool Caption_Fits(const QSize& ButtonSize) const;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace korvelin
