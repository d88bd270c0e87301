#include "course/GivenBackPages.h"

#include <cstdint>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korvelin {

void Give_BackPages(void* Begin, std::size_t Bytes) noexcept {
#if defined(_WIN32)
  // The pages stay until the vector's storage is freed.
  (void)Begin;
  (void)Bytes;
#else
  static const long pageSize = sysconf(_SC_PAGESIZE);
  if (pageSize <= 0 || Bytes == 0) return;
  const auto page = static_cast<std::uintptr_t>(pageSize);
  const auto begin = reinterpret_cast<std::uintptr_t>(Begin);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t stop = (begin + Bytes) / page * page;
  if (stop <= first) return;
  // Advice only: where it is not taken, the pages are given back when the storage is freed.
  (void)madvise(reinterpret_cast<void*>(first), stop - first, MADV_DONTNEED);
#endif
}

}  // namespace korvelin
