// Faults planted on purpose, each in a test of its own, for the checks of
// tests/crash/CMakeLists.txt: run as CTest runs a test program, each must end
// as that check expects. Never run as tests of their own.
#include <windows.h>
#include <gtest/gtest.h>

#include "render.h"

namespace {

constexpr uint32_t kWorkers = 4;

uint32_t ZOVA_CALL DoNothing(const RenderSlice*) { return 0; }

uint32_t ZOVA_CALL WriteToNull(const RenderSlice*) {
    *static_cast<volatile uint32_t*>(nullptr) = 1;
    return 0;
}

uint32_t Deeper(uint32_t depth) {
    if (depth == 0xFFFFFFFFu) return 0;  // never: the stack ends long before
    volatile uint8_t frame[4096];
    frame[0] = uint8_t(depth);
    return Deeper(depth + 1) + frame[0];
}

uint32_t ZOVA_CALL OverflowTheStack(const RenderSlice*) { return Deeper(0); }

// Runs `kernel` on the engine's worker threads, as Render does.
uint32_t RenderWith(KernelProc kernel) {
    RenderJob job = {};
    job.width = 16;
    job.height = 16;
    return zova::RenderOnWorkers(&job, kernel, kWorkers);
}

void WriteToNullHere() { *static_cast<volatile uint32_t*>(nullptr) = 1; }

TEST(Planted, FaultOnTheMainThread) { WriteToNullHere(); }

// Under Wine 8 without the crash report this one ends with status 0.
TEST(Planted, FaultOnTheMainThreadAfterRender) {
    ASSERT_EQ(RenderWith(DoNothing), 0u);
    WriteToNullHere();
}

TEST(Planted, FaultInARenderWorker) { RenderWith(WriteToNull); }

TEST(Planted, StackOverflowInARenderWorker) { RenderWith(OverflowTheStack); }

TEST(Planted, EndsInTheMiddle) {
    ASSERT_EQ(RenderWith(DoNothing), 0u);
    ExitProcess(0);
}

// A fault that a handler takes (IsBadReadPtr's own) is no crash.
TEST(Planted, PassesAfterRenderAndAHandledFault) {
    ASSERT_EQ(RenderWith(DoNothing), 0u);
    EXPECT_TRUE(IsBadReadPtr(nullptr, 4));
}

}  // namespace
