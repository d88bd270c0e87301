// Korvelin: shows the main window, and loads the course named on the command line (as the
// desktop's file manager passes it) once the window is up; closing the window ends the
// program.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "course/SystemFile.h"
#include "window/FormMain.h"
#include "window/QtWindowServices.h"

int main(int argc, char** argv) {
  korvelin::Ignore_FileSizeSignal();
  QApplication App(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Korvelin"));
  QApplication::setApplicationName(QStringLiteral("Korvelin"));
  QApplication::setDesktopFileName(QStringLiteral("korvelin"));

  QCommandLineParser Arguments;
  Arguments.setApplicationDescription(QStringLiteral("Prepares cycling courses for Garmin Training Center."));
  Arguments.addHelpOption();
  Arguments.addPositionalArgument(QStringLiteral("course"),
                                  QStringLiteral("A course to load at start (.crs, .tcx, .gpx)."),
                                  QStringLiteral("[course]"));
  Arguments.process(App);
  const QStringList Courses = Arguments.positionalArguments();

  korvelin::QtWindowServices Services;
  korvelin::FormMain Form(Services);
  Services.Set_Parent(&Form);
  QApplication::setWindowIcon(Form.windowIcon());
  Form.Centre_OnScreen();
  Form.show();
  if (!Courses.isEmpty()) {
    const QString Course = Courses.front();
    QTimer::singleShot(0, &Form, [&Form, Course] { Form.Open_CourseAtStart(Course); });
  }
  return App.exec();
}
