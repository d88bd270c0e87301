// The main of test programs that need a QApplication. Without a platform named in the
// environment they use the offscreen one, so they run without a display also outside CTest.
// What Qt and the window write goes into the program's own temporary folder
// (support/QtTestFolders.h).
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>

#include "support/QtTestFolders.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const korvelin::test::QtTestFolders Folders;
  if (!Folders.Valid()) {
    std::fprintf(stderr, "cannot create a temporary folder in %s\n", qPrintable(QDir::tempPath()));
    return 1;
  }
  QApplication App(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
