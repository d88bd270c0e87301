#include "window/FormMain.h"

#include <new>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QPushButton>
#include "convert/ConvertedOutput.h"
#include "convert/CourseSummary.h"
#include "convert/Load.h"
#include "convert/LoadOptions.h"
#include "course/Values.h"
#include "export/Workbook.h"
#include "export/WorkbookPath.h"
#include "profile/ProfileData.h"
#include "window/CorePaths.h"
#include "window/CourseFormatChooser.h"
#include "window/CourseMap.h"
#include "window/CourseMapWidget.h"
#include "window/CoursePointList.h"
#include "window/ElidingLabel.h"
#include "window/MapTiles.h"
#include "window/ModulCommonDialog.h"
#include "window/NoteText.h"
#include "window/OutsidePrograms.h"
#include "window/ProfileWidget.h"
#include "window/ProfileWindow.h"
#include "window/SendToDevice.h"
#include "window/SettingsDialog.h"
#include "window/SummaryText.h"
#include "window/Translation.h"
#include "window/WrappingButton.h"

// The icon lives in the resources of this static library; referencing them here makes the
// linker keep them.
static void Init_Resources() { Q_INIT_RESOURCE(korvelin); }

namespace korvelin {

namespace {

// The three frames keep the original design's places, in twips, in a panel of its width
// (5775) and of the height down to the progress bars (5145 of 5505). Beside it the summary,
// under both the course point list, and on the right the map over the profile, which take
// the room the window is given beyond its default size.
constexpr int PanelWidth = 5775;
constexpr int PanelHeight = 5145;
constexpr int SummaryWidth = 4335;
constexpr int BarHeight = 180;
constexpr int CueListHeight = 2400;
constexpr int PicturesWidth = 6600;
constexpr double TwipsPerInch = 1440;

QString From_Bytes(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

QString Count_Text(long long Count) {
  return QCoreApplication::translate("korvelin::FormMain", TrackPointsText) + QString::number(Count);
}

// The notes in the window's language, one per line.
QString Notes_Text(const std::vector<std::string>& Notes) {
  QStringList Texts;
  for (const std::string& Note : Notes) Texts << Note_Text(From_Bytes(Note));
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
    : QWidget(Parent, Qt::Window), services_(Services), progress_(nullptr, nullptr) {
  Init_Resources();
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("Korvelin"));
  setWindowIcon(QIcon(QStringLiteral(":/korvelin/korvelin.svg")));
  setAcceptDrops(true);
  Build_Controls();
  progress_.Attach_Bars(segmentBar_, courseBar_);
  Lay_Out();
  Update_Buttons();
  Add_Shortcuts();
  Apply_Settings();
}

void FormMain::Add_Shortcuts() {
  const std::pair<QKeySequence, void (FormMain::*)()> Keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_O), &FormMain::Load_Course},
      {QKeySequence(Qt::CTRL | Qt::Key_S), &FormMain::Convert_Course},
      {QKeySequence(Qt::CTRL | Qt::Key_E), &FormMain::Export_Course},
      {QKeySequence(Qt::CTRL | Qt::Key_P), &FormMain::Show_Profile},
      {QKeySequence(Qt::Key_F1), &FormMain::Show_About},
      {QKeySequence(Qt::CTRL | Qt::Key_Comma), &FormMain::Show_Settings},
  };
  for (const auto& [Key, Command] : Keys) {
    auto* Shortcut = new QShortcut(Key, this);
    connect(Shortcut, &QShortcut::activated, this, Command);
  }
}

QString FormMain::Tile_CacheFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tiles");
}

LoadOptions FormMain::Load_Options() const {
  LoadOptions Options;
  bool Read = false;
  const double Speed = services_.Read_Setting(QLatin1String(SpeedSetting)).toDouble(&Read);
  if (Read && Speed > 0 && Speed <= MaxRouteSpeedKmh) Options.SpeedKmh = Speed;
  const QString Start = services_.Read_Setting(QLatin1String(StartSetting));
  if (!Start.isEmpty())
    if (const std::optional<double> Serial = Read_SerialTime(Start.toStdString())) Options.Start = Serial;
  return Options;
}

void FormMain::Build_Controls() {
  commandPanel_ = new QWidget(this);
  commandPanel_->setObjectName(QStringLiteral("CommandPanel"));
  auto Make_Frame = [](QWidget* Parent, const char* Name, const QString& Title) {
    auto* Frame = new QGroupBox(Title, Parent);
    Frame->setObjectName(QString::fromLatin1(Name));
    return Frame;
  };
  auto Make_Label = [](QWidget* Parent, const char* Name, const QString& Text) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setTextFormat(Qt::PlainText);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return Label;
  };
  auto Make_Name = [](QWidget* Parent, const char* Name, const QString& Text) {
    auto* Label = new ElidingLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    return Label;
  };
  auto Make_Button = [](QWidget* Parent, const char* Name, const QString& Text, const QString& Tip) {
    auto* Button = new WrappingButton(Text, Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    if (!Tip.isEmpty()) Button->setToolTip(Tip);
    return Button;
  };

  loadFrame_ = Make_Frame(commandPanel_, "Frame1", QString());
  loadButton_ = Make_Button(loadFrame_, "Command1", QString(), QString());
  courseCaption_ = Make_Label(loadFrame_, "Label2", QString());
  courseNameLabel_ = Make_Name(loadFrame_, "Label1", tr(NoCourseText));
  trackPointsLabel_ = Make_Label(loadFrame_, "Label3", QString());
  increaseCaption_ = Make_Label(loadFrame_, "Label7", QString());
  increaseLabel_ = Make_Label(loadFrame_, "Label9", QLatin1String(NoTotalText));
  decreaseCaption_ = Make_Label(loadFrame_, "Label8", QString());
  decreaseLabel_ = Make_Label(loadFrame_, "Label10", QLatin1String(NoTotalText));
  profileButton_ = Make_Button(loadFrame_, "Command7", QString(), QString());

  convertFrame_ = Make_Frame(commandPanel_, "Frame2", QString());
  convertButton_ = Make_Button(convertFrame_, "Command6", QString(), QString());
  formatChooser_ = new CourseFormatChooser(services_, convertFrame_);
  deviceButton_ = Make_Button(convertFrame_, "CommandSendToDevice", QString(), QString());
  conversionCaption_ = Make_Label(convertFrame_, "Label4", QString());
  convertedNameLabel_ = Make_Name(convertFrame_, "Label5", tr(NotConvertedText));
  convertedPointsLabel_ = Make_Label(convertFrame_, "Label6", QString());

  analysisFrame_ = Make_Frame(commandPanel_, "Frame3", QString());
  showResultButton_ = Make_Button(analysisFrame_, "Command3", QString(), QString());
  trainingCenterButton_ = Make_Button(analysisFrame_, "Command4", QString(), QString());
  exportButton_ = Make_Button(analysisFrame_, "Command5", QString(), QString());

  // The summary: the figures of the course as read and as converted, then what the
  // preparation did (or why the last file could not be loaded), one under the other; both
  // wrap their lines, and the frame scrolls when they need more room than it has.
  summaryFrame_ = Make_Frame(this, "FrameSummary", QString());
  auto* SummaryScroll = new QScrollArea(summaryFrame_);
  SummaryScroll->setObjectName(QStringLiteral("SummaryScroll"));
  SummaryScroll->setWidgetResizable(true);
  SummaryScroll->setFrameShape(QFrame::NoFrame);
  SummaryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* SummaryText = new QWidget;
  SummaryText->setObjectName(QStringLiteral("SummaryText"));
  summaryFigures_ = Make_Label(SummaryText, "SummaryFigures", QString());
  summaryNotes_ = Make_Label(SummaryText, "SummaryNotes", QString());
  auto* TextLayout = new QVBoxLayout(SummaryText);
  TextLayout->setContentsMargins(0, 0, 0, 0);
  for (QLabel* Label : {summaryFigures_, summaryNotes_}) {
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setWordWrap(true);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TextLayout->addWidget(Label);
  }
  TextLayout->addStretch(1);
  SummaryScroll->setWidget(SummaryText);
  auto* SummaryLayout = new QVBoxLayout(summaryFrame_);
  SummaryLayout->addWidget(SummaryScroll);

  profileView_ = new ProfileWidget(this);
  profileView_->setObjectName(QStringLiteral("ProfileView"));
  mapView_ = new CourseMapWidget(this);
  mapView_->setObjectName(QStringLiteral("CourseMap"));
  pointList_ = new CoursePointList(this);
  pointList_->setObjectName(QStringLiteral("CoursePointList"));
  tiles_ = new MapTiles(this);
  mapView_->Set_Tiles(tiles_);

  for (auto [Bar, Name] : {std::pair{&courseBar_, "ProgressBar2"}, std::pair{&segmentBar_, "ProgressBar1"}}) {
    *Bar = new QProgressBar(this);
    (*Bar)->setObjectName(QString::fromLatin1(Name));
    (*Bar)->setAlignment(Qt::AlignCenter);
    (*Bar)->setRange(0, 1);
    (*Bar)->setValue(0);
  }

  // The grid: the panel and the summary in the first row, the pictures on the right over
  // both rows; the bars at the bottom edge across the whole window.
  auto* Grid = new QGridLayout(this);
  Grid->setContentsMargins(0, 0, 0, 0);
  Grid->addWidget(commandPanel_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  Grid->addWidget(summaryFrame_, 0, 1);
  picturesArea_ = new QSplitter(Qt::Vertical, this);
  picturesArea_->setObjectName(QStringLiteral("Pictures"));
  picturesArea_->setChildrenCollapsible(false);
  picturesArea_->addWidget(mapView_);
  picturesArea_->addWidget(profileView_);
  picturesArea_->setStretchFactor(0, 3);
  picturesArea_->setStretchFactor(1, 2);
  Grid->addWidget(pointList_, 1, 0, 1, 2);
  // Under the list: the settings and the note about the program.
  settingsButton_ = new QPushButton(this);
  settingsButton_->setObjectName(QStringLiteral("SettingsButton"));
  aboutButton_ = new QPushButton(this);
  aboutButton_->setObjectName(QStringLiteral("AboutButton"));
  auto* Buttons = new QHBoxLayout;
  Buttons->setContentsMargins(4, 4, 4, 4);
  Buttons->addWidget(settingsButton_);
  Buttons->addWidget(aboutButton_);
  Buttons->addStretch(1);
  Grid->addLayout(Buttons, 2, 0, 1, 2);
  Grid->addWidget(picturesArea_, 0, 2, 3, 1);
  Grid->addWidget(courseBar_, 3, 0, 1, 3);
  Grid->addWidget(segmentBar_, 4, 0, 1, 3);
  Grid->setColumnStretch(2, 1);
  Grid->setRowStretch(1, 1);
  Grid->setVerticalSpacing(0);
  grid_ = Grid;

  Retranslate();

  connect(loadButton_, &QPushButton::clicked, this, &FormMain::Load_Course);
  connect(convertButton_, &QPushButton::clicked, this, &FormMain::Convert_Course);
  connect(showResultButton_, &QPushButton::clicked, this, &FormMain::Show_Result);
  connect(trainingCenterButton_, &QPushButton::clicked, this, &FormMain::Start_TrainingCenter);
  connect(exportButton_, &QPushButton::clicked, this, &FormMain::Export_Course);
  connect(profileButton_, &QPushButton::clicked, this, &FormMain::Show_Profile);
  connect(deviceButton_, &QPushButton::clicked, this, &FormMain::Send_ToDevice);
  connect(settingsButton_, &QPushButton::clicked, this, &FormMain::Show_Settings);
  connect(aboutButton_, &QPushButton::clicked, this, &FormMain::Show_About);
  Link_Pictures();
}

void FormMain::Retranslate() {
  loadFrame_->setTitle(tr("Load course"));
  loadButton_->setText(tr("Load course ..."));
  loadButton_->setToolTip(tr("Load course file ..."));
  courseCaption_->setText(tr("Course:"));
  increaseCaption_->setText(tr("Total increase [m]:"));
  decreaseCaption_->setText(tr("Total decrease [m]:"));
  profileButton_->setText(tr("Profile ..."));
  profileButton_->setToolTip(tr("Show altitude profile ..."));
  convertFrame_->setTitle(tr("Convert"));
  convertButton_->setText(tr("Convert course ..."));
  conversionCaption_->setText(tr("Conversion:"));
  analysisFrame_->setTitle(tr("Analysis"));
  showResultButton_->setText(tr("Show result"));
  showResultButton_->setToolTip(tr(ShowResultTip));
  trainingCenterButton_->setText(tr("Garmin Training Center"));
  trainingCenterButton_->setToolTip(tr("Open Garmin Training Center ..."));
  exportButton_->setText(tr("Excel Export"));
  exportButton_->setToolTip(tr(ExportTip));
  deviceButton_->setText(tr("Send to device"));
  deviceButton_->setToolTip(tr("Send the converted course to a connected Garmin unit ..."));
  summaryFrame_->setTitle(tr("Summary"));
  settingsButton_->setText(tr("Settings ..."));
  settingsButton_->setToolTip(tr("Units, times, Garmin Training Center, map tiles, language ..."));
  aboutButton_->setText(tr("About ..."));
  aboutButton_->setToolTip(tr("What Korvelin does, and its keys (F1)"));
  // What the two bars show, written in them.
  courseBar_->setFormat(tr("Whole course: %p%"));
  courseBar_->setToolTip(tr("How far the work on the whole course has come"));
  segmentBar_->setFormat(tr("This step: %p%"));
  segmentBar_->setToolTip(tr("How far the present step of the work (a stretch being filled in) has come"));
  // The texts that show the window's state.
  if (course_.CoursePath.empty()) Show_Name(courseNameLabel_, tr(NoCourseText));
  if (!convertedCount_) Show_Name(convertedNameLabel_, tr(NotConvertedText));
  if (convertedCount_) convertedPointsLabel_->setText(Count_Text(*convertedCount_));
  if (convertReady_) {
    trackPointsLabel_->setText(Count_Text(course_.TrackPointCount));
    trackPointsLabel_->setToolTip(Notes_Text(course_.Notes));
    Show_Summary();
    Show_Pictures();
    if (profile_) Update_Profile();
  }
  Show_Title();
}

void FormMain::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() != QEvent::LanguageChange || loadFrame_ == nullptr) return;
  Retranslate();
  Lay_Out();  // the captions' widths decide the scale
}

void FormMain::Link_Pictures() {
  // The profile's distances are in the window's unit, the map's in km.
  connect(mapView_, &CourseMapWidget::Hovered, this,
          [this](std::optional<double> Km) { profileView_->Set_Marker(Profile_Distance(Km ? Km : chosenKm_)); });
  connect(profileView_, &ProfileWidget::Hovered, this, [this](std::optional<double> Distance) {
    mapView_->Set_Marker(Distance ? std::optional<double>(Kilometres_FromUnit(*Distance, units_)) : chosenKm_);
  });
  connect(pointList_, &CoursePointList::Chosen, this, &FormMain::Choose_CoursePoint);
  connect(mapView_, &CourseMapWidget::CoursePoint_Clicked, this, [this](int Index) {
    pointList_->Select(Index);
    Choose_CoursePoint(Index);
  });
}

void FormMain::Choose_CoursePoint(std::optional<int> Index) {
  const CourseMap& Map = mapView_->Map();
  if (Index && (*Index < 0 || std::size_t(*Index) >= Map.CoursePoints.size())) Index.reset();
  chosenKm_ = Index ? std::optional<double>(Map.CoursePoints[std::size_t(*Index)].DistanceKm) : std::nullopt;
  mapView_->Select_CoursePoint(Index);
  mapView_->Set_Marker(chosenKm_);
  profileView_->Set_Marker(Profile_Distance(chosenKm_));
}

std::optional<double> FormMain::Profile_Distance(std::optional<double> Km) const {
  if (!Km) return std::nullopt;
  return Distance_InUnit(*Km, units_);
}

ProfileData FormMain::Profile_InUnits() const {
  ProfileData Data = Build_ProfileData(course_);
  if (units_ == UnitSystem::Metric) return Data;
  for (ProfileSeries* Series : {&Data.Source, &Data.Converted})
    for (ProfilePoint& Point : *Series) {
      Point.DistanceKm = Distance_InUnit(Point.DistanceKm, units_);
      Point.AltitudeMeters = Altitude_InUnit(Point.AltitudeMeters, units_);
    }
  Data.TotalIncrease = std::int32_t(std::lround(Altitude_InUnit(Data.TotalIncrease, units_)));
  Data.TotalDecrease = std::int32_t(std::lround(Altitude_InUnit(Data.TotalDecrease, units_)));
  Data.DistanceUnit = Distance_Unit(units_);
  Data.AltitudeUnit = Altitude_Unit(units_);
  return Data;
}

void FormMain::Show_Settings() {
  if (busy_) return;
  const LoadOptions Before = Load_Options();
  const QString Language = services_.Read_Setting(QLatin1String(LanguageSetting));
  SettingsDialog Dialog(services_, this);
  if (!services_.Run_Dialog(Dialog)) return;
  Dialog.Save();
  // Another language shows at once: every window gets its texts anew.
  const QString Chosen = services_.Read_Setting(QLatin1String(LanguageSetting));
  if (Chosen != Language) {
    Install_Translation(Choose_Language(Chosen, QLocale::system().uiLanguages()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
  Apply_Settings();
  // The times depend on the speed and the start: the loaded course is loaded again with them.
  const LoadOptions After = Load_Options();
  if (convertReady_ && (After.SpeedKmh != Before.SpeedKmh || After.Start != Before.Start))
    Load_CourseFile(Window_Path(course_.CoursePath));
}

void FormMain::Apply_Settings() {
  units_ = Read_UnitName(services_.Read_Setting(QLatin1String(UnitsSetting)).toStdString());
  tiles_->Set_Source(services_.Read_Setting(QLatin1String(TileUrlSetting)), Tile_CacheFolder());
  mapView_->Set_Units(units_);
  if (convertReady_) {
    Show_Summary();
    Show_Pictures();
    if (profile_) Update_Profile();
  }
}

std::vector<FormMain::Place> FormMain::Places() const {
  const QString Count = Count_Text(99999999);
  const QString Total = QString::number(std::numeric_limits<std::int32_t>::min());
  return {
      {loadFrame_, 120, 120, 5575, 2175},
      {loadButton_, 240, 360, 1575, 375},
      {courseCaption_, 240, 840, 615, 255, {courseCaption_->text()}},
      {courseNameLabel_, 960, 840, 4590, 255, {tr(NoCourseText)}},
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
      {convertedNameLabel_, 1200, 840, 4335, 255, {tr(NotConvertedText)}},
      {convertedPointsLabel_, 240, 1080, 3255, 255, {Count}},
      {deviceButton_, 3600, 1110, 1815, 375},
      {analysisFrame_, 120, 4080, 5575, 975},
      {showResultButton_, 240, 360, 1415, 495},
      {trainingCenterButton_, 1920, 360, 1415, 495},
      {exportButton_, 3600, 360, 1415, 495},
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
  commandPanel_->setFixedSize(Px(PanelWidth), Px(PanelHeight));
  summaryFrame_->setMinimumWidth(Px(SummaryWidth));
  summaryFrame_->setMaximumWidth(Px(SummaryWidth));
  for (QProgressBar* Bar : {courseBar_, segmentBar_}) Bar->setFixedHeight(Px(BarHeight));
  grid_->setHorizontalSpacing(Px(40));
  // The course point list and the pictures may give up half their default room, so that the
  // window fits a small laptop's screen; the frames and the summary keep theirs.
  grid_->setRowMinimumHeight(1, Px(CueListHeight / 2));
  picturesArea_->setMinimumWidth(Px(PicturesWidth / 2));

  // Everything shows in full at the least size. The window opens at its default size, or as
  // much of it as the screen has room for, or at the size it had last.
  layout()->activate();
  const QSize Least = layout()->minimumSize();
  setMinimumSize(Least);
  QSize Opening = Default_Size();
  if (const QScreen* Where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen())
    Opening = Opening.boundedTo(Where->availableGeometry().size());
  Opening = Opening.expandedTo(Least);
  const QStringList Kept = services_.Read_Setting(QLatin1String(WindowSizeSetting)).split(QLatin1Char('x'));
  if (Kept.size() == 2) Opening = QSize(Kept[0].toInt(), Kept[1].toInt()).expandedTo(Least);
  resize(Opening);
}

QSize FormMain::Default_Size() const {
  auto Px = [this](int Twips) { return int(std::lround(Twips * scale_)); };
  return QSize(Px(PanelWidth + 40 + SummaryWidth + 40 + PicturesWidth),
               Px(PanelHeight + CueListHeight + 2 * BarHeight));
}

void FormMain::Remember_Size() {
  if (isMaximized() || isFullScreen() || isMinimized()) return;
  services_.Write_Setting(QLatin1String(WindowSizeSetting), QStringLiteral("%1x%2").arg(width()).arg(height()));
}

void FormMain::closeEvent(QCloseEvent* Event) {
  Remember_Size();
  QWidget::closeEvent(Event);
}

void FormMain::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (isVisible()) Remember_Size();
}

void FormMain::Centre_OnScreen() {
  const QScreen* Where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (Where == nullptr) return;
  QRect Frame = frameGeometry();
  Frame.moveCenter(Where->availableGeometry().center());
  move(Frame.topLeft());
}

void FormMain::Update_Buttons() {
  // Each command is offered exactly when it can do its work.
  loadButton_->setEnabled(!busy_);
  trainingCenterButton_->setEnabled(!busy_);
  exportButton_->setEnabled(!busy_ && convertReady_);
  convertButton_->setEnabled(!busy_ && convertReady_);
  formatChooser_->setEnabled(!busy_);
  deviceButton_->setEnabled(!busy_ && convertReady_);
  profileButton_->setEnabled(!busy_ && convertReady_);
  showResultButton_->setEnabled(!busy_ && convertReady_);
}

void FormMain::Show_Totals(std::int32_t Increase, std::int32_t Decrease) {
  increaseLabel_->setText(QString::number(Increase));
  decreaseLabel_->setText(QString::number(Decrease));
}

void FormMain::Show_Name(ElidingLabel* Label, const QString& Name) { Label->Set_Name(Name); }

void FormMain::Show_Summary() {
  const CourseSummary Summary = Summarize_Course(course_);
  summaryFigures_->setText(Summary_Texts(Summary, units_).join(QLatin1Char('\n')));
  summaryNotes_->setText(Notes_Text(Summary.Notes));
}

void FormMain::Show_Title() {
  const QString Name = course_.Loaded() && !course_.CoursePath.empty()
                           ? QFileInfo(Window_Path(course_.CoursePath)).fileName()
                           : QString();
  setWindowTitle(Name.isEmpty() ? QStringLiteral("Korvelin") : tr("%1 - Korvelin").arg(Name));
}

void FormMain::Load_Course() {
  if (busy_) return;
  QString Folder = services_.Read_Setting(QLatin1String(LastFolderSetting));
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) Folder = QString::fromLatin1(CourseFolder);
  const QString Chosen = services_.Show_OpenDialog(tr(CourseFilter), QString(), Folder, {tr(AllFilesFilter)});
  Load_CourseFile(Chosen);
}

void FormMain::Open_CourseAtStart(const QString& Path) {
  if (busy_ || Path.isEmpty()) return;
  const QFileInfo Found(Path);
  if (!Found.isFile()) {
    const QString Native = QDir::toNativeSeparators(Path);
    const QString Why =
        Found.exists() ? tr("\"%1\" is not a file").arg(Native) : tr("\"%1\": no such file").arg(Native);
    services_.Show_Message(Reading_Error(Path), Why, MessageIcon::Critical);
    return;
  }
  Load_CourseFile(Accept_ChosenPath(Found.absoluteFilePath()));
}

void FormMain::Open_CoursesAtStart(const QStringList& Paths) {
  if (Paths.isEmpty()) return;
  Open_CourseAtStart(Paths.front());
  if (Paths.size() < 2) return;
  QStringList Others;
  for (qsizetype i = 1; i < Paths.size(); ++i) Others << QDir::toNativeSeparators(Paths[i]);
  services_.Show_Message(
      tr("Korvelin loads one course at a time: only \"%1\" was loaded.").arg(QDir::toNativeSeparators(Paths.front())),
      tr("Not loaded:\n%1\n\nLoad them one by one, or convert them all at once with "
         "korvelin-convert.")
          .arg(Others.join(QLatin1Char('\n'))),
      MessageIcon::Information);
}

QString FormMain::Reading_Error(const QString& Path) const {
  return tr(ReadingErrorText) + QLatin1Char('\n') + QFileInfo(Path).fileName();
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
    convertedFolder_.clear();
    convertedCount_.reset();
    Show_Name(convertedNameLabel_, tr(NotConvertedText));
    Show_Name(courseNameLabel_, Found.fileName());
    convertedPointsLabel_->clear();
    trackPointsLabel_->setToolTip(QString());
    try {
      LoadedCourse Loaded = korvelin::Load_Course(Core_Path(Path), progress_, Load_Options());
      if (Loaded.Refusal) throw *Loaded.Refusal;
      course_ = std::move(Loaded);
      // What was done beyond the usual reading, one line each, also as the count's tooltip.
      trackPointsLabel_->setToolTip(Notes_Text(course_.Notes));
      trackPointsLabel_->setText(Count_Text(course_.TrackPointCount));
      Show_Totals(course_.Totals.TotalIncrease, course_.Totals.TotalDecrease);
      Show_Summary();
      convertReady_ = true;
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
  Show_Title();
  if (Failed) {
    services_.Show_Message(Reading_Error(Path), Detail, MessageIcon::Critical);
    return;
  }
  Show_Pictures();
  if (profile_) Update_Profile();
}

void FormMain::Show_Pictures() {
  chosenKm_.reset();
  try {
    profileView_->Set_Profile(Profile_InUnits());
  } catch (const std::exception&) {
    profileView_->Set_Profile(ProfileData());
  }
  CourseMap Map = Build_CourseMap(course_);
  pointList_->Set_Points(Map, units_);
  mapView_->Set_Map(std::move(Map));
}

void FormMain::Clear_Course(const std::string& FailedPath, const QString& Reason) {
  course_ = LoadedCourse();
  course_.CoursePath = FailedPath;
  course_.Refusal = CourseError(0, Reason.toStdString(), FailedPath);
  convertReady_ = false;
  convertedCount_.reset();
  trackPointsLabel_->clear();
  trackPointsLabel_->setToolTip(QString());
  Show_Name(convertedNameLabel_, tr(NotConvertedText));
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
  Show_Pictures();  // of the empty course: nothing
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
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: it is what gets converted."),
                           MessageIcon::Information);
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
      convertedCount_ = Points;
      if (!Paths.isEmpty()) convertedFolder_ = QFileInfo(QDir::fromNativeSeparators(Paths.first())).absolutePath();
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
        Detail += QLatin1Char('\n') + tr("No other folder can be written either.");
      } else {
        try {
          const QString Path = write(Folder);
          services_.Write_Setting(QLatin1String(ConvertFolderSetting), Folder);
          convertedNameLabel_->setToolTip(Path);
          Elsewhere = tr("The course's folder cannot be written:\n%1\n\nThe converted course is:\n%2")
                          .arg(QDir::toNativeSeparators(CourseFolder), Path);
          Failed = false;
        } catch (const std::exception& Error) {
          Detail += QLatin1Char('\n') + From_Bytes(Error.what());
        } catch (...) {
        }
      }
    }
  }
  if (Failed) services_.Show_Message(tr(ConvertFailedText), Detail, MessageIcon::Critical);
  if (!Elsewhere.isEmpty()) services_.Show_Message(tr(ConvertedElsewhereText), Elsewhere, MessageIcon::Information);
}

void FormMain::Send_ToDevice() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(QLatin1String(NoCourseText), tr("Load a course first: it is what gets sent."),
                           MessageIcon::None);
    return;
  }
  Operation Running(*this);
  DeviceSending(services_, *deviceQuestions_).Send(course_, progress_);
}

void FormMain::Show_Result() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(ShowResultFailedText), tr(NoCourseText), MessageIcon::Information);
    return;
  }
  const QString CoursePath = Window_Path(course_.CoursePath);
  // Where the course was converted to, when it was (another folder when its own could not
  // be written), else the course's own folder.
  const QString Folder = convertedFolder_.isEmpty() ? Course_Folder(CoursePath) : convertedFolder_;
#ifdef _WIN32
  // Explorer with the converted course selected, else on the course's folder.
  const std::optional<ProgramStart> Explorer = Plan_ExplorerStart(CoursePath);
  const bool Started = Explorer && services_.Start_Program(*Explorer);
#else
  const bool Started = !Folder.isEmpty() && services_.Open_Folder(Folder);
#endif
  if (!Started)
    services_.Show_Message(tr(ShowResultFailedText),
                           Folder.isEmpty()
                               ? tr("The course's folder could not be determined.")
                               : tr("The folder could not be opened:\n%1").arg(QDir::toNativeSeparators(Folder)),
                           MessageIcon::Critical);
}

void FormMain::Start_TrainingCenter() {
  if (busy_) return;
  QString Configured = qEnvironmentVariable(TrainingCenterVariable);
  if (Configured.trimmed().isEmpty()) Configured = services_.Read_Setting(QLatin1String(TrainingCenterSetting));
  const TrainingCenterSearch Search = Find_TrainingCenter(services_.Find_Wine(), Configured);
  if (Search.Start && services_.Start_Program(*Search.Start)) return;
  QString Detail = Search.Start
                       ? tr("It was found but could not be started:\n%1")
                             .arg((QStringList{Search.Start->Program} + Search.Start->Arguments).join(QLatin1Char(' ')))
                       : tr("Looked for it at:\n%1").arg(Search.Tried.join(QLatin1Char('\n')));
  Detail += QLatin1String("\n\n") +
            tr("To say where it is, enter the path of \"Training Center.exe\" in the settings, or set the "
               "environment variable %1 or the setting %2.")
                .arg(QLatin1String(TrainingCenterVariable), QLatin1String(TrainingCenterSetting));
  services_.Show_Message(tr(TrainingCenterFailedText), Detail, MessageIcon::Critical);
}

void FormMain::Export_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: the export writes its track points."),
                           MessageIcon::Information);
    return;
  }
  QString Workbook, Failure;
  bool Written = false, Opened = false;
  {
    Operation Running(*this);
    try {
      const QString Folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QLatin1Char('/') +
                             QLatin1String(ExportFolderName);
      const std::string Path = New_WorkbookPath(Core_Path(Folder), course_.CoursePath);
      Write_CourseWorkbook(*course_.Course, Path, progress_);
      Written = true;
      Workbook = QDir::toNativeSeparators(Window_Path(Path));
      Opened = services_.Open_Workbook(Window_Path(Path));
    } catch (const std::exception& Error) {
      Failure = From_Bytes(Error.what());
    } catch (...) {
      Failure = QString();
    }
  }
  if (Opened) return;
  if (!Written) {
    services_.Show_Message(tr(ExportWriteFailedText), Failure, MessageIcon::Critical);
    return;
  }
  // The workbook is there; only no program showed it.
  services_.Show_Message(tr(ExportFailedText), tr("The workbook was written to:\n%1").arg(Workbook),
                         MessageIcon::Information);
}

void FormMain::Show_Profile() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: its profile is shown."),
                           MessageIcon::Information);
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

void FormMain::Show_About() {
  services_.Show_Message(
      tr("Korvelin %1")
          .arg(QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral(KORVELIN_VERSION)
                                                                : QCoreApplication::applicationVersion()),
      tr("Prepares cycling courses for Garmin Training Center: fills in track points so that none lies 50 m or "
         "more from the next, smooths the climbs, mends times and keeps every course point in its place.\n\n"
         "Ctrl+O load course, Ctrl+S convert, Ctrl+E export, Ctrl+P profile, F1 this note."),
      MessageIcon::Information);
}

bool FormMain::Update_Profile() {
  QString Error;
  try {
    profile_->Set_Profile(Profile_InUnits());
    return true;
  } catch (const std::exception& Failure) {
    Error = From_Bytes(Failure.what());
  }
  services_.Show_Message(Error, QString(), MessageIcon::Critical);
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
