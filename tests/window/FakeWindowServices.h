// Desktop services that record what the window asked for and answer as the test says:
// no modal box, dialog or outside program is ever shown or started.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QString>
#include <QStringList>

#include "window/WindowServices.h"

namespace korvelin::test {

struct ShownMessage {
  QString Text;
  QString Detail;
  MessageIcon Icon;
};

struct DialogCall {
  QString Filter, FileName, InitDir;
  QStringList MoreFilters;
};

class FakeWindowServices final : public WindowServices {
 public:
  // What the next dialogs return, first to last; an empty list answers "cancelled".
  QStringList DialogAnswers;
  bool StartWorks = true;
  bool OpenFolderWorks = true;
  bool OpenWorkbookWorks = true;
  WineSetup Wine;
  std::map<QString, QString> Settings;  // kept between "runs" as long as this object lives
  // What a shown dialog does (fills its fields); it is accepted when this returns true.
  std::function<bool(QDialog&)> DialogAction = [](QDialog&) { return false; };
  int DialogsRun = 0;

  std::vector<ShownMessage> Messages;
  std::vector<DialogCall> Dialogs;
  std::vector<ProgramStart> Starts;
  QStringList OpenedFolders;
  QStringList OpenedWorkbooks;

  void Show_Message(const QString& Text, const QString& Detail, MessageIcon Icon) override {
    Messages.push_back({Text, Detail, Icon});
  }
  QString Show_OpenDialog(const QString& Filter, const QString& FileName, const QString& InitDir,
                          const QStringList& MoreFilters) override {
    Dialogs.push_back({Filter, FileName, InitDir, MoreFilters});
    return DialogAnswers.isEmpty() ? QString() : DialogAnswers.takeFirst();
  }
  bool Start_Program(const ProgramStart& Start) override {
    Starts.push_back(Start);
    return StartWorks;
  }
  bool Open_Folder(const QString& Folder) override {
    OpenedFolders << Folder;
    return OpenFolderWorks;
  }
  bool Open_Workbook(const QString& Path) override {
    OpenedWorkbooks << Path;
    return OpenWorkbookWorks;
  }
  WineSetup Find_Wine() override { return Wine; }
  bool Run_Dialog(QDialog& Dialog) override {
    ++DialogsRun;
    return DialogAction(Dialog);
  }
  QString Read_Setting(const QString& Key) override {
    const auto Found = Settings.find(Key);
    return Found == Settings.end() ? QString() : Found->second;
  }
  void Write_Setting(const QString& Key, const QString& Value) override { Settings[Key] = Value; }
};

}  // namespace korvelin::test
