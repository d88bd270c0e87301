// Giving the memory of a large vector back to the system while it is being consumed: a pass
// that reads a table once, in order, lets go of the part it has read before it reaches the
// end, so that the table and what is made of it do not stand in memory whole at once.
#pragma once

#include <cstddef>

#include "course/UnsetElements.h"

namespace korvelin {

// Gives back to the system the whole memory pages that lie inside the Bytes bytes from Begin
// (none of a page that lies partly outside); a system that cannot do so keeps them. What
// those pages held is lost: they read afterwards as garbage (zeros on most systems), and
// their memory is taken again when they are written.
void Give_BackPages(void* Begin, std::size_t Bytes) noexcept;

// Gives back the whole pages of Vector's storage that hold only elements First .. Stop - 1
// (Stop at most its size), for a vector whose elements there have been read for the last
// time: they read as garbage from then on, and the vector must be cleared (or destroyed)
// afterwards, never read there again. Its size and its other elements are kept.
template <typename T>
void Give_BackElements(UnsetVector<T>& Vector, std::size_t First, std::size_t Stop) noexcept {
  if (Stop <= First) return;
  Give_BackPages(Vector.data() + First, (Stop - First) * sizeof(T));
}

}  // namespace korvelin
