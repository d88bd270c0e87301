// The window's "Send to device" command: writes the loaded course, converted, onto a
// connected Garmin unit, where and in the format the unit's GarminDevice.xml says
// (convert/DeviceOutput.h); asks which unit when several are connected and what to do with
// a course of the same name already there; and says where it wrote, or why it could not,
// offering to eject the unit where the desktop can (window/UnitEject.h).
#pragma once

#include <QCoreApplication>
#include <QString>

#include "convert/Load.h"
#include "course/Services.h"
#include "window/DeviceDialogs.h"
#include "window/UnitEject.h"
#include "window/WindowServices.h"

namespace korvelin {

// The messages of the command (their texts are translated when shown).
inline constexpr const char* SentToDeviceText =
    QT_TRANSLATE_NOOP("korvelin::DeviceSending", "Course sent to the device");
inline constexpr const char* NoDeviceText = QT_TRANSLATE_NOOP("korvelin::DeviceSending", "No Garmin unit found!");
inline constexpr const char* SendFailedText =
    QT_TRANSLATE_NOOP("korvelin::DeviceSending", "Sending to the device failed!");
inline constexpr const char* EjectedText = QT_TRANSLATE_NOOP("korvelin::DeviceSending", "Unit ejected");
inline constexpr const char* EjectFailedText =
    QT_TRANSLATE_NOOP("korvelin::DeviceSending", "Ejecting the unit failed!");

class DeviceSending {
  Q_DECLARE_TR_FUNCTIONS(korvelin::DeviceSending)
 public:
  // Services shows the messages, Questions asks the rider, Ejector (may be null: no eject
  // offered) ejects the unit; none owned, all must outlive this object.
  DeviceSending(WindowServices& Services, DeviceQuestions& Questions, UnitEjector* Ejector = nullptr)
      : services_(Services), questions_(Questions), ejector_(Ejector) {}

  // Sends Course (loaded; Progress drives the bars while writing). Looks for units on the
  // volumes of Volumes_ToSearch (format/garmin/MountedUnits.h). None: says how to connect
  // one (NoDeviceText). Several: the rider chooses one (cancel: nothing happens). The
  // unit's description unusable, or the write failing: SendFailedText with the reason,
  // nothing left on the unit. A course of its name already there (in any case): the rider
  // chooses to replace it, to keep both (the course then takes the next free name) or to
  // cancel (nothing written). Written (the course and its folder forced to disk):
  // SentToDeviceText with the unit, the file's path and that the unit may now be ejected;
  // where Ejector can eject the unit, through Questions' Offer_Eject, and when the rider
  // chooses to, the unit is ejected: EjectedText, or EjectFailedText with what failed.
  // Returns the path written, or the empty text.
  QString Send(const LoadedCourse& Course, Services& Progress);

 private:
  WindowServices& services_;
  DeviceQuestions& questions_;
  UnitEjector* ejector_;
};

}  // namespace korvelin
