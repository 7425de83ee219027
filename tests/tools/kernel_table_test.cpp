// The kernels of zova kernel against the engine's list of its kernels.
#include <gtest/gtest.h>

#include <string>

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

// Every kernel the engine exports is a row of zova kernel.
TEST(KernelTable, EveryEngineKernelHasARow) {
    for (size_t k = 0; k < zova::kKernelCount; ++k) {
        const char* name = zova::kKernels[k].name;
        bool found = false;
        for (size_t r = 0; r < zova_cli::kKernelCount; ++r) {
            found = found || std::string(zova_cli::kKernels[r].name) == name;
        }
        EXPECT_TRUE(found) << name;
    }
}

}  // namespace
