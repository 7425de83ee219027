// A picture as PNG files hold it: 8-bit red, green, blue and alpha per
// pixel, lines top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zova_cli {

// One colour of a picture, 8 bits a channel.
struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    uint8_t* Pixel(uint32_t x, uint32_t y) { return &rgba[(size_t(y) * width + x) * 4]; }
    const uint8_t* Pixel(uint32_t x, uint32_t y) const {
        return &rgba[(size_t(y) * width + x) * 4];
    }
};

inline Picture MakePicture(uint32_t width, uint32_t height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(size_t(width) * height * 4, 0);
    return picture;
}

// Reads any PNG, with its pixels widened to red, green, blue and alpha.
bool ReadPng(const std::string& path, Picture* out, std::string* error);

// Writes the picture as an 8-bit RGBA PNG: EncodePng, then WriteWholeFile.
bool WritePng(const std::string& path, const Picture& picture, std::string* error);

// The picture as the bytes of an 8-bit RGBA PNG.
bool EncodePng(const Picture& picture, std::vector<uint8_t>* bytes, std::string* error);

// Writes the bytes under a name beside `path` that no other file has (made
// new, never over a file) and then renames them to it, so no half-written
// file is ever seen under `path`, nor a file that two runs wrote; on an
// error, and on Ctrl+C meanwhile, nothing is left of them.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace zova_cli
