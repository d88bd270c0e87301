#include "format/tcx/CourseWriter.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "course/CourseError.h"
#include "course/Parallel.h"
#include "course/SystemFile.h"

namespace korvelin {
namespace {

// Bytes gathered before they go to the sink in one write.
constexpr std::size_t ChunkBytes = 1 << 20;
// A run of kept lines at least this long goes to the sink straight from the course's buffer.
constexpr std::size_t DirectBytes = 1 << 16;

class Chunks {
 public:
  explicit Chunks(ByteSink& Sink) : sink_(Sink), buffer_(new char[ChunkBytes]) {}

  // Room for Size more bytes at the returned place; call Commit with what was used.
  char* Room(std::size_t Size) {
    if (used_ + Size > ChunkBytes) Flush();
    return buffer_.get() + used_;
  }
  void Commit(std::size_t Size) noexcept { used_ += Size; }
  void Append(std::string_view Text) {
    if (Text.size() >= DirectBytes) {
      Flush();
      Send(Text.data(), Text.size());
      return;
    }
    if (Text.empty()) return;  // (an empty view may have no data to copy)
    std::memcpy(Room(Text.size()), Text.data(), Text.size());
    Commit(Text.size());
  }
  void Flush() {
    if (used_ > 0) Send(buffer_.get(), used_);
    used_ = 0;
  }
  // Bytes straight to the sink, after what is gathered (call Flush first when there is).
  void Send(const char* Data, std::size_t Size) {
    if (!sink_.Write(Data, Size)) throw CourseError(0, Message(MessageId::ReasonWriteFailed, {}));
  }

 private:
  ByteSink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// A growing run of text of a few megabytes, filled without clearing it first.
class TextRun {
 public:
  void Clear() noexcept { size_ = 0; }
  // Room for Size more bytes; call Commit with what was used.
  char* Room(std::size_t Size) {
    if (capacity_ - size_ < Size) {
      const std::size_t capacity = std::max(capacity_ + capacity_ / 2, size_ + Size);
      std::unique_ptr<char[]> grown(new char[capacity]);
      if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    return data_.get() + size_;
  }
  void Commit(std::size_t Size) noexcept { size_ += Size; }
  const char* Data() const noexcept { return data_.get(); }
  std::size_t Size() const noexcept { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0, capacity_ = 0;
};

// A run of many blocks: formatted a window of chunks at a time, a chunk to a thread, each
// window written by a thread of its own while the next one is formatted. Two windows of text at
// most are held, a few megabytes whatever the course's length. A chunk is about a megabyte
// of text, which the system takes into its cache faster than much smaller or much larger
// writes.
constexpr std::size_t BlocksPerChunk = 2560;
constexpr std::size_t MostChunksPerWindow = 4;

// Returns false, having written nothing, when the system gives no thread for the writer.
bool Write_ManyBlocks(const ConvertedCourse& Converted, std::size_t First, std::size_t Count, Chunks& Out,
                      const std::function<void(std::size_t)>& Progress) {
  const std::size_t perWindow = std::clamp<std::size_t>(Worker_Threads(), 2, MostChunksPerWindow);
  std::vector<TextRun> formatting(perWindow), writing(perWindow);
  // The writer's side: a window handed over to it, and what went wrong there (all of it
  // under the lock).
  std::mutex handover;
  std::condition_variable changed;
  std::size_t ready = 0;  // chunks of the window in writing, 0 when the writer waits for one
  bool finished = false;
  std::exception_ptr failure;
  std::thread writer;
  try {
    writer = std::thread([&] {
      std::unique_lock<std::mutex> lock(handover);
      for (;;) {
        changed.wait(lock, [&] { return ready != 0 || finished; });
        if (ready == 0) return;
        const std::size_t chunks = ready;
        lock.unlock();
        std::exception_ptr error;
        try {
          for (std::size_t c = 0; c < chunks; ++c) Out.Send(writing[c].Data(), writing[c].Size());
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
        if (error) failure = error;
        ready = 0;
        changed.notify_all();
      }
    });
  } catch (const std::system_error&) {
    return false;
  }
  const auto write_failed = [&] {
    const std::lock_guard<std::mutex> lock(handover);
    return failure != nullptr;
  };
  const auto hand_over = [&](std::size_t Chunks) {
    std::unique_lock<std::mutex> lock(handover);
    changed.wait(lock, [&] { return ready == 0; });
    if (Chunks == 0) {
      finished = true;
    } else if (!failure) {
      std::swap(formatting, writing);
      ready = Chunks;
    }
    changed.notify_all();
  };
  try {
    Out.Flush();
    const std::size_t end = First + Count;
    for (std::size_t start = First; start < end && !write_failed(); start += perWindow * BlocksPerChunk) {
      const std::size_t chunks = std::min(perWindow, (end - start + BlocksPerChunk - 1) / BlocksPerChunk);
      std::vector<char> failed(chunks, 0);
      Run_Parallel(chunks, [&](std::size_t C) {
        // Filled as a copy of its own and handed back: the runs stand side by side, and each
        // block would otherwise write to a cache line that another thread writes too.
        TextRun run = std::move(formatting[C]);
        run.Clear();
        const std::size_t from = start + C * BlocksPerChunk, to = std::min(end, from + BlocksPerChunk);
        char* const at = run.Room((to - from) * BlockTextCapacity);
        std::size_t used = 0;
        bool written = true;
        for (std::size_t b = from; b < to; ++b) {
          const std::size_t size = Write_BlockText(Converted.Block(b), at + used);
          written = written && size != 0;
          used += size;
        }
        run.Commit(used);
        formatting[C] = std::move(run);
        if (!written) failed[C] = 1;
      });
      for (const char f : failed)
        if (f) throw CourseError(0, Message(MessageId::ReasonATimeCannotBeWritten, {}));
      hand_over(chunks);
      Progress(std::min(end, start + perWindow * BlocksPerChunk) - start);
    }
  } catch (...) {
    hand_over(0);
    writer.join();
    throw;
  }
  hand_over(0);
  writer.join();
  if (failure) std::rethrow_exception(failure);
  return true;
}

class ReplacementSink final : public ByteSink {
 public:
  explicit ReplacementSink(FileReplacement& File) : file_(File) {}
  bool Write(const char* Data, std::size_t Size) override {
    file_.Write(Data, Size);  // throws with the system's reason
    return true;
  }

 private:
  FileReplacement& file_;
};

}  // namespace

std::string Converted_Path(std::string_view CoursePath) {
  if (CoursePath.empty()) return {};
  const std::size_t slash = CoursePath.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = CoursePath.substr(nameStart);
  if (name.empty()) return {};
  if (name.size() >= 4 && name[name.size() - 4] == '.') name.remove_suffix(4);
  std::string out(CoursePath.substr(0, nameStart));
  out.append(name).append("(conv).crs");
  return out;
}

std::int32_t Write_ConvertedLines(const ConvertedCourse& Converted, ByteSink& Sink, Services& Services) {
  const long long highest = static_cast<long long>(Converted.Line_Count()) - 1;
  Services.Set_ProgressValue(ProgressBar::Segment, 0);
  Services.Set_ProgressValue(ProgressBar::Course, 0);
  Services.Set_ProgressMaximum(ProgressBar::Segment, highest);
  Services.Set_ProgressMaximum(ProgressBar::Course, highest);

  Chunks out(Sink);
  const CourseText& source = Converted.Source();
  long long line = 0;
  // The bars show the index of the last line written.
  const auto progress = [&Services, &line] {
    Services.Process_PendingEvents();
    Services.Set_ProgressValue(ProgressBar::Segment, line - 1);
    Services.Set_ProgressValue(ProgressBar::Course, line - 1);
  };
  if (Converted.Line_Count() == 0) out.Append("\r\n");
  for (const ConvertedCourse::Piece& piece : Converted.Pieces()) {
    if (piece.Blocks && piece.Count >= 4 * BlocksPerChunk && Worker_Threads() > 1 &&
        Write_ManyBlocks(Converted, piece.First, piece.Count, out, [&](std::size_t Blocks) {
          line += static_cast<long long>(Blocks * BlockLines);
          progress();
        }))
      continue;
    if (piece.Blocks) {
      for (std::size_t b = piece.First; b < piece.First + piece.Count; ++b) {
        char* at = out.Room(BlockTextCapacity);
        const std::size_t size = Write_BlockText(Converted.Block(b), at);
        if (size == 0) throw CourseError(0, Message(MessageId::ReasonATimeCannotBeWritten, {}));
        out.Commit(size);
        line += BlockLines;
        progress();
      }
      continue;
    }
    // Kept lines: as they stand when they end in CR LF already, else line by line (replaced
    // and made lines, which the source does not hold, always so).
    if (!Converted.Has_Replacements(piece.First, piece.Count) && source.Ends_InCrLf(piece.First, piece.Count)) {
      out.Append(source.Lines_WithEnds(piece.First, piece.Count));
      line += static_cast<long long>(piece.Count);
      progress();
      continue;
    }
    for (std::size_t i = piece.First; i < piece.First + piece.Count; ++i) {
      out.Append(Converted.Source_Line(i));
      out.Append("\r\n");
      ++line;
      progress();
    }
  }
  out.Flush();
  return static_cast<std::int32_t>(Converted.Block_Count());
}

std::int32_t Write_CourseFile(const ConvertedCourse& Converted, const std::string& Path, Services& Services) {
  FileReplacement file(Path);
  ReplacementSink sink(file);
  const std::int32_t written = Write_ConvertedLines(Converted, sink, Services);
  file.Commit();
  return written;
}

}  // namespace korvelin
