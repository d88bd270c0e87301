// The bad-input table through the window's load and convert commands, with the desktop
// services replaced by a recorder: a course that cannot be read shows the reading-error
// message once, with what is wrong and where as its detail, and writes nothing; a course
// that cannot be written shows the conversion message; a good one converts silently.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "convert/ConvertedOutput.h"
#include "hardening/BadInputCases.h"
#include "window/FakeWindowServices.h"
#include "window/FormMain.h"

namespace korvelin::hardening {
namespace {

// Caps the size of the files this process writes while it lives; a write past the cap
// fails with EFBIG instead of raising SIGXFSZ.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t Limit) : active_(Limit > 0) {
    if (!active_) return;
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit cap{Limit, saved_.rlim_max};
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
  }
  ~FileSizeCap() {
    if (!active_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  bool active_;
  rlimit saved_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

TEST(WindowBadInput, EachCaseShowsOneMessageOrConverts) {
  for (const BadInput& c : Bad_Inputs()) {
    SCOPED_TRACE(c.Name);
    TempFolder work;
    const std::string input = c.Make(work);
    const fs::path output = Converted_Path(input);
    std::error_code ec;
    if (!fs::exists(output, ec)) work.Write(output.filename().string(), EarlierOutput);
    const auto before = Snapshot(work.path());

    test::FakeWindowServices services;
    FormMain form(services);
    form.Load_CourseFile(QFile::decodeName(input.c_str()));
    const auto details = [&] {
      std::string all;
      for (const test::ShownMessage& m : services.Messages)
        all += m.Text.toStdString() + " / " + m.Detail.toStdString() + "\n";
      return all;
    };

    if (!fs::is_regular_file(input)) {
      // The load command only reads a file that exists; anything else changes nothing.
      EXPECT_TRUE(services.Messages.empty()) << details();
      EXPECT_EQ(form.Course().CoursePath, "");
      EXPECT_EQ(Snapshot(work.path()), before);
      continue;
    }
    if (c.Exit != 0 && !c.FailsWriting) {
      ASSERT_EQ(services.Messages.size(), 1u) << details();
      // The headline, then the file's name.
      EXPECT_EQ(services.Messages[0].Text,
                QString::fromLatin1(ReadingErrorText) + '\n' + QFileInfo(QFile::decodeName(input.c_str())).fileName());
      const std::string detail = services.Messages[0].Detail.toStdString();
      for (const std::string& part : c.Message)
        EXPECT_NE(detail.find(part), std::string::npos) << detail << "\nlacks: " << part;
      EXPECT_LT(detail.size(), 1024u);
      // The course is cleared; its path stays for "Show result".
      EXPECT_EQ(form.Course().CoursePath, input);
      EXPECT_EQ(form.Course().Converted.Line_Count(), 0u);
      EXPECT_EQ(form.Course().TrackPointCount, 0);
      form.Convert_Course();  // not available after a failed load: it says so, and writes nothing
      ASSERT_EQ(services.Messages.size(), 2u) << details();
      EXPECT_EQ(services.Messages[1].Text, NoCourseText);
      EXPECT_EQ(Snapshot(work.path()), before);
      continue;
    }
    ASSERT_TRUE(services.Messages.empty()) << details();
    ASSERT_TRUE(form.Course().Loaded());
    EXPECT_EQ(form.Course().CoursePath, input);
    EXPECT_EQ(form.Course().TrackPointCount, Count_TrackPoints(*form.Course().Course));
    EXPECT_GT(form.Course().Converted.Block_Count(), 0u);
    {
      const FileSizeCap cap(c.FileSizeLimit);
      form.Convert_Course();
    }
    if (c.FailsWriting) {
      ASSERT_EQ(services.Messages.size(), 1u) << details();
      EXPECT_EQ(services.Messages[0].Text, ConvertFailedText);
      const std::string detail = services.Messages[0].Detail.toStdString();
      for (const std::string& part : c.Message)
        EXPECT_NE(detail.find(part), std::string::npos) << detail << "\nlacks: " << part;
      EXPECT_EQ(Snapshot(work.path()), before);
      EXPECT_TRUE(form.Course().Loaded()) << "a failed write dropped the loaded course";
      continue;
    }
    EXPECT_TRUE(services.Messages.empty()) << details();
    ASSERT_TRUE(fs::is_regular_file(output));
    EXPECT_EQ(Read_Bytes(output), Crlf_Text(form.Course().Converted.Lines()));
    if (c.Check_Output) c.Check_Output(Read_Bytes(output));
    auto after = Snapshot(work.path());
    after.erase(output.filename().string());
    auto expected = before;
    expected.erase(output.filename().string());
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
}  // namespace korvelin::hardening
