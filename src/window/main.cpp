// Korvelin: shows the main window, and loads the course named on the command line (as the
// desktop's file manager passes it) once the window is up; closing the window ends the
// program. --help and --version answer on standard output without a window (and without a
// display). The window speaks the system's language (English or German) unless the settings
// name one.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include "course/PendingWrites.h"
#include "course/SystemFile.h"
#include "window/FormMain.h"
#include "window/QtWindowServices.h"
#include "window/SettingsDialog.h"
#include "window/Translation.h"

namespace {

void Name_Application() {
  QCoreApplication::setOrganizationName(QStringLiteral("Korvelin"));
  QCoreApplication::setApplicationName(QStringLiteral("Korvelin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVELIN_VERSION));
}

// The courses the command line names. --help, --version and a wrong option are answered
// here, and the program ends.
QStringList Read_CommandLine(int& argc, char** argv) {
  const QCoreApplication Plain(argc, argv);
  Name_Application();
  QCommandLineParser Arguments;
  Arguments.setApplicationDescription(QStringLiteral("Prepares cycling courses for Garmin Training Center."));
  Arguments.addHelpOption();
  Arguments.addVersionOption();
  Arguments.addPositionalArgument(QStringLiteral("course"),
                                  QStringLiteral("A course to load at start (.crs, .tcx, .gpx); the window loads one "
                                                 "course at a time and names any further ones it did not load."),
                                  QStringLiteral("[course...]"));
  Arguments.process(Plain);
  return Arguments.positionalArguments();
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
