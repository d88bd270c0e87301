// Buffers of bytes of their own grown and shrunk in place (Resize_Bytes): what they held is
// kept, from none at all up to a long text's size (moved by pages there) and back.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string_view>

#include "course/SystemFile.h"

namespace korvelin {
namespace {

TEST(ResizeBytes, KeepsTheBytesAsTheBufferGrowsAndShrinks) {
  BytesPointer data;
  Resize_Bytes(data, 5);
  ASSERT_NE(data.get(), nullptr);
  std::memcpy(data.get(), "route", 5);
  // Past the size the allocator maps on its own, so that the pages are moved.
  constexpr std::size_t Long = std::size_t{96} << 20;
  for (const std::size_t size : {std::size_t{4096}, Long, Long * 2}) {
    Resize_Bytes(data, size);
    ASSERT_EQ(std::string_view(data.get(), 5), "route") << size;
    data.get()[size - 1] = 'x';
    EXPECT_EQ(data.get()[size - 1], 'x');
  }
  data.get()[Long - 2] = 'y';
  Resize_Bytes(data, Long - 1);
  EXPECT_EQ(std::string_view(data.get(), 5), "route");
  EXPECT_EQ(data.get()[Long - 2], 'y');
  Resize_Bytes(data, 3);
  EXPECT_EQ(std::string_view(data.get(), 3), "rou");
  EXPECT_EQ(data.get_deleter().MappedSize, 0u);  // still memory of its own, freed as such
}

}  // namespace
}  // namespace korvelin
