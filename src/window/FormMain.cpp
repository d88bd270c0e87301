#include "window/FormMain.h"

#include <new>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/ConvertedOutput.h"
#include "convert/CourseSummary.h"
#include "convert/Load.h"
#include "export/Workbook.h"
#include "export/WorkbookPath.h"
#include "profile/ProfileData.h"
#include "window/CorePaths.h"
#include "window/CourseFormatChooser.h"
#include "window/ModulCommonDialog.h"
#include "window/OutsidePrograms.h"
#include "window/ProfileWindow.h"
#include "window/WrappingButton.h"

// The icon lives in the resources of this static library; referencing them here makes the
// linker keep them.
static void Init_Resources() { Q_INIT_RESOURCE(korvelin); }

namespace korvelin {

namespace {

// The window's client area, in twips: the original design's 5775 x 5505, widened by the
// summary frame on its right.
constexpr int SummaryLeft = 5815;
constexpr int SummaryWidth = 4335;
constexpr int FormWidth = SummaryLeft + SummaryWidth + 120;
constexpr int FormHeight = 5505;
constexpr double TwipsPerInch = 1440;

QString From_Bytes(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

QString Count_Text(long long Count) { return QLatin1String(TrackPointsText) + QString::number(Count); }

QString Joined(const std::vector<std::string>& Lines) {
  QStringList Texts;
  for (const std::string& Line : Lines) Texts << From_Bytes(Line);
  return Texts.join(QLatin1Char('\n'));
}

}  // namespace

// A control's place in twips, relative to its parent (the window or a frame), and for a
// label of fixed text the widest texts it will show, so that the layout leaves room for them.
struct FormMain::Place {
  QWidget* Widget;
  int Left, Top, Width, Height;
  QStringList Widest = {};
};

// While one command runs, the others are blocked: the buttons are disabled and drops
// refused; everything is restored when the command ends, however it ends.
class FormMain::Operation {
 public:
  explicit Operation(FormMain& Form) : form_(Form) {
    form_.busy_ = true;
    form_.Update_Buttons();
    form_.progress_.Restart_Interval();
  }
  ~Operation() {
    form_.progress_.Show_Progress();
    form_.busy_ = false;
    form_.Update_Buttons();
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  FormMain& form_;
};

FormMain::FormMain(WindowServices& Services, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(Services),
      progress_(nullptr, nullptr) {
  Init_Resources();
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Korvelin"));
  setWindowIcon(QIcon(QStringLiteral(":/korvelin/korvelin.svg")));
  setAcceptDrops(true);
  Build_Controls();
  progress_.Attach_Bars(segmentBar_, courseBar_);
  Lay_Out();
  Update_Buttons();
}

void FormMain::Build_Controls() {
  auto Make_Frame = [this](const char* Name, const char* Title) {
    auto* Frame = new QGroupBox(QString::fromLatin1(Title), this);
    Frame->setObjectName(QString::fromLatin1(Name));
    return Frame;
  };
  auto Make_Label = [](QWidget* Parent, const char* Name, const char* Text) {
    auto* Label = new QLabel(QString::fromLatin1(Text), Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return Label;
  };
  auto Make_Button = [](QWidget* Parent, const char* Name, const char* Text, const char* Tip) {
    auto* Button = new WrappingButton(QString::fromLatin1(Text), Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    if (Tip != nullptr) Button->setToolTip(QString::fromLatin1(Tip));
    return Button;
  };

  loadFrame_ = Make_Frame("Frame1", "Load course");
  loadButton_ = Make_Button(loadFrame_, "Command1", "Load course ...", "Load course file ...");
  courseCaption_ = Make_Label(loadFrame_, "Label2", "Course:");
  courseNameLabel_ = Make_Label(loadFrame_, "Label1", NoCourseText);
  trackPointsLabel_ = Make_Label(loadFrame_, "Label3", "");
  increaseCaption_ = Make_Label(loadFrame_, "Label7", "Total increase [m]:");
  increaseLabel_ = Make_Label(loadFrame_, "Label9", NoTotalText);
  decreaseCaption_ = Make_Label(loadFrame_, "Label8", "Total decrease [m]:");
  decreaseLabel_ = Make_Label(loadFrame_, "Label10", NoTotalText);
  profileButton_ = Make_Button(loadFrame_, "Command7", "Profile ...", "Show altitude profile ...");

  convertFrame_ = Make_Frame("Frame2", "Convert");
  convertButton_ = Make_Button(convertFrame_, "Command6", "Convert course ...", nullptr);
  formatChooser_ = new CourseFormatChooser(services_, convertFrame_);
  conversionCaption_ = Make_Label(convertFrame_, "Label4", "Conversion:");
  convertedNameLabel_ = Make_Label(convertFrame_, "Label5", NotConvertedText);
  convertedPointsLabel_ = Make_Label(convertFrame_, "Label6", "");

  analysisFrame_ = Make_Frame("Frame3", "Analysis");
  showResultButton_ = Make_Button(analysisFrame_, "Command3", "Show result", "Show result in Windows-Explorer ...");
  trainingCenterButton_ =
      Make_Button(analysisFrame_, "Command4", "Garmin Training Center", "Open Garmin Training Center ...");
  exportButton_ = Make_Button(analysisFrame_, "Command5", "Excel Export", "Export course to Microsoft Excel ...");

  // The summary: the figures of the course as read and as converted, then what the
  // preparation did (or why the last file could not be loaded). Both wrap their lines.
  summaryFrame_ = Make_Frame("FrameSummary", "Summary");
  summaryFigures_ = Make_Label(summaryFrame_, "SummaryFigures", "");
  summaryNotes_ = Make_Label(summaryFrame_, "SummaryNotes", "");
  for (QLabel* Label : {summaryFigures_, summaryNotes_}) {
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setWordWrap(true);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }

  for (auto [Bar, Name] : {std::pair{&courseBar_, "ProgressBar2"}, std::pair{&segmentBar_, "ProgressBar1"}}) {
    *Bar = new QProgressBar(this);
    (*Bar)->setObjectName(QString::fromLatin1(Name));
    (*Bar)->setTextVisible(false);
    (*Bar)->setRange(0, 1);
    (*Bar)->setValue(0);
  }

  connect(loadButton_, &QPushButton::clicked, this, &FormMain::Load_Course);
  connect(convertButton_, &QPushButton::clicked, this, &FormMain::Convert_Course);
  connect(showResultButton_, &QPushButton::clicked, this, &FormMain::Show_Result);
  connect(trainingCenterButton_, &QPushButton::clicked, this, &FormMain::Start_TrainingCenter);
  connect(exportButton_, &QPushButton::clicked, this, &FormMain::Export_Course);
  connect(profileButton_, &QPushButton::clicked, this, &FormMain::Show_Profile);
}

std::vector<FormMain::Place> FormMain::Places() const {
  const QString Count = Count_Text(99999999);
  const QString Total = QString::number(std::numeric_limits<std::int32_t>::min());
  return {
      {loadFrame_, 120, 120, 5575, 2175},
      {loadButton_, 240, 360, 1575, 375},
      {courseCaption_, 240, 840, 615, 255, {courseCaption_->text()}},
      {courseNameLabel_, 960, 840, 4590, 255, {QLatin1String(NoCourseText)}},
      {trackPointsLabel_, 240, 1200, 5295, 255, {Count}},
      {increaseCaption_, 240, 1560, 1455, 255, {increaseCaption_->text()}},
      {increaseLabel_, 1920, 1560, 1575, 255, {QLatin1String(NoTotalText), Total}},
      {decreaseCaption_, 240, 1800, 1455, 255, {decreaseCaption_->text()}},
      {decreaseLabel_, 1920, 1800, 1575, 255, {QLatin1String(NoTotalText), Total}},
      {profileButton_, 3600, 1560, 1415, 495},
      {convertFrame_, 120, 2400, 5575, 1575},
      {convertButton_, 240, 360, 1575, 375},
      {formatChooser_, 1920, 360, 3495, 375},
      {conversionCaption_, 240, 840, 855, 255, {conversionCaption_->text()}},
      {convertedNameLabel_, 1200, 840, 4335, 255, {QLatin1String(NotConvertedText)}},
      {convertedPointsLabel_, 240, 1080, 5295, 255, {Count}},
      {analysisFrame_, 120, 4080, 5575, 975},
      {showResultButton_, 240, 360, 1415, 495},
      {trainingCenterButton_, 1920, 360, 1415, 495},
      {exportButton_, 3600, 360, 1415, 495},
      {summaryFrame_, SummaryLeft, 120, SummaryWidth, 4935},
      {summaryFigures_, 120, 300, SummaryWidth - 240, 2220},
      {summaryNotes_, 120, 2580, SummaryWidth - 240, 2235},
      {courseBar_, 0, FormHeight - 360, FormWidth, 180},
      {segmentBar_, 0, FormHeight - 180, FormWidth, 180},
  };
}

// How much the whole layout must grow so that every caption fits in the system's font.
double FormMain::Needed_Growth(double PixelsPerTwip) const {
  double Growth = 1;
  const std::vector<Place> All = Places();
  for (const Place& P : All) {
    const auto* Label = qobject_cast<const QLabel*>(P.Widget);
    if (Label == nullptr || P.Widest.isEmpty()) continue;
    const QFontMetrics Metrics = Label->fontMetrics();
    for (const QString& Text : P.Widest)
      Growth = std::max(Growth, (Metrics.horizontalAdvance(Text) + 1) / (P.Width * PixelsPerTwip));
    Growth = std::max(Growth, Metrics.height() / (P.Height * PixelsPerTwip));
  }
  for (const Place& P : All) {
    const auto* Wrapping = qobject_cast<const WrappingButton*>(P.Widget);
    if (Wrapping == nullptr) continue;
    auto Fits = [&](double G) {
      return Wrapping->Caption_Fits(
          QSize(int(std::lround(P.Width * PixelsPerTwip * G)), int(std::lround(P.Height * PixelsPerTwip * G))));
    };
    while (!Fits(Growth) && Growth < 4) Growth += 0.02;
  }
  return Growth;
}

void FormMain::Lay_Out() {
  const double Screen = logicalDpiY() / TwipsPerInch;
  scale_ = Screen * Needed_Growth(Screen);
  auto Px = [this](int Twips) { return int(std::lround(Twips * scale_)); };
  for (const Place& P : Places()) {
    // Left and right edges are each rounded, so neighbours keep their gaps.
    const int Left = Px(P.Left), Top = Px(P.Top);
    P.Widget->setGeometry(Left, Top, Px(P.Left + P.Width) - Left, Px(P.Top + P.Height) - Top);
  }
  setFixedSize(Px(FormWidth), Px(FormHeight));
}

void FormMain::Centre_OnScreen() {
  const QScreen* Where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (Where == nullptr) return;
  QRect Frame = frameGeometry();
  Frame.moveCenter(Where->availableGeometry().center());
  move(Frame.topLeft());
}

void FormMain::Update_Buttons() {
  loadButton_->setEnabled(!busy_);
  trainingCenterButton_->setEnabled(!busy_);
  exportButton_->setEnabled(!busy_);
  convertButton_->setEnabled(!busy_ && convertReady_);
  formatChooser_->setEnabled(!busy_);
  profileButton_->setEnabled(!busy_ && convertReady_);
  showResultButton_->setEnabled(!busy_ && showResultReady_);
}

void FormMain::Show_Totals(std::int32_t Increase, std::int32_t Decrease) {
  increaseLabel_->setText(QString::number(Increase));
  decreaseLabel_->setText(QString::number(Decrease));
}

void FormMain::Show_Name(QLabel* Label, const QString& Name) {
  Label->setText(Name);
  const bool Cut = Label->fontMetrics().horizontalAdvance(Name) > Label->contentsRect().width();
  Label->setToolTip(Cut ? Name : QString());
}

void FormMain::Show_Summary() {
  const CourseSummary Summary = Summarize_Course(course_);
  summaryFigures_->setText(Joined(Summary_Lines(Summary)));
  summaryNotes_->setText(Joined(Summary.Notes));
}

void FormMain::Load_Course() {
  if (busy_) return;
  QString Folder = services_.Read_Setting(QLatin1String(LastFolderSetting));
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) Folder = QString::fromLatin1(CourseFolder);
  const QString Chosen =
      services_.Show_OpenDialog(QString::fromLatin1(CourseFilter), QString(), Folder, {QLatin1String(AllFilesFilter)});
  Load_CourseFile(Chosen);
}

void FormMain::Open_CourseAtStart(const QString& Path) {
  if (busy_ || Path.isEmpty()) return;
  const QFileInfo Found(Path);
  if (!Found.isFile()) {
    const QString Why =
        Found.exists() ? QStringLiteral("\"%1\" is not a file") : QStringLiteral("\"%1\": no such file");
    services_.Show_Message(QLatin1String(ReadingErrorText), Why.arg(QDir::toNativeSeparators(Path)), MessageIcon::None);
    return;
  }
  Load_CourseFile(Accept_ChosenPath(Found.absoluteFilePath()));
}

void FormMain::Load_CourseFile(const QString& Path) {
  if (busy_) return;
  // A cancelled dialog or a missing file leaves the earlier course as it is.
  const QFileInfo Found(Path);
  if (Path.isEmpty() || !Found.isFile()) return;
  services_.Write_Setting(QLatin1String(LastFolderSetting), Found.absolutePath());

  QString Detail;
  bool Failed = false;
  {
    Operation Running(*this);
    convertReady_ = false;  // until this course has been analysed
    Show_Name(convertedNameLabel_, QLatin1String(NotConvertedText));
    Show_Name(courseNameLabel_, Found.fileName());
    convertedPointsLabel_->clear();
    trackPointsLabel_->setToolTip(QString());
    try {
      LoadedCourse Loaded = korvelin::Load_Course(Core_Path(Path), progress_);
      if (Loaded.Refusal) throw *Loaded.Refusal;
      course_ = std::move(Loaded);
      // What was done beyond the usual reading, one line each, also as the count's tooltip.
      trackPointsLabel_->setToolTip(Joined(course_.Notes));
      trackPointsLabel_->setText(Count_Text(course_.TrackPointCount));
      Show_Totals(course_.Totals.TotalIncrease, course_.Totals.TotalDecrease);
      Show_Summary();
      convertReady_ = true;
      showResultReady_ = true;
    } catch (const std::bad_alloc&) {
      Failed = true;
      Detail = QStringLiteral("not enough memory to convert %1").arg(QDir::toNativeSeparators(Path));
    } catch (const std::exception& Error) {
      Failed = true;
      Detail = From_Bytes(Error.what());
    } catch (...) {
      Failed = true;
    }
    if (Failed) Clear_Course(Core_Path(Path), Detail);
  }
  if (Failed) {
    services_.Show_Message(QLatin1String(ReadingErrorText), Detail, MessageIcon::None);
    return;
  }
  if (profile_) Update_Profile();
}

void FormMain::Clear_Course(const std::string& FailedPath, const QString& Reason) {
  course_ = LoadedCourse();
  course_.CoursePath = FailedPath;  // "Show result" still opens its folder
  convertReady_ = false;
  trackPointsLabel_->clear();
  trackPointsLabel_->setToolTip(QString());
  Show_Name(convertedNameLabel_, QLatin1String(NotConvertedText));
  convertedPointsLabel_->clear();
  increaseLabel_->setText(QLatin1String(NoTotalText));
  decreaseLabel_->setText(QLatin1String(NoTotalText));
  summaryFigures_->clear();
  summaryNotes_->setText(Reason);
  for (ProgressBar Bar : {ProgressBar::Segment, ProgressBar::Course}) {
    progress_.Set_ProgressMaximum(Bar, 0);
    progress_.Set_ProgressValue(Bar, 0);
  }
  progress_.Show_Progress();
  if (profile_) profile_->close();
}

namespace {

// True when a new file can be made in Folder: tried with an empty temporary file, removed
// at once, as permissions alone do not tell (a read-only file system, or Windows, where a
// folder's attributes and rights say little).
bool Takes_NewFiles(const QString& Folder) {
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) return false;
  QTemporaryFile Probe(Folder + QStringLiteral("/.korvelin-XXXXXX"));
  return Probe.open();
}

// Where a converted course goes whose own folder cannot be written: the folder used for that
// the last time, else the documents folder, else the home folder; empty when none is
// writable.
QString Folder_ForConversion(const QString& Remembered) {
  for (const QString& Folder :
       {Remembered, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
    if (Takes_NewFiles(Folder)) return QFileInfo(Folder).absoluteFilePath();
  return QString();
}

}  // namespace

void FormMain::Convert_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(QLatin1String(NoCourseText),
                           QStringLiteral("Load a course first: it is what gets converted."), MessageIcon::None);
    return;
  }
  QString Detail, Elsewhere;
  bool Failed = false;
  {
    Operation Running(*this);
    // Every format chosen, into Folder (next to the course when empty); the paths written,
    // one a line.
    const auto write = [this](const QString& Folder) {
      QStringList Names, Paths;
      std::int32_t Points = -1;
      for (const CourseFormat Format : formatChooser_->Formats()) {
        const ConversionResult Written = Write_ConvertedCourseTo(
            course_, Format, Converted_PathIn(course_.CoursePath, Core_Path(Folder), Format), progress_);
        Names << QFileInfo(Window_Path(Written.OutputPath)).fileName();
        Paths << QDir::toNativeSeparators(Window_Path(Written.OutputPath));
        if (Points < 0) Points = Written.TrackPointCount;
      }
      Show_Name(convertedNameLabel_, Names.join(QStringLiteral(", ")));
      convertedPointsLabel_->setText(Count_Text(Points));
      return Paths.join(QLatin1Char('\n'));
    };
    try {
      write(QString());
    } catch (const std::bad_alloc&) {
      Failed = true;
      Detail = QStringLiteral("not enough memory to convert %1")
                   .arg(QDir::toNativeSeparators(Window_Path(course_.CoursePath)));
    } catch (const std::exception& Error) {
      Failed = true;
      Detail = From_Bytes(Error.what());
    } catch (...) {
      Failed = true;
    }
    const QString CourseFolder = QFileInfo(Window_Path(course_.CoursePath)).absolutePath();
    if (Failed && !Takes_NewFiles(CourseFolder)) {
      const QString Folder = Folder_ForConversion(services_.Read_Setting(QLatin1String(ConvertFolderSetting)));
      if (Folder.isEmpty()) {
        Detail += QStringLiteral("\nNo other folder can be written either.");
      } else {
        try {
          const QString Path = write(Folder);
          services_.Write_Setting(QLatin1String(ConvertFolderSetting), Folder);
          convertedNameLabel_->setToolTip(Path);
          Elsewhere = QStringLiteral("The course's folder cannot be written:\n%1\n\nThe converted course is:\n%2")
                          .arg(QDir::toNativeSeparators(CourseFolder), Path);
          Failed = false;
        } catch (const std::exception& Error) {
          Detail += QLatin1Char('\n') + From_Bytes(Error.what());
        } catch (...) {
        }
      }
    }
  }
  if (Failed) services_.Show_Message(QLatin1String(ConvertFailedText), Detail, MessageIcon::None);
  if (!Elsewhere.isEmpty()) services_.Show_Message(QLatin1String(ConvertedElsewhereText), Elsewhere, MessageIcon::None);
}

void FormMain::Show_Result() {
  if (busy_) return;
  if (!showResultReady_) {
    services_.Show_Message(QLatin1String(ShowResultFailedText), QLatin1String(NoCourseText), MessageIcon::None);
    return;
  }
  const QString CoursePath = Window_Path(course_.CoursePath);
  const QString Folder = Course_Folder(CoursePath);
#ifdef _WIN32
  // Explorer with the converted course selected, else on the course's folder.
  const std::optional<ProgramStart> Explorer = Plan_ExplorerStart(CoursePath);
  const bool Started = Explorer && services_.Start_Program(*Explorer);
#else
  const bool Started = !Folder.isEmpty() && services_.Open_Folder(Folder);
#endif
  if (!Started)
    services_.Show_Message(QLatin1String(ShowResultFailedText),
                           Folder.isEmpty()
                               ? QStringLiteral("The course's folder could not be determined.")
                               : QStringLiteral("The folder could not be opened:\n") + QDir::toNativeSeparators(Folder),
                           MessageIcon::None);
}

void FormMain::Start_TrainingCenter() {
  if (busy_) return;
  QString Configured = qEnvironmentVariable(TrainingCenterVariable);
  if (Configured.trimmed().isEmpty()) Configured = services_.Read_Setting(QLatin1String(TrainingCenterSetting));
  const TrainingCenterSearch Search = Find_TrainingCenter(services_.Find_Wine(), Configured);
  if (Search.Start && services_.Start_Program(*Search.Start)) return;
  QString Detail = Search.Start
                       ? QStringLiteral("It was found but could not be started:\n") +
                             (QStringList{Search.Start->Program} + Search.Start->Arguments).join(QLatin1Char(' '))
                       : QStringLiteral("Looked for it at:\n") + Search.Tried.join(QLatin1Char('\n'));
  Detail += QStringLiteral(
                "\n\nTo say where it is, set the environment variable %1 or the setting %2 to the path of "
                "\"Training Center.exe\".")
                .arg(QLatin1String(TrainingCenterVariable), QLatin1String(TrainingCenterSetting));
  services_.Show_Message(QLatin1String(TrainingCenterFailedText), Detail, MessageIcon::None);
}

void FormMain::Export_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(QLatin1String(NoCourseText),
                           QStringLiteral("Load a course first: the export writes its track points."),
                           MessageIcon::None);
    return;
  }
  QString Workbook, Failure;
  bool Opened = false;
  {
    Operation Running(*this);
    try {
      const QString Folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QLatin1Char('/') +
                             QLatin1String(ExportFolderName);
      const std::string Path = New_WorkbookPath(Core_Path(Folder), course_.CoursePath);
      Write_CourseWorkbook(*course_.Course, Path, progress_);
      Workbook = QDir::toNativeSeparators(Window_Path(Path));
      Opened = services_.Open_Workbook(Window_Path(Path));
    } catch (const std::exception& Error) {
      Failure = From_Bytes(Error.what());
    } catch (...) {
      Failure = QStringLiteral("The workbook could not be written.");
    }
  }
  if (Opened) return;
  const QString Detail =
      !Failure.isEmpty()
          ? Failure
          : QStringLiteral("The workbook was written to:\n%1\nbut no program for .xlsx workbooks opened it.")
                .arg(Workbook);
  services_.Show_Message(QString::fromUtf8(ExportFailedText), Detail, MessageIcon::Critical);
}

void FormMain::Show_Profile() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(QLatin1String(NoCourseText), QStringLiteral("Load a course first: its profile is shown."),
                           MessageIcon::None);
    return;
  }
  const bool Made = !profile_;
  if (Made) profile_ = new ProfileWindow(this);
  if (!Update_Profile()) {
    if (Made) delete profile_;
    return;
  }
  profile_->show();
  profile_->raise();
  profile_->activateWindow();
}

bool FormMain::Update_Profile() {
  QString Error;
  try {
    profile_->Set_Profile(Build_ProfileData(course_));
    return true;
  } catch (const std::exception& Failure) {
    Error = From_Bytes(Failure.what());
  }
  services_.Show_Message(Error, QString(), MessageIcon::None);
  return false;
}

QString FormMain::Dropped_File(const QMimeData* Data) {
  if (Data == nullptr || !Data->hasUrls()) return QString();
  const QList<QUrl> Urls = Data->urls();
  if (Urls.size() != 1 || !Urls.front().isLocalFile()) return QString();
  return QDir::toNativeSeparators(Urls.front().toLocalFile());
}

void FormMain::dragEnterEvent(QDragEnterEvent* Event) {
  if (!busy_ && !Dropped_File(Event->mimeData()).isEmpty()) Event->acceptProposedAction();
}

void FormMain::dragMoveEvent(QDragMoveEvent* Event) {
  if (!busy_ && !Dropped_File(Event->mimeData()).isEmpty()) Event->acceptProposedAction();
}

void FormMain::dropEvent(QDropEvent* Event) {
  const QString Path = Dropped_File(Event->mimeData());
  if (busy_ || Path.isEmpty()) {
    Event->ignore();
    return;
  }
  Event->acceptProposedAction();
  // Loaded once the drop has been answered, so the dragging program is not kept waiting.
  QTimer::singleShot(0, this, [this, Path] { Load_CourseFile(Accept_ChosenPath(Path)); });
}

}  // namespace korvelin
