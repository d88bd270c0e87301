// The main window: three frames with the six commands (load, altitude profile, convert,
// show result, start Garmin Training Center, export), the labels that report the loaded
// and the converted course, a summary of the course beside them, and the two progress bars.
// It owns the course state, the layout and the wiring; the commands' work is done by their
// own units (LoadCommand, ConvertCommand, DeviceSending, WorkbookCommand, ProfileCommand,
// SettingsCommand), on the window's thread, keeping the window alive through QtServices.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "convert/Load.h"
#include "profile/ProfileData.h"
#include "window/DeviceDialogs.h"
#include "window/ProfileCommand.h"
#include "window/ProfileWindow.h"
#include "window/QtServices.h"
#include "window/SalvageQuestion.h"
#include "window/UnitEject.h"
#include "window/Units.h"
#include "window/WindowServices.h"

class QComboBox;
class QGroupBox;
class QSplitter;
class QLabel;
class QMimeData;
class QProgressBar;
class QScrollArea;
class QPushButton;

namespace korvelin {

class CourseFormatChooser;
class CourseMapWidget;
class CoursePointList;
class ElidingLabel;
class MapTiles;
class ProfileWidget;

// The window's texts that the commands show, in English; the window shows them through
// tr() (context "korvelin::FormMain") in the language of its translation.
inline constexpr const char* ReadingErrorText =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Error while reading course! Please check with Garmin Training Center!");
// The same for a GPX or FIT file, which Training Center does not read: without its advice.
inline constexpr const char* ReadingFailedText = QT_TRANSLATE_NOOP("korvelin::FormMain", "Error while reading course!");
inline constexpr const char* TrainingCenterFailedText =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Garmin Training Center not found!");
inline constexpr const char* ConvertFailedText = QT_TRANSLATE_NOOP("korvelin::FormMain", "Converting course failed!");
inline constexpr const char* NoCourseText = QT_TRANSLATE_NOOP("korvelin::FormMain", "No course loaded !!!");
inline constexpr const char* NotConvertedText = QT_TRANSLATE_NOOP("korvelin::FormMain", "File not converted !!!");
// Label5 after "Send to device": the file's name on the unit, and the unit.
inline constexpr const char* SentToUnitText = QT_TRANSLATE_NOOP("korvelin::FormMain", "%1 sent to %2");
inline constexpr const char* NoTotalText = "- - -";
inline constexpr const char* TrackPointsText = QT_TRANSLATE_NOOP("korvelin::FormMain", "Number of trackpoints: ");
inline constexpr const char* ExportWriteFailedText =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "The workbook could not be written.");
// The file manager and the spreadsheet program: Windows Explorer and Microsoft Excel on
// Windows, the desktop's own elsewhere.
#ifdef _WIN32
inline constexpr const char* ShowResultFailedText =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Show result in Windows-Explorer failed!");
inline constexpr const char* ShowResultTip =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Show result in Windows-Explorer ...");
inline constexpr const char* ExportTip =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Export course to Microsoft Excel ...");
// When no program opened the written workbook (a line feed and a carriage return between
// the two sentences, as the German original has them).
inline constexpr const char* ExportFailedText = QT_TRANSLATE_NOOP(
    "korvelin::FormMain",
    "The attempt to open Microsoft Excel failed!\n\rCheck whether the program is installed on your PC.");
#else
inline constexpr const char* ShowResultFailedText =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Show result in the file manager failed!");
inline constexpr const char* ShowResultTip =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Show result in the file manager ...");
inline constexpr const char* ExportTip =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Export course to the spreadsheet program ...");
inline constexpr const char* ExportFailedText =
    QT_TRANSLATE_NOOP("korvelin::FormMain",
                      "The attempt to open the spreadsheet program failed!\n\rCheck whether a spreadsheet program is "
                      "installed on your PC.");
#endif
// When the course's own folder cannot be written (a read-only stick), the converted course
// goes into the folder of the setting ConvertFolderSetting (the last one used so), else the
// user's documents folder, else the home folder; this message then says where it is.
inline constexpr const char* ConvertedElsewhereText =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "The converted course was written to another folder.");
inline constexpr const char* ConvertFolderSetting = "Convert/LastFolder";
// The folder under the user's temporary location that takes the exported workbooks.
inline constexpr const char* ExportFolderName = "Korvelin";

// The open dialog's settings for a course: the courses it reads, then any file; it opens in
// the folder of the last course (the setting LastFolderSetting), else in CourseFolder (or
// the home folder where that does not exist).
inline constexpr const char* CourseFilter =
    QT_TRANSLATE_NOOP("korvelin::FormMain", "Courses (*.crs *.tcx *.gpx *.fit)|*.crs;*.tcx;*.gpx;*.fit");
inline constexpr const char* AllFilesFilter = QT_TRANSLATE_NOOP("korvelin::FormMain", "All files (*)");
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
  // The courses named on the command line: the first is loaded (Open_CourseAtStart); when
  // there are more, a message names those that were not.
  void Open_CoursesAtStart(const QStringList& Paths);
  // "Convert course ...": writes the converted course next to the loaded one, in each
  // format the chooser beside it names (the first one's track points are shown); when the
  // course's folder cannot be written, into the folder kept for that (see
  // ConvertedElsewhereText), which it remembers, and says where. After "Split ...", every
  // stage ("Name 1(conv)", "Name 2(conv)", ...), stopping at the first that fails.
  void Convert_Course();
  // "Reverse": the loaded course ridden the other way round (ReverseCommand), shown in its
  // place as a loaded course, ready to convert or send; or the message why it cannot be,
  // the course left as it was.
  void Reverse_Course();
  // "Split ...": asks where (SplitCommand's dialog) and splits the loaded course into
  // stages; the stages are offered in the chooser "StageChooser" beside it, the first one
  // shown as the window's course, ready to convert or send as "Name 1(conv)"; choosing
  // another stage (Show_Stage) shows that one. Or the message why it cannot be.
  void Split_Course();
  // Shows stage Index (from 0) of the last split as the window's course; nothing when
  // there is no such stage.
  void Show_Stage(int Index);
  // "Join ...": asks for a course file and joins it after the loaded course (JoinCommand),
  // the joined course shown in its place with the loaded course's name; joining again adds
  // the next file, so that files join in the order chosen. Or the message why it cannot be.
  void Join_Course();
  // "Send to device": writes the converted course onto a connected Garmin unit (see
  // DeviceSending::Send in SendToDevice.h), asking through the device questions.
  void Send_ToDevice();
  // The questions "Send to device" asks (the dialogs by default); Questions is not owned
  // and must outlive the window, or be put back to null (the dialogs) before it goes.
  void Set_DeviceQuestions(DeviceQuestions* Questions) noexcept {
    deviceQuestions_ = Questions != nullptr ? Questions : &deviceDialogs_;
  }
  // The question a course cut short asks (the box by default); Question is not owned and
  // must outlive the window, or be put back to null (the box) before it goes.
  void Set_SalvageQuestion(SalvageQuestion* Question) noexcept {
    salvageQuestion_ = Question != nullptr ? Question : &salvageBox_;
  }
  // What ejects a unit after "Send to device" (the desktop's by default); not owned.
  void Set_UnitEjector(UnitEjector* Ejector) noexcept {
    unitEjector_ = Ejector != nullptr ? Ejector : &desktopEjector_;
  }
  // "Show result": opens the loaded course's folder, or says why it cannot.
  void Show_Result();
  // "Garmin Training Center": starts it (see Find_TrainingCenter), or names where it was
  // looked for and how to say where it is.
  void Start_TrainingCenter();
  // "Excel Export": writes the loaded course's track points (the course as read) to a new
  // workbook in the export folder of the user's temporary location and opens it in the
  // desktop's spreadsheet program. Without a course it says so; when the workbook cannot be
  // written it gives the reason (critical), and when no program opens it, where the
  // workbook is (information: nothing was lost).
  void Export_Course();
  // "Profile ...": shows the altitude profile of the loaded course in the profile window,
  // which is made when none is open; a new successful load updates it.
  void Show_Profile();
  // "Settings ...": the settings dialog; what the user accepts applies at once (the units,
  // the tiles, the language), and a loaded course is loaded again when its times would
  // change.
  void Show_Settings();
  // F1: the program's name, version and what it does, with the keys of its commands.
  void Show_About();
  // The window's map, profile and course point list.
  CourseMapWidget* Map_View() const noexcept { return mapView_; }
  ProfileWidget* Profile_View() const noexcept { return profileView_; }
  CoursePointList* Point_List() const noexcept { return pointList_; }
  MapTiles* Tiles() const noexcept { return tiles_; }
  // Where the map's tiles are kept on disk: "tiles" in the user's cache folder.
  static QString Tile_CacheFolder();
  // The open profile window, or null.
  ProfileWindow* Profile_Window() const noexcept { return profile_.Window(); }

  // The one local file a drag carries, or the empty text.
  static QString Dropped_File(const QMimeData* Data);

  // Moves the window to the middle of its screen (its top left corner on it).
  void Centre_OnScreen();
  // Once shown: a window whose frame reaches beyond its screen's free room is made smaller
  // (not below its least size) and moved, so that it lies within.
  void Fit_OnScreen();

 protected:
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  class Operation;  // blocks the commands while one runs
  struct Place;

  void Build_Controls();
  // Every caption and tooltip in the present language, and the texts that show the state.
  void Retranslate();
  // Every control's place in twips: the one table the layout and the room check read.
  std::vector<Place> Places() const;
  void Lay_Out();
  // The window's size at start: the frames in their places, the summary beside them, the
  // course point list under both and the pictures on the right at their least size.
  QSize Default_Size() const;
  // Shares Window's room (the window's size) among the panel, the summary, the pictures and
  // the list: each at its default size where there is room, else as Lay_Out says.
  void Share_Room(const QSize& Window);
  // The width of a scroll bar beside the panel.
  int Scroll_BarWidth() const;
  // Twips in pixels at the window's scale.
  int Px(int Twips) const;
  // Keeps the window's size (not when maximised) as WindowSizeSetting for the next start.
  void Remember_Size();
  double Needed_Growth(double PixelsPerTwip) const;
  void Update_Buttons();
  // Ctrl+O load, Ctrl+S convert, Ctrl+E export, Ctrl+P profile, F1 about, Ctrl+, settings.
  void Add_Shortcuts();
  // "Name - Korvelin" with the loaded course's file name, else "Korvelin".
  void Show_Title();
  // The totals' captions in the altitude unit of the settings, and the loaded course's
  // totals in it ("- - -" without a course).
  void Show_Totals();
  // The loaded course again after a change of units: summary, totals, list and profile;
  // the map keeps its view.
  void Show_InUnits();
  // Label5 after a course was sent to a unit: its name there and the folder it went to.
  void Show_Sent(const QString& Path);
  // Shows Name in Label (a file name label); when the label cuts it, its tooltip holds it.
  void Show_Name(ElidingLabel* Label, const QString& Name);
  // Fills the summary frame with the loaded course's figures and notes.
  void Show_Summary();
  // After a failed load of the file at FailedPath: nothing of an earlier course stays on
  // show or can be converted or exported; the file's name stays in the course name label
  // and the reason in the summary.
  void Clear_Course(const std::string& FailedPath, const QString& Reason);
  // Shows the loaded course in the window's map, profile and course point list.
  void Show_Pictures();
  // Connects the map, the profile and the list: the mouse over one marks the place on the
  // other; a chosen course point shows on both.
  void Link_Pictures();
  void Choose_CoursePoint(std::optional<int> Index);
  // A distance in km as the profile shows it (in the window's unit).
  std::optional<double> Profile_Distance(std::optional<double> Km) const;
  // Takes the units and the tile server from the settings and shows the course with them.
  void Apply_Settings();

  WindowServices& services_;
  // Shows Made (what an operation made of the loaded course) as the window's course, not
  // converted yet.
  void Show_Operated(LoadedCourse Made);
  // Forgets the stages of the last split (another course is loaded or made).
  void Forget_Stages();
  LoadedCourse course_;  // the loaded course, or an empty one (with the path of a failed load)
  bool busy_ = false;
  bool convertReady_ = false;  // convert and profile: a course was loaded and analysed
  // The track points the last conversion of this course wrote; none before.
  std::optional<long long> convertedCount_;
  // The folder the last conversion of this course wrote into; empty before one.
  QString convertedFolder_;
  double scale_ = 1;
  QSize openedSize_;                         // the size the window opened at (not kept as the rider's choice)
  ProfileCommand profile_{services_, this};  // the profile window, made when first asked for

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
  // summaryNotes_ SummaryNotes, formatChooser_ ComboFormat, deviceButton_ CommandSendToDevice,
  // reverseButton_ CommandReverse, splitButton_ CommandSplit, joinButton_ CommandJoin,
  // stageChooser_ StageChooser.
  QWidget* commandPanel_ = nullptr;       // CommandPanel: the three frames in their places
  QScrollArea* panelScroll_ = nullptr;    // CommandScroll: the panel, scrolling where the window is small
  QSplitter* topRow_ = nullptr;           // TopRow: the panel beside the summary
  QSplitter* leftArea_ = nullptr;         // LeftArea: the top row over the course point list
  QSplitter* mainArea_ = nullptr;         // MainArea: the left area beside the pictures
  QSplitter* picturesArea_ = nullptr;     // Pictures: the map over the profile
  ProfileWidget* profileView_ = nullptr;  // ProfileView
  CourseMapWidget* mapView_ = nullptr;    // CourseMap
  CoursePointList* pointList_ = nullptr;  // CoursePointList
  MapTiles* tiles_ = nullptr;
  UnitSystem units_ = UnitSystem::Metric;
  std::optional<double> chosenKm_;  // the chosen course point's distance, marked when no mouse is over a picture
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
  QPushButton* deviceButton_ = nullptr;
  QPushButton* reverseButton_ = nullptr;
  QPushButton* splitButton_ = nullptr;
  QPushButton* joinButton_ = nullptr;
  QComboBox* stageChooser_ = nullptr;      // the stages of the last split; hidden without
  std::vector<LoadedCourse> stages_;       // the stages of the last split, the shown one included
  QPushButton* settingsButton_ = nullptr;  // SettingsButton
  QPushButton* aboutButton_ = nullptr;     // AboutButton
  QLabel* courseCaption_ = nullptr;
  ElidingLabel* courseNameLabel_ = nullptr;
  QLabel* trackPointsLabel_ = nullptr;
  QLabel* increaseCaption_ = nullptr;
  QLabel* increaseLabel_ = nullptr;
  QLabel* decreaseCaption_ = nullptr;
  QLabel* decreaseLabel_ = nullptr;
  QLabel* conversionCaption_ = nullptr;
  ElidingLabel* convertedNameLabel_ = nullptr;
  QLabel* convertedPointsLabel_ = nullptr;
  QLabel* summaryFigures_ = nullptr;
  QLabel* summaryNotes_ = nullptr;
  QProgressBar* segmentBar_ = nullptr;
  QProgressBar* courseBar_ = nullptr;
  QtServices progress_;
  QtDeviceQuestions deviceDialogs_{this};
  DeviceQuestions* deviceQuestions_ = &deviceDialogs_;
  QtSalvageQuestion salvageBox_{this};
  SalvageQuestion* salvageQuestion_ = &salvageBox_;
  DesktopEjector desktopEjector_;
  UnitEjector* unitEjector_ = &desktopEjector_;
};

}  // namespace korvelin
