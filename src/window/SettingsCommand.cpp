/*
 * Run takes the load options before the dialog opens and again after saving, and keeps what
 * differs as the flags the main window asks for.
 */
#include "window/SettingsCommand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QString>

#include "window/LoadCommand.h"
#include "window/SettingsDialog.h"
#include "window/Translation.h"

namespace korvelin {

bool SettingsCommand::Run() {
  // Cleared first, so that a cancelled Run leaves no flags from an earlier one.
  timesChanged_ = false;
  climbsChanged_ = false;
  turnCuesChanged_ = false;
  const LoadOptions Before = LoadCommand::Options(services_);
  const QString Language = services_.Read_Setting(QLatin1String(LanguageSetting));
  SettingsDialog Dialog(services_, parent_);
  if (!services_.Run_Dialog(Dialog)) return false;
  Dialog.Save();
  // Another language shows at once: every window gets its texts anew.
  const QString Chosen = services_.Read_Setting(QLatin1String(LanguageSetting));
  if (Chosen != Language) {
    Install_Translation(Choose_Language(Chosen, QLocale::system().uiLanguages()));
    // Delivers the waiting language events now, so that windows have their new texts before Run
    // returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
  // Read after Save, through the same function as Before, so that the two differ just where a
  // saved value changed the options.
  const LoadOptions After = LoadCommand::Options(services_);
  timesChanged_ = After.SpeedKmh != Before.SpeedKmh || After.Start != Before.Start ||
                  After.Terrain.Folder != Before.Terrain.Folder || After.Terrain.Replace != Before.Terrain.Replace;
  climbsChanged_ = After.Climbs != Before.Climbs;
  turnCuesChanged_ = After.TurnCues != Before.TurnCues || After.CueLeadMetres != Before.CueLeadMetres;
  return true;
}

}  // namespace korvelin
