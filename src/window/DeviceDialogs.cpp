/*
 * Asks the rider's questions in modal dialogs and turns each answer into a plain value for the
 * caller. Each question method builds its dialog on the stack over parent_, blocks in exec() and
 * reads the answer before the dialog goes. Leaving a question without an answer gives the result
 * that does least: -1, Cancel or false.
 */
#include "window/DeviceDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvelin {

UnitChoiceDialog::UnitChoiceDialog(const QStringList& Units, QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("dlgChooseUnit"));
  setWindowTitle(tr("Send to device"));
  auto* Layout = new QVBoxLayout(this);
  auto* Caption = new QLabel(tr("Several Garmin units are connected. Send the course to:"), this);
  Caption->setWordWrap(true);
  Layout->addWidget(Caption);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("DeviceList"));
  list_->addItems(Units);
  // With the first row current, OK at once gives 0; an empty list has no current row, so Chosen()
  // gives -1, as for a cancel.
  list_->setCurrentRow(0);
  Layout->addWidget(list_);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Layout->addWidget(Buttons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int UnitChoiceDialog::Chosen() const { return list_->currentRow(); }

int QtDeviceQuestions::Choose_Unit(const QStringList& Units) {
  UnitChoiceDialog Dialog(Units, parent_);
  // The row stays current after a cancel, so without this test Chosen() would still name a unit.
  if (Dialog.exec() != QDialog::Accepted) return -1;
  return Dialog.Chosen();
}

ExistingCourse QtDeviceQuestions::Ask_Existing(const QString& Name, const QString& Existing, const QString& Unit) {
  // Both names go into one arg() call, so a "%2" inside a file name is not taken for a
  // placeholder.
  QMessageBox Box(QMessageBox::Question, QStringLiteral("Korvelin"),
                  tr("A course named \"%1\" is already on %2.").arg(Existing, Unit), QMessageBox::NoButton, parent_);
  Box.setInformativeText(
      tr("Replace it with \"%1\", or keep both and send this course under the next free name?").arg(Name));
  QPushButton* Replace = Box.addButton(tr("Replace"), QMessageBox::DestructiveRole);
  QPushButton* KeepBoth = Box.addButton(tr("Keep both"), QMessageBox::AcceptRole);
  QPushButton* Cancel = Box.addButton(QMessageBox::Cancel);
  // Enter keeps both, so overwriting takes a deliberate press of Replace.
  Box.setDefaultButton(KeepBoth);
  Box.setEscapeButton(Cancel);
  Box.exec();
  if (Box.clickedButton() == Replace) return ExistingCourse::Replace;
  if (Box.clickedButton() == KeepBoth) return ExistingCourse::KeepBoth;
  return ExistingCourse::Cancel;
}

bool QtDeviceQuestions::Offer_Eject(const QString& Text, const QString& Detail) {
  QMessageBox Box(QMessageBox::NoIcon, QStringLiteral("Korvelin"), Text, QMessageBox::NoButton, parent_);
  Box.setInformativeText(Detail);
  QPushButton* Eject = Box.addButton(tr("Eject"), QMessageBox::AcceptRole);
  QPushButton* Ok = Box.addButton(QMessageBox::Ok);
  Box.setDefaultButton(Ok);
  Box.setEscapeButton(Ok);
  Box.exec();
  // Escape or closing the box counts as OK, so only Eject itself gives true.
  return Box.clickedButton() == Eject;
}

}  // namespace korvelin
