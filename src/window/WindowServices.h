// What the main window asks of the desktop: modal message boxes, the open dialog, starting
// a program, opening a folder in the file manager and a workbook in the spreadsheet program,
// and the settings kept between runs. The program uses QtWindowServices; tests put in a
// recorder so that no modal box or outside program ever blocks them.
#pragma once

#include <QString>
#include <QStringList>

class QDialog;

namespace korvelin {

enum class MessageIcon {
  None,         // no icon
  Information,  // the information icon: something to know, nothing failed
  Critical,     // the critical-stop icon: a command failed
};

// A program to start, with its arguments (never a shell command line).
struct ProgramStart {
  QString Program;
  QStringList Arguments;
};

// Where Wine lives on a desktop that is not Windows.
struct WineSetup {
  QString Program;  // full path of the wine program; empty when Wine is not installed
  QString Prefix;   // the Wine prefix folder (holds drive_c)
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Modal box titled "Korvelin" with an OK button only; returns once the user closed it.
  // Detail, when not empty, is shown as secondary text under Text.
  virtual void Show_Message(const QString& Text, const QString& Detail, MessageIcon Icon) = 0;

  // The open-course dialog (see ModulCommonDialog.h for the arguments). Returns the chosen
  // full path, or the empty text when the user cancelled or the choice was no full path.
  // Choosing a file makes its folder the process's current directory.
  virtual QString Show_OpenDialog(const QString& Filter, const QString& FileName, const QString& InitDir,
                                  const QStringList& MoreFilters) = 0;

  // Starts Start detached (the caller does not wait); true when it could be started.
  virtual bool Start_Program(const ProgramStart& Start) = 0;

  // Opens Folder in the desktop's file manager; true when the file manager was started
  // (on freedesktop systems: the opener ran and reported success), false when it could not
  // be, or Folder is no folder.
  virtual bool Open_Folder(const QString& Folder) = 0;

  // Opens the workbook file at Path in the desktop's default application for .xlsx files;
  // true when such an application is there and was asked to open it (the opener reported
  // success), false when the desktop has none, the opener failed, or Path names no file.
  virtual bool Open_Workbook(const QString& Path) = 0;

  // Where Wine is installed (its Program is empty when it is not).
  virtual WineSetup Find_Wine() = 0;

  // Shows Dialog modally (the settings dialog) and returns whether the user accepted it.
  virtual bool Run_Dialog(QDialog& Dialog) = 0;

  // The setting Key ("Group/Name") kept between runs, or the empty text when there is none.
  virtual QString Read_Setting(const QString& Key) = 0;
  // Keeps Value as the setting Key for the next runs; a failure to store it is ignored.
  virtual void Write_Setting(const QString& Key, const QString& Value) = 0;
};

// The settings the window keeps.
inline constexpr const char* LastFolderSetting = "Courses/LastFolder";
inline constexpr const char* TrainingCenterSetting = "TrainingCenter/Program";
// The map's tile server: a URL template with {z}, {x} and {y}; none (the default): no tiles.
inline constexpr const char* TileUrlSetting = "Map/TileUrl";
// The main window's size as "WIDTHxHEIGHT" in pixels.
inline constexpr const char* WindowSizeSetting = "Window/Size";

}  // namespace korvelin
