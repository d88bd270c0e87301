// The list of the course's points beside the map: whole name, type (with the map's symbol),
// distance along the track, time after the start and the name the unit will show (the
// chosen output's), one row per course point in the course's order. Choosing a row reports
// its index, for the map and the profile to show the point.
#pragma once

#include <optional>
#include <vector>

#include <QTreeWidget>

#include "convert/ConvertedOutput.h"
#include "window/CourseMap.h"
#include "window/Units.h"

namespace korvelin {

class CoursePointList final : public QTreeWidget {
  Q_OBJECT
 public:
  explicit CoursePointList(QWidget* Parent = nullptr);

  // Shows the course points of Map with distances in Units (the header names the unit), and
  // the names a unit of Shown's format shows.
  void Set_Points(const CourseMap& Map, UnitSystem Units, CourseFormat Shown = CourseFormat::TrainingCenter);
  // Shows the names a unit of Shown's format shows (the format chosen for the output).
  void Show_UnitNames(CourseFormat Shown);
  // Selects row Index (none: no row), without reporting it.
  void Select(std::optional<int> Index);

  // A course point type as the window shows it, in the window's language ("Left" is "Links"
  // in German); an unknown type as it is written.
  static QString Type_Text(const std::string& Type);

 signals:
  void Chosen(std::optional<int> Index);

 protected:
  void changeEvent(QEvent* Event) override;

 private:
  void Set_Headers();
  UnitSystem units_ = UnitSystem::Metric;
  CourseFormat shown_ = CourseFormat::TrainingCenter;
  std::vector<CourseMapRow> rows_;
  bool quiet_ = false;  // a selection made by Select is not reported
};

}  // namespace korvelin
