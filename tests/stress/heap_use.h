// Bytes in use in the process's heaps, block by block: memory that a
// library allocates and forgets a few bytes at a time, which the committed
// pages do not show while the heaps have free room left by larger blocks.
#pragma once

#include <cstddef>

namespace stress {

// The data bytes of every busy block of every heap of the process.
size_t HeapBytesInUse();

}  // namespace stress
