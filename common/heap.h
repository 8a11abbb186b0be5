// The heap the process holds now, in bytes.
#pragma once

#include <cstddef>

namespace vp {
std::size_t HeapInUse();
}
