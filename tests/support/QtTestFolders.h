// The folders of a test program that runs a QApplication: one temporary folder of its own,
// removed when the program ends, holds its temporary, configuration, cache, data and
// runtime locations, so that what the window or Qt writes there (an exported workbook, the
// file dialog's history, Qt's runtime folder) stays out of the user's folders and of the
// system's temporary folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace korvelin::test {

// Made before the QApplication and destroyed after it. Valid() is false when no folder
// could be made in the system's temporary folder (the environment is then left alone).
class QtTestFolders {
 public:
  QtTestFolders() : own_(QDir::tempPath() + QStringLiteral("/korvelin-qt-test-XXXXXX")) {
    if (!own_.isValid()) return;
    Set("TMPDIR", QStringLiteral("tmp"));
#ifdef _WIN32
    // Windows keeps configuration and data under the user's profile, whatever the environment.
    Set("TMP", QStringLiteral("tmp"));
    Set("TEMP", QStringLiteral("tmp"));
#endif
    Set("XDG_CONFIG_HOME", QStringLiteral("config"));
    Set("XDG_CACHE_HOME", QStringLiteral("cache"));
    Set("XDG_DATA_HOME", QStringLiteral("data"));
    Set("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
  }
  QtTestFolders(const QtTestFolders&) = delete;
  QtTestFolders& operator=(const QtTestFolders&) = delete;

  bool Valid() const { return own_.isValid(); }
  QString Path() const { return own_.path(); }

 private:
  // Variable names the folder Name inside the own folder, which only its owner may enter
  // (Qt asks that of a runtime folder).
  void Set(const char* Variable, const QString& Name) {
    QDir(own_.path()).mkdir(Name);
    QFile::setPermissions(own_.filePath(Name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(Variable, QFile::encodeName(own_.filePath(Name)));
  }

  QTemporaryDir own_;
};

}  // namespace korvelin::test
