// The open-course dialog: the filter in Qt's form, the initial folder, the full-path test
// and the current directory, and the real dialog shown and answered on the offscreen
// platform.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "window/ModulCommonDialog.h"

namespace korvelin {
namespace {

TEST(ConvertFilterText, TurnsPairsIntoQtFilters) {
  struct Case {
    QString In;
    QStringList Out;
  };
  const Case Cases[] = {
      {"Course (*.crs)|*.crs", {"Course (*.crs)"}},
      {"Course|*.crs", {"Course (*.crs)"}},
      {"Text|*.txt;*.log|Course (*.crs)|*.crs", {"Text (*.txt *.log)", "Course (*.crs)"}},
      {"|*.crs", {"(*.crs)"}},
      {"Course (*.crs)|", {}},
      {"Course (*.crs)", {}},
      {"", {}},
  };
  for (const Case& C : Cases) EXPECT_EQ(Convert_FilterText(C.In), C.Out) << C.In.toStdString();
}

TEST(ChooseInitialFolder, FallsBackToTheHomeFolder) {
  EXPECT_EQ(Choose_InitialFolder("D:\\Allgemeines\\Fahrrad\\Courses"), QDir::homePath());
  EXPECT_EQ(Choose_InitialFolder(""), QDir::homePath());
  QTemporaryDir Folder;
  EXPECT_EQ(Choose_InitialFolder(Folder.path()), Folder.path());
  // A file is no folder.
  QFile File(Folder.filePath("a.crs"));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.close();
  EXPECT_EQ(Choose_InitialFolder(File.fileName()), QDir::homePath());
}

TEST(AcceptChosenPath, ReturnsFullPathsAndMovesTheCurrentDirectory) {
  const QString Before = QDir::currentPath();
  EXPECT_EQ(Accept_ChosenPath(""), "");
  EXPECT_EQ(Accept_ChosenPath("a.crs"), "");
  EXPECT_EQ(Accept_ChosenPath("Courses/a.crs"), "");
  EXPECT_EQ(QDir::currentPath(), Before);
#ifdef _WIN32
  EXPECT_TRUE(Is_FullPath("D:\\Courses\\a.crs"));
  EXPECT_TRUE(Is_FullPath("\\\\server\\share\\a.crs"));
  EXPECT_TRUE(Is_FullPath("//server/share/a.crs"));
  EXPECT_FALSE(Is_FullPath("Courses\\a.crs"));
#else
  EXPECT_TRUE(Is_FullPath("/home/rider/a.crs"));
  EXPECT_TRUE(Is_FullPath("//server/share/a.crs"));
  EXPECT_FALSE(Is_FullPath("home/a.crs"));
#endif

  QTemporaryDir Folder;
  QDir().mkpath(Folder.filePath("sub"));
  const QString Path = Folder.filePath("sub/tour.crs");  // need not exist: the dialog checked
  EXPECT_EQ(Accept_ChosenPath(Path), QDir::toNativeSeparators(Path));
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(Folder.filePath("sub")).canonicalFilePath());
  QDir::setCurrent(Before);
}

// Answers the dialog that opens next: Answer runs on it once it is shown.
template <class F>
void When_DialogShows(F Answer) {
  auto* Poll = new QTimer;
  QObject::connect(Poll, &QTimer::timeout, [Poll, Answer] {
    auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (Dialog == nullptr) return;
    Poll->stop();
    Poll->deleteLater();
    Answer(Dialog);
  });
  Poll->start(10);
}

TEST(ShowOpenDialog, IsSetUpAsTheLoadCommandAsksAndCancelGivesNothing) {
  QTemporaryDir Folder;
  QString Title, Selected, Directory, Name;
  QStringList Filters;
  QFileDialog::FileMode Mode = QFileDialog::AnyFile;
  When_DialogShows([&](QFileDialog* Dialog) {
    Title = Dialog->windowTitle();
    Name = Dialog->objectName();
    Filters = Dialog->nameFilters();
    Selected = Dialog->selectedNameFilter();
    Directory = Dialog->directory().absolutePath();
    Mode = Dialog->fileMode();
    Dialog->reject();
  });
  const QString Before = QDir::currentPath();
  const QString Result = Show_OpenDialog(nullptr, "Course (*.crs)|*.crs", "", Folder.path(),
                                         {"Training Center files (*.tcx)", "All files (*)"});
  EXPECT_EQ(Result, "");
  EXPECT_EQ(QDir::currentPath(), Before);
  EXPECT_EQ(Title, "Open");  // "Öffnen" in German (see the translation tests)
  EXPECT_EQ(Name, "dlgCommonDialog");
  EXPECT_EQ(Filters, QStringList({"Course (*.crs)", "Training Center files (*.tcx)", "All files (*)"}));
  EXPECT_EQ(Selected, "Course (*.crs)");
  EXPECT_EQ(Directory, QFileInfo(Folder.path()).absoluteFilePath());
  EXPECT_EQ(Mode, QFileDialog::ExistingFile);
}

TEST(ShowOpenDialog, AChosenFileIsReturnedAndBecomesTheCurrentFolder) {
  QTemporaryDir Folder;
  const QString Path = Folder.filePath("tour.crs");
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.close();
  When_DialogShows([&](QFileDialog* Dialog) {
    Dialog->selectFile(Path);
    // selectFile leaves the name field as it is once that field has the focus, which it gets
    // when the shown dialog becomes active: the name is typed in there, as a user would.
    if (auto* Name = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) Name->setText(Path);
    QMetaObject::invokeMethod(Dialog, "accept");
  });
  // Should the dialog pass over that answer (or ask something of its own), what it shows is
  // cancelled every five seconds, which fails the test instead of leaving it hanging.
  QTimer Watchdog;
  QObject::connect(&Watchdog, &QTimer::timeout, [] {
    if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) Dialog->reject();
  });
  Watchdog.start(5000);
  const QString Before = QDir::currentPath();
  const QString Result = Show_OpenDialog(nullptr, "Course (*.crs)|*.crs", "", Folder.path());
  EXPECT_EQ(QFileInfo(Result).canonicalFilePath(), QFileInfo(Path).canonicalFilePath());
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(Folder.path()).canonicalFilePath());
  QDir::setCurrent(Before);
}

}  // namespace
}  // namespace korvelin
