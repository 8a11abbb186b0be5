#include "common/heap.h"

#include <malloc.h>

#include "common/largepages.h"

namespace vp {
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  // Small blocks in use, mmapped large blocks, and the buffers held in large pages.
  return info.uordblks + info.hblkhd + LargeBytesInUse();
}
}  // namespace vp
