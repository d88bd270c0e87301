#include "window/FormMain.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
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
#include "convert/Load.h"
#include "export/Workbook.h"
#include "export/WorkbookPath.h"
#include "profile/ProfileData.h"
#include "window/ModulCommonDialog.h"
#include "window/OutsidePrograms.h"
#include "window/ProfileWindow.h"
#include "window/WrappingButton.h"

// The icon lives in the resources of this static library; referencing them here makes the
// linker keep them.
static void Init_Resources() { Q_INIT_RESOURCE(korvelin); }

namespace korvelin {

namespace {

// The window's client area, in twips.
constexpr int FormWidth = 5775;
constexpr int FormHeight = 5505;
constexpr double TwipsPerInch = 1440;

// A control's place in twips, relative to its parent (the window or a frame).
struct Place {
  QWidget* Widget;
  int Left, Top, Width, Height;
};

// A label with the widest texts it will show, so that the layout leaves room for them.
struct LabelRoom {
  QLabel* Label;
  int Width, Height;
  QStringList Texts;
};

QString From_Bytes(const std::string& Text) { return QString::fromUtf8(Text.data(), qsizetype(Text.size())); }

QString Count_Text(long long Count) { return QLatin1String(TrackPointsText) + QString::number(Count); }

}  // namespace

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
  progress_.Attach_Bars(progressBar1_, progressBar2_);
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

  frame1_ = Make_Frame("Frame1", "Load course");
  command1_ = Make_Button(frame1_, "Command1", "Load course ...", "Load course file ...");
  label2_ = Make_Label(frame1_, "Label2", "Course:");
  label1_ = Make_Label(frame1_, "Label1", NoCourseText);
  label3_ = Make_Label(frame1_, "Label3", "");
  label7_ = Make_Label(frame1_, "Label7", "Total increase [m]:");
  label9_ = Make_Label(frame1_, "Label9", NoTotalText);
  label8_ = Make_Label(frame1_, "Label8", "Total decrease [m]:");
  label10_ = Make_Label(frame1_, "Label10", NoTotalText);
  command7_ = Make_Button(frame1_, "Command7", "Profile ...", "Show altitude profile ...");

  frame2_ = Make_Frame("Frame2", "Convert");
  command6_ = Make_Button(frame2_, "Command6", "Convert course ...", nullptr);
  label4_ = Make_Label(frame2_, "Label4", "Conversion:");
  label5_ = Make_Label(frame2_, "Label5", NotConvertedText);
  label6_ = Make_Label(frame2_, "Label6", "");

  frame3_ = Make_Frame("Frame3", "Analysis");
  command3_ = Make_Button(frame3_, "Command3", "Show result", "Show result in Windows-Explorer ...");
  command4_ = Make_Button(frame3_, "Command4", "Garmin Training Center", "Open Garmin Training Center ...");
  command5_ = Make_Button(frame3_, "Command5", "Excel Export", "Export course to Microsoft Excel ...");

  for (auto [Bar, Name] : {std::pair{&progressBar2_, "ProgressBar2"}, std::pair{&progressBar1_, "ProgressBar1"}}) {
    *Bar = new QProgressBar(this);
    (*Bar)->setObjectName(QString::fromLatin1(Name));
    (*Bar)->setTextVisible(false);
    (*Bar)->setRange(0, 1);
    (*Bar)->setValue(0);
  }

  connect(command1_, &QPushButton::clicked, this, &FormMain::Load_Course);
  connect(command6_, &QPushButton::clicked, this, &FormMain::Convert_Course);
  connect(command3_, &QPushButton::clicked, this, &FormMain::Show_Result);
  connect(command4_, &QPushButton::clicked, this, &FormMain::Start_TrainingCenter);
  connect(command5_, &QPushButton::clicked, this, &FormMain::Export_Course);
  connect(command7_, &QPushButton::clicked, this, &FormMain::Show_Profile);
}

// How much the whole layout must grow so that every caption fits in the system's font.
double FormMain::Needed_Growth(double PixelsPerTwip) const {
  const QString Count = Count_Text(99999999);
  const QString Total = QString::number(std::numeric_limits<std::int32_t>::min());
  const LabelRoom Labels[] = {
      {label2_, 615, 255, {label2_->text()}},
      {label1_, 4590, 255, {label1_->text()}},
      {label3_, 5295, 255, {Count}},
      {label7_, 1455, 255, {label7_->text()}},
      {label9_, 1575, 255, {NoTotalText, Total}},
      {label8_, 1455, 255, {label8_->text()}},
      {label10_, 1575, 255, {NoTotalText, Total}},
      {label4_, 855, 255, {label4_->text()}},
      {label5_, 4335, 255, {label5_->text()}},
      {label6_, 5295, 255, {Count}},
  };
  double Growth = 1;
  for (const LabelRoom& Room : Labels) {
    const QFontMetrics Metrics = Room.Label->fontMetrics();
    for (const QString& Text : Room.Texts)
      Growth = std::max(Growth, (Metrics.horizontalAdvance(Text) + 1) / (Room.Width * PixelsPerTwip));
    Growth = std::max(Growth, Metrics.height() / (Room.Height * PixelsPerTwip));
  }
  const std::pair<QPushButton*, QSize> Buttons[] = {
      {command1_, {1575, 375}}, {command7_, {1415, 495}}, {command6_, {1575, 375}},
      {command3_, {1415, 495}}, {command4_, {1415, 495}}, {command5_, {1415, 495}},
  };
  for (const auto& Entry : Buttons) {
    const QSize Twips = Entry.second;
    const auto* Wrapping = static_cast<const WrappingButton*>(Entry.first);
    auto Fits = [&](double G) {
      return Wrapping->Caption_Fits(QSize(int(std::lround(Twips.width() * PixelsPerTwip * G)),
                                          int(std::lround(Twips.height() * PixelsPerTwip * G))));
    };
    while (!Fits(Growth) && Growth < 4) Growth += 0.02;
  }
  return Growth;
}

void FormMain::Lay_Out() {
  const double Screen = logicalDpiY() / TwipsPerInch;
  scale_ = Screen * Needed_Growth(Screen);
  auto Px = [this](int Twips) { return int(std::lround(Twips * scale_)); };
  const Place Places[] = {
      {frame1_, 120, 120, 5575, 2175},
      {command1_, 240, 360, 1575, 375},
      {label2_, 240, 840, 615, 255},
      {label1_, 960, 840, 4590, 255},
      {label3_, 240, 1200, 5295, 255},
      {label7_, 240, 1560, 1455, 255},
      {label9_, 1920, 1560, 1575, 255},
      {label8_, 240, 1800, 1455, 255},
      {label10_, 1920, 1800, 1575, 255},
      {command7_, 3600, 1560, 1415, 495},
      {frame2_, 120, 2400, 5575, 1575},
      {command6_, 240, 360, 1575, 375},
      {label4_, 240, 840, 855, 255},
      {label5_, 1200, 840, 4335, 255},
      {label6_, 240, 1080, 5295, 255},
      {frame3_, 120, 4080, 5575, 975},
      {command3_, 240, 360, 1415, 495},
      {command4_, 1920, 360, 1415, 495},
      {command5_, 3600, 360, 1415, 495},
      {progressBar2_, 0, FormHeight - 360, FormWidth, 180},
      {progressBar1_, 0, FormHeight - 180, FormWidth, 180},
  };
  for (const Place& P : Places) {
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
  command1_->setEnabled(!busy_);
  command4_->setEnabled(!busy_);
  command5_->setEnabled(!busy_);
  command6_->setEnabled(!busy_ && convertReady_);
  command7_->setEnabled(!busy_ && convertReady_);
  command3_->setEnabled(!busy_ && showResultReady_);
}

void FormMain::Show_Totals(std::int32_t Increase, std::int32_t Decrease) {
  label9_->setText(QString::number(Increase));
  label10_->setText(QString::number(Decrease));
}

void FormMain::Load_Course() {
  if (busy_) return;
  const QString Chosen =
      services_.Show_OpenDialog(QString::fromLatin1(CourseFilter), QString(), QString::fromLatin1(CourseFolder),
                                {QStringLiteral("Training Center files (*.tcx)"), QStringLiteral("All files (*)")});
  Load_CourseFile(Chosen);
}

void FormMain::Load_CourseFile(const QString& Path) {
  if (busy_) return;
  // A cancelled dialog or a missing file leaves the earlier course as it is.
  const QFileInfo Found(Path);
  if (Path.isEmpty() || !Found.isFile()) return;

  QString Detail;
  bool Failed = false;
  {
    Operation Running(*this);
    convertReady_ = false;  // until this course has been analysed
    label5_->setText(QLatin1String(NotConvertedText));
    label1_->setText(Found.fileName());
    label6_->clear();
    label3_->setToolTip(QString());
    try {
      LoadedCourse Loaded = korvelin::Load_Course(QFile::encodeName(Path).toStdString(), progress_);
      if (Loaded.Refusal) throw *Loaded.Refusal;
      course_ = std::move(Loaded);
      // What was done beyond the usual reading, one line each, as Label3's tooltip.
      QStringList Lines;
      for (const std::string& Note : course_.Notes) Lines << From_Bytes(Note);
      label3_->setToolTip(Lines.join(QLatin1Char('\n')));
      label3_->setText(Count_Text(course_.TrackPointCount));
      Show_Totals(course_.Totals.TotalIncrease, course_.Totals.TotalDecrease);
      convertReady_ = true;
      showResultReady_ = true;
    } catch (const std::exception& Error) {
      Failed = true;
      Detail = From_Bytes(Error.what());
    } catch (...) {
      Failed = true;
    }
    if (Failed) Clear_Course(QFile::encodeName(Path).toStdString());
  }
  if (Failed) {
    services_.Show_Message(QLatin1String(ReadingErrorText), Detail, MessageIcon::None);
    return;
  }
  if (profile_) Update_Profile();
}

void FormMain::Clear_Course(const std::string& FailedPath) {
  course_ = LoadedCourse();
  course_.CoursePath = FailedPath;  // "Show result" still opens its folder
  convertReady_ = false;
  label3_->clear();
  label3_->setToolTip(QString());
  label5_->setText(QLatin1String(NotConvertedText));
  label6_->clear();
  label9_->setText(QLatin1String(NoTotalText));
  label10_->setText(QLatin1String(NoTotalText));
  for (ProgressBar Bar : {ProgressBar::Segment, ProgressBar::Course}) {
    progress_.Set_ProgressMaximum(Bar, 0);
    progress_.Set_ProgressValue(Bar, 0);
  }
  progress_.Show_Progress();
  if (profile_) profile_->close();
}

void FormMain::Convert_Course() {
  if (busy_ || !convertReady_) return;
  QString Detail;
  bool Failed = false;
  {
    Operation Running(*this);
    try {
      const ConversionResult Written = Write_ConvertedCourse(course_, progress_);
      label5_->setText(QFileInfo(QFile::decodeName(Written.OutputPath.c_str())).fileName());
      label6_->setText(Count_Text(Written.TrackPointCount));
    } catch (const std::exception& Error) {
      Failed = true;
      Detail = From_Bytes(Error.what());
    } catch (...) {
      Failed = true;
    }
  }
  if (Failed) services_.Show_Message(QLatin1String(ConvertFailedText), Detail, MessageIcon::None);
}

void FormMain::Show_Result() {
  if (busy_ || !showResultReady_) return;
  const QString CoursePath = QFile::decodeName(course_.CoursePath.c_str());
#ifdef _WIN32
  // Explorer on the current directory of the course's drive: the open dialog left it in
  // the course's folder.
  const QString Folder = Current_DirectoryOfDrive(CoursePath);
  const bool Started = !Folder.isEmpty() && services_.Start_Program({QString::fromLatin1(ExplorerProgram), {Folder}});
#else
  const QString Folder = Course_Folder(CoursePath);
  const bool Started = !Folder.isEmpty() && services_.Open_Folder(Folder);
#endif
  if (!Started) services_.Show_Message(QLatin1String(ShowResultFailedText), QString(), MessageIcon::None);
}

void FormMain::Start_TrainingCenter() {
  if (busy_) return;
  const std::optional<ProgramStart> Start = Plan_TrainingCenterStart(services_.Find_Wine());
  if (!Start || !services_.Start_Program(*Start))
    services_.Show_Message(QLatin1String(TrainingCenterFailedText), QString(), MessageIcon::None);
}

void FormMain::Export_Course() {
  if (busy_) return;
  if (!convertReady_) {
    services_.Show_Message(QLatin1String(NoCourseText),
                           QStringLiteral("Load a course first: the export writes its track points."),
                           MessageIcon::None);
    return;
  }
  bool Opened = false;
  {
    Operation Running(*this);
    try {
      const QString Folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QLatin1Char('/') +
                             QLatin1String(ExportFolderName);
      const std::string Path = New_WorkbookPath(QFile::encodeName(Folder).toStdString(), course_.CoursePath);
      Write_CourseWorkbook(*course_.Course, Path, progress_);
      Opened = services_.Open_Workbook(QFile::decodeName(Path.c_str()));
    } catch (...) {
      // Whatever went wrong, the user learns it from the one message below.
    }
  }
  if (!Opened) services_.Show_Message(QString::fromUtf8(ExportFailedText), QString(), MessageIcon::Critical);
}

void FormMain::Show_Profile() {
  if (busy_ || !convertReady_) return;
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
