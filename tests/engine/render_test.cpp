// Render through the DLL: the worker count comes from the shared word
// Processors, each band runs on a thread of its own, and the exported
// kernels take the path that the shared word MMX chooses.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "crossfade_reference.h"
#include "frames.h"
#include "zova32.h"

namespace {

using namespace zova_test;

// Restores the shared words a test changes, since every process sees them.
class SharedWordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        processors_ = Processors;
        mmx_ = MMX;
    }
    void TearDown() override {
        Processors = processors_;
        MMX = mmx_;
    }

private:
    uint32_t processors_ = 0, mmx_ = 0;
};

struct Recorded {
    RenderSlice slice;
    DWORD thread;
};
std::vector<Recorded> g_recorded(64);
volatile LONG g_calls = 0;

uint32_t ZOVA_CALL RecordingKernel(const RenderSlice* slice) {
    const LONG i = InterlockedIncrement(&g_calls) - 1;
    if (i < LONG(g_recorded.size())) g_recorded[i] = {*slice, GetCurrentThreadId()};
    return 0;
}

std::vector<Recorded> RenderRecorded(const RenderJob& job, uint32_t* result) {
    g_calls = 0;
    *result = Render(&job, RecordingKernel);
    std::vector<Recorded> out(g_recorded.begin(), g_recorded.begin() + std::min<LONG>(LONG(g_calls), 64));
    std::sort(out.begin(), out.end(), [](const Recorded& a, const Recorded& b) {
        return a.slice.firstRow != b.slice.firstRow ? a.slice.firstRow < b.slice.firstRow
                                                    : a.slice.rowEnd < b.slice.rowEnd;
    });
    return out;
}

using RenderBands = SharedWordsTest;

TEST_F(RenderBands, OneWorkerThreadPerBand) {
    RenderJob job = MakeJob(720, 486, 0);
    job.marginX = 4;
    job.marginY = 3;
    Processors = 4;
    uint32_t result;
    const auto bands = RenderRecorded(job, &result);
    EXPECT_EQ(0u, result);
    ASSERT_EQ(4u, bands.size());
    const uint32_t ends[] = {121, 243, 364, 483};
    uint32_t start = 3;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(&job, bands[i].slice.job);
        EXPECT_EQ(start, bands[i].slice.firstRow);
        EXPECT_EQ(ends[i], bands[i].slice.rowEnd);
        EXPECT_EQ(4u, bands[i].slice.firstColumn);
        EXPECT_EQ(716u, bands[i].slice.columnEnd);
        EXPECT_NE(GetCurrentThreadId(), bands[i].thread);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(bands[j].thread, bands[i].thread);
        start = ends[i];
    }
}

// Processors is read once: a change while the workers run (as the Advanced
// dialog or another process may make it) does not alter this call's split.
uint32_t ZOVA_CALL ChangingKernel(const RenderSlice* slice) {
    Processors = 1;
    return RecordingKernel(slice);
}

TEST_F(RenderBands, KeepTheWorkerCountItStartedWith) {
    RenderJob job = MakeJob(16, 480, 0);
    Processors = 4;
    g_calls = 0;
    EXPECT_EQ(0u, Render(&job, ChangingKernel));
    EXPECT_EQ(4, g_calls);
    uint32_t result;
    EXPECT_EQ(1u, RenderRecorded(job, &result).size()) << "the next call takes the new value";
}

TEST_F(RenderBands, NoWorkersMeansNoWorkAndFailure) {
    RenderJob job = MakeJob(16, 16, 0);
    Processors = 0;
    uint32_t result;
    EXPECT_TRUE(RenderRecorded(job, &result).empty());
    EXPECT_EQ(0xFFFFFFFFu, result);
}

// A worker count above the tables' 32 entries is used as 32.
TEST_F(RenderBands, NeverMoreThan32Workers) {
    RenderJob job = MakeJob(16, 640, 0);
    Processors = 1000;
    uint32_t result;
    const auto bands = RenderRecorded(job, &result);
    EXPECT_EQ(0u, result);
    ASSERT_EQ(32u, bands.size());
    EXPECT_EQ(0u, bands.front().slice.firstRow);
    EXPECT_EQ(640u, bands.back().slice.rowEnd);
}

// More workers than lines, with the exported kernel writing a guarded frame:
// every line is mixed exactly once and nothing outside the frame is touched.
TEST_F(RenderBands, MoreWorkersThanLinesMixEachLineOnce) {
    for (uint32_t mmx : {0u, 1u}) {
        TestFrame a(9, 3, 0), b(9, 3, 0);
        a.buffer.Load(RandomBytes(a.buffer.size(), 1));
        b.buffer.Load(RandomBytes(b.buffer.size(), 2));
        RenderJob job = MakeJob(9, 3, 0);
        job.source[0] = a.buffer.bytes();
        job.source[1] = b.buffer.bytes();
        job.weightA[0] = job.weightA[1] = 8192;
        job.weightB[0] = job.weightB[1] = 8192;
        const auto a0 = a.buffer.Snapshot(), b0 = b.buffer.Snapshot();
        Processors = 8;
        MMX = mmx;
        EXPECT_EQ(0u, Render(&job, Zerivodur));
        const auto arithmetic = mmx ? zova::Arithmetic::Lanes : zova::Arithmetic::Plain;
        EXPECT_EQ(ReferenceCrossfade(zova::Crossfade::Zerivodur, arithmetic, job, 0, 3, a0, b0),
                  a.buffer.Snapshot())
            << "MMX " << mmx;
    }
}

// The exported kernels read MMX once per call: 0 gives the plain path, any
// other value the MMX path; MaximumCrossfade has the plain path only.
TEST_F(RenderBands, ExportedKernelsFollowTheMmxWord) {
    const struct {
        KernelProc kernel;
        zova::Crossfade kind;
    } kernels[] = {{Zerivodur, zova::Crossfade::Zerivodur},
                   {ColorCrossfade, zova::Crossfade::Colour},
                   {DifferenceCrossfade, zova::Crossfade::Difference},
                   {MaximumCrossfade, zova::Crossfade::Maximum}};
    for (const auto& k : kernels) {
        for (uint32_t mmx : {0u, 1u, 5u}) {
            for (uint32_t format : {0u, ZOVA_FORMAT_YU10}) {
                TestFrame a(33, 4, format), b(33, 4, format);
                a.buffer.Load(RandomBytes(a.buffer.size(), 3));
                b.buffer.Load(RandomBytes(b.buffer.size(), 4));
                RenderJob job = MakeJob(33, 4, format);
                job.source[0] = a.buffer.bytes();
                job.source[1] = b.buffer.bytes();
                const int32_t weights[2][3] = {{5461, 5461, 5462}, {12000, 4000, 384}};
                for (int f = 0; f < 2; ++f) {
                    job.weightA[f] = weights[f][0];
                    job.weightB[f] = weights[f][1];
                    job.weightColour[f] = weights[f][2];
                }
                job.colour[0] = 0xFF3366CC;
                job.colour[1] = 0xFFCC6633;
                const auto a0 = a.buffer.Snapshot(), b0 = b.buffer.Snapshot();
                MMX = mmx;
                Processors = 2;
                EXPECT_EQ(0u, Render(&job, k.kernel));
                const auto arithmetic = mmx ? zova::Arithmetic::Lanes : zova::Arithmetic::Plain;
                EXPECT_EQ(ReferenceCrossfade(k.kind, arithmetic, job, 0, 4, a0, b0),
                          a.buffer.Snapshot())
                    << "kind " << int(k.kind) << " MMX " << mmx << " format " << format;
                EXPECT_EQ(b0, b.buffer.Snapshot());
            }
        }
    }
}

}  // namespace
