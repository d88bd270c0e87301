// The window tests' own folders: every place Qt or the window writes to (the temporary
// folder an export goes to, the configuration the file dialog keeps its history in, the
// cache, the data and the runtime folders) lies in the test program's own temporary folder.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QString>

namespace {

TEST(TestFolders, QtWritesOnlyIntoTheProgramsOwnFolder) {
#ifdef _WIN32
  // Windows keeps configuration and data under the user's profile, whatever the environment.
  const auto Locations = {QStandardPaths::TempLocation};
#else
  const auto Locations = {QStandardPaths::TempLocation,         QStandardPaths::GenericConfigLocation,
                          QStandardPaths::GenericCacheLocation, QStandardPaths::GenericDataLocation,
                          QStandardPaths::RuntimeLocation,      QStandardPaths::AppConfigLocation};
#endif
  for (const QStandardPaths::StandardLocation Where : Locations) {
    const QString Path = QStandardPaths::writableLocation(Where);
    EXPECT_TRUE(Path.contains(QStringLiteral("/korvelin-qt-test-"))) << int(Where) << ": " << Path.toStdString();
  }
}

}  // namespace
