// Loads a generated course of 100,000 points (or the count given as first argument) through
// the window's Load button, through the core's load entry alone (no window), and converts it
// with korvelin-convert, several times each in turn, and prints the medians and their ratios.
// The window's load must take at most 1.1 times the command line's conversion. Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <QProcess>
#include "FakeWindowServices.h"
#include "GeneratedCourse.h"

#include "convert/Load.h"
#include "window/FormMain.h"

using namespace korvelin;
using Clock = std::chrono::steady_clock;

static double Seconds_Since(Clock::time_point Start) {
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  const int Points = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int Runs = argc > 2 ? std::atoi(argv[2]) : 5;

  // The folder and the course in it are deleted when this object goes out of scope, so it has to
  // outlive all the runs.
  QTemporaryDir Folder;
  const QString Path = Folder.filePath("generated.crs");
  // The generator and the core take the path as encoded bytes, while the Qt side uses the QString.
  const std::string Native = QFile::encodeName(Path).toStdString();
  if (!test::Write_GeneratedCourse(Native, Points)) {
    std::fprintf(stderr, "cannot write %s\n", Native.c_str());
    return 1;
  }

  test::FakeWindowServices Services;
  FormMain Form(Services);
  Form.show();
  // The events of the first showing are handled here, so that they don't fall into the first timed
  // load.
  QApplication::processEvents();
  auto* Load = Form.findChild<QPushButton*>(QStringLiteral("Command1"));

  std::vector<double> Window, Core, Command, WindowToCommand, WindowToCore;
  long long Rounds = 0;
  double RoundSeconds = 0;
  std::int32_t CoreIncrease = 0;
  auto Run_Core = [&] {
    NullServices None;
    const auto Start = Clock::now();
    const LoadedCourse Loaded = Load_Course(Native, None);
    // The time is taken while Loaded is still alive, so freeing the course is not counted.
    Core.push_back(Seconds_Since(Start));
    CoreIncrease = Loaded.Totals.TotalIncrease;
  };
  auto Run_Window = [&] {
    // The path is queued before the clock starts, ready for the load that the click sets off.
    Services.DialogAnswers << Path;
    // The form lives through all the runs and its counters keep adding up, so this run's share is
    // a difference. Rounds and RoundSeconds are overwritten each time and end up describing the
    // last run, not the median one.
    const long long RoundsBefore = Form.Progress().EventRounds();
    const auto SpentBefore = Form.Progress().EventTime();
    const auto Start = Clock::now();
    Load->click();
    Window.push_back(Seconds_Since(Start));
    Rounds = Form.Progress().EventRounds() - RoundsBefore;
    RoundSeconds = std::chrono::duration<double>(Form.Progress().EventTime() - SpentBefore).count();
  };
  auto Run_Command = [&] {
    QProcess Convert;
    const auto Start = Clock::now();
    Convert.start(QStringLiteral(KORVELIN_CONVERT_PROGRAM), {QStringLiteral("--quiet"), Path});
    // The -1 turns off the default time limit of 30 seconds. The time measured includes starting
    // the process and its exit.
    Convert.waitForFinished(-1);
    Command.push_back(Seconds_Since(Start));
    return Convert.exitStatus() == QProcess::NormalExit && Convert.exitCode() == 0;
  };
  // The values come by copy, so sorting leaves the caller's order alone. With 5 runs the third
  // smallest is taken, with 4 the upper of the two middle ones.
  auto Median = [](std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
  };
  // The three ways take turns within a round, so a slow spell of the machine tends to touch them
  // alike, and each ratio compares times taken close together.
  for (int Run = 0; Run < Runs; ++Run) {
    Run_Core();
    Run_Window();
    if (!Run_Command()) {
      std::fprintf(stderr, "korvelin-convert failed\n");
      return 1;
    }
    WindowToCommand.push_back(Window.back() / Command.back());
    WindowToCore.push_back(Window.back() / Core.back());
  }
  // A click returns no result, so a failed load is recognised by the messages the services
  // collected.
  if (!Services.Messages.empty()) {
    std::fprintf(stderr, "the window failed to load: %s\n", qPrintable(Services.Messages[0].Detail));
    return 1;
  }
  const QString Shown = Form.findChild<QLabel*>(QStringLiteral("Label9"))->text();
  std::printf("course: %d points, %.1f MB, %zu converted lines\n", Points, double(QFileInfo(Path).size()) / 1e6,
              Form.Course().Converted.Line_Count());
  std::printf("core load (no window):            %.3f s\n", Median(Core));
  std::printf("window load (Load button):        %.3f s, %lld event rounds taking %.3f s\n", Median(Window), Rounds,
              RoundSeconds);
  std::printf("korvelin-convert (load and write): %.3f s\n", Median(Command));
  // This is the median of the ratios per round, which can differ from the ratio of the two medians
  // above.
  std::printf("ratio window / command line:       %.3f (goal: at most 1.1)\n", Median(WindowToCommand));
  std::printf("ratio window / core:               %.3f\n", Median(WindowToCore));
  std::printf("total increase: window %s, core %d\n", qPrintable(Shown), CoreIncrease);
  return 0;
}
