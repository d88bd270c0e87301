// Korvelin: shows the main window, and loads the course named on the command line (as the
// desktop's file manager passes it) once the window is up; closing the window ends the
// program. --help and --version answer on standard output without a window (and without a
// display), a usage error on standard error with exit status 2, as korvelin-convert's. The
// window speaks the system's language (English or German) unless the settings name one.
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include "cli/ProgramNotice.h"
#include "course/PendingWrites.h"
#include "course/SystemFile.h"
#include "window/FormMain.h"
#include "window/QtWindowServices.h"
#include "window/SettingsDialog.h"
#include "window/Translation.h"
#include "window/WindowCommandLine.h"

namespace {

void Name_Application() {
  QCoreApplication::setOrganizationName(QStringLiteral("Korvelin"));
  QCoreApplication::setApplicationName(QStringLiteral("Korvelin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVELIN_VERSION));
}

// Text on standard output, or standard error for a Failure; on Windows, where a program of
// the window subsystem has no console to write to, in a message box.
void Tell(const std::string& Text, bool Failure) {
#ifdef _WIN32
  if (GetConsoleWindow() == nullptr) {
    MessageBoxW(nullptr, QString::fromStdString(Text).toStdWString().c_str(), L"Korvelin",
                Failure ? MB_ICONERROR : MB_ICONINFORMATION);
    return;
  }
#endif
  std::fputs(Text.c_str(), Failure ? stderr : stdout);
  std::fflush(Failure ? stderr : stdout);
}

// The courses the command line names. --help, --version and a usage error are answered
// here, and the program ends.
QStringList Read_CommandLine(int& argc, char** argv) {
  std::vector<std::string> Args;
  {
    // Qt's arguments: on Windows from the wide command line, whatever the code page.
    const QCoreApplication Plain(argc, argv);
    const QStringList Given = QCoreApplication::arguments();
    for (qsizetype I = 1; I < Given.size(); ++I) Args.push_back(Given[I].toStdString());
  }
  const korvelin::WindowArguments Read = korvelin::Read_WindowArguments(std::move(Args));
  switch (Read.What) {
    case korvelin::WindowArguments::Action::Help:
      Tell(korvelin::Window_UsageText(), false);
      std::exit(EXIT_SUCCESS);
    case korvelin::WindowArguments::Action::Version:
      Tell(korvelin::cli::Version_Text("korvelin"), false);
      std::exit(EXIT_SUCCESS);
    case korvelin::WindowArguments::Action::Wrong:
      Tell(korvelin::cli::Usage_ErrorText("korvelin", Read.Error), true);
      std::exit(2);
    case korvelin::WindowArguments::Action::Open:
      break;
  }
  QStringList Courses;
  for (const std::string& Course : Read.Courses) Courses.push_back(QString::fromStdString(Course));
  return Courses;
}

}  // namespace

int main(int argc, char** argv) {
  korvelin::Ignore_FileSizeSignal();
  korvelin::Clean_Up_OnInterrupt("korvelin");
  const QStringList Courses = Read_CommandLine(argc, argv);

  QApplication App(argc, argv);
  Name_Application();
  QApplication::setDesktopFileName(QStringLiteral("korvelin"));

  korvelin::QtWindowServices Services;
  // The language the settings name, else the system's.
  korvelin::Install_Translation(korvelin::Choose_Language(
      Services.Read_Setting(QLatin1String(korvelin::LanguageSetting)), QLocale::system().uiLanguages()));
  korvelin::FormMain Form(Services);
  Services.Set_Parent(&Form);
  QApplication::setWindowIcon(Form.windowIcon());
  Form.Centre_OnScreen();
  Form.show();
  if (!Courses.isEmpty()) QTimer::singleShot(0, &Form, [&Form, Courses] { Form.Open_CoursesAtStart(Courses); });
  return App.exec();
}
