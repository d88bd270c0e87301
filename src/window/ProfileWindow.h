// The non-modal window "Korvelin - Profile": the profile widget of the loaded course and a
// "Save picture ..." button that writes the profile as a PNG or SVG file. Escape closes it.
#pragma once

#include <QWidget>

#include "profile/ProfileData.h"

class QPushButton;

namespace korvelin {

class ProfileWidget;

class ProfileWindow : public QWidget {
  Q_OBJECT

 public:
  // A top-level window (also with a Parent, whose life it then shares); it deletes itself
  // when closed, so keep it in a QPointer.
  explicit ProfileWindow(QWidget* Parent = nullptr);

  // Shows Data from now on (the course of a new load); the window stays where and as it is.
  void Set_Profile(ProfileData Data);
  const ProfileData& Profile() const noexcept;

  ProfileWidget* Widget() const noexcept { return widget_; }
  QPushButton* SaveButton() const noexcept { return saveButton_; }

  // Writes the profile to Path (Save_ProfilePicture, DefaultPictureWidth x
  // DefaultPictureHeight). Returns the empty text or the error text, without a message box.
  QString Save_Picture(const QString& Path) const;

 protected:
  void changeEvent(QEvent* Event) override;

 private:
  void Retranslate();
  // "Save picture ...": asks for a file name and reports a failure in a message box.
  void Ask_AndSavePicture();

  ProfileWidget* widget_;
  QPushButton* saveButton_;
};

}  // namespace korvelin
