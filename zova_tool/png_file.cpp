#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "files.h"
#include "picture.h"

namespace zova_cli {

namespace {

// What the tool encodes with, measured in make bench on 1080p frames: zlib
// at level 3 with every line Sub-filtered is about 4 times as fast as stb's
// own deflate at its level 8 with the best of the five filters per line,
// for a file of the same size (zlib at 6 would be half as fast again and a
// third smaller). The pixels are the same: PNG is lossless whatever the
// choice.
constexpr int kZlibLevel = 3;
constexpr int kFilterSub = 1;

const bool kEncoderChosen = [] {
    stbi_write_png_compression_level = kZlibLevel;
    stbi_write_force_png_filter = kFilterSub;
    return true;
}();

std::string SizeText(uint64_t width, uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// What a picture that cannot be had in memory is told with: its size and
// the bytes its pixels take.
std::string TooLarge(const std::string& path, uint64_t width, uint64_t height) {
    const uint64_t mib = (width * height * 4 + (1u << 20) - 1) >> 20;
    return "cannot read " + path + ": the picture is " + SizeText(width, height) +
           ", too large for memory (" + std::to_string(mib) + " MiB as RGBA)";
}

std::string CannotOpen(const std::string& path, const char* verb) {
    const int reason = errno;
    return std::string("cannot ") + verb + " " + path + ": " +
           (IsFolder(path) ? "it is a folder" : std::strerror(reason));
}

// The size a PNG's header states, read without stb, which refuses to say
// it for pictures too large to decode; the file is put back where it was.
bool HeaderSize(std::FILE* file, uint32_t* width, uint32_t* height) {
    static const uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                       0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    uint8_t header[24];
    const long at = std::ftell(file);
    const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fseek(file, at, SEEK_SET);
    if (!read || std::memcmp(header, kStart, sizeof kStart) != 0) return false;
    const auto word = [&](int i) {
        return uint32_t(header[i]) << 24 | uint32_t(header[i + 1]) << 16 |
               uint32_t(header[i + 2]) << 8 | header[i + 3];
    };
    *width = word(16);
    *height = word(20);
    return *width != 0 && *height != 0;
}

}  // namespace

bool ReadPng(const std::string& path, Picture* out, std::string* error) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        *error = CannotOpen(path, "open");
        return false;
    }
    // The size, to name it if the pixels cannot be had.
    uint32_t statedWidth = 0, statedHeight = 0;
    const bool sized = HeaderSize(file, &statedWidth, &statedHeight);
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, 4);
    std::fclose(file);
    if (!pixels) {
        // stb refuses at once what passes its limits ("too large"), and says
        // nothing or "outofmem" when an allocation fails.
        const char* reason = stbi_failure_reason();
        const bool memory = !reason || std::strcmp(reason, "outofmem") == 0 ||
                            std::strcmp(reason, "too large") == 0;
        *error = sized && memory ? TooLarge(path, statedWidth, statedHeight)
                                 : "cannot read " + path + " as a PNG: " +
                                       (reason ? reason : "unknown error");
        return false;
    }
    bool copied = true;
    try {
        *out = MakePicture(uint32_t(width), uint32_t(height));
        std::memcpy(out->rgba.data(), pixels, out->rgba.size());
    } catch (const std::bad_alloc&) {
        copied = false;
    }
    stbi_image_free(pixels);
    if (!copied) *error = TooLarge(path, uint32_t(width), uint32_t(height));
    return copied;
}

namespace {

void AppendEncoded(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool EncodePng(const Picture& picture, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    if (picture.width == 0 || picture.height == 0 || picture.width > INT_MAX / 4 ||
        picture.height > INT_MAX) {
        *error = "the picture is " + SizeText(picture.width, picture.height);
        return false;
    }
    // stb fails only when it cannot have the memory to encode the picture.
    if (!stbi_write_png_to_func(AppendEncoded, bytes, int(picture.width), int(picture.height), 4,
                                picture.rgba.data(), int(picture.width * 4))) {
        *error = "out of memory for encoding a " + SizeText(picture.width, picture.height) + " picture";
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!EncodePng(picture, &bytes, &why)) {
        *error = "cannot write " + path + ": " + why;
        return false;
    }
    return WriteWholeFile(path, bytes, error);
}

}  // namespace zova_cli
