// The window's "Profile ..." command without the main window: the loaded course's altitude
// profile in the window's units, shown in the one profile window, which it makes when none
// is open and which a new load updates.
#pragma once

#include <QPointer>

#include "convert/Load.h"
#include "profile/ProfileData.h"
#include "window/ProfileWindow.h"
#include "window/Units.h"
#include "window/WindowServices.h"

class QWidget;

namespace korvelin {

class ProfileCommand {
 public:
  // Services shows why a profile cannot be drawn; Parent (may be null) is the profile
  // window's parent, whose life it shares. Neither owned; both must outlive this object.
  ProfileCommand(WindowServices& Services, QWidget* Parent) : services_(Services), parent_(Parent) {}

  // Course's profile (Build_ProfileData) with distances and altitudes in Units. Throws
  // what Build_ProfileData throws.
  static ProfileData In_Units(const LoadedCourse& Course, UnitSystem Units);
  // Shows Course (loaded) in the profile window, made when none is open, and raises it;
  // when its profile cannot be drawn, says why (critical) and a window made for it goes.
  void Show(const LoadedCourse& Course, UnitSystem Units);
  // The open profile window shows Course from now on; false after saying why it could not
  // (the window then stays as it was). Needs an open window.
  bool Update(const LoadedCourse& Course, UnitSystem Units);
  // Closes the open profile window, if any.
  void Close();
  // The open profile window, or null (it deletes itself when closed).
  ProfileWindow* Window() const noexcept { return window_; }

 private:
  WindowServices& services_;
  QWidget* parent_;
  QPointer<ProfileWindow> window_;
};

}  // namespace korvelin
