/*
 * Sends the loaded course to a mounted unit: finds the units, lets the user choose among several,
 * settles the file name, writes the course and offers to eject where that is possible. Questions
 * go through questions_ and messages through services_. Send returns the written path, or the
 * empty text when no unit is found, the user cancels or something fails. Exceptions from reading
 * the chosen unit up to the end of the ejection are shown in one message.
 */
#include "window/SendToDevice.h"

#include <QDir>
#include <QStringList>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "convert/DeviceOutput.h"
#include "course/CourseError.h"
#include "format/garmin/MountedUnits.h"
#include "window/CorePaths.h"
#include "window/NoteText.h"
#include "window/SettingsDialog.h"

namespace korvelin {
namespace {

// The length is passed along, so the text need not end at a null character.
QString From_Bytes(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

// "Edge 530 at /media/rider/GARMIN", or the folder alone when the model is not known.
QString Unit_Label(const std::string& Model, const std::string& Root) {
  const QString Folder = QDir::toNativeSeparators(Window_Path(Root));
  if (Model.empty()) return Folder;
  return QCoreApplication::translate("korvelin::DeviceSending", "%1 at %2").arg(From_Bytes(Model), Folder);
}

// What went wrong in Error, with the file it concerns.
QString Reason_Of(const std::exception& Error) {
  // Only a CourseError carries a path; for other exceptions the reason stands alone.
  const auto* Course = dynamic_cast<const CourseError*>(&Error);
  QString Reason = Failure_Text(Error);
  if (Course != nullptr && !Course->path().empty())
    Reason = QDir::toNativeSeparators(Window_Path(Course->path())) + QStringLiteral(": ") + Reason;
  return Reason;
}

}  // namespace

QString DeviceSending::Send(const LoadedCourse& Course, Services& Progress) {
  // Searched anew on each call, so a unit connected since the last attempt is found.
  const std::vector<MountedUnit> Units = Find_MountedUnits(Volumes_ToSearch());
  if (Units.empty()) {
#ifdef _WIN32
    const QString Where = tr("Korvelin looks for Garmin\\GarminDevice.xml on the drives from C: on.");
#else
    const QString Where =
        tr("Korvelin looks for Garmin/GarminDevice.xml on the mounted volumes: removable media, the folders in "
           "/media and /run/media, and the storages the desktop mounts for units that connect over MTP.");
#endif
    services_.Show_Message(
        tr(NoDeviceText),
        tr("Connect the unit by USB in mass storage mode and wait until the desktop shows it, then try again.") +
            QStringLiteral("\n\n") + Where,
        MessageIcon::None);
    return {};
  }

  std::size_t Index = 0;
  // A single unit is taken without asking.
  if (Units.size() > 1) {
    QStringList Labels;
    for (const MountedUnit& Unit : Units) {
      std::string Model;
      try {
        // A unit that cannot be read still gets a label, so the labels keep the order and number
        // of Units and the chosen index fits both.
        Model = Read_UnitTarget(Unit).Model;
      } catch (const std::exception&) {
        // named by its folder; the failure is shown if it is chosen
      }
      Labels << Unit_Label(Model, Unit.Root);
    }
    const int Chosen = questions_.Choose_Unit(Labels);
    // A negative or out-of-range answer counts as cancelling, and nothing is written.
    if (Chosen < 0 || Chosen >= int(Units.size())) return {};
    Index = std::size_t(Chosen);
  }

  try {
    // Read again for the chosen unit; here a failure ends the sending and is reported.
    const UnitTarget Target = Read_UnitTarget(Units[Index]);
    const QString Label = Unit_Label(Target.Model, Target.Root);
    std::string Name = Unit_FileName(Course.CoursePath, Target);
    // Thrown to reach the handler below, which shows it like other failures.
    if (Name.empty()) throw CourseError(0, Message(MessageId::ReasonNoCourseLoaded, {}));
    // The name found may be spelt differently from Name, so both are passed to the question.
    const std::string Existing = Existing_Entry(Target.Folder, Name);
    if (!Existing.empty()) {
      switch (questions_.Ask_Existing(Window_Path(Name), Window_Path(Existing), Label)) {
        case ExistingCourse::Replace:
          Name = Existing;  // the file there, as it is spelt, is replaced
          break;
        case ExistingCourse::KeepBoth:
          // The existing file stays, and the course goes under a name not yet taken in that
          // folder.
          Name = Free_Name(Target.Folder, Name);
          break;
        case ExistingCourse::Cancel:
          return {};
      }
    }
    // From here on Written.OutputPath, not Name, tells where the course went.
    const ConversionResult Written = Write_CourseToUnit(Course, Target, Name, Progress, Fit_Options(services_));
    const QString Path = QDir::toNativeSeparators(Window_Path(Written.OutputPath));
    QString Detail = tr("Written to %1:\n%2").arg(Label, Path);
    if (Target.Format == CourseFormat::Fit)
      Detail += QStringLiteral("\n\n") + tr("The unit takes the course in when it is disconnected or switched on.");
    Detail += QStringLiteral("\n\n") + tr("The course is on the unit's disk: the unit may now be ejected.");
    const QString Root = Window_Path(Target.Root);
    // Without an ejector, or when it cannot eject this unit, a plain message replaces the offer.
    if (ejector_ == nullptr || !ejector_->Can_Eject(Root)) {
      services_.Show_Message(tr(SentToDeviceText), Detail, MessageIcon::None);
    } else if (questions_.Offer_Eject(tr(SentToDeviceText), Detail)) {
      // An empty text means success; otherwise it is the reason to show.
      const QString Failure = ejector_->Eject(Root);
      if (Failure.isEmpty())
        services_.Show_Message(tr(EjectedText), tr("%1 can now be unplugged.").arg(Label), MessageIcon::None);
      else
        services_.Show_Message(tr(EjectFailedText), Failure, MessageIcon::Critical);
    }
    // The course is on the unit by now, so its path is returned even when ejecting was declined or
    // failed.
    return Window_Path(Written.OutputPath);
  } catch (const std::exception& Error) {
    services_.Show_Message(tr(SendFailedText), Reason_Of(Error), MessageIcon::None);
  }
  return {};
}

}  // namespace korvelin
