#include "kernel_path.h"

namespace zova {

KernelPath ExportedPath() {
    // MMX is read once: its value now chooses the path for the whole call.
    return {MMX != 0 ? Arithmetic::Lanes : Arithmetic::Plain, BestIsa()};
}

}  // namespace zova
