// The kernels of zova kernel against the engine's list of its kernels.
#include <gtest/gtest.h>

#include "kernel_list.h"
#include "kernel_table.h"

namespace {

// Every kernel that zova kernel offers is one the engine has, by the same
// name.
TEST(KernelTable, EveryRowNamesAnEngineKernel) {
    for (size_t k = 0; k < zova_cli::kKernelCount; ++k) {
        EXPECT_NE(nullptr, zova::FindKernel(zova_cli::kKernels[k].name))
            << zova_cli::kKernels[k].name;
    }
}

}  // namespace
