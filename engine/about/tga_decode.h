// Run-length true-colour TGA pictures (image type 10, 32 bits a pixel), the
// form of the About window's picture resources, decoded into a bottom-up
// buffer of 32-bit words. Pure code with no Windows calls: it sees only a
// pointer and a size, reads nothing at or past data + size and writes only
// inside the target it is given, whatever the header and the packets say.
#pragma once

#include <cstdint>

namespace zova {

constexpr uint32_t kTgaHeaderBytes = 18;

// What the header says about a picture the decoder can read.
struct TgaPicture {
    uint32_t width;        // pixels per line
    uint32_t height;       // lines
    uint32_t firstPacket;  // offset of the first packet, after the image ID and any colour map
    bool topDown;          // the first stored line is the top line (descriptor bit 5)
    bool rightToLeft;      // a line is stored from its rightmost pixel (descriptor bit 4)
};

// Reads the header. False when the data ends before the first packet, or
// when the picture is of another kind: a colour-map type above 1, an image
// type other than 10, a pixel depth other than 32 or interleaved lines.
bool ReadTgaPicture(const uint8_t* data, uint32_t size, TgaPicture* picture);

// What becomes of a pixel's alpha byte (the top byte of its word).
enum class AlphaRule : uint32_t {
    // A pixel whose alpha is 0 is not written; any other is written with
    // its blue, green and red bytes and alpha 0.
    Transparent,
    // Every pixel is written with alpha 0.
    Opaque,
};

// Where the decoded lines go: a bottom-up buffer (line 0 at the bottom).
// The picture's bottom line goes to buffer line firstLine, the line above
// it to firstLine + 1 and so on; picture lines from lineCount up, lines past
// the buffer's last line and pixels past its width are decoded and dropped.
struct TgaTarget {
    uint32_t* pixels;
    uint32_t width;      // pixels per buffer line
    uint32_t lines;      // lines in the buffer
    uint32_t firstLine;
    uint32_t lineCount;
    AlphaRule alpha;
};

// Decodes the packets, each stored line on its own: a line ends when its
// pixel count reaches the width, and the pixels of a packet that reach past
// that are dropped (their bytes skipped), so the next line starts with the
// next packet. Decoding stops where the data ends, after the last whole
// pixel. Returns the number of stored lines decoded complete.
uint32_t DecodeTga(const uint8_t* data, uint32_t size, const TgaPicture& picture,
                   const TgaTarget& target);

}  // namespace zova
