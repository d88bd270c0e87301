// Giving back the pages of a vector's part that has been read: only whole pages inside the
// part go, so the elements beside it, on the pages it shares with them, keep their values.
#include "course/GivenBackPages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace korvelin {
namespace {

TEST(GivenBackPages, OnlyWholePagesInsideThePartGo) {
#if defined(_WIN32)
  const std::size_t page = 4096;
#else
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  const std::size_t perPage = page / sizeof(std::uint64_t);
  UnsetVector<std::uint64_t> values(perPage * 40);
  const auto fill = [&] {
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = k + 1;
  };
  // Parts that start and end inside pages, on page boundaries, inside one page, and empty.
  struct Case {
    std::size_t First, Stop;
  };
  for (const Case c : {Case{3, perPage * 20 + 5}, Case{0, values.size()}, Case{perPage * 7 + 1, perPage * 7 + 9},
                       Case{perPage * 9, perPage * 9}, Case{perPage * 30 - 1, perPage * 38 + perPage / 2}}) {
    SCOPED_TRACE(testing::Message() << c.First << " .. " << c.Stop);
    fill();
    Give_BackElements(values, c.First, c.Stop);
    EXPECT_EQ(values.size(), perPage * 40);
    const auto address = [&](std::size_t K) { return reinterpret_cast<std::uintptr_t>(values.data() + K); };
    const std::uintptr_t from = (address(c.First) + page - 1) / page * page;
    const std::uintptr_t to = address(c.Stop) / page * page;
    std::size_t lost = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const bool inside = address(k) >= from && address(k) + sizeof(std::uint64_t) <= to;
      if (inside) {
        ++lost;
#if defined(__linux__)
        EXPECT_EQ(values[k], 0U) << k;  // anonymous memory given back reads as zeros here
#endif
      } else {
        ASSERT_EQ(values[k], k + 1) << k;
      }
    }
    if (c.Stop - c.First >= 2 * perPage) {
      EXPECT_GT(lost, 0U);
    }
  }
}

}  // namespace
}  // namespace korvelin
