#include "common/heap.h"

#include <malloc.h>

namespace vp {
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks in use plus mmapped large blocks
}
}  // namespace vp
