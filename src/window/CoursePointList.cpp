/*
 * Shows the course points as rows of a table and reports the chosen row's number. Set_Points
 * rebuilds all rows and keeps their data in rows_, from which Show_UnitNames can refill the last
 * column alone when the course format changes. While the code itself changes rows or selection,
 * quiet_ is set, so Chosen is not emitted for those changes.
 */
#include "window/CoursePointList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>

#include <cstring>

#include "window/NoteText.h"

namespace korvelin {

namespace {

// Training Center's point types, for the translations.
constexpr const char* PointTypes[] = {
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Generic"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Summit"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Valley"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Water"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Food"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Danger"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Left"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Right"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Straight"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "First Aid"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "4th Category"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "3rd Category"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "2nd Category"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "1st Category"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Hors Category"),
    QT_TRANSLATE_NOOP("korvelin::CoursePointList", "Sprint"),
};

}  // namespace

CoursePointList::CoursePointList(QWidget* Parent) : QTreeWidget(Parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAlternatingRowColors(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setColumnCount(5);
  // Otherwise the last column would also take spare width, which is meant for the names in column
  // 0.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int Column = 1; Column < 5; ++Column) header()->setSectionResizeMode(Column, QHeaderView::ResizeToContents);
  Set_Headers();
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (quiet_) return;
    const QList<QTreeWidgetItem*> Rows = selectedItems();
    // The row number serves as the course point's index; a selection that has become empty is
    // reported as none.
    emit Chosen(Rows.isEmpty() ? std::nullopt : std::optional<int>(indexOfTopLevelItem(Rows.front())));
  });
}

QString CoursePointList::Type_Text(const std::string& Type) {
  // The comparison ignores case, so "summit" finds "Summit" and gets its translation. A type not
  // in the table is shown as it came. The context passed to translate must equal the one in the
  // table, or the lookup finds nothing.
  for (const char* Known : PointTypes)
    if (qstricmp(Known, Type.c_str()) == 0) return QCoreApplication::translate("korvelin::CoursePointList", Known);
  return QString::fromStdString(Type);
}

// The distance heading depends on units_, so Set_Points stores the new units before calling this.
void CoursePointList::Set_Headers() {
  setHeaderLabels(
      {tr("Course point"), tr("Type"), QString::fromLatin1(Distance_Unit(units_)), tr("Time"), tr("On the unit")});
  headerItem()->setToolTip(4, tr("The name the unit shows: Training Center courses keep 10 characters, FIT "
                                 "courses 15 bytes; a longer name keeps its telling words"));
  headerItem()->setTextAlignment(2, Qt::AlignRight);
  headerItem()->setTextAlignment(3, Qt::AlignRight);
}

void CoursePointList::Set_Points(const CourseMap& Map, UnitSystem Units, CourseFormat Shown) {
  units_ = Units;
  // Clearing a list with a selected row changes the selection, which would otherwise be reported
  // as if the user had chosen nothing.
  quiet_ = true;
  clear();
  Set_Headers();
  rows_ = CoursePoint_Rows(Map, Units);
  for (const CourseMapRow& Row : rows_) {
    // Given the tree as parent, the item appends itself as the next row and belongs to the tree;
    // clear() deletes it.
    auto* Item = new QTreeWidgetItem(this);
    Item->setText(0, QString::fromStdString(Row.Name));
    Item->setToolTip(0, QString::fromStdString(Row.Name));
    Item->setToolTip(4, tr("Training Center: %1\nFIT: %2")
                            .arg(QString::fromStdString(Row.TrainingCenterName), QString::fromStdString(Row.FitName)));
    Item->setText(1, QString::fromStdString(Point_TypeSymbol(Row.Type)) + QLatin1Char(' ') + Type_Text(Row.Type));
    Item->setText(2, Figure_Text(QString::fromStdString(Row.Distance)));
    Item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Item->setText(3, QString::fromStdString(Row.Time));
    Item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
  }
  Show_UnitNames(Shown);
  quiet_ = false;
}

void CoursePointList::Show_UnitNames(CourseFormat Shown) {
  shown_ = Shown;
  // Bounded by both counts, so a call before any points are set does nothing. Row k of the tree
  // always takes its name from rows_[k], which is why the rows must stay in the order they were
  // added.
  for (int k = 0; k < topLevelItemCount() && k < static_cast<int>(rows_.size()); ++k) {
    const CourseMapRow& Row = rows_[static_cast<std::size_t>(k)];
    topLevelItem(k)->setText(4,
                             QString::fromStdString(Shown == CourseFormat::Fit ? Row.FitName : Row.TrainingCenterName));
  }
}

void CoursePointList::Select(std::optional<int> Index) {
  // The selection is set from outside here; silence keeps it from coming back as Chosen and going
  // round in a circle.
  quiet_ = true;
  clearSelection();
  // None or an index out of range leaves the list without a selection, as it was cleared just
  // before.
  if (Index && *Index >= 0 && *Index < topLevelItemCount()) {
    topLevelItem(*Index)->setSelected(true);
    scrollToItem(topLevelItem(*Index));
  }
  quiet_ = false;
}

void CoursePointList::changeEvent(QEvent* Event) {
  // The headings are stored as translated text, so a new language needs them fetched again.
  if (Event->type() == QEvent::LanguageChange) Set_Headers();
  QTreeWidget::changeEvent(Event);
}

}  // namespace korvelin
