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
// one among them), and returns when all have run. Work must not throw.
void Run_Parallel(std::size_t Count, const std::function<void(std::size_t)>& Work);

}  // namespace korvelin
