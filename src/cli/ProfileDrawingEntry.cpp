// The profile drawing behind korvelin_profile_drawing: Qt's application for the drawing and
// the picture files of profile/ProfileRender. The only file of the command line with Qt.
#include "cli/ProfileDrawingEntry.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#include <QGuiApplication>
#include <QLocale>
#include <QString>

#include "profile/ProfileData.h"
#include "profile/ProfileRender.h"

namespace korvelin::cli {
namespace {

#ifdef _WIN32
constexpr const char* NoScreenPlatform = "minimal:enable_fonts";
#else
constexpr const char* NoScreenPlatform = "offscreen";
#endif

// Standard error carries the program's own report, one line per note or failure; Qt's
// remarks while it starts up and draws (such as a missing runtime folder) would mix into it.
// Failures of the drawing come back as text; only Qt's critical and fatal messages pass.
QtMessageHandler QtOwnHandler = nullptr;

void Keep_SeriousMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type == QtDebugMsg || Type == QtInfoMsg || Type == QtWarningMsg) return;
  if (QtOwnHandler) QtOwnHandler(Type, Context, Text);
}

struct Application {
  int Argc = 1;
  char* Argv[2] = {nullptr, nullptr};
  std::unique_ptr<QGuiApplication> Qt;
};

// The application Start made; null before and after.
Application* Started = nullptr;

int Start(char* ProgramName) {
  if (Started != nullptr || QGuiApplication::instance()) return 1;
  try {
    auto started = std::make_unique<Application>();
    QtOwnHandler = qInstallMessageHandler(Keep_SeriousMessages);
    // A terminal program has no screen to show on, and may run where there is none. Qt's
    // offscreen platform reads no fonts on Windows (it scans Qt's own font folder); the
    // minimal one takes the system's fonts when asked to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", NoScreenPlatform);
    static char fallbackName[] = "korvelin-convert";
    started->Argv[0] = ProgramName ? ProgramName : fallbackName;
    started->Qt = std::make_unique<QGuiApplication>(started->Argc, started->Argv);
    QLocale::setDefault(QLocale::c());  // the picture's figures as the command line writes them
    Started = started.release();
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

void Stop() {
  delete Started;
  Started = nullptr;
}

ProfileSeries Series_Of(const KorvelinProfileSeries& Series) {
  ProfileSeries points;
  points.reserve(Series.Count);
  for (std::size_t k = 0; k < Series.Count; ++k)
    points.push_back(ProfilePoint{Series.Points[k].DistanceKm, Series.Points[k].AltitudeMeters});
  return points;
}

int Save(const KorvelinProfile* Profile, const char* Path, KorvelinProfileFailure Failure, void* Context) {
  try {
    ProfileData data;
    data.CourseName = Profile->CourseName;
    data.Source = Series_Of(Profile->Source);
    data.Converted = Series_Of(Profile->Converted);
    data.TotalIncrease = Profile->TotalIncrease;
    data.TotalDecrease = Profile->TotalDecrease;
    data.DistanceUnit = Profile->DistanceUnit;
    data.AltitudeUnit = Profile->AltitudeUnit;
    for (std::size_t k = 0; k < Profile->ClimbCount; ++k) {
      const KorvelinProfileClimb& climb = Profile->Climbs[k];
      if (climb.Category < static_cast<int>(ClimbCategory::Fourth) ||
          climb.Category > static_cast<int>(ClimbCategory::Hors))
        continue;
      data.Climbs.push_back({climb.Start, climb.Top, climb.StartKm, climb.TopKm, climb.Length, climb.Gain,
                             climb.AverageGrade, climb.SteepestGrade, static_cast<ClimbCategory>(climb.Category)});
    }
    const std::string failure = Save_ProfilePicture(data, QString::fromUtf8(Path)).toStdString();
    if (failure.empty()) return KorvelinProfileSaved;
    Failure(Context, failure.c_str());
    return KorvelinProfileFailed;
  } catch (const std::bad_alloc&) {
    return KorvelinProfileOutOfMemory;
  } catch (const std::exception& Error) {
    Failure(Context, Error.what());
    return KorvelinProfileFailed;
  }
}

constexpr KorvelinProfileDrawing Drawing = {KorvelinProfileDrawingInterface, Start, Stop, Save};

}  // namespace
}  // namespace korvelin::cli

extern "C" const KorvelinProfileDrawing* korvelin_profile_drawing(void) { return &korvelin::cli::Drawing; }
