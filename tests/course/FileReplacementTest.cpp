// The one write of the program: complete files only, forced to disk with their folder, no
// temporary file left by a failure, a signal or (once the next write comes) kill -9, and no
// file of anyone else's removed. Both ways of writing are checked: the unnamed file and the
// named temporary file of file systems without unnamed files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "course/CourseError.h"
#include "course/PendingWrites.h"
#include "course/SystemFile.h"
#include "support/StoppedChild.h"
#include "support/TestSupport.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::SizeIs;

#if defined(__linux__)
constexpr bool UnnamedFiles = true;
#else
constexpr bool UnnamedFiles = false;
#endif
#if defined(_WIN32)
constexpr std::size_t FolderSyncs = 0;  // Windows syncs the rename itself
#else
constexpr std::size_t FolderSyncs = 1;
#endif

// Named temporary files for the test's lifetime, as on a file system without unnamed files.
class NamedFilesOnly {
 public:
  explicit NamedFilesOnly(bool Named) { Allow_UnnamedFiles(!Named); }
  ~NamedFilesOnly() { Allow_UnnamedFiles(true); }
};

std::vector<std::string> Temporaries_In(const test::TempFolder& Folder) {
  std::vector<std::string> names;
  for (const std::string& name : Folder.Names()) {
    long long writer = 0;
    if (Is_TemporaryName(name, writer)) names.push_back(name);
  }
  return names;
}

// Bytes written again at their offset (a header known last) land there, through what the
// handle buffered, and the writes after them go on at the end, on both kinds of file.
TEST(FileReplacement, WritesAtAnOffsetOverWhatWasWrittenAndGoesOnAtTheEnd) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    const NamedFilesOnly mode(named);
    test::TempFolder folder;
    const fs::path target = folder.path() / "Ride(conv).fit";
    const std::string head(14, '0'), body(3 << 20, 'b');
    {
      FileReplacement file(target.string());
      file.Write(head.data(), head.size());  // still in the handle's buffer
      file.Write_At(2, "HEAD", 4);
      file.Write(body.data(), body.size());
      file.Write_At(body.size(), "mid", 3);  // within the body, after a long write
      file.Write("end", 3);
      file.Commit();
    }
    std::string expected = head + body + "end";
    expected.replace(2, 4, "HEAD");
    expected.replace(body.size(), 3, "mid");
    EXPECT_TRUE(test::Read_Bytes(target) == expected);
    // Without its handle the write fails like Write, and nothing is left behind.
    {
      FileReplacement file((folder.path() / "other.fit").string());
      file.Close_Handle();
      EXPECT_THROW(file.Write_At(0, "x", 1), CourseError);
    }
    EXPECT_THAT(folder.Names(), ElementsAre("Ride(conv).fit"));
  }
}

TEST(FileReplacement, GivesTheTargetTheWholeFileSyncedWithItsFolderAndLeavesNothingElse) {
  struct Case {
    bool Named;
    bool TargetThere;
    bool ByName;  // the writer opens the temporary file by name, as the workbook's does
    bool Commit;
  };
  std::vector<Case> cases;
  for (const bool named : {false, true})
    for (const bool there : {false, true})
      for (const bool byName : {false, true})
        for (const bool commit : {true, false}) cases.push_back({named, there, byName, commit});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Named ? "named" : "unnamed") + (c.TargetThere ? ", over a file" : ", new") +
                 (c.ByName ? ", written by name" : "") + (c.Commit ? "" : ", abandoned"));
    const NamedFilesOnly mode(c.Named);
    const bool named = c.Named || !UnnamedFiles;
    test::TempFolder folder;
    const fs::path target = folder.path() / "Ride(conv).crs";
    if (c.TargetThere) test::Write_Bytes(target, "the earlier file");
    const std::vector<std::string> before = folder.Names();
    const std::string bytes(3 << 20, 'n');
    {
      FileReplacement file(target.string());
      if (c.ByName) {
        file.Close_Handle();
        std::FILE* own = std::fopen(file.Temporary_Path().c_str(), "wb");
        ASSERT_NE(own, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), own);
        std::fclose(own);
      } else {
        file.Write(bytes.data(), bytes.size());
      }
      // While it is written: a temporary file of our form, or none to be seen at all.
      EXPECT_THAT(Temporaries_In(folder), SizeIs(named ? 1u : 0u));
      EXPECT_EQ(folder.Names().size(), before.size() + (named ? 1 : 0));
      if (c.Commit) {
        const SyncCounts synced = Synced_SoFar();
        file.Commit();
        EXPECT_EQ(Synced_SoFar().Files, synced.Files + 1);
        EXPECT_EQ(Synced_SoFar().Folders, synced.Folders + FolderSyncs);
      }
    }
    if (c.Commit) {
      EXPECT_THAT(folder.Names(), ElementsAre("Ride(conv).crs"));
      EXPECT_TRUE(test::Read_Bytes(target) == bytes);
    } else {
      EXPECT_EQ(folder.Names(), before);
      if (c.TargetThere) {
        EXPECT_EQ(test::Read_Bytes(target), "the earlier file");
      }
    }
  }
}

// A cached copy (a map tile) is replaced as whole, without the syncs.
TEST(FileReplacement, ACachedCopyIsWrittenWholeWithoutSyncs) {
  test::TempFolder folder;
  const fs::path target = folder.path() / "tile.png";
  test::Write_Bytes(target, "the earlier tile");
  const SyncCounts before = Synced_SoFar();
  FileReplacement file(target.string(), "the map tile ", Durability::Cached);
  file.Write("new tile", 8);
  file.Commit();
  EXPECT_EQ(Synced_SoFar().Files, before.Files);
  EXPECT_EQ(Synced_SoFar().Folders, before.Folders);
  EXPECT_EQ(test::Read_Bytes(target), "new tile");
  EXPECT_THAT(folder.Names(), ElementsAre("tile.png"));
}

TEST(FileReplacement, TemporaryNamesSayTheyAreOursAndFitTheFileSystem) {
  long long writer = 0;
  const std::string name = fs::path(Temporary_Name("out/Ride(conv).crs")).filename().string();
  EXPECT_EQ(name.front(), '.');
  ASSERT_TRUE(Is_TemporaryName(name, writer));
#if !defined(_WIN32)
  EXPECT_EQ(writer, ::getpid());
#endif
  EXPECT_NE(Temporary_Name("Ride(conv).crs"), Temporary_Name("Ride(conv).crs"));
  // A name near the limit of 255 bytes is cut, within its characters.
  std::string longName;
  while (longName.size() < 250) longName += "\xc3\xa4";  // "ä"
  const std::string cut = Temporary_Name(longName);
  EXPECT_LE(cut.size(), 200u);
  EXPECT_TRUE(Is_TemporaryName(cut, writer));
  EXPECT_EQ(cut.substr(1, 160), longName.substr(0, 160));

  for (const char* other : {"Ride(conv).crs.0123456789abcdef.tmp", "notes.tmp", ".korvelin-12-0123456789abcdef.tmp",
                            ".Ride.korvelin-12-0123456789abcdeg.tmp", ".Ride.korvelin--0123456789abcdef.tmp",
                            ".Ride.korvelin-12-0123456789abcdef.tmp.crs", "Ride.korvelin-12-0123456789abcdef.tmp"})
    EXPECT_FALSE(Is_TemporaryName(other, writer)) << other;
  EXPECT_TRUE(Is_TemporaryName(".Ride.korvelin-12-0123456789abcdef.tmp", writer));
  EXPECT_EQ(writer, 12);
}

#if !defined(_WIN32)
// The id of a process that has ended.
long long Gone_Process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::string Ours(const std::string& Target, long long Writer) {
  return "." + Target + ".korvelin-" + std::to_string(Writer) + "-0123456789abcdef.tmp";
}

TEST(FileReplacement, TheNextWriteRemovesTemporariesOfGoneWritersAndNothingElse) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    const NamedFilesOnly mode(named);
    test::TempFolder folder, elsewhere;
    const long long gone = Gone_Process();
    const std::string stale = Ours("Ride(conv).crs", gone);
    const std::string running = Ours("Ride(conv).crs", ::getpid());
    const std::string locked = Ours("Other(conv).crs", gone);
    const std::string linked = Ours("Linked(conv).crs", gone);
    const std::string folderOfOurForm = Ours("Folder", gone);
    folder.Write(stale, "left by kill -9");
    folder.Write(running, "a writer still at work");
    folder.Write(locked, "its writer's lock is still held");
    const std::vector<std::string> others = {"Ride(conv).crs.0123456789abcdef.tmp", "notes.tmp", "Ride.crs"};
    for (const std::string& other : others) folder.Write(other, "not ours");
    fs::create_directory(folder.path() / folderOfOurForm);
    const std::string outside = elsewhere.Write("precious.crs", "not ours");
    fs::create_symlink(outside, folder.path() / linked);
    const int lock = ::open((folder.path() / locked).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    FileReplacement file((folder.path() / "New(conv).crs").string());
    file.Write("new", 3);
    file.Commit();
    ::close(lock);

    std::vector<std::string> kept = {running, locked, linked, folderOfOurForm, "New(conv).crs"};
    kept.insert(kept.end(), others.begin(), others.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_THAT(folder.Names(), ElementsAreArray(kept));
    EXPECT_EQ(test::Read_Bytes(outside), "not ours");
  }
}

#if defined(__linux__)
// file_write_child stopped while it writes, in both ways of writing.
class StoppedWriter : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { KORVELIN_SKIP_STOPPED_CHILD_UNDER_TSAN(); }
  struct Stopped {
    int Status = 0;
    std::string Err;
  };
  // Starts the writer of Target in Folder and stops it with Signal once it is writing.
  Stopped Stop_Writing(const test::TempFolder& Folder, const test::TempFolder& Logs, const fs::path& Target,
                       int Signal) {
    test::StoppedChild child(FILE_WRITE_CHILD, {GetParam() ? "named" : "unnamed", Target.string()}, Folder.path(),
                             Logs.path() / "out", Logs.path() / "err");
    EXPECT_TRUE(child.Wait_Until([&] { return child.Out() == "writing\n"; })) << child.Err();
    EXPECT_TRUE(child.Hold());
    // It is caught in the middle: its temporary file is there, seen or unseen.
    if (GetParam())
      EXPECT_THAT(Temporaries_In(Folder), SizeIs(1u));
    else
      EXPECT_TRUE(child.Holds_UnnamedFileIn(Folder.path()));
    const int status = child.Stop(Signal);
    return {status, child.Err()};
  }
};

TEST_P(StoppedWriter, ASignalLeavesNoTemporaryFileAndSaysWhatWasLeft) {
  const struct {
    int Signal;
    const char* Name;
  } signals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  for (const auto& signal : signals)
    for (const bool there : {true, false}) {
      SCOPED_TRACE(std::string(signal.Name) + (there ? ", over a file" : ", new"));
      test::TempFolder folder, logs;
      const fs::path target = folder.path() / "Ride(conv).crs";
      if (there) test::Write_Bytes(target, "the earlier file");
      const std::vector<std::string> before = folder.Names();
      const Stopped stopped = Stop_Writing(folder, logs, target, signal.Signal);
      // Ended by the signal itself, as the shell then says 128 + its number.
      ASSERT_TRUE(WIFSIGNALED(stopped.Status)) << stopped.Status;
      EXPECT_EQ(WTERMSIG(stopped.Status), signal.Signal);
      EXPECT_EQ(stopped.Err, "file_write_child: interrupted (" + std::string(signal.Name) + "); \"" + target.string() +
                                 (there ? "\" is left as it was\n" : "\" was not written\n"));
      EXPECT_EQ(folder.Names(), before);
      if (there) {
        EXPECT_EQ(test::Read_Bytes(target), "the earlier file");
      }
    }
}

TEST_P(StoppedWriter, AKilledWriterLeavesNothingOnceTheNextWriteCame) {
  test::TempFolder folder, logs;
  const fs::path target = folder.path() / "Ride(conv).crs";
  test::Write_Bytes(target, "the earlier file");
  const Stopped stopped = Stop_Writing(folder, logs, target, SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(stopped.Status));
  // Only a named temporary file can be left by kill -9, and the next write removes it.
  EXPECT_THAT(Temporaries_In(folder), SizeIs(GetParam() ? 1u : 0u));
  EXPECT_EQ(test::Read_Bytes(target), "the earlier file");
  const NamedFilesOnly mode(GetParam());
  FileReplacement next((folder.path() / "Next(conv).crs").string());
  next.Commit();
  EXPECT_THAT(folder.Names(), ElementsAre("Next(conv).crs", "Ride(conv).crs"));
}

INSTANTIATE_TEST_SUITE_P(Writes, StoppedWriter, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Named" : "Unnamed"; });
#endif
#endif

}  // namespace
}  // namespace korvelin
