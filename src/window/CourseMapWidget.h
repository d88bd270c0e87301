// The course on a map: the converted track with its start, finish and direction, the
// points the conversion filled in (once they lie far enough apart to be seen) and where it
// left points out, the course points with their type's symbol and name, a scale bar, and
// under it all, when the settings give a tile server, the map's tiles. The wheel zooms
// about the mouse, dragging moves the map, a double click or the "Fit" button shows the
// whole course. The place under the mouse is reported as a distance along the track, and a
// distance set from outside (the profile's mouse, a chosen course point) is marked. The map
// is drawn once per view and kept as a picture, so the marks follow the mouse cheaply.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QWidget>

#include "window/CourseMap.h"
#include "window/MapLabels.h"
#include "window/MapView.h"
#include "window/Units.h"

class QToolButton;

namespace korvelin {

class MapTiles;

class CourseMapWidget final : public QWidget {
  Q_OBJECT
 public:
  explicit CourseMapWidget(QWidget* Parent = nullptr);

  // Shows Map (copied) fitted to the widget; an empty map shows "No course loaded".
  void Set_Map(CourseMap Map);
  const CourseMap& Map() const noexcept { return map_; }
  void Set_Units(UnitSystem Units);
  // Tiles: the background tiles (not owned, may be null or off).
  void Set_Tiles(MapTiles* Tiles);

  // Shows the whole course, as at a load.
  void Fit_Course();
  const MapView& View() const noexcept { return view_; }
  // Zooms by Factor about the pixel At (as the wheel does).
  void Zoom_At(double Factor, QPointF At);

  // Marks the place at DistanceKm along the track (none: no mark).
  void Set_Marker(std::optional<double> DistanceKm);
  std::optional<double> Marker() const noexcept { return marker_; }
  // Shows course point Index highlighted, and brings it into view when it lies outside.
  void Select_CoursePoint(std::optional<int> Index);
  std::optional<int> Selected_CoursePoint() const noexcept { return selected_; }
  // The pixel of a place on the ground, for the present size and view.
  QPointF Pixel_Of(const MapProjection::Point& Where) const;
  // The distance along the track nearest to pixel At, when the track passes within 24
  // pixels of it.
  std::optional<double> Distance_Near(QPointF At) const;

  // The course point names as last drawn: the box each stands in and the index of its
  // course point (a name left out has none).
  const std::vector<std::pair<QRectF, int>>& Labels() const noexcept { return labels_; }

  QSize sizeHint() const override { return QSize(560, 360); }
  QSize minimumSizeHint() const override { return QSize(200, 140); }

 signals:
  // The mouse is over the track at this distance (km), or left it (none).
  void Hovered(std::optional<double> DistanceKm);
  // A course point's symbol was clicked.
  void CoursePoint_Clicked(int Index);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  // A course point's whole name as its tooltip.
  bool event(QEvent* Event) override;

 private:
  void Paint_Tiles(QPainter& Painter);
  void Paint_Track(QPainter& Painter);
  void Paint_CoursePoints(QPainter& Painter);
  void Paint_ScaleBar(QPainter& Painter);
  std::optional<int> CoursePoint_At(QPointF At) const;
  // What the course points' names keep clear of: the "Fit" button, the scale bar, the
  // tiles' credit.
  std::vector<LabelBox> Kept_Clear() const;
  // Draws the map anew at the next paint (the view, the course or the tiles changed).
  void Redraw();

  CourseMap map_;
  QImage picture_;  // the map without the mouse's mark, as last drawn; null when stale
  // The names drawn in picture_: where each stands and whose it is.
  std::vector<std::pair<QRectF, int>> labels_;
  MapView view_;
  UnitSystem units_ = UnitSystem::Metric;
  MapTiles* tiles_ = nullptr;
  bool fitted_ = true;  // the view is the fitted one (refitted when the widget is resized)
  std::optional<double> marker_;
  std::optional<double> hover_;
  std::optional<int> selected_;
  std::optional<QPointF> dragFrom_;
  bool dragged_ = false;
  QToolButton* fitButton_;
};

}  // namespace korvelin
