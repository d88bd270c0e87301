#include "window/FormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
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
#include "profile/ProfileData.h"
#include "window/ConvertCommand.h"
#include "window/CorePaths.h"
#include "window/CourseFormatChooser.h"
#include "window/CourseMap.h"
#include "window/CourseMapWidget.h"
#include "window/CoursePointList.h"
#include "window/ElidingLabel.h"
#include "window/JoinCommand.h"
#include "window/LoadCommand.h"
#include "window/MapTiles.h"
#include "window/ModulCommonDialog.h"
#include "window/NoteText.h"
#include "window/OutsidePrograms.h"
#include "window/ProfileWidget.h"
#include "window/ProfileWindow.h"
#include "window/ReverseCommand.h"
#include "window/SendToDevice.h"
#include "window/SettingsCommand.h"
#include "window/SettingsDialog.h"
#include "window/SplitCommand.h"
#include "window/SummaryText.h"
#include "window/WorkbookCommand.h"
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

// The scrolling room of the frames' panel: as big as the panel where there is room for it
// (a plain scroll area would ask for less), and as small as the window needs.
class PanelScroll final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const int Frame = 2 * frameWidth();
    return widget() != nullptr ? widget()->size() + QSize(Frame, Frame) : QScrollArea::sizeHint();
  }
};

QString Count_Text(long long Count) {
  return QCoreApplication::translate("korvelin::FormMain", TrackPointsText) + QString::number(Count);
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
  reverseButton_ = Make_Button(loadFrame_, "CommandReverse", QString(), QString());
  splitButton_ = Make_Button(loadFrame_, "CommandSplit", QString(), QString());
  joinButton_ = Make_Button(loadFrame_, "CommandJoin", QString(), QString());
  stageChooser_ = new QComboBox(loadFrame_);
  stageChooser_->setObjectName(QStringLiteral("StageChooser"));
  stageChooser_->hide();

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
    // As narrow as the summary is made: the lines wrap at its width.
    Label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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

  // The arrangement: the panel of the frames and the summary side by side, the course point
  // list under both, the map over the profile on the right, the bars at the bottom edge
  // across the whole window. Splitters between them share the room, so that the window
  // rearranges instead of growing: the panel scrolls, the summary wraps and scrolls.
  auto Make_Splitter = [this](Qt::Orientation Direction, const char* Name) {
    auto* Splitter = new QSplitter(Direction, this);
    Splitter->setObjectName(QString::fromLatin1(Name));
    Splitter->setChildrenCollapsible(false);
    return Splitter;
  };
  panelScroll_ = new PanelScroll(this);
  panelScroll_->setObjectName(QStringLiteral("CommandScroll"));
  panelScroll_->setFrameShape(QFrame::NoFrame);
  panelScroll_->setWidget(commandPanel_);
  topRow_ = Make_Splitter(Qt::Horizontal, "TopRow");
  topRow_->addWidget(panelScroll_);
  topRow_->addWidget(summaryFrame_);
  topRow_->setStretchFactor(0, 0);
  topRow_->setStretchFactor(1, 1);  // the summary gives up its room first

  leftArea_ = Make_Splitter(Qt::Vertical, "LeftArea");
  leftArea_->addWidget(topRow_);
  leftArea_->addWidget(pointList_);
  leftArea_->setStretchFactor(0, 0);
  leftArea_->setStretchFactor(1, 1);  // the list takes the height beyond the frames'
  // On a screen too low for both, the list is folded away under the frames (its handle
  // brings it back).
  leftArea_->setCollapsible(1, true);

  picturesArea_ = Make_Splitter(Qt::Vertical, "Pictures");
  picturesArea_->addWidget(mapView_);
  picturesArea_->addWidget(profileView_);
  picturesArea_->setStretchFactor(0, 3);
  picturesArea_->setStretchFactor(1, 2);
  // Under the pictures, at the right: the settings and the note about the program.
  settingsButton_ = new QPushButton(this);
  settingsButton_->setObjectName(QStringLiteral("SettingsButton"));
  aboutButton_ = new QPushButton(this);
  aboutButton_->setObjectName(QStringLiteral("AboutButton"));
  auto* RightArea = new QWidget(this);
  RightArea->setObjectName(QStringLiteral("RightArea"));
  auto* RightLayout = new QVBoxLayout(RightArea);
  RightLayout->setContentsMargins(0, 0, 0, 0);
  RightLayout->setSpacing(0);
  RightLayout->addWidget(picturesArea_, 1);
  auto* Buttons = new QHBoxLayout;
  Buttons->setContentsMargins(4, 4, 4, 4);
  Buttons->addStretch(1);
  Buttons->addWidget(settingsButton_);
  Buttons->addWidget(aboutButton_);
  RightLayout->addLayout(Buttons);
  mainArea_ = Make_Splitter(Qt::Horizontal, "MainArea");
  mainArea_->addWidget(leftArea_);
  mainArea_->addWidget(RightArea);
  mainArea_->setStretchFactor(0, 0);
  mainArea_->setStretchFactor(1, 1);  // the pictures take the width beyond the default

  auto* Column = new QVBoxLayout(this);
  Column->setContentsMargins(0, 0, 0, 0);
  Column->setSpacing(0);
  Column->addWidget(mainArea_, 1);
  Column->addWidget(courseBar_);
  Column->addWidget(segmentBar_);

  Retranslate();

  connect(loadButton_, &QPushButton::clicked, this, &FormMain::Load_Course);
  connect(convertButton_, &QPushButton::clicked, this, &FormMain::Convert_Course);
  connect(showResultButton_, &QPushButton::clicked, this, &FormMain::Show_Result);
  connect(trainingCenterButton_, &QPushButton::clicked, this, &FormMain::Start_TrainingCenter);
  connect(exportButton_, &QPushButton::clicked, this, &FormMain::Export_Course);
  connect(profileButton_, &QPushButton::clicked, this, &FormMain::Show_Profile);
  connect(deviceButton_, &QPushButton::clicked, this, &FormMain::Send_ToDevice);
  connect(reverseButton_, &QPushButton::clicked, this, &FormMain::Reverse_Course);
  connect(splitButton_, &QPushButton::clicked, this, &FormMain::Split_Course);
  connect(joinButton_, &QPushButton::clicked, this, &FormMain::Join_Course);
  connect(stageChooser_, &QComboBox::activated, this, &FormMain::Show_Stage);
  connect(settingsButton_, &QPushButton::clicked, this, &FormMain::Show_Settings);
  connect(aboutButton_, &QPushButton::clicked, this, &FormMain::Show_About);
  Link_Pictures();
}

void FormMain::Retranslate() {
  loadFrame_->setTitle(tr("Load course"));
  loadButton_->setText(tr("Load course ..."));
  loadButton_->setToolTip(tr("Load course file ..."));
  courseCaption_->setText(tr("Course:"));
  Show_Totals();
  profileButton_->setText(tr("Profile ..."));
  profileButton_->setToolTip(tr("Show altitude profile ..."));
  reverseButton_->setText(tr("Reverse"));
  reverseButton_->setToolTip(tr("Ride the loaded course the other way round"));
  splitButton_->setText(tr("Split ..."));
  splitButton_->setToolTip(tr("Split the loaded course into stages, each a course of its own"));
  joinButton_->setText(tr("Join ..."));
  joinButton_->setToolTip(tr("Join another course file after the loaded course"));
  stageChooser_->setToolTip(tr("The stage shown and sent; \"Convert course ...\" writes every stage"));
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
    if (profile_.Window()) profile_.Update(course_, units_);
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
  // The list shows the names the chosen output's unit shows.
  connect(formatChooser_, &QComboBox::currentIndexChanged, this,
          [this](int) { pointList_->Show_UnitNames(formatChooser_->Formats().front()); });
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

void FormMain::Show_Settings() {
  if (busy_) return;
  SettingsCommand Settings(services_, this);
  if (!Settings.Run()) return;
  Apply_Settings();
  // The times depend on the speed and the start, the heights on the terrain tiles, the
  // climbs' course points on their setting, the turn cues on theirs: the loaded course is
  // loaded again with them (a stage has no file of its own to load).
  if (convertReady_ && stages_.empty() &&
      (Settings.Times_Changed() || Settings.Climbs_Changed() || Settings.TurnCues_Changed()))
    Load_CourseFile(Window_Path(course_.CoursePath));
}

void FormMain::Apply_Settings() {
  units_ = Read_UnitName(services_.Read_Setting(QLatin1String(UnitsSetting)).toStdString());
  tiles_->Set_Source(services_.Read_Setting(QLatin1String(TileUrlSetting)), Tile_CacheFolder());
  mapView_->Set_Units(units_);
  Show_InUnits();
}

std::vector<FormMain::Place> FormMain::Places() const {
  const QString Count = Count_Text(99999999);
  const QString Total = QString::number(std::numeric_limits<std::int32_t>::min());
  return {
      {loadFrame_, 120, 120, 5575, 2175},
      {loadButton_, 240, 360, 1575, 375},
      {courseCaption_, 240, 840, 615, 255, {courseCaption_->text()}},
      {courseNameLabel_, 960, 840, 4590, 255, {tr(NoCourseText)}},
      {trackPointsLabel_, 240, 1200, 3255, 255, {Count}},
      {stageChooser_, 3600, 1140, 1815, 375},
      {increaseCaption_, 240, 1560, 1455, 255, {increaseCaption_->text()}},
      {increaseLabel_, 1920, 1560, 1575, 255, {QLatin1String(NoTotalText), Total}},
      {decreaseCaption_, 240, 1800, 1455, 255, {decreaseCaption_->text()}},
      {decreaseLabel_, 1920, 1800, 1575, 255, {QLatin1String(NoTotalText), Total}},
      {profileButton_, 3600, 1560, 1415, 495},
      {reverseButton_, 1920, 360, 1575, 375},
      {splitButton_, 3600, 360, 855, 375},
      {joinButton_, 4560, 360, 855, 375},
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
  for (const Place& P : Places()) {
    // Left and right edges are each rounded, so neighbours keep their gaps.
    const int Left = Px(P.Left), Top = Px(P.Top);
    P.Widget->setGeometry(Left, Top, Px(P.Left + P.Width) - Left, Px(P.Top + P.Height) - Top);
  }
  commandPanel_->setFixedSize(Px(PanelWidth), Px(PanelHeight));
  // Where the window has room, each part has its default size; where it has not, the panel
  // scrolls down to half its size, the summary wraps in a third of its width, the pictures
  // and the list give up most of theirs, so that the window fits a small laptop's screen.
  // The panel's room may take its scroll bar beside it, so that a panel cut short only
  // scrolls down.
  panelScroll_->setMaximumSize(panelScroll_->sizeHint() + QSize(Scroll_BarWidth(), 0));
  panelScroll_->setMinimumSize(Px(PanelWidth / 2), Px(PanelHeight / 2));
  topRow_->setMaximumHeight(Px(PanelHeight));
  summaryFrame_->setMinimumWidth(Px(SummaryWidth / 3));
  summaryFrame_->setMaximumWidth(Px(SummaryWidth));
  pointList_->setMinimumHeight(Px(CueListHeight / 4));
  profileView_->setMinimumWidth(Px(PicturesWidth / 3));
  picturesArea_->updateGeometry();  // its least size is asked for at once
  for (QSplitter* Splitter : {topRow_, mainArea_}) Splitter->setHandleWidth(std::max(Px(40), 3));
  for (QProgressBar* Bar : {courseBar_, segmentBar_}) Bar->setFixedHeight(Px(BarHeight));

  // The window opens at its default size, or as much of it as the screen has room for, or at
  // the size it had last as far as this screen has room for it; never below its least size.
  layout()->activate();
  const QSize Least = layout()->minimumSize();
  setMinimumSize(Least);
  const QScreen* Where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QSize Room = Where != nullptr ? Where->availableGeometry().size() : Default_Size();
  QSize Opening = Default_Size();
  const QStringList Kept = services_.Read_Setting(QLatin1String(WindowSizeSetting)).split(QLatin1Char('x'));
  if (Kept.size() == 2) Opening = QSize(Kept[0].toInt(), Kept[1].toInt());
  Opening = Opening.boundedTo(Room).expandedTo(Least);
  resize(Opening);
  openedSize_ = Opening;
  Share_Room(Opening);
}

void FormMain::Share_Room(const QSize& Window) {
  // Across: the panel whole where it can be, then the pictures at half their default width,
  // then the summary up to its own; the pictures take what is left.
  const int Handle = mainArea_->handleWidth() + topRow_->handleWidth();
  const int SummaryLeast = summaryFrame_->minimumWidth(), SummaryMost = summaryFrame_->maximumWidth();
  const int PicturesLeast = mainArea_->widget(1)->minimumSizeHint().width();
  const int Width = Window.width() - Handle;
  const int Height = Window.height() - 2 * Px(BarHeight);
  const int ListLeast = pointList_->minimumHeight();
  // The panel whole, with the list under it where there is room for both, else with the list
  // folded away; where even so it is cut short, whole across beside its scroll bar.
  const bool Fold = Height - leftArea_->handleWidth() - ListLeast < Px(PanelHeight);
  const int PanelHeightShown =
      std::max(panelScroll_->minimumHeight(),
               std::min(Px(PanelHeight), Fold ? Height : Height - leftArea_->handleWidth() - ListLeast));
  const int PanelWidthWanted = Px(PanelWidth) + (PanelHeightShown < Px(PanelHeight) ? Scroll_BarWidth() : 0);
  const int PanelWidthShown =
      std::max(panelScroll_->minimumWidth(), std::min(PanelWidthWanted, Width - SummaryLeast - PicturesLeast));
  const int Rest = Width - PanelWidthShown;
  const int Summary = std::clamp(Rest - std::max(PicturesLeast, Px(PicturesWidth / 2)), SummaryLeast,
                                 std::max(SummaryLeast, SummaryMost));
  topRow_->setSizes({PanelWidthShown, Summary});
  mainArea_->setSizes({PanelWidthShown + topRow_->handleWidth() + Summary, std::max(PicturesLeast, Rest - Summary)});
  // Down: the panel whole where it can be, the list under it taking the rest.
  leftArea_->setSizes({PanelHeightShown, Fold ? 0 : std::max(ListLeast, Height - PanelHeightShown)});
}

int FormMain::Scroll_BarWidth() const { return panelScroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

int FormMain::Px(int Twips) const { return int(std::lround(Twips * scale_)); }

QSize FormMain::Default_Size() const {
  return QSize(Px(PanelWidth + 40 + SummaryWidth + 40 + PicturesWidth),
               Px(PanelHeight + CueListHeight + 2 * BarHeight));
}

void FormMain::Remember_Size() {
  // Only a size the rider chose is kept: the one the window opened at (its default, fitted
  // to this screen and this language's captions) would hold on to them at the next start.
  if (isMaximized() || isFullScreen() || isMinimized() || size() == openedSize_) return;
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

void FormMain::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // The frame the window system draws round the window is known once it shows.
  if (!Event->spontaneous()) QTimer::singleShot(0, this, &FormMain::Fit_OnScreen);
}

void FormMain::Fit_OnScreen() {
  const QScreen* Where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (Where == nullptr || isMaximized() || isFullScreen()) return;
  const QRect Room = Where->availableGeometry();
  const QRect Frame = frameGeometry();
  if (Room.contains(Frame)) {
    if (size() == openedSize_) Share_Room(size());  // now that every part knows its least size
    return;
  }
  const QSize Edges = Frame.size() - size();
  const QSize Fitted = size().boundedTo(Room.size() - Edges).expandedTo(minimumSize());
  if (Fitted != size()) {
    if (size() == openedSize_) openedSize_ = Fitted;  // still not the rider's choice
    resize(Fitted);
    Share_Room(Fitted);
  }
  QRect Moved(frameGeometry().topLeft(), Fitted + Edges);
  Moved.moveLeft(std::clamp(Moved.left(), Room.left(), std::max(Room.left(), Room.right() + 1 - Moved.width())));
  Moved.moveTop(std::clamp(Moved.top(), Room.top(), std::max(Room.top(), Room.bottom() + 1 - Moved.height())));
  move(Moved.topLeft());
}

void FormMain::Centre_OnScreen() {
  const QScreen* Where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (Where == nullptr) return;
  const QRect Room = Where->availableGeometry();
  QRect Frame = frameGeometry();
  Frame.moveCenter(Room.center());
  // A window as big as the screen (or bigger, with its frame) starts at its top left corner,
  // so that its title bar and its left edge stay on it.
  Frame.moveLeft(std::max(Frame.left(), Room.left()));
  Frame.moveTop(std::max(Frame.top(), Room.top()));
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
  reverseButton_->setEnabled(!busy_ && convertReady_);
  splitButton_->setEnabled(!busy_ && convertReady_);
  joinButton_->setEnabled(!busy_ && convertReady_);
  stageChooser_->setEnabled(!busy_);
  showResultButton_->setEnabled(!busy_ && convertReady_);
}

void FormMain::Show_Totals() {
  const bool Feet = units_ == UnitSystem::Imperial;
  increaseCaption_->setText(Feet ? tr("Total increase [ft]:") : tr("Total increase [m]:"));
  decreaseCaption_->setText(Feet ? tr("Total decrease [ft]:") : tr("Total decrease [m]:"));
  const bool Shown = course_.Loaded() && !course_.CoursePath.empty();
  const auto Total = [this, Shown](std::int32_t Metres) {
    return Shown ? QString::number(std::lround(Altitude_InUnit(Metres, units_))) : QLatin1String(NoTotalText);
  };
  increaseLabel_->setText(Total(course_.Totals.TotalIncrease));
  decreaseLabel_->setText(Total(course_.Totals.TotalDecrease));
}

void FormMain::Show_InUnits() {
  Show_Totals();
  if (!convertReady_) return;
  Show_Summary();
  try {
    profileView_->Set_Profile(ProfileCommand::In_Units(course_, units_));
  } catch (const std::exception&) {
    profileView_->Set_Profile(ProfileData());
  }
  profileView_->Set_Marker(Profile_Distance(chosenKm_));
  pointList_->Set_Points(mapView_->Map(), units_);
  if (profile_.Window()) profile_.Update(course_, units_);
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
  Load_CourseFile(LoadCommand(services_, progress_).Ask_ForCourse());
}

void FormMain::Open_CourseAtStart(const QString& Path) {
  if (busy_ || Path.isEmpty()) return;
  if (!LoadCommand(services_, progress_).Check_StartPath(Path)) return;
  Load_CourseFile(Accept_ChosenPath(QFileInfo(Path).absoluteFilePath()));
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

void FormMain::Load_CourseFile(const QString& Path) {
  if (busy_) return;
  // A cancelled dialog or a missing file leaves the earlier course as it is.
  const QFileInfo Found(Path);
  if (Path.isEmpty() || !Found.isFile()) return;

  LoadCommand Loading(services_, progress_);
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
    Forget_Stages();
    if (std::optional<LoadedCourse> Loaded = Loading.Load(Path, salvageQuestion_)) {
      course_ = std::move(*Loaded);
      // What was done beyond the usual reading, one line each, also as the count's tooltip.
      trackPointsLabel_->setToolTip(Notes_Text(course_.Notes));
      trackPointsLabel_->setText(Count_Text(course_.TrackPointCount));
      Show_Totals();
      Show_Summary();
      convertReady_ = true;
    } else {
      Failed = true;
      Clear_Course(Core_Path(Path), Loading.Failure());
    }
  }
  Show_Title();
  if (Failed) {
    Loading.Report(Path);
    return;
  }
  Show_Pictures();
  if (profile_.Window()) profile_.Update(course_, units_);
}

void FormMain::Show_Pictures() {
  chosenKm_.reset();
  try {
    profileView_->Set_Profile(ProfileCommand::In_Units(course_, units_));
  } catch (const std::exception&) {
    profileView_->Set_Profile(ProfileData());
  }
  CourseMap Map = Build_CourseMap(course_);
  pointList_->Set_Points(Map, units_, formatChooser_->Formats().front());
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
  profile_.Close();
}

void FormMain::Convert_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: it is what gets converted."),
                           MessageIcon::Information);
    return;
  }
  // After a split, every stage at once, first to last; the shown stage's track points
  // are the ones counted.
  const std::size_t Count = stages_.empty() ? 1 : stages_.size();
  const std::size_t Shown = stages_.empty() ? 0 : static_cast<std::size_t>(std::max(0, stageChooser_->currentIndex()));
  std::optional<ConvertCommand> Converting;
  {
    Operation Running(*this);
    ConvertedFiles All;
    std::optional<long long> ShownCount;
    for (std::size_t Number = 0; Number < Count; ++Number) {
      Converting.emplace(services_, progress_);
      const std::optional<ConvertedFiles> Files =
          Converting->Write(stages_.empty() ? course_ : stages_[Number], formatChooser_->Formats());
      if (!Files) break;
      All.Names << Files->Names;
      All.Paths << Files->Paths;
      if (!Files->Folder.isEmpty()) All.Folder = Files->Folder;
      All.Elsewhere = All.Elsewhere || Files->Elsewhere;
      if (Number == Shown) ShownCount = Files->TrackPoints;
    }
    if (!All.Names.isEmpty()) {
      Show_Name(convertedNameLabel_, All.Names.join(QStringLiteral(", ")));
      if (ShownCount) {
        convertedPointsLabel_->setText(Count_Text(*ShownCount));
        convertedCount_ = *ShownCount;
      }
      if (!All.Folder.isEmpty()) convertedFolder_ = All.Folder;
      if (All.Elsewhere || Count > 1) convertedNameLabel_->setToolTip(All.Paths.join(QLatin1Char('\n')));
    }
  }
  // The last conversion's message: the failure that stopped it, or where it went.
  Converting->Report();
}

void FormMain::Reverse_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: it is what gets reversed."),
                           MessageIcon::Information);
    return;
  }
  ReverseCommand Reversing(services_, progress_);
  std::optional<LoadedCourse> Other;
  {
    Operation Running(*this);
    Other = Reversing.Reverse(course_);
  }
  Reversing.Report();
  if (!Other) return;
  Forget_Stages();
  Show_Operated(std::move(*Other));
}

void FormMain::Split_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: it is what gets split."),
                           MessageIcon::Information);
    return;
  }
  SplitCommand Splitting(services_, progress_);
  const std::optional<SplitChoice> Choice = Splitting.Ask(course_, this);
  if (!Choice) return;
  std::optional<std::vector<LoadedCourse>> Stages;
  {
    Operation Running(*this);
    Stages = Splitting.Split(course_, *Choice);
  }
  Splitting.Report();
  if (!Stages || Stages->empty()) return;
  stages_ = std::move(*Stages);
  stageChooser_->clear();
  for (std::size_t Number = 0; Number < stages_.size(); ++Number)
    stageChooser_->addItem(tr("Stage %1 of %2").arg(Number + 1).arg(stages_.size()));
  stageChooser_->setVisible(stages_.size() > 1);
  Show_Stage(0);
}

void FormMain::Show_Stage(int Index) {
  if (busy_ || Index < 0 || static_cast<std::size_t>(Index) >= stages_.size()) return;
  stageChooser_->setCurrentIndex(Index);
  Show_Operated(stages_[static_cast<std::size_t>(Index)]);
}

void FormMain::Join_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: the other courses join after it."),
                           MessageIcon::Information);
    return;
  }
  const QString Path = LoadCommand(services_, progress_).Ask_ForCourse();
  if (Path.isEmpty()) return;
  JoinCommand Joining(services_, progress_);
  std::optional<LoadedCourse> Joined;
  {
    Operation Running(*this);
    Joined = Joining.Join(course_, Path);
  }
  Joining.Report();
  if (!Joined) return;
  Forget_Stages();
  Show_Operated(std::move(*Joined));
}

void FormMain::Forget_Stages() {
  stages_.clear();
  stageChooser_->clear();
  stageChooser_->hide();
}

void FormMain::Show_Operated(LoadedCourse Made) {
  {
    Operation Running(*this);
    course_ = std::move(Made);
    // A course of its own: not converted yet.
    convertedFolder_.clear();
    convertedCount_.reset();
    Show_Name(courseNameLabel_, QFileInfo(Window_Path(course_.CoursePath)).fileName());
    Show_Name(convertedNameLabel_, tr(NotConvertedText));
    convertedPointsLabel_->clear();
    trackPointsLabel_->setToolTip(Notes_Text(course_.Notes));
    trackPointsLabel_->setText(Count_Text(course_.TrackPointCount));
    Show_Totals();
    Show_Summary();
  }
  Show_Title();
  Show_Pictures();
  if (profile_.Window()) profile_.Update(course_, units_);
}

void FormMain::Send_ToDevice() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(QLatin1String(NoCourseText), tr("Load a course first: it is what gets sent."),
                           MessageIcon::None);
    return;
  }
  Operation Running(*this);
  const QString Sent = DeviceSending(services_, *deviceQuestions_, unitEjector_).Send(course_, progress_);
  if (!Sent.isEmpty()) Show_Sent(Sent);
}

void FormMain::Show_Sent(const QString& Path) {
  const QFileInfo Written(Path);
  Show_Name(convertedNameLabel_,
            tr(SentToUnitText).arg(Written.fileName(), QDir::toNativeSeparators(Written.absolutePath())));
  convertedNameLabel_->setToolTip(QDir::toNativeSeparators(Path));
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
  WorkbookCommand Exporting(services_, progress_);
  {
    Operation Running(*this);
    Exporting.Write(course_);
  }
  Exporting.Report();
}

void FormMain::Show_Profile() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(tr(NoCourseText), tr("Load a course first: its profile is shown."),
                           MessageIcon::Information);
    return;
  }
  profile_.Show(course_, units_);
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
