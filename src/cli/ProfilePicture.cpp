#include "cli/ProfilePicture.h"

#include <mutex>

#ifdef KORVELIN_WITH_PROFILE
#include <QGuiApplication>
#include <QString>

#include "profile/ProfileData.h"
#include "profile/ProfileRender.h"
#endif

namespace korvelin::cli {

#ifdef KORVELIN_WITH_PROFILE

struct ProfileDrawing::State {
  int Argc = 1;
  char* Argv[2] = {nullptr, nullptr};
  std::unique_ptr<QGuiApplication> Application;
};

bool Profile_PicturesAvailable() noexcept { return true; }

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

}  // namespace

ProfileDrawing::ProfileDrawing(char* ProgramName) : state_(std::make_unique<State>()) {
  if (QGuiApplication::instance()) return;
  QtOwnHandler = qInstallMessageHandler(Keep_SeriousMessages);
  // A terminal program has no screen to show on, and may run where there is none. Qt's
  // offscreen platform reads no fonts on Windows (it scans Qt's own font folder); the
  // minimal one takes the system's fonts when asked to.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", NoScreenPlatform);
  static char fallbackName[] = "korvelin-convert";
  state_->Argv[0] = ProgramName ? ProgramName : fallbackName;
  state_->Application = std::make_unique<QGuiApplication>(state_->Argc, state_->Argv);
}

ProfileDrawing::~ProfileDrawing() = default;

std::string Save_CourseProfile(const LoadedCourse& Course, const std::string& Path) {
  const ProfileData data = Build_ProfileData(Course);
  static std::mutex drawing;
  const std::lock_guard<std::mutex> one(drawing);
  return Save_ProfilePicture(data, QString::fromStdString(Path)).toStdString();
}

#else

struct ProfileDrawing::State {};

bool Profile_PicturesAvailable() noexcept { return false; }

ProfileDrawing::ProfileDrawing(char*) {}

ProfileDrawing::~ProfileDrawing() = default;

std::string Save_CourseProfile(const LoadedCourse&, const std::string& Path) {
  return "cannot draw \"" + Path + "\": this program was built without the profile drawing";
}

#endif

}  // namespace korvelin::cli
