// A one-line label for a name that may be longer than its room: text() stays the whole name,
// the label draws it cut with "..." where it does not fit, and then shows it whole as its
// tooltip.
#pragma once

#include <QLabel>

namespace korvelin {

class ElidingLabel final : public QLabel {
  Q_OBJECT
 public:
  explicit ElidingLabel(const QString& Text, QWidget* Parent = nullptr);

  // Shows Text (plain text, one line); the tooltip follows whether it fits.
  void Set_Name(const QString& Text);
  // The text as drawn at the label's present width: the whole text, or its start with "...".
  QString Shown_Text() const;
  // Whether the text is cut at the present width.
  bool Is_Elided() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Update_Tip();
  bool ownTip_ = false;  // the tooltip is the name (and not a tooltip set from outside)
};

}  // namespace korvelin
