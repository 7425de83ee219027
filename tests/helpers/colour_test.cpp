// Conversions of one colour between RGB and YUV and of a BGRA pixel word into
// a YU10 word.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "zova32.h"

namespace {

struct Triple {
    uint32_t a, b, c;
};

// Each output byte sits between guard bytes, so a conversion that stores a
// wider value than a byte shows.
constexpr uint8_t kGuard = 0xEE;

struct Outputs {
    uint8_t bytes[7] = {kGuard, 0, kGuard, 0, kGuard, 0, kGuard};
    uint8_t* first() { return &bytes[1]; }
    uint8_t* second() { return &bytes[3]; }
    uint8_t* third() { return &bytes[5]; }
    Triple values() const { return {bytes[1], bytes[3], bytes[5]}; }
    bool guardsIntact() const {
        return bytes[0] == kGuard && bytes[2] == kGuard && bytes[4] == kGuard &&
               bytes[6] == kGuard;
    }
};

Triple ToYUV(uint32_t r, uint32_t g, uint32_t b) {
    Outputs out;
    EXPECT_EQ(0u, RGB2YUV8(r, g, b, out.first(), out.second(), out.third()));
    EXPECT_TRUE(out.guardsIntact()) << "RGB2YUV8(" << r << ", " << g << ", " << b << ")";
    return out.values();
}

Triple ToRGB(uint32_t y, uint32_t u, uint32_t v) {
    Outputs out;
    EXPECT_EQ(0u, YUV2RGB8(y, u, v, out.first(), out.second(), out.third()));
    EXPECT_TRUE(out.guardsIntact()) << "YUV2RGB8(" << y << ", " << u << ", " << v << ")";
    return out.values();
}

void ExpectTriple(const Triple& expected, const Triple& actual, const char* what) {
    EXPECT_EQ(expected.a, actual.a) << what;
    EXPECT_EQ(expected.b, actual.b) << what;
    EXPECT_EQ(expected.c, actual.c) << what;
}

struct ColourCase {
    const char* name;
    Triple rgb, yuv;
};

// The corners of the RGB cube give the extremes of Y, U and V.
const ColourCase kCorners[] = {
    {"black", {0, 0, 0}, {0, 128, 128}},          {"white", {255, 255, 255}, {255, 128, 128}},
    {"red", {255, 0, 0}, {76, 90, 218}},          {"green", {0, 255, 0}, {150, 53, 53}},
    {"blue", {0, 0, 255}, {29, 242, 113}},        {"cyan", {0, 255, 255}, {179, 166, 38}},
    {"magenta", {255, 0, 255}, {105, 203, 203}},  {"yellow", {255, 255, 0}, {226, 14, 143}},
    {"orange", {255, 128, 0}, {151, 52, 180}},
};

TEST(RGB2YUV8, ConvertsTheCornersOfTheCube) {
    for (const ColourCase& c : kCorners) {
        ExpectTriple(c.yuv, ToYUV(c.rgb.a, c.rgb.b, c.rgb.c), c.name);
    }
}

TEST(RGB2YUV8, ReadsOnlyTheLowByteOfEachArgument) {
    ExpectTriple({76, 90, 218}, ToYUV(0x1FF, 0x100, 0xFFFFFF00), "red in wide arguments");
    ExpectTriple({255, 128, 128}, ToYUV(0x1FF, 0xABCDEFFF, 0x80000FF), "white in wide arguments");
}

// A grey maps to U = V = 128 and its own level, and back to itself exactly.
TEST(Colour, EveryGreyMakesTheRoundTripExactly) {
    for (uint32_t level = 0; level < 256; ++level) {
        const Triple yuv = ToYUV(level, level, level);
        ExpectTriple({level, 128, 128}, yuv, "RGB2YUV8 of a grey");
        ExpectTriple({level, level, level}, ToRGB(yuv.a, yuv.b, yuv.c), "YUV2RGB8 of a grey");
    }
}

struct BackCase {
    const char* name;
    Triple yuv, rgb;
};

TEST(YUV2RGB8, ClampsThenCutsTowardZero) {
    const BackCase cases[] = {
        // Round trips of coloured pixels lose a little.
        {"red", {76, 90, 218}, {254, 0, 0}},         // G -8.5 clamps to 0
        {"orange", {151, 52, 180}, {254, 123, 0}},
        {"green", {150, 53, 53}, {1, 255, 1}},        // G 261.5 clamps to 255
        {"blue", {29, 242, 113}, {0, 1, 255}},        // R -0.8, B 255.2
        // No rounding: R 101.98 and G 98.90.
        {"just above grey", {100, 128, 129}, {101, 98, 100}},
        {"all 0", {0, 0, 0}, {0, 190, 0}},
        {"all 255", {255, 255, 255}, {255, 66, 255}},
        {"cyan far out", {0, 255, 255}, {252, 0, 252}},
    };
    for (const BackCase& c : cases) {
        ExpectTriple(c.rgb, ToRGB(c.yuv.a, c.yuv.b, c.yuv.c), c.name);
    }
}

TEST(YUV2RGB8, ReadsOnlyTheLowByteOfEachArgument) {
    ExpectTriple({254, 0, 0}, ToRGB(0x14C, 0xFFFFFF5A, 0x7000DA), "red in wide arguments");
    ExpectTriple({255, 255, 255}, ToRGB(0x1FF, 0x180, 0x80000080), "white in wide arguments");
}

struct PixelCase {
    const char* name;
    uint8_t bgr[3];
    uint8_t yu10[4];  // V, Y, U, Y
};

TEST(RGB2YUVPixel, WritesVYUYAndIgnoresAlpha) {
    const PixelCase cases[] = {
        {"black", {0, 0, 0}, {128, 0, 128, 0}},
        {"white", {255, 255, 255}, {128, 255, 128, 255}},
        {"red", {0, 0, 255}, {218, 76, 90, 76}},
        {"blue", {255, 0, 0}, {113, 29, 242, 29}},
        {"orange", {0, 128, 255}, {180, 151, 52, 151}},
    };
    for (const PixelCase& c : cases) {
        for (uint8_t alpha : {0, 1, 128, 255}) {
            const uint8_t in[4] = {c.bgr[0], c.bgr[1], c.bgr[2], alpha};
            uint8_t out[6] = {kGuard, 0, 0, 0, 0, kGuard};
            EXPECT_EQ(0u, RGB2YUVPixel(out + 1, in));
            EXPECT_EQ(0, std::memcmp(c.yu10, out + 1, 4)) << c.name << ", alpha " << int(alpha);
            EXPECT_TRUE(out[0] == kGuard && out[5] == kGuard) << c.name;
        }
    }
}

}  // namespace
