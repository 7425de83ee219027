// Native builds link the engine's code into the caller itself: a kernel's
// address is the kernel.
#include "kernel_address.h"

namespace zova {

KernelProc FollowImportJump(KernelProc kernel) { return kernel; }

}  // namespace zova
