// The MLT module's mix on guarded frames, against its per-byte reference
// (module_reference.h): every word of a run, the odd last one included, by the
// lane arithmetic (Maximum: its plain one), in 4:2:2 on all four bytes, in
// RGBA on R, G, B with alpha by its own rule; the frame's weights and
// colour words; the bands a frame is cut into.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "guarded_frame.h"
#include "frame_mix.h"
#include "module_reference.h"
#include "worked_tenths.h"

namespace {

using zova::Crossfade;
using zova_mlt::FrameMix;
using zova_mlt::Layout;
using zova_test::GuardedBuffer;

std::vector<uint8_t> Noise(size_t bytes, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> v(bytes);
    for (uint8_t& b : v) b = uint8_t(random());
    return v;
}

int AlphaByte(const FrameMix& m, int a, int b) {
    return zova_test::EditorAlpha(m.kind, {m.weightA, m.weightB, m.weightColour}, a, b);
}

std::vector<uint8_t> Reference(const FrameMix& m, Layout layout, const std::vector<uint8_t>& a,
                               const std::vector<uint8_t>& b) {
    return zova_test::ModuleReference({m.kind, m.weightA, m.weightB, m.weightColour, m.colour},
                                      layout == Layout::Rgba, a, b);
}

std::string FirstDifference(const std::vector<uint8_t>& expected,
                            const std::vector<uint8_t>& actual) {
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "word " + std::to_string(i / 4) + ", byte " + std::to_string(i % 4) +
                   ": expected " + std::to_string(expected[i]) + ", got " +
                   std::to_string(actual[i]);
        }
    }
    return "none";
}

struct MixCase {
    Crossfade kind;
    int32_t a, b, c;
    uint32_t colour;
};

// The weights of the transitions (worked tenths), weights that saturate
// the lanes, and colours with every kind of byte.
const MixCase kMixes[] = {
    {Crossfade::Zerivodur, 16384, 0, 0, 0},
    {Crossfade::Zerivodur, 8192, 8192, 0, 0},
    {Crossfade::Zerivodur, 2623, 13761, 0, 0},
    {Crossfade::Zerivodur, 0, 16384, 0, 0},
    {Crossfade::Colour, 11323, 0, 5061, 0x80008000u},
    {Crossfade::Colour, 0, 0, 16384, 0x80FF80FFu},
    {Crossfade::Colour, 0, 5061, 11323, 0xA77F5A7Fu},
    {Crossfade::Colour, 16384, 16384, 16384, 0xFF00FF00u},
    {Crossfade::Difference, 8192, 8192, 0, 0},
    {Crossfade::Difference, 13761, 2623, 0, 0},
    {Crossfade::Maximum, 8192, 8192, 0, 0},
    {Crossfade::Maximum, 240, 16144, 0, 0},
};

// Runs of 1, 2, 7, 8, 9 and 721 words: odd and even, shorter than a step
// of every instruction set, whole steps and more. In RGBA, the width of a
// frame of two lines.
constexpr size_t kRuns[] = {1, 2, 7, 8, 9, 721};
constexpr uint32_t kRgbaLines = 2;

enum class Into { Apart, A, B };

std::vector<uint8_t> Mixed(const FrameMix& m, Layout layout, const std::vector<uint8_t>& a,
                           const std::vector<uint8_t>& b, Into into, uint32_t width = 0,
                           uint32_t height = kRgbaLines) {
    GuardedBuffer ga(a.size()), gb(b.size()), gout(a.size());
    ga.Load(a);
    gb.Load(b);
    gout.Load(std::vector<uint8_t>(a.size(), 0x5A));
    uint32_t* out = into == Into::A ? ga.words() : into == Into::B ? gb.words() : gout.words();
    const size_t words = a.size() / 4;
    if (layout == Layout::Rgba) {
        if (width == 0) width = uint32_t(words / height);
        zova_mlt::MixRgbaLines(m, width, height, ga.words(), gb.words(), out, 0, height);
    } else {
        zova_mlt::MixWords(m, ga.words(), gb.words(), out, 0, words);
    }
    if (into == Into::Apart) {
        EXPECT_TRUE(ga.Snapshot() == a && gb.Snapshot() == b) << "the inputs changed";
    }
    return into == Into::A ? ga.Snapshot() : into == Into::B ? gb.Snapshot() : gout.Snapshot();
}

TEST(MltMix, EveryWordOfARunAsTheReference) {
    for (const Layout layout : {Layout::Yuv422, Layout::Rgba}) {
        for (const MixCase& c : kMixes) {
            // Difference and Maximum mix RGBA only.
            const bool perChannel = c.kind == Crossfade::Difference || c.kind == Crossfade::Maximum;
            if (layout == Layout::Yuv422 && perChannel) continue;
            const FrameMix m = {c.kind, c.a, c.b, c.c, c.colour};
            for (const size_t run : kRuns) {
                const size_t words = layout == Layout::Rgba ? run * kRgbaLines : run;
                const auto a = Noise(words * 4, uint32_t(words)), b = Noise(words * 4, 7);
                const auto expected = Reference(m, layout, a, b);
                for (const Into into : {Into::Apart, Into::A, Into::B}) {
                    const auto actual = Mixed(m, layout, a, b, into);
                    EXPECT_TRUE(expected == actual)
                        << (layout == Layout::Rgba ? "RGBA" : "4:2:2") << ", kind "
                        << int(c.kind) << ", weights " << c.a << "/" << c.b << "/" << c.c
                        << ", " << words << " words, into " << int(into) << ": "
                        << FirstDifference(expected, actual);
                }
            }
        }
    }
}

// Lines longer than the piece the frei0r functions take at once, mixed in
// place and in bands of lines: each piece's alpha comes from the inputs
// before the crossfade overwrote them, and the bands join seamlessly.
TEST(MltMix, LongRgbaLinesInPlaceAndInBands) {
    const FrameMix m = {Crossfade::Colour, 5061, 0, 11323, 0xFF3366CCu};
    for (const uint32_t width : {4097u, 2049u}) {
        const uint32_t height = 5;
        const size_t bytes = size_t(width) * height * 4;
        const auto a = Noise(bytes, 3), b = Noise(bytes, 4);
        const auto expected = Reference(m, Layout::Rgba, a, b);
        for (const Into into : {Into::A, Into::B}) {
            const auto actual = Mixed(m, Layout::Rgba, a, b, into, width, height);
            EXPECT_TRUE(expected == actual) << width << ": " << FirstDifference(expected, actual);
        }
        GuardedBuffer ga(bytes), gb(bytes), gout(bytes);
        ga.Load(a);
        gb.Load(b);
        for (int band = 0; band < 3; ++band) {
            const zova_mlt::Band lines = zova_mlt::BandOf(height, band, 3);
            zova_mlt::MixRgbaLines(m, width, height, ga.words(), gb.words(), gout.words(),
                                   uint32_t(lines.first), uint32_t(lines.end));
        }
        EXPECT_TRUE(expected == gout.Snapshot()) << width << " in bands";
    }
}

// Two opaque inputs stay opaque at every worked weight of every transition,
// Difference included (whose lanes would give alpha 0).
TEST(MltMix, OpaqueInputsGiveOpaqueOutput) {
    for (const Crossfade kind :
         {Crossfade::Zerivodur, Crossfade::Colour, Crossfade::Difference, Crossfade::Maximum}) {
        for (int i = 0; i <= 10; ++i) {
            const zova_test::TenthWeights& w = kind == Crossfade::Colour
                                                   ? zova_test::kThroughColourTenths[i]
                                                   : zova_test::kCrossfadeTenths[i];
            const FrameMix m = {kind, w.a, w.b, w.c, 0xFF000000u};
            EXPECT_EQ(255u, zova_mlt::MixedAlpha(m, 255, 255)) << int(kind) << " at " << i;
        }
    }
}

// The weights and colour words of each transition for each layout: the
// colours in MLT's default 4:2:2 coding, limited-range BT.601, worked by
// hand (black Y 16, U 128, V 128; white Y 235, U 128, V 128; #cc6633 Y 125,
// U 90, V 176), in MLT's byte order Y, U, Y, V; in RGBA, R, G, B, A.
TEST(MltMix, FrameMixOfEachTransition) {
    struct Case {
        int32_t index;
        uint32_t bgra;
        Crossfade kind;
        uint32_t yuv422, rgba;
    };
    const Case cases[] = {
        {1, 0, Crossfade::Zerivodur, 0, 0},
        {2, 0, Crossfade::Colour, 0x80108010u, 0xFF000000u},
        {3, 0, Crossfade::Colour, 0x80EB80EBu, 0xFFFFFFFFu},
        {4, 0xFFCC6633u, Crossfade::Colour, 0xB07D5A7Du, 0xFF3366CCu},
        {5, 0, Crossfade::Difference, 0, 0},
        {6, 0, Crossfade::Maximum, 0, 0},
    };
    for (const Case& c : cases) {
        const zerivodur::FrameParameters parameters = {50, {c.bgra, c.bgra}};
        for (int i = 0; i <= 10; ++i) {
            const bool throughColour = c.index >= 2 && c.index <= 4;
            const zova_test::TenthWeights& w =
                throughColour ? zova_test::kThroughColourTenths[i] : zova_test::kCrossfadeTenths[i];
            for (const Layout layout : {Layout::Yuv422, Layout::Rgba}) {
                const FrameMix m = zova_mlt::FrameMixOf(c.index, i / 10.0, parameters, layout);
                EXPECT_EQ(int(c.kind), int(m.kind)) << c.index;
                EXPECT_EQ(w.a, m.weightA) << c.index << " at " << i;
                EXPECT_EQ(w.b, m.weightB) << c.index << " at " << i;
                EXPECT_EQ(w.c, m.weightColour) << c.index << " at " << i;
                if (throughColour) {
                    EXPECT_EQ(layout == Layout::Yuv422 ? c.yuv422 : c.rgba, m.colour) << c.index;
                }
            }
        }
    }
}

// 4:2:2 alpha planes: each byte by the alpha rule, a missing plane opaque.
TEST(MltMix, AlphaPlanes) {
    const FrameMix m = {Crossfade::Colour, 5061, 0, 11323, 0x80008000u};
    const size_t n = 37;
    const auto a = Noise(n, 11), b = Noise(n, 12);
    const std::vector<uint8_t> opaque(n, 255);
    const struct {
        const std::vector<uint8_t>* a;
        const std::vector<uint8_t>* b;
    } planes[] = {{&a, &b}, {&a, nullptr}, {nullptr, &b}};
    for (const auto& p : planes) {
        std::vector<uint8_t> out(n, 0x5A), expected(n);
        for (size_t i = 0; i < n; ++i) {
            expected[i] = uint8_t(AlphaByte(m, p.a ? (*p.a)[i] : 255, p.b ? (*p.b)[i] : 255));
        }
        zova_mlt::MixAlphaPlane(m, p.a ? p.a->data() : nullptr, p.b ? p.b->data() : nullptr,
                                out.data(), 0, n);
        EXPECT_TRUE(expected == out) << FirstDifference(expected, out);
    }
}

// Bands cover a run in order, start on even words, and split it as evenly
// as whole pairs allow.
TEST(MltMix, BandsCoverTheRunInPairs) {
    for (const size_t count : {size_t(0), size_t(1), size_t(2), size_t(7), size_t(1037), size_t(1036800)}) {
        for (const int bands : {1, 2, 3, 4, 15, 64}) {
            size_t next = 0;
            for (int band = 0; band < bands; ++band) {
                const zova_mlt::Band b = zova_mlt::BandOf(count, band, bands);
                EXPECT_EQ(next, b.first) << count << " in " << bands << ", band " << band;
                EXPECT_EQ(0u, b.first % 2);
                EXPECT_LE(b.first, b.end);
                EXPECT_LE(b.end - b.first, 2 * ((count + 1) / 2 / size_t(bands) + 1));
                next = b.end;
            }
            EXPECT_EQ(count, next) << count << " in " << bands;
        }
    }
}

}  // namespace
