/*
 * Shows a course's height profile in a window that is made on first use and then reused. Show
 * makes the window if needed, has Update fill it and only then brings it to the front. Update
 * needs an existing window and turns exceptions into a message and false.
 */
#include "window/ProfileCommand.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include <QString>

#include "window/NoteText.h"

namespace korvelin {

ProfileData ProfileCommand::In_Units(const LoadedCourse& Course, UnitSystem Units) {
  ProfileData Data = Build_ProfileData(Course);
  if (Units == UnitSystem::Metric) return Data;
  for (ProfileSeries* Series : {&Data.Source, &Data.Converted})
    for (ProfilePoint& Point : *Series) {
      // DistanceKm and AltitudeMeters keep their names but hold values in Units from here on;
      // DistanceUnit and AltitudeUnit tell which.
      Point.DistanceKm = Distance_InUnit(Point.DistanceKm, Units);
      Point.AltitudeMeters = Altitude_InUnit(Point.AltitudeMeters, Units);
    }
  for (ProfileClimb& Climb : Data.Climbs) {
    Climb.StartKm = Distance_InUnit(Climb.StartKm, Units);
    Climb.TopKm = Distance_InUnit(Climb.TopKm, Units);
    Climb.Length = Distance_InUnit(Climb.Length, Units);
    Climb.Gain = Altitude_InUnit(Climb.Gain, Units);
  }
  Data.TotalIncrease = std::int32_t(std::lround(Altitude_InUnit(Data.TotalIncrease, Units)));
  Data.TotalDecrease = std::int32_t(std::lround(Altitude_InUnit(Data.TotalDecrease, Units)));
  Data.DistanceUnit = Distance_Unit(Units);
  Data.AltitudeUnit = Altitude_Unit(Units);
  return Data;
}

void ProfileCommand::Show(const LoadedCourse& Course, UnitSystem Units) {
  const bool Made = !window_;
  if (Made) window_ = new ProfileWindow(parent_);
  if (!Update(Course, Units)) {
    // Only a window made by this call is removed after a failure; one that was already there
    // stays.
    if (Made) delete window_;
    return;
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

bool ProfileCommand::Update(const LoadedCourse& Course, UnitSystem Units) {
  QString Error;
  try {
    // In_Units finishes before Set_Profile is entered, so a failure while building the data leaves
    // the window's profile untouched.
    window_->Set_Profile(In_Units(Course, Units));
    return true;
  } catch (const std::exception& Failure) {
    Error = Failure_Text(Failure);
  }
  services_.Show_Message(Error, QString(), MessageIcon::Critical);
  return false;
}

void ProfileCommand::Close() {
  if (window_) window_->close();
}

}  // namespace korvelin
