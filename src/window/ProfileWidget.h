// The profile as a widget: draws Render_Profile into itself and, while the mouse is over
// the plot, a marker line with the distance and altitude under the mouse, which it also
// reports (for the map to mark the place); a distance set from outside (the map's mouse, a
// chosen course point) is marked the same way. Over a shaded climb its tooltip gives the
// climb's figures. The profile is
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

  // The figures of the climb under widget position X (Climb_HoverText), what the tooltip
  // shows there; empty off every climb and outside the plot.
  QString Climb_TextAt(int X) const;

  // Marks DistanceKm (none: no mark) while the mouse is not over the plot.
  void Set_Marker(std::optional<double> DistanceKm);
  std::optional<double> Marker() const noexcept { return marker_; }
  // The pixel column of DistanceKm in the plot at the present size.
  double Pixel_Of(double DistanceKm) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The mouse is over the plot at this distance (km), or left it (none).
  void Hovered(std::optional<double> DistanceKm);

 protected:
  bool event(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  ProfileData data_;
  QImage picture_;  // the profile as last drawn; null, or of another size, when it is stale
  std::optional<int> mouseX_;
  std::optional<double> marker_;
};

}  // namespace korvelin
