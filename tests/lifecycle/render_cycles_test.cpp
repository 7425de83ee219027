// 10,000 frames rendered through the plug-in as the host renders them, in
// one process: no handle, GDI object, TLS slot, memory or module may stay
// behind. The test does not hold callback.dll, so the plug-in's own load
// and free of it, once for every frame, is the only one.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frames.h"
#include "host_record.h"
#include "module_watch.h"
#include "plugin_host.h"
#include "process_probes.h"
#include "zova32.h"

namespace {

using namespace zova_test;
using zova_host::PluginHost;

constexpr int kFrames = 10000;
constexpr uint32_t kWidth = 8, kHeight = 4;
constexpr int32_t kTransitions = 6;

// Sets the engine's worker count for the test and puts it back. Every frame
// starts Processors worker threads, each a millisecond or more under Wine;
// with one, a worker thread still comes and goes with every frame.
class WorkerCount {
public:
    explicit WorkerCount(uint32_t workers) {
        word_ = reinterpret_cast<volatile uint32_t*>(
            GetProcAddress(GetModuleHandleW(L"ZOVA32.dll"), "Processors"));
        if (word_ == nullptr) return;
        previous_ = *word_;
        *word_ = workers;
    }
    ~WorkerCount() {
        if (word_ != nullptr) *word_ = previous_;
    }
    WorkerCount(const WorkerCount&) = delete;
    WorkerCount& operator=(const WorkerCount&) = delete;
    bool set() const { return word_ != nullptr; }

private:
    volatile uint32_t* word_ = nullptr;
    uint32_t previous_ = 0;
};

TEST(PluginRenderCycles, TenThousandFramesLeaveNothingBehind) {
    const std::string directory = zova_host::ProgramDirectory();
    ASSERT_FALSE(IsLoaded(L"callback.dll")) << "the test program must not hold callback.dll";
    PluginHost host(directory + "Zerivodur.tra", directory);
    ASSERT_TRUE(host.loaded()) << host.error();
    EXPECT_FALSE(IsLoaded(L"callback.dll")) << "loading the plug-in loads no callback.dll";
    WorkerCount workers(1);
    ASSERT_TRUE(workers.set());

    TestFrame a(kWidth, kHeight, 0), b(kWidth, kHeight, 0);
    const std::vector<uint8_t> outgoing = RandomBytes(a.buffer.size(), 1);
    b.buffer.Load(RandomBytes(b.buffer.size(), 2));
    const auto render = [&](int32_t transition) {
        a.buffer.Load(outgoing);
        return host.Render(transition, {a.buffer.bytes(), b.buffer.bytes(), kWidth, kHeight, 0,
                                        /*position*/ 5, /*duration*/ 10, /*flags*/ 0});
    };

    // Each transition once before the probes, as the frame every later
    // rendering of it must give again.
    std::vector<std::vector<uint8_t>> expected(kTransitions + 1);
    for (int32_t transition = 1; transition <= kTransitions; ++transition) {
        ASSERT_EQ(uint32_t(zerivodur::kRendered), render(transition)) << transition;
        expected[transition] = a.buffer.Snapshot();
        ASSERT_NE(outgoing, expected[transition]) << "transition " << transition << " drew nothing";
    }
    ASSERT_FALSE(IsLoaded(L"callback.dll")) << "the plug-in frees callback.dll after each frame";

    ModuleWatch watch(L"callback.dll");
    ASSERT_TRUE(watch.watching());
    EXPECT_TRUE(RunCycles(kFrames, [&](int frame) {
        const int32_t transition = 1 + frame % kTransitions;
        return render(transition) == zerivodur::kRendered &&
               a.buffer.Snapshot() == expected[transition];
    }));
    EXPECT_EQ(kFrames, watch.loads()) << "the plug-in loaded callback.dll for every frame";
    EXPECT_EQ(kFrames, watch.unloads()) << "and freed it again";
    EXPECT_FALSE(IsLoaded(L"callback.dll"));
}

}  // namespace
