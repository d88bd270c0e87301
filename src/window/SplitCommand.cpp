/*
 * Asks where to split a course, makes the stages and reports a failure. Ask turns the dialog into
 * a SplitChoice, which the caller passes to Split. Split hands it to Apply_CourseOperations and
 * catches the exceptions, leaving their reason in failure_. Report shows that reason, so it
 * belongs after Split and before the next one, which clears it.
 */
#include "window/SplitCommand.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <new>

#include "convert/CourseOperand.h"
#include "convert/CourseOperations.h"
#include "window/LoadCommand.h"
#include "window/NoteText.h"

namespace korvelin {

// Course points without a name are left out, since a split is chosen by name. Of several with the
// same name the first sets the place in the list.
std::vector<std::string> SplitCommand::CoursePoint_Names(const LoadedCourse& Course) {
  std::vector<std::string> Names;
  if (!Course.Loaded() || Course.Converted.Block_Count() == 0) return Names;
  for (const OperandCoursePoint& Point : Read_CourseOperand(Course).CoursePoints)
    if (!Point.Point.Name.empty() && std::find(Names.begin(), Names.end(), Point.Point.Name) == Names.end())
      Names.push_back(Point.Point.Name);
  return Names;
}

std::optional<SplitChoice> SplitCommand::Ask(const LoadedCourse& Course, QWidget* Parent) {
  QDialog Dialog(Parent);
  Dialog.setObjectName(QStringLiteral("SplitDialog"));
  Dialog.setWindowTitle(tr("Split course"));
  auto* Every = new QRadioButton(tr("Every (km):"), &Dialog);
  Every->setObjectName(QStringLiteral("SplitEvery"));
  auto* Km = new QDoubleSpinBox(&Dialog);
  Km->setObjectName(QStringLiteral("SplitKm"));
  Km->setRange(1, 10000);
  Km->setDecimals(1);
  Km->setValue(100);
  auto* AtPoints = new QRadioButton(tr("At the course points ticked:"), &Dialog);
  AtPoints->setObjectName(QStringLiteral("SplitAtPoints"));
  auto* Points = new QListWidget(&Dialog);
  Points->setObjectName(QStringLiteral("SplitPoints"));
  for (const std::string& Name : CoursePoint_Names(Course)) {
    auto* Item = new QListWidgetItem(QString::fromStdString(Name), Points);
    Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
    Item->setCheckState(Qt::Unchecked);
  }
  // With no named course points this choice cannot be picked, and splitting by distance remains.
  AtPoints->setEnabled(Points->count() > 0);
  // The two radio buttons share a parent, so Qt keeps them exclusive. The first states are set by
  // hand here; the connections below follow later changes.
  Every->setChecked(true);
  Points->setEnabled(false);
  QObject::connect(AtPoints, &QRadioButton::toggled, Points, &QWidget::setEnabled);
  QObject::connect(Every, &QRadioButton::toggled, Km, &QWidget::setEnabled);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  auto* Column = new QVBoxLayout(&Dialog);
  Column->addWidget(Every);
  Column->addWidget(Km);
  Column->addWidget(AtPoints);
  Column->addWidget(Points);
  Column->addWidget(Buttons);

  if (!services_.Run_Dialog(Dialog)) return std::nullopt;
  SplitChoice Choice;
  if (Every->isChecked()) {
    Choice.EveryKm = Km->value();
    return Choice;
  }
  for (int Row = 0; Row < Points->count(); ++Row)
    if (Points->item(Row)->checkState() == Qt::Checked) Choice.At.push_back(Points->item(Row)->text().toStdString());
  // Ticking nothing gives the same result as cancelling, so the caller cannot tell the two apart.
  if (Choice.At.empty()) return std::nullopt;
  return Choice;
}

std::optional<std::vector<LoadedCourse>> SplitCommand::Split(const LoadedCourse& Course, const SplitChoice& Choice) {
  failure_.clear();
  // The dialog's field starts at 1 km, so this meets choices made elsewhere. Written as a negated
  // comparison, it refuses NaN as well as zero and negative lengths.
  if (Choice.EveryKm && !(*Choice.EveryKm > 0)) {
    failure_ = tr("Give a stage length above 0 km.");
    return std::nullopt;
  }
  CourseOperations Operations;
  // A set distance wins over names in At. Kilometres become metres: 100 gives 100000.
  if (Choice.EveryKm)
    Operations.SplitEveryMeters = *Choice.EveryKm * 1000;
  else
    Operations.SplitAt = Choice.At;
  try {
    std::vector<LoadedCourse> Stages =
        Apply_CourseOperations(Course, Operations, progress_, LoadCommand::Options(services_));
    // Stages count from 1 in their paths, so index 0 becomes stage 1.
    for (std::size_t Number = 0; Number < Stages.size(); ++Number)
      Stages[Number].CoursePath = Stage_CoursePath(Course.CoursePath, Number + 1);
    return Stages;
  } catch (const std::bad_alloc&) {
    failure_ = tr("There is not enough memory to split the course.");
  } catch (const std::exception& Error) {
    failure_ = Failure_Text(Error);
  }
  return std::nullopt;
}

// An empty reason means that the last Split worked or that none has run.
void SplitCommand::Report() const {
  if (failure_.isEmpty()) return;
  services_.Show_Message(tr("The course could not be split."), failure_, MessageIcon::Critical);
}

}  // namespace korvelin
