// The terminal's progress bar drawn into a file in place of a terminal: when the first bar
// appears, what it shows, that a later line covers a longer one, and that clearing leaves
// the cursor at the start of a blank line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/TerminalProgress.h"
#include "support/TestSupport.h"

namespace korvelin::cli {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

// A file that stands in for the terminal; Text() is everything drawn on it so far. (A file
// in a folder of its own: tmpfile() on Windows writes to the drive's root.)
class Screen {
 public:
  Screen() : file_(std::fopen((folder_.path() / "screen").string().c_str(), "w+b"), &std::fclose) {}
  std::FILE* File() const { return file_.get(); }
  std::string Text() const {
    std::fflush(file_.get());
    std::rewind(file_.get());
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_.get())) > 0;) text.append(buffer, got);
    std::fseek(file_.get(), 0, SEEK_END);
    return text;
  }

 private:
  test::TempFolder folder_;
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
};

// Reports Events pending events, as a pass over that many lines or points does.
void Work(TerminalProgress& Progress, int Events) {
  for (int i = 0; i < Events; ++i) Progress.Process_PendingEvents();
}

TEST(TerminalProgress, DrawsOnceTheDelayHasPassedAndWipesItsLine) {
  Screen screen;
  ASSERT_NE(screen.File(), nullptr);
  TerminalProgress progress(screen.File(), 0ms);
  progress.Start("long.crs: converting");
  progress.Set_ProgressMaximum(ProgressBar::Course, 200);
  progress.Set_ProgressValue(ProgressBar::Course, 90);
  progress.Set_ProgressValue(ProgressBar::Segment, 199);  // not shown
  Work(progress, 4096);
  const std::string drawn = screen.Text();
  EXPECT_THAT(drawn, StartsWith("\rlong.crs: converting [#############.................]  45%"));
  EXPECT_THAT(drawn, ::testing::Not(HasSubstr("\n")));

  progress.Clear();
  const std::string line = "long.crs: converting [#############.................]  45%";
  EXPECT_THAT(screen.Text(), EndsWith("\r" + std::string(line.size(), ' ') + "\r"));
  // Cleared, nothing more is drawn until the next step.
  const std::string cleared = screen.Text();
  Work(progress, 4096);
  EXPECT_EQ(screen.Text(), cleared);
}

TEST(TerminalProgress, ShortWorkShowsNothing) {
  Screen screen;
  ASSERT_NE(screen.File(), nullptr);
  {
    TerminalProgress progress(screen.File(), 1h);
    progress.Start("short.crs: converting");
    progress.Set_ProgressMaximum(ProgressBar::Course, 10);
    Work(progress, 100'000);
    progress.Redraw();
    progress.Clear();
  }
  EXPECT_EQ(screen.Text(), "");
}

TEST(TerminalProgress, AShownBarFollowsEachStepAndCoversTheLongerLine) {
  Screen screen;
  ASSERT_NE(screen.File(), nullptr);
  TerminalProgress progress(screen.File(), 0ms);
  // A label longer than 40 characters keeps its end.
  progress.Start("a-course-with-a-very-long-file-name-indeed.crs: converting");
  Work(progress, 1024);
  const std::string first = screen.Text();
  EXPECT_EQ(first, "\r...long-file-name-indeed.crs: converting ...");

  // The next step is drawn at once, padded over what the first left on the line.
  progress.Start("x.crs: writing");
  const std::string second = screen.Text().substr(first.size());
  const std::string shown = "\rx.crs: writing ...";
  EXPECT_EQ(second, shown + std::string(first.size() - shown.size(), ' '));
}

}  // namespace
}  // namespace korvelin::cli
