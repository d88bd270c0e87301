// The questions "Send to device" may ask the rider: which of several connected units to
// write to, what to do when a course of that name is already on the unit, and, once it is
// sent, whether to eject the unit. The window
// asks them through DeviceQuestions, so that tests answer them without a modal dialog;
// QtDeviceQuestions shows the dialogs.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;

namespace korvelin {

// What to do with a course of the same name already on the unit.
enum class ExistingCourse {
  Replace,   // write over it
  KeepBoth,  // write the course under the next free name
  Cancel,    // write nothing
};

class DeviceQuestions {
 public:
  virtual ~DeviceQuestions() = default;
  // Units: one line per unit found (its model and where it is mounted), at least two. Returns
  // the index of the unit chosen, or -1 when the rider cancelled.
  virtual int Choose_Unit(const QStringList& Units) = 0;
  // Name: the course's file name; Existing: the name of the file already there (the same
  // in another case, perhaps); Unit: how the unit is named in the question.
  virtual ExistingCourse Ask_Existing(const QString& Name, const QString& Existing, const QString& Unit) = 0;
  // Says Text (that the course was sent) with Detail, offering to eject the unit; true when
  // the rider chose to eject it.
  virtual bool Offer_Eject(const QString& Text, const QString& Detail) = 0;
};

// The small modal dialog "Send to device" that lists the units (object name
// dlgChooseUnit, its list DeviceList), the first one selected; OK takes the selected one, a
// double click the one clicked.
class UnitChoiceDialog final : public QDialog {
  Q_OBJECT
 public:
  UnitChoiceDialog(const QStringList& Units, QWidget* Parent = nullptr);
  // The selected unit's index, or -1.
  int Chosen() const;

 private:
  QListWidget* list_;
};

// The dialogs over Parent (not owned; may be null).
class QtDeviceQuestions final : public DeviceQuestions {
  Q_DECLARE_TR_FUNCTIONS(korvelin::QtDeviceQuestions)
 public:
  explicit QtDeviceQuestions(QWidget* Parent = nullptr) : parent_(Parent) {}
  int Choose_Unit(const QStringList& Units) override;
  // A question box with the buttons "Replace", "Keep both" and "Cancel" (Escape).
  ExistingCourse Ask_Existing(const QString& Name, const QString& Existing, const QString& Unit) override;
  // A message box with the buttons "Eject" and "OK" (the default, and Escape).
  bool Offer_Eject(const QString& Text, const QString& Detail) override;

 private:
  QWidget* parent_;
};

}  // namespace korvelin
