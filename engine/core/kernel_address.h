// The function a caller's kernel address stands for. A caller that takes
// the address of an engine export without importing it explicitly gets a
// jump in its own module through its import table, not the export itself;
// Render follows that jump to know its own kernels by their addresses.
// One file per platform: kernel_address_win32.cpp, kernel_address_posix.cpp.
#pragma once

#include "zova32.h"

namespace zova {

// The target of `kernel` when it is an import jump, `kernel` otherwise.
KernelProc FollowImportJump(KernelProc kernel);

}  // namespace zova
