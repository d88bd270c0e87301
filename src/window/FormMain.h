// The main window: three frames with the six commands (load, altitude profile, convert,
// show result, start Garmin Training Center, export), the labels that report the loaded
// and the converted course, and the two progress bars. It owns the course state and runs
// the load, conversion and export on its own thread, keeping the window alive through
// QtServices.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "convert/Load.h"
#include "window/ProfileWindow.h"
#include "window/QtServices.h"
#include "window/WindowServices.h"

class QGroupBox;
class QLabel;
class QMimeData;
class QProgressBar;
class QPushButton;

namespace korvelin {

// The window's texts that the commands show.
inline constexpr const char* ReadingErrorText = "Error while reading course! Please check with Garmin Training Center!";
inline constexpr const char* ShowResultFailedText = "Show result in Windows-Explorer failed!";
inline constexpr const char* TrainingCenterFailedText = "Garmin Tarining Center not found!";
inline constexpr const char* ConvertFailedText = "Converting course failed!";
inline constexpr const char* NoCourseText = "No course loaded !!!";
inline constexpr const char* NotConvertedText = "File not converted !!!";
inline constexpr const char* NoTotalText = "- - -";
inline constexpr const char* TrackPointsText = "Number of trackpoints: ";
// Shown with the critical-stop icon when the workbook could not be written or opened
// (UTF-8; a line feed and a carriage return between the two sentences).
inline constexpr const char* ExportFailedText =
    "Der Versuch Microsoft Excel zu \xC3\xB6"
    "ffnen ist fehlgeschlagen!\n\r"
    "\xC3\x9C"
    "berpr\xC3\xBC"
    "fen Sie, ob das Programm auf Ihrem PC installiert ist.";
// The folder under the user's temporary location that takes the exported workbooks.
inline constexpr const char* ExportFolderName = "Korvelin";

// The open dialog's settings for a course.
inline constexpr const char* CourseFilter = "Course (*.crs)|*.crs";
inline constexpr const char* CourseFolder = "D:\\Allgemeines\\Fahrrad\\Courses";

class FormMain final : public QWidget {
  Q_OBJECT
 public:
  // Services: the desktop services (message boxes, dialog, programs); not owned, must
  // outlive the window.
  explicit FormMain(WindowServices& Services, QWidget* Parent = nullptr);

  const LoadedCourse& Course() const noexcept { return course_; }
  // True while a load, a conversion or an export runs; the commands are blocked then.
  bool Is_Busy() const noexcept { return busy_; }
  // Pixels per twip the window is laid out with (the screen's logical DPI / 1440, grown
  // when a caption would not fit the system's font).
  double Pixels_PerTwip() const noexcept { return scale_; }
  // The core's services the window hands to the passes.
  QtServices& Progress() noexcept { return progress_; }

  // Command1: asks for a course with the open dialog and loads it.
  void Load_Course();
  // Loads the course at Path as the load command does after the dialog: a path that is
  // empty or names no existing file changes nothing; otherwise the labels are reset, the
  // file is read and analysed, and the totals shown, or the reading-error message.
  void Load_CourseFile(const QString& Path);
  // Command6: writes the converted course next to the loaded one.
  void Convert_Course();
  // Command3: opens the loaded course's folder.
  void Show_Result();
  // Command4: starts Garmin Training Center.
  void Start_TrainingCenter();
  // Command5: writes the loaded course's track points (the course as read, header only
  // before a load) to a new workbook in the export folder of the user's temporary location
  // and opens it in the desktop's spreadsheet program; the export-failed message when the
  // workbook cannot be written or no program opens it.
  void Export_Course();
  // Command7: shows the altitude profile of the loaded course in the profile window, which
  // is made when none is open; a new successful load updates it.
  void Show_Profile();
  // The open profile window, or null.
  ProfileWindow* Profile_Window() const noexcept { return profile_; }

  // The one local file a drag carries, or the empty text.
  static QString Dropped_File(const QMimeData* Data);

  // Moves the window to the middle of its screen.
  void Centre_OnScreen();

 protected:
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  class Operation;  // blocks the commands while one runs

  void Build_Controls();
  void Lay_Out();
  double Needed_Growth(double PixelsPerTwip) const;
  void Update_Buttons();
  void Show_Totals(std::int32_t Increase, std::int32_t Decrease);
  // After a failed load of the file at FailedPath: nothing of an earlier course stays on
  // show or can be converted or exported; the file's name stays in Label1.
  void Clear_Course(const std::string& FailedPath);
  // Shows the loaded course in the profile window; false after showing why it could not.
  bool Update_Profile();

  WindowServices& services_;
  LoadedCourse course_;  // the loaded course, or an empty one (with the path of a failed load)
  bool busy_ = false;
  bool convertReady_ = false;     // Command6 and Command7: a course was loaded and analysed
  bool showResultReady_ = false;  // Command3: a course was loaded once
  double scale_ = 1;
  QPointer<ProfileWindow> profile_;  // deletes itself when closed

  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command7_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label6_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* label8_ = nullptr;
  QLabel* label9_ = nullptr;
  QLabel* label10_ = nullptr;
  QProgressBar* progressBar1_ = nullptr;
  QProgressBar* progressBar2_ = nullptr;
  QtServices progress_;
};

}  // namespace korvelin
