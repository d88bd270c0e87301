// Loads a generated course of 100,000 points (or the count given as first argument) once
// through the window's Load button and once through the core alone (read and the three
// passes, no window), several times each, and prints the best times and their ratio. The
// window must not cost more than a quarter on top. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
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
#include <ctime>
#include <string>
#include <vector>
#include <cstdlib>

#include "FakeWindowServices.h"
#include "GeneratedCourse.h"
#include "convert/Analysis.h"
#include "convert/Prepare.h"
#include "course/CourseFile.h"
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

  QTemporaryDir Folder;
  const QString Path = Folder.filePath("generated.crs");
  const std::string Native = QFile::encodeName(Path).toStdString();
  if (!test::Write_GeneratedCourse(Native, Points)) {
    std::fprintf(stderr, "cannot write %s\n", Native.c_str());
    return 1;
  }

  test::FakeWindowServices Services;
  FormMain Form(Services);
  Form.show();
  QApplication::processEvents();
  auto* Load = Form.findChild<QPushButton*>(QStringLiteral("Command1"));

  // Best of the runs, in wall-clock time and in CPU time of the process (the latter is
  // less disturbed by other work on the machine). The two sides take turns going first.
  double BestWindow = 1e9, BestCore = 1e9, CpuWindow = 1e9, CpuCore = 1e9;
  long long Rounds = 0;
  double RoundSeconds = 0;
  std::int32_t CoreIncrease = 0;
  // Both sides replace the course of the run before, as a second load in the window does.
  Variables Course;
  auto Run_Core = [&] {
    NullServices None;
    ClimbTotals Totals;
    const std::clock_t Cpu = std::clock();
    const auto Start = Clock::now();
    Read_CourseFile(Native, Course, None);
    std::vector<std::string> Notes = Prepare_Course(Course);
    Run_CourseAnalysis(Course, None, Totals, &Notes);
    BestCore = std::min(BestCore, Seconds_Since(Start));
    CpuCore = std::min(CpuCore, double(std::clock() - Cpu) / CLOCKS_PER_SEC);
    CoreIncrease = Totals.TotalIncrease;
  };
  auto Run_Window = [&] {
    Services.DialogAnswers << Path;
    const long long RoundsBefore = Form.Progress().EventRounds();
    const auto SpentBefore = Form.Progress().EventTime();
    const std::clock_t Cpu = std::clock();
    const auto Start = Clock::now();
    Load->click();
    const double Took = Seconds_Since(Start);
    CpuWindow = std::min(CpuWindow, double(std::clock() - Cpu) / CLOCKS_PER_SEC);
    if (Took < BestWindow) {
      BestWindow = Took;
      Rounds = Form.Progress().EventRounds() - RoundsBefore;
      RoundSeconds = std::chrono::duration<double>(Form.Progress().EventTime() - SpentBefore).count();
    }
  };
  for (int Run = 0; Run < Runs; ++Run) {
    if (Run % 2 == 0) {
      Run_Core();
      Run_Window();
    } else {
      Run_Window();
      Run_Core();
    }
  }
  if (!Services.Messages.empty()) {
    std::fprintf(stderr, "the window failed to load: %s\n", qPrintable(Services.Messages[0].Detail));
    return 1;
  }
  const QString Shown = Form.findChild<QLabel*>(QStringLiteral("Label9"))->text();
  std::printf("course: %d points, %.1f MB, %zu converted lines\n", Points,
              double(QFileInfo(Path).size()) / 1e6, Form.Course().ConvertedLines.size());
  std::printf("core load and analysis (no window): %.3f s\n", BestCore);
  std::printf("window load (Load button):          %.3f s, %lld event rounds taking %.3f s\n",
              BestWindow, Rounds, RoundSeconds);
  std::printf("ratio window / core:                %.3f (goal: at most 1.25)\n", BestWindow / BestCore);
  std::printf("CPU time: core %.3f s, window %.3f s, ratio %.3f\n", CpuCore, CpuWindow, CpuWindow / CpuCore);
  std::printf("total increase: window %s, core %d\n", qPrintable(Shown), CoreIncrease);
  return 0;
}
