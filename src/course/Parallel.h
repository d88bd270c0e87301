// Work that one load spreads over the processors: the walk that finds a long course's blocks
// and the writing of its converted course. How many threads may take part is set once for
// the process (the command line that converts several courses at a time asks for one).
#pragma once

#include <cstddef>
#include <functional>

namespace korvelin {

// Threads a load may use, at least 1: one per processor unless set otherwise.
[[nodiscard]] unsigned Worker_Threads() noexcept;
// Count 0 means one per processor.
void Set_WorkerThreads(unsigned Count) noexcept;

// Runs Work(0) .. Work(Count - 1), each once, on up to Worker_Threads() threads (the calling
// one among them), and returns when all have run. When a Work(k) throws, no index is started
// after it, those running finish, and the first exception thrown is rethrown here in the
// caller (on one thread: at once, as a loop would). Fewer threads are used when the system
// gives no more.
void Run_Parallel(std::size_t Count, const std::function<void(std::size_t)>& Work);
// The same on up to Threads threads (at least 1, at most Worker_Threads()): work that leaves
// threads of its own to other work running beside it.
void Run_Parallel(std::size_t Count, const std::function<void(std::size_t)>& Work, unsigned Threads);

}  // namespace korvelin
