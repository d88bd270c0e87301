// The desktop services of the main window done with Qt: QMessageBox, QFileDialog,
// QProcess::startDetached and QDesktopServices; on freedesktop systems xdg-mime tells
// whether any application is registered for workbooks. Settings are QSettings of the
// application's organisation and name (set in main).
#pragma once

#include "window/WindowServices.h"

class QWidget;

namespace korvelin {

class QtWindowServices final : public WindowServices {
 public:
  // Parent: the window the boxes and the dialog belong to (may be set later, not owned).
  explicit QtWindowServices(QWidget* Parent = nullptr) : parent_(Parent) {}
  void Set_Parent(QWidget* Parent) { parent_ = Parent; }

  void Show_Message(const QString& Text, const QString& Detail, MessageIcon Icon) override;
  QString Show_OpenDialog(const QString& Filter, const QString& FileName, const QString& InitDir,
                          const QStringList& MoreFilters) override;
  bool Start_Program(const ProgramStart& Start) override;
  bool Open_Folder(const QString& Folder) override;
  bool Open_Workbook(const QString& Path) override;
  WineSetup Find_Wine() override;
  bool Run_Dialog(QDialog& Dialog) override;
  QString Read_Setting(const QString& Key) override;
  void Write_Setting(const QString& Key, const QString& Value) override;

 private:
  QWidget* parent_;
};

}  // namespace korvelin
