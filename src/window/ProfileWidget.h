// The profile as a widget: draws Render_Profile into itself and, while the mouse is over
// the plot, a marker line with the distance and altitude under the mouse. The profile is
// drawn once per size and course and kept as a picture, so moving the mouse stays cheap.
#pragma once

#include <optional>

#include <QImage>
#include <QWidget>

#include "profile/ProfileData.h"

namespace korvelin {

class ProfileWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileWidget(QWidget* Parent = nullptr);

  // Replaces the profile shown and repaints; the data is copied.
  void Set_Profile(ProfileData Data);
  const ProfileData& Profile() const noexcept { return data_; }

  // The readout text for the mouse at widget position X (Readout_Text), or the empty text
  // when X lies outside the plot. Also what the widget draws while the mouse is there.
  QString Readout_At(int X) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  ProfileData data_;
  QImage picture_;  // the profile as last drawn; null, or of another size, when it is stale
  std::optional<int> mouseX_;
};

}  // namespace korvelin
