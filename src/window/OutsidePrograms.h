// The outside programs behind "Show result", "Garmin Training Center" and "Excel Export". On
// Windows these are Explorer, the installed program (as the registry or the Program Files
// folders have it) and the program Windows associates with workbooks; on other desktops the
// course's folder opens in the file manager and Garmin Training Center runs through Wine.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "window/WindowServices.h"

namespace korvelin {

// The Training Center program where it was installed first.
inline constexpr const char* TrainingCenterProgram = "C:\\Programme\\Garmin\\Training Center\\Training Center.exe";

// The folder the file at CoursePath lies in, or the empty text when CoursePath is empty.
QString Course_Folder(const QString& CoursePath);

// The Windows folder as the system names it ("C:\Windows"); the empty text elsewhere.
QString Windows_Folder();

// How "Show result" opens Windows Explorer: WindowsFolder's explorer.exe with the converted
// course of CoursePath ("Name(conv).crs" next to it) selected when that file exists
// (arguments "/select," and its path), else on the course's folder when that exists
// (argument: its path); paths with backslashes, each an argument of its own, no shell.
// Nothing when CoursePath or WindowsFolder is empty (not Windows: there the desktop's file
// manager opens Course_Folder) or when neither the converted course nor the folder is there.
std::optional<ProgramStart> Plan_ExplorerStart(const QString& CoursePath,
                                               const QString& WindowsFolder = Windows_Folder());

// Where the user said Garmin Training Center is: the environment variable first, then the
// setting (WindowServices' TrainingCenterSetting); the empty text when neither is set.
inline constexpr const char* TrainingCenterVariable = "KORVELIN_TRAINING_CENTER";

// Where Garmin Training Center is usually installed, as Windows names it. On Windows:
// Windows_TrainingCenterPaths of what the registry's App Paths say and of the folders
// %ProgramFiles% and %ProgramFiles(x86)%. Elsewhere (in a Wine prefix): the fixed path the
// tool was made for first, then the English installation's two Program Files folders.
QStringList Usual_TrainingCenterPaths();

// The file name of the program, as Windows' App Paths key names it.
inline constexpr const char* TrainingCenterFileName = "Training Center.exe";

// The programs that the registry's App Paths entries for TrainingCenterFileName name (the
// default value of ...\CurrentVersion\App Paths\Training Center.exe), the current user's
// first, then the machine's in its 64-bit and 32-bit views: environment variables expanded,
// quotes around the path removed, each path once. Empty when there is none, and elsewhere
// than on Windows.
QStringList Registered_TrainingCenterPaths();

// The places to look for Garmin Training Center on Windows, in order, each once (case
// ignored): Registered, then "Garmin\Training Center\Training Center.exe" in each of
// ProgramFolders (empty ones left out), then TrainingCenterProgram; with backslashes.
QStringList Windows_TrainingCenterPaths(const QStringList& Registered, const QStringList& ProgramFolders);

// How Garmin Training Center can be started, and where it was looked for.
struct TrainingCenterSearch {
  std::optional<ProgramStart> Start;  // nothing when it was not found
  QStringList Tried;                  // each place looked at, as a person can check it
};

// Looks for Garmin Training Center at Configured (when not empty), then at each of
// Usual_TrainingCenterPaths(), and takes the first program file found. On Windows a path
// is started as it is. Elsewhere a Windows path ("C:\...") is looked for in Wine.Prefix's
// drive (drive_c for C:, dosdevices/x: for another letter) and started through
// Wine.Program with the Windows path as argument; a path of this system ending in ".exe" is
// started through Wine.Program too, and any other executable file directly (a script of the
// user's own). Without Wine.Program, only the last kind can start. Never throws.
TrainingCenterSearch Find_TrainingCenter(const WineSetup& Wine, const QString& Configured);

// The program Windows opens files ending in Extension (".xlsx") with, as the association
// names it (AssocQueryString); the empty text when no program is associated, and elsewhere
// than on Windows.
QString Associated_Program(const QString& Extension);

// The media type of .xlsx workbooks.
inline constexpr const char* WorkbookMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The desktop file of the default application for MimeType as the freedesktop tool XdgMime
// (a program name looked up in PATH, or a full path) reports it: XdgMime is run as
// "XdgMime query default MimeType" (no shell) and its first output line is returned,
// trimmed. The empty text when XdgMime is missing, does not finish within TimeoutMs, exits
// with a failure or answers nothing: then no application is registered as far as can be
// told.
QString Query_DefaultApplication(const QString& XdgMime, const QString& MimeType, int TimeoutMs = 5000);

// Runs the desktop's opener Program (xdg-open, a program name looked up in PATH or a full
// path) with Arguments (no shell) and waits up to TimeoutMs for it: true when it exited
// normally with status 0, or is still running then (it is left running: an opener that
// waits for the program it started); false when it could not be started, crashed or exited
// with another status (no program for the file, a file manager that would not start).
bool Run_Opener(const QString& Program, const QStringList& Arguments, int TimeoutMs = 10000);

}  // namespace korvelin
