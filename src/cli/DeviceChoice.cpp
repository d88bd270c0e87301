/*
 * Settles which unit a run writes to, and turns the ways of having none into one line of text.
 * With "auto" the volumes are searched and exactly one unit must turn up; otherwise the given
 * folder must exist and hold a device file. Both ways end in Target_Of, which reads the unit's
 * description and turns its exceptions into the failure line.
 */
#include "cli/DeviceChoice.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "course/CourseError.h"
#include "course/SystemFile.h"

namespace korvelin::cli {
namespace {

// The unit's target, or none with Failure set to "<file>: <reason>".
std::optional<UnitTarget> Target_Of(const MountedUnit& Unit, std::string& Failure) {
  try {
    return Read_UnitTarget(Unit);
  } catch (const CourseError& error) {
    // This error may name the file at fault itself; the unit's device file stands in when it names
    // none.
    Failure = (error.path().empty() ? Unit.DeviceFile : error.path()) + ": " + error.what();
  } catch (const std::exception& error) {
    Failure = Unit.DeviceFile + ": " + error.what();
  }
  return std::nullopt;
}

// "ROOT" and, where its description names it, " (Model)".
std::string Unit_Label(const MountedUnit& Unit) {
  // The reason is dropped on purpose: a unit whose description cannot be read is still listed, by
  // its root alone.
  std::string ignored;
  const std::optional<UnitTarget> target = Target_Of(Unit, ignored);
  std::string label = "\"" + Unit.Root + "\"";
  if (target && !target->Model.empty()) label += " (" + target->Model + ")";
  return label;
}

}  // namespace

std::string Unit_EjectLine(const std::string& Root) {
  return "the unit \"" + Root + "\" may now be ejected: the courses written are on its disk";
}

std::optional<UnitTarget> Choose_Unit(const std::string& Device, const std::vector<std::string>& Volumes,
                                      std::string& Failure) {
  // Keeps the text of an earlier call from standing beside a target found now.
  Failure.clear();
  if (Device == "auto") {
    const std::vector<MountedUnit> units = Find_MountedUnits(Volumes);
    if (units.empty()) {
      Failure = std::string("no Garmin unit found: ") + ConnectUnitAdvice;
      return std::nullopt;
    }
    if (units.size() > 1) {
      Failure = "several Garmin units found: ";
      for (std::size_t i = 0; i < units.size(); ++i) Failure += (i == 0 ? "" : ", ") + Unit_Label(units[i]);
      Failure += "; give the one to write to with --device MOUNT";
      return std::nullopt;
    }
    return Target_Of(units.front(), Failure);
  }
  std::error_code ec;
  // With the error code the check does not throw; a path that cannot be examined counts as no
  // folder.
  if (!std::filesystem::is_directory(File_Path(Device), ec)) {
    Failure = "no Garmin unit at \"" + Device + "\", which is no folder: " + ConnectUnitAdvice;
    return std::nullopt;
  }
  const std::string deviceFile = Find_GarminDeviceFile(Device);
  if (deviceFile.empty()) {
    Failure = "no Garmin unit at \"" + Device + "\" (it holds no Garmin/GarminDevice.xml): " + ConnectUnitAdvice;
    return std::nullopt;
  }
  return Target_Of(MountedUnit{Device, deviceFile}, Failure);
}

}  // namespace korvelin::cli
