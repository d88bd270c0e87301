// Long courses mapped under a read lease (the command line's way of reading them): what a
// mapping gives is the file's bytes, the pages given back read the same, nobody can write the
// file while it is mapped, and wherever a mapping cannot be had safely the file is read.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/Load.h"
#include "course/CourseText.h"
#include "course/SystemFile.h"
#include "support/CourseBuilder.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace korvelin {
namespace {

namespace fs = std::filesystem;

#if defined(__linux__)

class QuietServices final : public Services {
 public:
  void Process_PendingEvents() override {}
  void Set_ProgressMaximum(ProgressBar, long long) override {}
  void Set_ProgressValue(ProgressBar, long long) override {}
};

// The lease's signal ignored for the test, as the command line ignores it, and put back after.
class LeaseSignalIgnored {
 public:
  LeaseSignalIgnored() : before_(std::signal(SIGIO, SIG_IGN)) {}
  ~LeaseSignalIgnored() { std::signal(SIGIO, before_); }

 private:
  void (*before_)(int);
};

class MappedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("korvelin-mapped-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // Some file systems (network ones, some overlays) grant no lease, and then nothing is
    // mapped: that is the fallback's case, not this test's.
    const std::string probe = Write_File("probe", 16);
    const int fd = ::open(probe.c_str(), O_RDONLY);
    leases_ = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    if (fd >= 0) ::close(fd);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // A file of Size bytes that differ from place to place.
  std::string Write_File(const std::string& Name, std::size_t Size) {
    std::string bytes(Size, '\0');
    for (std::size_t i = 0; i < Size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
    const std::string path = (folder_ / Name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    contents_ = bytes;
    return path;
  }
  fs::path folder_;
  std::string contents_;
  bool leases_ = false;  // the temporary folder's file system grants leases
};

#define SKIP_WITHOUT_LEASES() \
  if (!leases_) GTEST_SKIP() << "the file system of the temporary folder grants no leases, so nothing is mapped there"

TEST_F(MappedFile, GivesTheFileAndKeepsWritersOutUntilItIsLetGo) {
  SKIP_WITHOUT_LEASES();
  const LeaseSignalIgnored ignored;
  const std::string path = Write_File("long.crs", (6u << 20) + 123);
  BytesPointer data;
  std::size_t size = 0;
  ASSERT_TRUE(Map_WholeFile(path, data, size));
  ASSERT_EQ(size, contents_.size());
  EXPECT_EQ(std::string_view(data.get(), size), contents_);

  // Pages given back read the same, from the file.
  Forget_BytePages(data, 0, size);
  EXPECT_EQ(std::string_view(data.get(), size), contents_);
  Forget_BytePages(data, 4097, 3 << 20);
  EXPECT_EQ(std::string_view(data.get(), size), contents_);

  // A program opening the file to write (or to cut it short) waits; one that will not wait
  // is told so.
  errno = 0;
  int writer = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK);
  EXPECT_EQ(writer, -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  if (writer >= 0) ::close(writer);
  EXPECT_EQ(fs::file_size(path), contents_.size());

  data.reset();
  writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  EXPECT_GE(writer, 0) << "the file is free to write once it is let go";
  if (writer >= 0) ::close(writer);
}

TEST_F(MappedFile, IsNotMappedWhereThatCannotBeHadSafely) {
  BytesPointer data;
  std::size_t size = 0;
  const std::string path = Write_File("long.crs", 6u << 20);
  {
    // The lease's signal would end the program: no mapping.
    void (*before)(int) = std::signal(SIGIO, SIG_DFL);
    EXPECT_FALSE(Map_WholeFile(path, data, size));
    std::signal(SIGIO, before);
  }
  const LeaseSignalIgnored ignored;
  {
    // Someone has the file open for writing.
    const int writer = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    EXPECT_FALSE(Map_WholeFile(path, data, size));
    ::close(writer);
  }
  // A short file, a folder, a missing file.
  EXPECT_FALSE(Map_WholeFile(Write_File("short.crs", 4096), data, size));
  EXPECT_FALSE(Map_WholeFile(folder_.string(), data, size));
  EXPECT_FALSE(Map_WholeFile((folder_ / "missing.crs").string(), data, size));
  EXPECT_EQ(data, nullptr);

  // Read_FileBytes then reads the file.
  Write_File("open.crs", 6u << 20);
  const int writer = ::open((folder_ / "open.crs").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const ByteBuffer read = Read_FileBytes((folder_ / "open.crs").string(), true);
  ::close(writer);
  EXPECT_EQ(read.Data.get_deleter().MappedSize, 0u);
  EXPECT_EQ(std::string_view(read.Data.get(), read.Size), contents_);
}

// A long course loads mapped exactly as it loads read into memory.
TEST_F(MappedFile, ALongCourseLoadsAsWhenItIsRead) {
  SKIP_WITHOUT_LEASES();
  const LeaseSignalIgnored ignored;
  // A ride north at 11 m a step, ten seconds apart, up and down a little.
  std::vector<test::BuiltPoint> points;
  for (int i = 0; i < 30000; ++i) {
    char time[32];
    std::snprintf(time, sizeof time, "2024-05-%02dT%02d:%02d:%02dZ", 1 + i / 8640, i / 360 % 24, i / 6 % 60,
                  i % 6 * 10);
    points.push_back(
        {time, std::to_string(47.0 + i * 1e-4), "8.2", std::to_string(400 + i % 50), std::to_string(i * 11.1)});
  }
  const std::string path = (folder_ / "long.crs").string();
  std::ofstream(path, std::ios::binary) << test::CourseBuilder().Points(points).Text();
  ASSERT_GE(fs::file_size(path), 4u << 20) << "the course must be long enough to be mapped";

  QuietServices services;
  LoadOptions mapped;
  mapped.MapFile = true;
  const LoadedCourse read = Load_Course(path, services);
  const LoadedCourse viaMap = Load_Course(path, services, mapped);
  ASSERT_FALSE(read.Refusal);
  ASSERT_FALSE(viaMap.Refusal);
  EXPECT_GT(viaMap.Course->Line_Count(), 100000u);
  // It was mapped: while the loaded course holds it, nobody can write the file.
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  EXPECT_EQ(writer, -1);
  if (writer >= 0) ::close(writer);
  EXPECT_EQ(viaMap.Converted.Lines(), read.Converted.Lines());
  EXPECT_EQ(viaMap.Notes, read.Notes);
  EXPECT_EQ(viaMap.Totals.TotalIncrease, read.Totals.TotalIncrease);
  EXPECT_EQ(viaMap.Totals.TotalDecrease, read.Totals.TotalDecrease);
}

#else

TEST(MappedFile, IsNotMappedOnThisSystem) {
  BytesPointer data;
  std::size_t size = 0;
  EXPECT_FALSE(Map_WholeFile("any.crs", data, size));
}

#endif

}  // namespace
}  // namespace korvelin
