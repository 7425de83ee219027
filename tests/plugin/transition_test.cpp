// One transition frame: where it lies per field, the parameters it reads and
// the weights, colours and kernel it hands to the engine, from the record's
// words and the block's words (transition_job.h). The same block behind a
// host's handle, and Render, are transition_host_test.cpp's, on Win32.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "host_record.h"
#include "param_blocks.h"
#include "transition_job.h"
#include "worked_weights.h"
#include "zova32.h"

namespace {

using namespace zerivodur;
using zova_test::Block;
using zova_test::Constant;
using zova_test::ParamBlock;
using zova_test::kWorkedDuration;

struct FormatHeader {
    uint8_t bytes[40];
    explicit FormatHeader(uint32_t tag) {
        std::memset(bytes, 0, sizeof bytes);
        std::memcpy(bytes + kFormatTagOffset, &tag, 4);
    }
};

struct Fixture {
    explicit Fixture(uint32_t width = 720, uint32_t height = 486, uint32_t tag = 0) : format(tag) {
        record.frameWidth = width;
        record.frameHeight = height;
        record.formatHeader = format.bytes;
        record.frame.sourceCount = 2;
        record.frame.sourceA = &a;
        record.frame.sourceB = &b;
        record.destFrame = &dest;
    }
    RenderJob Build(int32_t index, int32_t position, int32_t duration, uint32_t flags = 0,
                    KernelProc* kernel = nullptr) {
        record.position = position;
        record.duration = duration;
        record.hostFlags = flags;
        RenderJob job;
        std::memset(&job, 0xCD, sizeof job);
        const KernelProc k = BuildTransitionJob(record, index, block, &job);
        if (kernel) *kernel = k;
        return job;
    }
    FormatHeader format;
    HostRecord record = {};
    ParamWords block = {nullptr, 0};  // none: Smoothing 50
    uint32_t a = 0, b = 0, dest = 0;
};

TEST(FieldPositions, FollowPositionDurationAndTheHalfFrameFlag) {
    const struct {
        int32_t position, duration;
        uint32_t flags;
        double t0, t1;
    } cases[] = {
        {0, 10, 0, 0.0, 0.0},
        {0, 10, kSecondFieldLater, 0.0, 0.05},
        {5, 10, 0, 0.5, 0.5},
        {9, 10, kSecondFieldLater, 0.9, 0.95},
        {10, 10, kSecondFieldLater, 1.0, 1.0},   // the later field is held at 1
        {12, 10, 0, 1.2, 1.2},                   // no upper clamp on the first
        {-3, 10, 0, 0.0, 0.0},                   // below 0: 0
        {-3, 10, kSecondFieldLater, 0.0, -0.25},  // no lower clamp on the second
        {3, 0, kSecondFieldLater, 0.0, 0.0},     // no length: the start
        {3, -5, 0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const FieldPositions p = PositionsOf(c.position, c.duration, c.flags);
        EXPECT_DOUBLE_EQ(c.t0, p.t[0]) << c.position << "/" << c.duration;
        EXPECT_DOUBLE_EQ(c.t1, p.t[1]) << c.position << "/" << c.duration;
    }
}

// PAL sizes put the later position into field 0 unless flag 32 inverts the
// order; NTSC and other sizes the other way round.
TEST(FieldPositions, ExchangeByVideoSystemAndFlag) {
    for (uint32_t flags : {0u, kInvertFieldOrder}) {
        const bool inverted = flags != 0;
        EXPECT_EQ(!inverted, ExchangesFields(720, 576, flags));
        EXPECT_EQ(inverted, ExchangesFields(720, 486, flags));
        EXPECT_EQ(inverted, ExchangesFields(1920, 1080, flags));

        // Smoothing 50, positions 0 and 0.05: weightA 16384 and 16327.
        Fixture pal(720, 576);
        const RenderJob job = pal.Build(1, 0, 10, kSecondFieldLater | flags);
        EXPECT_EQ(16327, job.weightA[inverted ? 1 : 0]) << flags;
        EXPECT_EQ(ZOVA_UNITY, job.weightA[inverted ? 0 : 1]) << flags;
    }
}

TEST(TransitionWeights, MatchTheDocumentedCases) {
    Fixture f;
    for (int32_t index : {1, 5, 6}) {  // midpoint: half and half, whatever the Smoothing
        for (int32_t smoothing : {0, 20, 100}) {
            ParamBlock block(Block({Constant(smoothing)}));
            f.block = block.words();
            const RenderJob job = f.Build(index, 5, 10);
            for (int p = 0; p < 2; ++p) {
                EXPECT_EQ(8192, job.weightA[p]) << index;
                EXPECT_EQ(8192, job.weightB[p]) << index;
            }
        }
    }
    f.block = {nullptr, 0};  // no block: Smoothing 50
    RenderJob job = f.Build(1, 0, 10);
    EXPECT_EQ(ZOVA_UNITY, job.weightA[0]);
    EXPECT_EQ(0, job.weightB[0]);
    job = f.Build(2, 5, 10);  // Black Zerivodur at the midpoint: all colour
    EXPECT_EQ(0, job.weightA[0]);
    EXPECT_EQ(0, job.weightB[0]);
    EXPECT_EQ(ZOVA_UNITY, job.weightColour[0]);

    // A quarter of the way the curve is read at 0.5, where it is exactly
    // 0.5: half source[0], half the colour.
    job = f.Build(3, 1, 4);
    EXPECT_EQ(8192, job.weightA[1]);
    EXPECT_EQ(0, job.weightB[1]);
    EXPECT_EQ(8192, job.weightColour[1]);
    // Three quarters: half the colour, half source[1].
    job = f.Build(3, 3, 4);
    EXPECT_EQ(0, job.weightA[0]);
    EXPECT_EQ(8192, job.weightB[0]);
    EXPECT_EQ(8192, job.weightColour[0]);
}

// Both fields, with the second half a frame later, at the ends, inside and
// at the middle, for the Smoothing extremes 0 and 100 and the default 50.
TEST(TransitionWeights, CrossfadesMatchWorkedValues) {
    Fixture f;
    for (int32_t index : {1, 5, 6}) {
        for (const auto& c : zova_test::kCrossfadeWeights) {
            ParamBlock block(Block({Constant(c.smoothing)}));
            f.block = block.words();
            const RenderJob job = f.Build(index, c.position, kWorkedDuration, kSecondFieldLater);
            for (int p = 0; p < 2; ++p) {
                SCOPED_TRACE("transition " + std::to_string(index) + " smoothing " +
                             std::to_string(c.smoothing) + " position " +
                             std::to_string(c.position) + " field " + std::to_string(p));
                EXPECT_EQ(c.weightA[p], job.weightA[p]);
                EXPECT_EQ(c.weightB[p], job.weightB[p]);
            }
        }
    }
}

// The first half fades source[0] into the colour, the second the colour into
// source[1]; the three weights of a field always make 16384.
TEST(TransitionWeights, FadesThroughAColourMatchWorkedValues) {
    Fixture f;
    for (int32_t index : {2, 3, 4}) {
        for (const auto& c : zova_test::kThroughColourWeights) {
            ParamBlock block(Block({Constant(c.smoothing)}));
            f.block = block.words();
            const RenderJob job = f.Build(index, c.position, kWorkedDuration, kSecondFieldLater);
            for (int p = 0; p < 2; ++p) {
                SCOPED_TRACE("transition " + std::to_string(index) + " smoothing " +
                             std::to_string(c.smoothing) + " position " +
                             std::to_string(c.position) + " field " + std::to_string(p));
                EXPECT_EQ(c.weightA[p], job.weightA[p]);
                EXPECT_EQ(c.weightB[p], job.weightB[p]);
                EXPECT_EQ(c.weightColour[p], job.weightColour[p]);
                EXPECT_EQ(ZOVA_UNITY, job.weightA[p] + job.weightB[p] + job.weightColour[p]);
            }
        }
    }
}

TEST(TransitionWeights, ZeroLengthGivesTheOutgoingFrame) {
    Fixture f;
    for (int32_t index = 1; index <= 6; ++index) {
        for (int32_t duration : {0, -1}) {
            const RenderJob job = f.Build(index, 0, duration, kSecondFieldLater);
            for (int p = 0; p < 2; ++p) {
                EXPECT_EQ(ZOVA_UNITY, job.weightA[p]) << index;
                EXPECT_EQ(0, job.weightB[p]) << index;
            }
        }
    }
}

TEST(TransitionParameters, SmoothingIsLookedUpAtTheFieldPosition) {
    // Points (0, 20) and (1000, 80) give 20 on every frame: the position is
    // not scaled to thousandths for this channel.
    ParamBlock block(Block({{2, 0, 20, 1000, 80}}));
    for (int32_t position = 0; position < 10; ++position) {
        const FieldPositions p = PositionsOf(position, 10, kSecondFieldLater);
        EXPECT_EQ(20, ReadFrameParameters(block.words(), p).smoothing);
    }
    Fixture f;
    f.block = block.words();
    // 16384 x curve(0.7, control 0.2), worked out apart: 0.74507 -> 12207.
    const RenderJob job = f.Build(1, 3, 10);
    EXPECT_EQ(12207, job.weightA[0]);
}

TEST(TransitionParameters, ColoursComeFromChannelsTwoToFour) {
    ParamBlock block(Block({Constant(50), {2, 0, 0, 1000, 255}, Constant(10), Constant(300),
                            Constant(99)}));
    // T = 500: trunc(127.5) = 127 red; blue keeps its low 8 bits (300 -> 44).
    FrameParameters p = ReadFrameParameters(block.words(), PositionsOf(5, 10, 0));
    for (uint32_t colour : p.colour) EXPECT_EQ(0xFF7F0A2Cu, colour);
    // Per field: field 1 half a frame later.
    p = ReadFrameParameters(block.words(), PositionsOf(5, 10, kSecondFieldLater));
    EXPECT_EQ(0xFF7F0A2Cu, p.colour[0]);
    EXPECT_EQ(0xFF8C0A2Cu, p.colour[1]);  // trunc(140.25)
    // No block, or channels missing: the table's defaults (128 each).
    EXPECT_EQ(0xFF808080u, ReadFrameParameters({nullptr, 0}, PositionsOf(5, 10, 0)).colour[0]);
    ParamBlock two(Block({Constant(50), Constant(1)}));
    EXPECT_EQ(0xFF018080u, ReadFrameParameters(two.words(), PositionsOf(5, 10, 0)).colour[0]);
}

// Blocks whose counts run past their end are read only as far as they are
// whole; a channel with no later point holds its last value.
TEST(TransitionParameters, HostileBlocksReadOnlyWhatIsThere) {
    const struct {
        const char* what;
        std::vector<int32_t> words;
        int32_t smoothing;
        uint32_t colour;
    } cases[] = {
        {"empty", {}, 50, 0xFF808080u},
        {"channel count past the end", {0, 1000, 2, 0, 30, 1000, 30}, 30, 0xFF808080u},
        {"points past the end", {0, 2, 2, 0, 30, 1000, 30, 500, 0, 1}, 30, 0xFF808080u},
        {"no later point", Block({{1, 0, 70}, {1, 0, 200}}), 70, 0xFFC88080u},
        {"channel without points", Block({{0}, Constant(9)}), 50, 0xFF098080u},
    };
    for (const auto& c : cases) {
        ParamBlock block(c.words);
        const FrameParameters p = ReadFrameParameters(block.words(), PositionsOf(5, 10, 0));
        EXPECT_EQ(c.smoothing, p.smoothing) << c.what;
        EXPECT_EQ(c.colour, p.colour[0]) << c.what;
    }
}

TEST(TransitionJob, KernelsAndColoursByTransition) {
    ParamBlock block(Block({Constant(50), Constant(200), Constant(100), Constant(50)}));
    const struct {
        int32_t index;
        KernelProc kernel;
        uint32_t bgra, yu10;  // field colour as BGRA and as YU10; 0 for none
    } cases[] = {
        {1, Zerivodur, 0, 0},
        {2, ColorCrossfade, 0xFF000000u, zova_test::kBlackYU10},
        {3, ColorCrossfade, 0xFFFFFFFFu, zova_test::kWhiteYU10},
        {4, ColorCrossfade, 0xFFC86432u, zova_test::kC86432YU10},
        {5, DifferenceCrossfade, 0, 0},
        {6, MaximumCrossfade, 0, 0},
    };
    for (uint32_t tag : {0u, ZOVA_FORMAT_YU10}) {
        for (const auto& c : cases) {
            Fixture f(720, 486, tag);
            f.block = block.words();
            KernelProc kernel;
            const RenderJob job = f.Build(c.index, 2, 10, 0, &kernel);
            EXPECT_EQ(c.kernel, kernel) << c.index;
            EXPECT_EQ(720u, job.width);
            EXPECT_EQ(486u, job.height);
            EXPECT_EQ(tag, job.format);
            EXPECT_EQ(&f.dest, job.dest);
            EXPECT_EQ(&f.a, job.source[0]);
            EXPECT_EQ(&f.b, job.source[1]);
            EXPECT_EQ(0u, job.marginX);
            EXPECT_EQ(0u, job.marginY);
            if (c.bgra == 0) continue;  // the kernel reads no colour
            const uint32_t expected = tag == ZOVA_FORMAT_YU10 ? c.yu10 : c.bgra;
            EXPECT_EQ(expected, job.colour[0]) << c.index << " tag " << tag;
            EXPECT_EQ(expected, job.colour[1]) << c.index << " tag " << tag;
        }
    }
    Fixture f;
    KernelProc kernel = Zerivodur;
    f.Build(7, 2, 10, 0, &kernel);
    EXPECT_EQ(nullptr, kernel);
}

// Each field's keyframed colour is converted into its own job colour. A PAL
// size exchanges the field positions, so the weights change places, but the
// colours were read before the exchange and stay where they are.
TEST(TransitionJob, FieldColoursAreConvertedFieldByField) {
    // Red from 0 to 255 over the transition, at 500 and 550: 127 and 140.
    ParamBlock ramp(Block({Constant(50), {2, 0, 0, 1000, 255}, Constant(0), Constant(0)}));
    const struct {
        uint32_t width, height;
        int32_t weightColour[2];  // Smoothing 50 at 0.5 and 0.55
    } sizes[] = {{720, 486, {16384, 16144}}, {720, 576, {16144, 16384}}};
    for (const auto& size : sizes) {
        for (uint32_t tag : {0u, ZOVA_FORMAT_YU10}) {
            Fixture f(size.width, size.height, tag);
            f.block = ramp.words();
            const RenderJob job = f.Build(4, 5, 10, kSecondFieldLater);
            const bool yu10 = tag == ZOVA_FORMAT_YU10;
            SCOPED_TRACE(std::to_string(size.height) + " lines, tag " + std::to_string(tag));
            EXPECT_EQ(yu10 ? zova_test::kRed127YU10 : 0xFF7F0000u, job.colour[0]);
            EXPECT_EQ(yu10 ? zova_test::kRed140YU10 : 0xFF8C0000u, job.colour[1]);
            EXPECT_EQ(size.weightColour[0], job.weightColour[0]);
            EXPECT_EQ(size.weightColour[1], job.weightColour[1]);
        }
    }
    // Pure red, one of the conversion's documented colours: (76, 90, 218).
    ParamBlock red(Block({Constant(50), Constant(255), Constant(0), Constant(0)}));
    Fixture f(720, 486, ZOVA_FORMAT_YU10);
    f.block = red.words();
    const RenderJob job = f.Build(4, 3, 10, kSecondFieldLater);
    EXPECT_EQ(zova_test::kPureRedYU10, job.colour[0]);
    EXPECT_EQ(zova_test::kPureRedYU10, job.colour[1]);
}

}  // namespace
