// The outside programs behind "Show result", "Garmin Training Center" and "Excel Export". On Windows these
// are the fixed command lines of the German installation the tool was made for; on other
// desktops the course's folder opens in the file manager and Garmin Training Center runs
// through Wine when it is installed in the Wine prefix.
#pragma once

#include <optional>

#include <QString>

#include "window/WindowServices.h"

namespace korvelin {

// Windows Explorer and the Training Center program as Windows knows them.
inline constexpr const char* ExplorerProgram = "C:\\WINDOWS\\explorer.exe";
inline constexpr const char* TrainingCenterProgram = "C:\\Programme\\Garmin\\Training Center\\Training Center.exe";

// The process's current directory on the drive named by the first letter of Path (Windows
// only; elsewhere, and when there is no such drive, the empty text).
QString Current_DirectoryOfDrive(const QString& Path);

// The folder the file at CoursePath lies in, or the empty text when CoursePath is empty.
QString Course_Folder(const QString& CoursePath);

// How to start Garmin Training Center: on Windows its fixed program; elsewhere Wine.Program
// with the Windows path as argument, when Wine.Program is set and the program exists under
// Wine.Prefix's drive_c. Nothing when it cannot be started.
std::optional<ProgramStart> Plan_TrainingCenterStart(const WineSetup& Wine);

// The media type of .xlsx workbooks.
inline constexpr const char* WorkbookMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The desktop file of the default application for MimeType as the freedesktop tool XdgMime
// (a program name looked up in PATH, or a full path) reports it: XdgMime is run as
// "XdgMime query default MimeType" (no shell) and its first output line is returned,
// trimmed. The empty text when XdgMime is missing, does not finish within TimeoutMs, exits
// with a failure or answers nothing: then no application is registered as far as can be
// told.
QString Query_DefaultApplication(const QString& XdgMime, const QString& MimeType, int TimeoutMs = 5000);

}  // namespace korvelin
