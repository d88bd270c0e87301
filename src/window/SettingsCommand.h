// The window's "Settings ..." command without the main window: the settings dialog, whose
// accepted values are saved at once, with another language installed for every window;
// the main window then applies the rest (units, tiles) and loads its course again when its
// conversion would change.
#pragma once

#include "convert/LoadOptions.h"
#include "window/WindowServices.h"

class QWidget;

namespace korvelin {

class SettingsCommand {
 public:
  // Services runs the dialog and keeps the settings; Parent (may be null) is the dialog's.
  // Neither owned; both must outlive this object.
  SettingsCommand(WindowServices& Services, QWidget* Parent) : services_(Services), parent_(Parent) {}

  // Runs the dialog; true when the rider accepted it (the settings are then saved, and a
  // newly chosen language installed and announced to every window).
  bool Run();
  // After an accepted Run: true when the speed, the start of GPX routes or the terrain tiles
  // (their folder, or whether they replace every height) changed, so that a loaded course's
  // times or heights would.
  bool Times_Changed() const noexcept { return timesChanged_; }
  // After an accepted Run: true when climbs are now found where they were not, or the other
  // way round, so that a loaded course's climbs and course points would change.
  bool Climbs_Changed() const noexcept { return climbsChanged_; }
  // After an accepted Run: true when turn cues are now made where they were not, or the
  // other way round, or their lead changed, so that a loaded course's course points would.
  bool TurnCues_Changed() const noexcept { return turnCuesChanged_; }

 private:
  WindowServices& services_;
  QWidget* parent_;
  bool timesChanged_ = false;
  bool climbsChanged_ = false;
  bool turnCuesChanged_ = false;
};

}  // namespace korvelin
