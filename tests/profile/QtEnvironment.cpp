// One QApplication for all profile tests, on the offscreen platform unless the environment
// names another, created before the first test runs (not while tests are only listed).
// What Qt writes goes into the program's own temporary folder (support/QtTestFolders.h).
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "support/QtTestFolders.h"

namespace {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    folders_ = std::make_unique<korvelin::test::QtTestFolders>();
    ASSERT_TRUE(folders_->Valid()) << "cannot create a temporary folder";
    static int argc = 1;
    static char name[] = "profile_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
    folders_.reset();
  }

 private:
  std::unique_ptr<korvelin::test::QtTestFolders> folders_;
  QApplication* app_ = nullptr;
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
