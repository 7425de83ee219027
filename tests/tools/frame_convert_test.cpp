// The zova tool's frames: pictures into BGRA and YU10 words and back.
#include <gtest/gtest.h>

#include <cstring>

#include "frame_convert.h"
#include "frames.h"

namespace {

using zova_cli::Frame;
using zova_cli::MakePicture;
using zova_cli::Picture;

uint8_t ByteOf(uint32_t word, int k) { return uint8_t(word >> (8 * k)); }

// Greys survive YU10 exactly, neighbours of different levels included; the
// odd last column is dropped and alpha comes back as 255.
TEST(FrameConvert, GreyPictureRoundTripsThroughYu10) {
    const uint32_t width = 257, height = 3;
    const std::vector<uint8_t> levels = zova_test::RandomBytes(width * height, 7);
    Picture grey = MakePicture(width, height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Line 0 walks through every level; the others are random.
            const uint8_t g = y == 0 ? uint8_t(x) : levels[y * width + x];
            uint8_t* p = grey.Pixel(x, y);
            p[0] = p[1] = p[2] = g;
            p[3] = uint8_t(x);
        }
    }
    const Frame frame = zova_cli::ToYu10Frame(grey);
    ASSERT_EQ(256u, frame.width);
    ASSERT_EQ(128u * height, frame.words.size());
    const Picture back = zova_cli::ToPicture(frame);
    ASSERT_EQ(256u, back.width);
    ASSERT_EQ(height, back.height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < back.width; ++x) {
            const uint8_t g = grey.Pixel(x, y)[0];
            const uint8_t* p = back.Pixel(x, y);
            ASSERT_TRUE(p[0] == g && p[1] == g && p[2] == g && p[3] == 255)
                << "x " << x << " y " << y << ": grey " << int(g) << " came back as " << int(p[0])
                << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]);
        }
    }
}

// Bytes V, Y(left), U, Y(right), the chroma the rounded mean of the pair's.
TEST(FrameConvert, Yu10WordHoldsBothLumasAndTheMeanChroma) {
    const struct {
        uint8_t left[3], right[3];
        uint8_t v, yLeft, u, yRight;
    } cases[] = {
        {{255, 255, 255}, {255, 255, 255}, 128, 255, 128, 255},
        {{0, 0, 0}, {0, 0, 0}, 128, 0, 128, 0},
        {{255, 0, 0}, {255, 0, 0}, 218, 76, 90, 76},
        {{255, 0, 0}, {0, 0, 0}, 173, 76, 109, 0},   // (218+128+1)/2, (90+128+1)/2
        {{0, 0, 0}, {0, 0, 255}, 121, 0, 185, 29},   // blue: Y 29, U 242, V 113
        {{0, 255, 0}, {0, 0, 255}, 83, 150, 148, 29},  // green: Y 150, U 53, V 53
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        Picture picture = MakePicture(3, 1);  // the third column is dropped
        std::memcpy(picture.Pixel(0, 0), c.left, 3);
        std::memcpy(picture.Pixel(1, 0), c.right, 3);
        const Frame frame = zova_cli::ToYu10Frame(picture);
        ASSERT_EQ(1u, frame.words.size()) << "case " << i;
        const uint32_t word = frame.words[0];
        EXPECT_EQ(c.v, ByteOf(word, 0)) << "case " << i << ": V";
        EXPECT_EQ(c.yLeft, ByteOf(word, 1)) << "case " << i << ": left Y";
        EXPECT_EQ(c.u, ByteOf(word, 2)) << "case " << i << ": U";
        EXPECT_EQ(c.yRight, ByteOf(word, 3)) << "case " << i << ": right Y";
    }
}

TEST(FrameConvert, BgraWordsHoldBlueGreenRedAlphaAndRoundTrip) {
    const uint32_t width = 5, height = 3;
    Picture picture = MakePicture(width, height);
    picture.rgba = zova_test::RandomBytes(picture.rgba.size(), 11);
    const Frame frame = zova_cli::ToBgraFrame(picture);
    ASSERT_EQ(size_t(width) * height, frame.words.size());
    for (uint32_t i = 0; i < width * height; ++i) {
        const uint8_t* rgba = &picture.rgba[i * 4];
        const uint32_t word = frame.words[i];
        ASSERT_TRUE(ByteOf(word, 0) == rgba[2] && ByteOf(word, 1) == rgba[1] &&
                    ByteOf(word, 2) == rgba[0] && ByteOf(word, 3) == rgba[3])
            << "pixel " << i;
    }
    EXPECT_EQ(picture.rgba, zova_cli::ToPicture(frame).rgba);
}

TEST(FrameConvert, ColourWordIsInTheFrameFormat) {
    EXPECT_EQ(0xFF0A14C8u, zova_cli::ColourWord(10, 20, 200, 0));       // B, G, R, A
    EXPECT_EQ(0x4C5A4CDAu, zova_cli::ColourWord(255, 0, 0, ZOVA_FORMAT_YU10));  // V, Y, U, Y
}

}  // namespace
