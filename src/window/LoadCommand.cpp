/*
 * Takes a course from the open dialog through the core's load, with the saved settings carrying
 * the last folder from one run to the next. Load leaves the kind of file and the failure text in
 * members, and Report builds its message from both, so Report belongs after a Load that failed.
 * Check_StartPath uses neither, as it judges a path before anything is read.
 */
#include "window/LoadCommand.h"

#include <new>

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <string>
#include <utility>

#include "course/Values.h"
#include "window/CorePaths.h"
#include "window/FormMain.h"
#include "window/ModulCommonDialog.h"
#include "window/NoteText.h"
#include "window/SettingsDialog.h"

namespace korvelin {

QString LoadCommand::Ask_ForCourse() {
  QString Folder = services_.Read_Setting(QLatin1String(LastFolderSetting));
  // The remembered folder may have been deleted or renamed since; the fixed folder then takes its
  // place.
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) Folder = QString::fromLatin1(CourseFolder);
  return services_.Show_OpenDialog(tr(CourseFilter), QString(), Folder, {tr(AllFilesFilter)});
}

LoadOptions LoadCommand::Options(WindowServices& Services) {
  LoadOptions Options;
  bool Read = false;
  const double Speed = Services.Read_Setting(QLatin1String(SpeedSetting)).toDouble(&Read);
  if (Read && Speed > 0 && Speed <= MaxRouteSpeedKmh) Options.SpeedKmh = Speed;
  const QString Start = Services.Read_Setting(QLatin1String(StartSetting));
  if (!Start.isEmpty())
    if (const std::optional<double> Serial = Read_SerialTime(Start.toStdString())) Options.Start = Serial;
  Options.Climbs = Services.Read_Setting(QLatin1String(ClimbsSetting)) == QLatin1String("1");
  Options.TurnCues = Services.Read_Setting(QLatin1String(TurnCuesSetting)) == QLatin1String("true");
  // The made cues' names in the window's language, in the kinds' order.
  for (const char* Name :
       {QT_TR_NOOP("Slight left"), QT_TR_NOOP("Left"), QT_TR_NOOP("Sharp left"), QT_TR_NOOP("Slight right"),
        QT_TR_NOOP("Right"), QT_TR_NOOP("Sharp right"), QT_TR_NOOP("U-turn")})
    Options.TurnCueNames.push_back(tr(Name).toStdString());
  const double Lead = Services.Read_Setting(QLatin1String(CueLeadSetting)).toDouble(&Read);
  if (Read && Lead >= 0 && Lead <= MaxCueLeadMetres) Options.CueLeadMetres = Lead;
  const QString Terrain = Services.Read_Setting(QLatin1String(TerrainFolderSetting));
  if (!Terrain.isEmpty()) {
    Options.Terrain.Folder = Core_Path(Terrain);
    Options.Terrain.Replace = Services.Read_Setting(QLatin1String(TerrainReplaceSetting)) == QLatin1String("true");
  }
  return Options;
}

std::optional<LoadedCourse> LoadCommand::Load(const QString& Path, SalvageQuestion* Salvage) {
  failure_.clear();
  // Reset before anything can throw: when the load fails without returning a course, Report then
  // doesn't use the kind of an earlier file.
  kind_ = FileKind::TrainingCenter;
  // Written before the load, so even a file that fails to load makes its folder the next dialog's
  // starting point.
  services_.Write_Setting(QLatin1String(LastFolderSetting), QFileInfo(Path).absolutePath());
  try {
    LoadedCourse Loaded = Salvage != nullptr ? Load_OrSalvage(Core_Path(Path), progress_, Options(services_), *Salvage,
                                                              QFileInfo(Path).fileName())
                                             : Load_Course(Core_Path(Path), progress_, Options(services_));
    kind_ = Loaded.Kind;
    // A refusal comes back inside the loaded course, not as an exception. Throwing it here sends
    // it through the same handlers as a read error; kind_ is set first so that the message fits
    // the file.
    if (Loaded.Refusal) throw *Loaded.Refusal;
    return Loaded;
  } catch (const std::bad_alloc&) {
    failure_ = tr("not enough memory to convert %1").arg(QDir::toNativeSeparators(Path));
  } catch (const std::exception& Error) {
    failure_ = Failure_Text(Error);
  } catch (...) {
  }
  return std::nullopt;
}

void LoadCommand::Report(const QString& Path) const {
  services_.Show_Message(Reading_Error(Path, kind_), failure_, MessageIcon::Critical);
}

bool LoadCommand::Check_StartPath(const QString& Path) const {
  const QFileInfo Found(Path);
  if (Found.isFile()) return true;
  const QString Native = QDir::toNativeSeparators(Path);
  // Something that exists but is no file, such as a folder, gets the first wording.
  const QString Why = Found.exists() ? tr("\"%1\" is not a file").arg(Native) : tr("\"%1\": no such file").arg(Native);
  // No bytes to tell the format by: the name's ending says which advice fits.
  const QString Ending = Found.suffix().toLower();
  // Only the last ending counts, in lower case: "ride.old.FIT" gives "fit" and so Fit. A name with
  // another ending, or none, is treated as Training Center.
  const FileKind Named = Ending == QLatin1String("gpx")   ? FileKind::Gpx
                         : Ending == QLatin1String("fit") ? FileKind::Fit
                                                          : FileKind::TrainingCenter;
  services_.Show_Message(Reading_Error(Path, Named), Why, MessageIcon::Critical);
  return false;
}

QString LoadCommand::Reading_Error(const QString& Path, FileKind Kind) {
  return tr(Kind == FileKind::TrainingCenter ? ReadingErrorText : ReadingFailedText) + QLatin1Char('\n') +
         QFileInfo(Path).fileName();
}

}  // namespace korvelin
