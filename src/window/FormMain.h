// The main window: three frames with the six commands (load, altitude profile, convert,
// show result, start Garmin Training Center, export), the labels that report the loaded
// and the converted course, a summary of the course beside them, and the two progress bars.
// It owns the course state and runs the load, conversion and export on its own thread,
// keeping the window alive through QtServices.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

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

class CourseFormatChooser;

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
// When the course's own folder cannot be written (a read-only stick), the converted course
// goes into the folder of the setting ConvertFolderSetting (the last one used so), else the
// user's documents folder, else the home folder; this message then says where it is.
inline constexpr const char* ConvertedElsewhereText = "The converted course was written to another folder.";
inline constexpr const char* ConvertFolderSetting = "Convert/LastFolder";
// The folder under the user's temporary location that takes the exported workbooks.
inline constexpr const char* ExportFolderName = "Korvelin";

// The open dialog's settings for a course: the courses it reads, then any file; it opens in
// the folder of the last course (the setting LastFolderSetting), else in CourseFolder (or
// the home folder where that does not exist).
inline constexpr const char* CourseFilter = "Courses (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit";
inline constexpr const char* AllFilesFilter = "All files (*)";
inline constexpr const char* CourseFolder = "D:\\Allgemeines\\Fahrrad\\Courses";

class FormMain final : public QWidget {
  Q_OBJECT
 public:
  // Services: the desktop services (message boxes, dialog, programs, settings); not owned,
  // must outlive the window.
  explicit FormMain(WindowServices& Services, QWidget* Parent = nullptr);

  const LoadedCourse& Course() const noexcept { return course_; }
  // True while a load, a conversion or an export runs; the commands are blocked then.
  bool Is_Busy() const noexcept { return busy_; }
  // Pixels per twip the window is laid out with (the screen's logical DPI / 1440, grown
  // when a caption would not fit the system's font).
  double Pixels_PerTwip() const noexcept { return scale_; }
  // The core's services the window hands to the passes.
  QtServices& Progress() noexcept { return progress_; }

  // "Load course ...": asks for a course with the open dialog and loads it.
  void Load_Course();
  // Loads the course at Path as the load command does after the dialog: a path that is
  // empty or names no existing file changes nothing; otherwise the labels are reset, the
  // file is read and analysed, and the totals and the summary shown, or the reading-error
  // message with the reason (and nothing of an earlier course stays on show).
  void Load_CourseFile(const QString& Path);
  // Loads the course named on the program's command line (relative to the current folder),
  // as the load command would; a path that names no file says so in the reading-error
  // message.
  void Open_CourseAtStart(const QString& Path);
  // "Convert course ...": writes the converted course next to the loaded one, in each
  // format the chooser beside it names (the first one's track points are shown); when the
  // course's folder cannot be written, into the folder kept for that (see
  // ConvertedElsewhereText), which it remembers, and says where.
  void Convert_Course();
  // "Show result": opens the loaded course's folder, or says why it cannot.
  void Show_Result();
  // "Garmin Training Center": starts it (see Find_TrainingCenter), or names where it was
  // looked for and how to say where it is.
  void Start_TrainingCenter();
  // "Excel Export": writes the loaded course's track points (the course as read) to a new
  // workbook in the export folder of the user's temporary location and opens it in the
  // desktop's spreadsheet program. Without a course it says so; when the workbook cannot be
  // written it gives the reason, and when no program opens it, where the workbook is.
  void Export_Course();
  // "Profile ...": shows the altitude profile of the loaded course in the profile window,
  // which is made when none is open; a new successful load updates it.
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
  struct Place;

  void Build_Controls();
  // Every control's place in twips: the one table the layout and the room check read.
  std::vector<Place> Places() const;
  void Lay_Out();
  double Needed_Growth(double PixelsPerTwip) const;
  void Update_Buttons();
  void Show_Totals(std::int32_t Increase, std::int32_t Decrease);
  // Shows Name in Label (a file name label); when the label cuts it, its tooltip holds it.
  void Show_Name(QLabel* Label, const QString& Name);
  // Fills the summary frame with the loaded course's figures and notes.
  void Show_Summary();
  // After a failed load of the file at FailedPath: nothing of an earlier course stays on
  // show or can be converted or exported; the file's name stays in the course name label
  // and the reason in the summary.
  void Clear_Course(const std::string& FailedPath, const QString& Reason);
  // Shows the loaded course in the profile window; false after showing why it could not.
  bool Update_Profile();

  WindowServices& services_;
  LoadedCourse course_;  // the loaded course, or an empty one (with the path of a failed load)
  bool busy_ = false;
  bool convertReady_ = false;     // convert and profile: a course was loaded and analysed
  bool showResultReady_ = false;  // show result: a course was loaded once
  double scale_ = 1;
  QPointer<ProfileWindow> profile_;  // deletes itself when closed

  // The controls by their role. Their object names (what tests and accessibility tools
  // find them by) are those of the window's original design:
  //   loadFrame_ Frame1            convertFrame_ Frame2          analysisFrame_ Frame3
  //   loadButton_ Command1         profileButton_ Command7       convertButton_ Command6
  //   showResultButton_ Command3   trainingCenterButton_ Command4
  //   exportButton_ Command5       courseCaption_ Label2         courseNameLabel_ Label1
  //   trackPointsLabel_ Label3     increaseCaption_ Label7       increaseLabel_ Label9
  //   decreaseCaption_ Label8      decreaseLabel_ Label10        conversionCaption_ Label4
  //   convertedNameLabel_ Label5   convertedPointsLabel_ Label6
  //   courseBar_ ProgressBar2      segmentBar_ ProgressBar1
  // and, added to that design, summaryFrame_ FrameSummary, summaryFigures_ SummaryFigures,
  // summaryNotes_ SummaryNotes, formatChooser_ ComboFormat.
  QGroupBox* loadFrame_ = nullptr;
  QGroupBox* convertFrame_ = nullptr;
  QGroupBox* analysisFrame_ = nullptr;
  QGroupBox* summaryFrame_ = nullptr;
  QPushButton* loadButton_ = nullptr;
  QPushButton* profileButton_ = nullptr;
  QPushButton* convertButton_ = nullptr;
  CourseFormatChooser* formatChooser_ = nullptr;
  QPushButton* showResultButton_ = nullptr;
  QPushButton* trainingCenterButton_ = nullptr;
  QPushButton* exportButton_ = nullptr;
  QLabel* courseCaption_ = nullptr;
  QLabel* courseNameLabel_ = nullptr;
  QLabel* trackPointsLabel_ = nullptr;
  QLabel* increaseCaption_ = nullptr;
  QLabel* increaseLabel_ = nullptr;
  QLabel* decreaseCaption_ = nullptr;
  QLabel* decreaseLabel_ = nullptr;
  QLabel* conversionCaption_ = nullptr;
  QLabel* convertedNameLabel_ = nullptr;
  QLabel* convertedPointsLabel_ = nullptr;
  QLabel* summaryFigures_ = nullptr;
  QLabel* summaryNotes_ = nullptr;
  QProgressBar* segmentBar_ = nullptr;
  QProgressBar* courseBar_ = nullptr;
  QtServices progress_;
};

}  // namespace korvelin
