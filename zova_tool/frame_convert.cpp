/*
 * Converts between RGBA pictures and frames of 32-bit words, where a word holds one BGRA pixel or
 * a V, Y, U, Y pair of pixels. ToBgraFrame and ToYu10Frame pack a picture, ToPicture unpacks
 * either format, and ColourWord makes the word of a single colour. Bytes are counted from the
 * lowest up throughout.
 */
#include "frame_convert.h"

namespace zova_cli {

namespace {

// Each argument must be at most 255, or it spills into the next byte. PackBytes(1, 2, 3, 4) is
// 0x04030201.
uint32_t PackBytes(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3) {
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}

uint8_t ByteOf(uint32_t word, int k) { return uint8_t(word >> (8 * k)); }

Frame EmptyFrame(uint32_t width, uint32_t height, uint32_t format) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.format = format;
    frame.words.assign(size_t(frame.WordsPerLine()) * height, 0);
    return frame;
}

}  // namespace

Frame ToBgraFrame(const Picture& picture) {
    Frame frame = EmptyFrame(picture.width, picture.height, 0);
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            const uint8_t* rgba = picture.Pixel(x, y);
            frame.words[size_t(y) * frame.width + x] = PackBytes(rgba[2], rgba[1], rgba[0], rgba[3]);
        }
    }
    return frame;
}

Frame ToYu10Frame(const Picture& picture) {
    // A word holds two pixels, so an odd last column is dropped: a width of 641 becomes 640.
    Frame frame = EmptyFrame(picture.width & ~1u, picture.height, ZOVA_FORMAT_YU10);
    const uint32_t words = frame.WordsPerLine();
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t i = 0; i < words; ++i) {
            const uint8_t* left = picture.Pixel(2 * i, y);
            const uint8_t* right = picture.Pixel(2 * i + 1, y);
            uint8_t yl, ul, vl, yr, ur, vr;
            RGB2YUV8(left[0], left[1], left[2], &yl, &ul, &vl);
            RGB2YUV8(right[0], right[1], right[2], &yr, &ur, &vr);
            // The two pixels share the mean of their V and U, halves rounded up (100 and 101 give
            // 101), but each keeps its own Y. Alpha is lost.
            frame.words[size_t(y) * words + i] =
                PackBytes((vl + vr + 1) / 2, yl, (ul + ur + 1) / 2, yr);
        }
    }
    return frame;
}

Picture ToPicture(const Frame& frame) {
    Picture picture = MakePicture(frame.width, frame.height);
    const uint32_t words = frame.WordsPerLine();
    for (uint32_t y = 0; y < frame.height; ++y) {
        const uint32_t* line = &frame.words[size_t(y) * words];
        for (uint32_t i = 0; i < words; ++i) {
            const uint32_t word = line[i];
            if (frame.format != ZOVA_FORMAT_YU10) {
                // A BGRA word is one pixel, so the word index i is also the x position.
                uint8_t* rgba = picture.Pixel(i, y);
                rgba[0] = ByteOf(word, 2);
                rgba[1] = ByteOf(word, 1);
                rgba[2] = ByteOf(word, 0);
                rgba[3] = ByteOf(word, 3);
                continue;
            }
            const uint8_t v = ByteOf(word, 0), u = ByteOf(word, 2);
            for (int half = 0; half < 2; ++half) {
                uint8_t* rgba = picture.Pixel(2 * i + half, y);
                // The lumas sit in bytes 1 and 3, for the left and right pixel; both use the same
                // u and v.
                YUV2RGB8(ByteOf(word, 1 + 2 * half), u, v, &rgba[0], &rgba[1], &rgba[2]);
                rgba[3] = 255;
            }
        }
    }
    return picture;
}

uint32_t ColourWord(uint8_t red, uint8_t green, uint8_t blue, uint32_t format) {
    // Built for either format, since RGB2YUVPixel takes the BGRA word as its source.
    const uint32_t bgra = PackBytes(blue, green, red, 255);
    if (format != ZOVA_FORMAT_YU10) return bgra;
    uint32_t yu10 = 0;
    RGB2YUVPixel(&yu10, &bgra);
    return yu10;
}

}  // namespace zova_cli
