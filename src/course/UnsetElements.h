// Vectors of plain values whose new elements are left unset by resize, for the large arrays
// a load fills in at once on several threads (line starts, converted blocks): the memory is
// then first touched by the threads that fill it, in parallel, not by one thread clearing
// it first. The caller must set every element resize adds before it reads one.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvelin {

template <typename T>
class UnsetAllocator : public std::allocator<T> {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "only plain values may be left unset");

 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };

  UnsetAllocator() noexcept = default;
  template <typename U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}  // NOLINT: converting, as std::allocator's

  // An element made without a value (resize, emplace_back()) is left as the memory holds it.
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* At, Args&&... Values) {
    ::new (static_cast<void*>(At)) U(std::forward<Args>(Values)...);
  }
};

template <typename T, typename U>
bool operator==(const UnsetAllocator<T>&, const UnsetAllocator<U>&) noexcept {
  return true;
}

// A vector whose resize leaves the new elements unset (see above).
template <typename T>
using UnsetVector = std::vector<T, UnsetAllocator<T>>;

}  // namespace korvelin
