// One transition frame in the host: the parameter block read through the
// handle the host passes, locked only for its whole words, and the frame
// rendered through Render.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host_record.h"
#include "param_blocks.h"
#include "transition.h"
#include "zova32.h"

namespace {

using namespace zerivodur;
using zova_test::Block;
using zova_test::Constant;

// A block in movable global memory, as the host keeps it; `extraBytes`
// bytes of a word that is not whole follow the words.
class HostBlock {
public:
    explicit HostBlock(const std::vector<int32_t>& words, size_t extraBytes = 0) {
        const size_t bytes = words.size() * sizeof(int32_t);
        handle_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + extraBytes);
        auto* memory = static_cast<uint8_t*>(GlobalLock(handle_));
        if (bytes != 0) std::memcpy(memory, words.data(), bytes);
        std::memset(memory + bytes, 0x7F, extraBytes);
        GlobalUnlock(handle_);
    }
    ~HostBlock() { GlobalFree(handle_); }
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    uint32_t handle() const { return uint32_t(reinterpret_cast<uintptr_t>(handle_)); }

private:
    HGLOBAL handle_;
};

struct Record {
    Record(uint32_t width, uint32_t height) {
        std::memset(format, 0, sizeof format);
        record.frameWidth = width;
        record.frameHeight = height;
        record.formatHeader = format;
        record.frame.sourceCount = 2;
    }
    uint8_t format[40];
    HostRecord record = {};
};

TEST(HostParamBlock, IsReadThroughItsHandle) {
    const FieldPositions middle = PositionsOf(5, 10, 0);
    // No block: Smoothing 50 and the table's colours.
    FrameParameters p = ReadParameters(0, middle);
    EXPECT_EQ(50, p.smoothing);
    EXPECT_EQ(0xFF808080u, p.colour[0]);

    HostBlock block(Block({Constant(30), Constant(200), Constant(10)}));
    p = ReadParameters(block.handle(), middle);
    EXPECT_EQ(30, p.smoothing);
    EXPECT_EQ(0xFFC80A80u, p.colour[0]);
    EXPECT_EQ(0xFFC80A80u, p.colour[1]);
}

// The block's size counts whole words only: a channel whose last word is
// cut short is missing, and so the defaults hold.
TEST(HostParamBlock, OnlyItsWholeWordsAreRead) {
    const std::vector<int32_t> cut = {0, 1, 2, 0, 30, 1000};  // the value of point 2 is missing
    for (size_t extra : {0u, 1u, 3u}) {
        HostBlock block(cut, extra);
        EXPECT_EQ(50, ReadParameters(block.handle(), PositionsOf(5, 10, 0)).smoothing) << extra;
    }
    HostBlock whole(Block({{2, 0, 30, 1000, 30}}), 3);
    EXPECT_EQ(30, ReadParameters(whole.handle(), PositionsOf(5, 10, 0)).smoothing);
}

TEST(HostParamBlock, GivesTheJobItsSmoothing) {
    HostBlock block(Block({Constant(20)}));
    Record r(720, 486);
    r.record.frame.paramHandle = block.handle();
    r.record.position = 3;
    r.record.duration = 10;
    RenderJob job;
    EXPECT_EQ(Zerivodur, BuildTransitionJob(r.record, 1, &job));
    // 16384 x curve(0.7, control 0.2), worked out apart: 0.74507 -> 12207.
    EXPECT_EQ(12207, job.weightA[0]);

    // An index outside the table fills nothing.
    std::memset(&job, 0xCD, sizeof job);
    EXPECT_EQ(nullptr, BuildTransitionJob(r.record, 7, &job));
    EXPECT_EQ(0xCDCDCDCDu, job.width);
}

// Flag 16 is set after every frame and no other bit changes; a null
// progress callback still renders.
TEST(RenderTransitionCall, MarksTheFrameRendered) {
    uint32_t a[4] = {0, 0, 0, 0}, b[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t dest = 0;
    for (uint32_t flags : {0u, 0xFFFFFFEFu, kSecondFieldLater | kInvertFieldOrder}) {
        Record r(2, 2);
        r.record.frame.sourceA = a;
        r.record.frame.sourceB = b;
        r.record.destFrame = &dest;
        r.record.position = 9;
        r.record.duration = 10;
        r.record.hostFlags = flags;
        std::memset(a, 0, sizeof a);
        EXPECT_EQ(1, RenderTransition(&r.record, 1, nullptr, nullptr));
        EXPECT_EQ(flags | kRendered, r.record.hostFlags);
        EXPECT_NE(0u, a[0]) << "the frame was rendered";
    }
}

}  // namespace
