// The kernels of zova kernel that read one picture, or write other frames
// than the first picture's, run end to end on small pictures whose result
// is worked out by hand: the tone, geometry, edge, map and field kernels.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "frames.h"
#include "picture.h"
#include "picture_folder.h"
#include "zova_run.h"

namespace {

using zova_cli::Picture;

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture `width` pixels wide, its pixels line after line.
Picture Pixels(uint32_t width, std::initializer_list<Rgba> pixels) {
    Picture picture = zova_cli::MakePicture(width, uint32_t(pixels.size() / width));
    size_t i = 0;
    for (const Rgba& p : pixels) {
        picture.rgba[i++] = p.r, picture.rgba[i++] = p.g, picture.rgba[i++] = p.b, picture.rgba[i++] = p.a;
    }
    return picture;
}

Rgba Grey(uint8_t v, uint8_t a = 255) { return {v, v, v, a}; }

// A picture of greys, opaque.
Picture Greys(uint32_t width, std::initializer_list<uint8_t> values) {
    Picture picture = zova_cli::MakePicture(width, uint32_t(values.size() / width));
    size_t i = 0;
    for (const uint8_t v : values) {
        picture.rgba[i++] = v, picture.rgba[i++] = v, picture.rgba[i++] = v, picture.rgba[i++] = 255;
    }
    return picture;
}

std::string Describe(const Picture& p) {
    std::string text = std::to_string(p.width) + "x" + std::to_string(p.height) + ":";
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        text += " " + std::to_string(p.rgba[i]) + "," + std::to_string(p.rgba[i + 1]) + "," +
                std::to_string(p.rgba[i + 2]) + "," + std::to_string(p.rgba[i + 3]);
    }
    return text;
}

const Rgba kTransparent = {0, 0, 0, 0};
const Rgba kRed = {255, 0, 0, 200}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 10},
           kWhite = {255, 255, 255, 255};

// Six pixels of their own, two of them with alpha below 255.
const Rgba p00 = {10, 20, 30, 255}, p10 = {40, 50, 60, 255}, p20 = {70, 80, 90, 200},
           p01 = {100, 110, 120, 255}, p11 = {130, 140, 150, 255}, p21 = {160, 170, 180, 100};
const Picture k3x2 = Pixels(3, {p00, p10, p20, p01, p11, p21});
const Picture kHalfTurn = Pixels(3, {p21, p11, p01, p20, p10, p00});

// No picture: one not given, or one that must not be written.
const Picture kNone;

struct RowCase {
    RowCase(const char* arguments, Picture a, Picture b, Picture out, Picture out2 = kNone)
        : arguments(arguments), a(a), b(b), out(out), out2(out2) {}

    const char* arguments;  // A and B name the pictures, OUT and OUT2 the outputs
    Picture a, b;           // b: kNone when not given
    Picture out, out2;      // kNone: the file must not be written
};

class KernelRows : public ::testing::Test {
protected:
    void Run(const RowCase& c) {
        zova_test::PictureFolder folder("zova_kernel_rows_test");
        folder.Write("A", c.a);
        if (c.b.width) folder.Write("B", c.b);
        folder.NameOutput("OUT");
        folder.NameOutput("OUT2");
        const zova_test::ChildRun run = folder.Zova(c.arguments);
        ASSERT_EQ(0u, run.status) << c.arguments << "\n" << run.output;
        const struct {
            const char* name;
            const Picture& expected;
        } outputs[] = {{"OUT", c.out}, {"OUT2", c.out2}};
        for (const auto& o : outputs) {
            if (!o.expected.width) {
                EXPECT_FALSE(folder.Exists(o.name)) << c.arguments << ": " << o.name;
                continue;
            }
            Picture written;
            if (!folder.Read(o.name, &written)) continue;
            EXPECT_EQ(Describe(o.expected), Describe(written)) << c.arguments << ": " << o.name;
        }
    }
};

TEST_F(KernelRows, ToneKernels) {
    const Picture primaries = Pixels(4, {kRed, kGreen, kBlue, kWhite});
    const RowCase cases[] = {
        // Grey (299 R + 587 G + 114 B) / 1000; the alpha of A kept.
        {"kernel BW A -o OUT", primaries, kNone,
         Pixels(4, {Grey(76, 200), Grey(149), Grey(29, 10), Grey(255)})},
        // YU10 keeps the lumas (red 76, green 150) and makes the chroma neutral.
        {"kernel BW A -o OUT --format yuv", Pixels(4, {kRed, kRed, kGreen, kGreen}), kNone,
         Greys(4, {76, 76, 150, 150})},
        // Black to white: the brightness index i / 8 rounded (green: 1197 / 8
        // = 149.6), alpha from the table.
        {"kernel Duotone A -o OUT --workers 3", primaries, kNone, Greys(4, {76, 150, 29, 255})},
        {"kernel Duotone A -o OUT --shadows 0,0,255 --highlights 255,0,0",
         Pixels(3, {kRed, kWhite, {0, 0, 0, 255}}), kNone,
         Pixels(3, {{76, 0, 179, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}})},
        // Grey 64 (index 512) between shadows and mid-tones, grey 128 (1024)
        // just past the mid-tones.
        {"kernel Duotone A -o OUT --midtones 200,100,0", Greys(2, {64, 128}), kNone,
         Pixels(2, {{100, 50, 0, 255}, {200, 101, 1, 255}})},
        // The odd line's table runs from black to black.
        {"kernel Duotone A -o OUT --highlights 255,255,255/0,0,0", Greys(1, {255, 255}), kNone,
         Greys(1, {255, 0})},
        {"kernel Duotone2 A -o OUT --weights 16384,0", primaries, kNone, primaries},
        {"kernel Duotone2 A -o OUT --amount 1", primaries, kNone,
         Pixels(4, {Grey(76, 200), Grey(150), Grey(29, 10), Grey(255)})},
        // (8192 x 255 + 8192 x 76) >> 14 = 165; the alpha kept.
        {"kernel Duotone2 A -o OUT", Pixels(1, {kRed}), kNone, Pixels(1, {{165, 38, 38, 200}})},
    };
    for (const RowCase& c : cases) Run(c);
}

TEST_F(KernelRows, GeometryKernels) {
    const Picture ramp = Greys(4, {0, 40, 100, 200});
    const RowCase cases[] = {
        {"kernel FlipHorizontal A -o OUT", k3x2, kNone, Pixels(3, {p20, p10, p00, p21, p11, p01})},
        {"kernel FlipVertical A -o OUT", k3x2, kNone, Pixels(3, {p01, p11, p21, p00, p10, p20})},
        {"kernel Rotate A -o OUT --workers 2", k3x2, kNone, kHalfTurn},
        // Lines 1 and 2 take lines 4 - 1 - 1 - y; the margin lines keep A.
        // One worker: with more workers than lines, Render's inner cuts
        // fall above the margin and the lines there are processed too.
        {"kernel FlipVertical A -o OUT --margin-y 1 --workers 1", Greys(1, {10, 20, 30, 40}), kNone,
         Greys(1, {10, 20, 10, 40})},
        // YU10 mirrors the pixel pairs and the two pixels of each pair.
        {"kernel FlipHorizontal A -o OUT --format yuv", Greys(4, {10, 60, 110, 200}), kNone,
         Greys(4, {200, 110, 60, 10})},
        // Scale 2 about the middle: positions 1, 1.5, 2, 2.5; A mixed with
        // itself at the default position 0.5.
        {"kernel Stretch A -o OUT --scale 2 --mode nearest", ramp, kNone, Greys(4, {40, 40, 100, 100})},
        {"kernel Stretch A -o OUT --scale 2", ramp, kNone, Greys(4, {40, 70, 100, 150})},
        // The centre 25 % right of the middle, at word 3: positions 1.5 to 3.
        {"kernel Stretch A -o OUT --scale 2 --offset 25 --mode nearest", ramp, kNone,
         Greys(4, {40, 100, 100, 200})},
        {"kernel Stretch A B -o OUT --scale 1 --weights 0,16384", ramp, Greys(4, {9, 8, 7, 6}),
         Greys(4, {9, 8, 7, 6})},
        {"kernel Stretch A -o OUT --scale 1/2 --mode nearest",
         Greys(4, {0, 40, 100, 200, 0, 40, 100, 200}), kNone,
         Greys(4, {0, 40, 100, 200, 40, 40, 100, 100})},
    };
    for (const RowCase& c : cases) Run(c);
}

TEST_F(KernelRows, EdgeKernel) {
    const RowCase cases[] = {
        // |2C - L - R| with no line above; the ends are never written.
        {"kernel Edge A -o OUT", Greys(5, {0, 0, 255, 0, 0}), kNone,
         Pixels(5, {kTransparent, Grey(255), Grey(255), Grey(255), kTransparent})},
        {"kernel Edge A -o OUT --opaque", Greys(3, {0, 0, 0}), kNone, Greys(3, {0, 0, 0})},
        // Blue 60, green 40, red 20; byte 3 = 60 + 2 x 40 + 2 x 20.
        {"kernel Edge A -o OUT", Pixels(3, {Grey(0), {10, 20, 30, 255}, Grey(0)}), kNone,
         Pixels(3, {kTransparent, {20, 40, 60, 180}, kTransparent})},
        // Against the line above: 4 x 100 - 2 x 0 - 100 - 100; only line 1
        // lies within the margins.
        {"kernel Edge A -o OUT --margin-y 1", Greys(3, {0, 0, 0, 100, 100, 100, 100, 100, 100}), kNone,
         Pixels(3, {kTransparent, kTransparent, kTransparent, kTransparent, {200, 200, 200, 255},
                    kTransparent, kTransparent, kTransparent, kTransparent})},
    };
    for (const RowCase& c : cases) Run(c);
}

TEST_F(KernelRows, TransformMaps) {
    const Picture ramp = Greys(5, {0, 40, 100, 200, 250});
    const RowCase cases[] = {
        {"kernel Transform A -o OUT --angle 0", k3x2, kNone, k3x2},
        {"kernel Transform A -o OUT --angle 0 --format yuv", Greys(4, {10, 60, 110, 200, 1, 2, 3, 4}),
         kNone, Greys(4, {10, 60, 110, 200, 1, 2, 3, 4})},
        {"kernel Transform A -o OUT --angle 180 --workers 2", k3x2, kNone, kHalfTurn},
        {"kernel Transform A -o OUT --angle -180", k3x2, kNone, kHalfTurn},
        // A quarter turn clockwise: the left column, from the bottom up, on top.
        {"kernel Transform A -o OUT --angle 90", Greys(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}), kNone,
         Greys(3, {7, 4, 1, 8, 5, 2, 9, 6, 3})},
        // Source points 1, 1.5, 2, 2.5, 3 about the middle.
        {"kernel Transform A -o OUT --map zoom --zoom 2", ramp, kNone, Greys(5, {40, 70, 100, 150, 200})},
        // Source points -2, 0, 2, 4, 6: the outer two fall outside.
        {"kernel Transform A -o OUT --map zoom --zoom 0.5", ramp, kNone,
         Pixels(5, {kTransparent, Grey(0), Grey(100), Grey(250), kTransparent})},
        {"kernel Transform A -o OUT --map ripple --amplitude 0", k3x2, kNone, k3x2},
    };
    for (const RowCase& c : cases) Run(c);
}

// A turn by 180 degrees through the map is the Rotate kernel.
TEST_F(KernelRows, HalfTurnThroughTheMapIsRotate) {
    zova_test::PictureFolder folder("zova_kernel_rows_test");
    Picture a = zova_cli::MakePicture(9, 5);
    a.rgba = zova_test::RandomBytes(a.rgba.size(), 7);
    folder.Write("A", a);
    folder.NameOutput("MAP");
    folder.NameOutput("ROTATE");
    ASSERT_EQ(0u, folder.Zova("kernel Rotate A -o ROTATE").status);
    Picture rotated, turned;
    ASSERT_TRUE(folder.Read("ROTATE", &rotated));
    for (const char* angle : {"180", "-180"}) {
        const zova_test::ChildRun run = folder.Zova(std::string("kernel Transform A -o MAP --angle ") + angle);
        ASSERT_EQ(0u, run.status) << angle << "\n" << run.output;
        ASSERT_TRUE(folder.Read("MAP", &turned));
        EXPECT_EQ(Describe(rotated), Describe(turned)) << angle;
    }
}

TEST_F(KernelRows, StopWritesBothFieldFrames) {
    const Picture lines = Greys(1, {10, 20, 30, 40});
    const RowCase cases[] = {
        // The upper field's frame rebuilds the odd lines, the lower's the
        // even ones; the last line repeats the one above.
        {"kernel Stop A --upper OUT --lower OUT2 --mode repeat", lines, kNone,
         Greys(1, {10, 30, 30, 30}), Greys(1, {20, 20, 40, 40})},
        {"kernel Stop A --upper OUT --lower OUT2 --mode average --workers 3",
         Greys(1, {10, 99, 21}), kNone, Greys(1, {10, 15, 21}), Greys(1, {99, 99, 99})},
        // The blend: a line on the mean of its neighbours stays, one far off
        // it becomes the mean.
        {"kernel Stop A --upper OUT --lower OUT2", Greys(1, {10, 20, 30}), kNone,
         Greys(1, {10, 20, 30}), Greys(1, {20, 20, 20})},
        {"kernel Stop A --upper OUT --lower OUT2 --mode blend", Greys(1, {0, 16, 0}), kNone,
         Greys(1, {0, 0, 0}), Greys(1, {16, 16, 16})},
        {"kernel Stop A --upper OUT --mode repeat", lines, kNone, Greys(1, {10, 30, 30, 30}), kNone},
        {"kernel Stop A --lower OUT2 --mode repeat", lines, kNone, kNone, Greys(1, {20, 20, 40, 40})},
        // Only lines 1 and 2 (on one worker); the others keep A.
        {"kernel Stop A --upper OUT --lower OUT2 --mode repeat --margin-y 1 --workers 1", lines, kNone,
         Greys(1, {10, 30, 30, 40}), Greys(1, {10, 20, 40, 40})},
    };
    for (const RowCase& c : cases) Run(c);
}

}  // namespace
