// Korvelin: shows the main window; closing it ends the program. There is no command line.
#include <QApplication>

#include "course/SystemFile.h"
#include "window/FormMain.h"
#include "window/QtWindowServices.h"

int main(int argc, char** argv) {
  korvelin::Ignore_FileSizeSignal();
  QApplication App(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvelin"));
  QApplication::setDesktopFileName(QStringLiteral("korvelin"));

  korvelin::QtWindowServices Services;
  korvelin::FormMain Form(Services);
  Services.Set_Parent(&Form);
  QApplication::setWindowIcon(Form.windowIcon());
  Form.Centre_OnScreen();
  Form.show();
  return App.exec();
}
