#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "picture.h"

namespace zova_cli {

bool ReadPng(const std::string& path, Picture* out, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_file(file, &width, &height, &channels, 4);
    std::fclose(file);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        *error = "cannot read " + path + " as a PNG: " + (reason ? reason : "unknown error");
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
    if (!copied) *error = "out of memory for reading " + path;
    return copied;
}

namespace {

// Where stb hands the encoded file: written out at once, the error kept.
struct PngFile {
    const std::string* path;
    std::string error;
};

void WriteEncoded(void* context, void* data, int size) {
    PngFile& file = *static_cast<PngFile*>(context);
    std::FILE* out = std::fopen(file.path->c_str(), "wb");
    if (!out) {
        file.error = "cannot write " + *file.path + ": " + std::strerror(errno);
        return;
    }
    const bool written = std::fwrite(data, 1, size_t(size), out) == size_t(size);
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        file.error = "cannot write " + *file.path + ": " + std::strerror(errno);
        std::remove(file.path->c_str());  // no half-written picture left behind
    }
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
    if (picture.width == 0 || picture.height == 0 || picture.width > INT_MAX / 4 ||
        picture.height > INT_MAX) {
        *error = "cannot write " + path + ": the picture is " + std::to_string(picture.width) +
                 "x" + std::to_string(picture.height);
        return false;
    }
    PngFile file = {&path, {}};
    // stb fails only when it cannot have the memory to encode the picture.
    if (!stbi_write_png_to_func(WriteEncoded, &file, int(picture.width), int(picture.height), 4,
                                picture.rgba.data(), int(picture.width * 4))) {
        *error = "out of memory for writing " + path + " (" + std::to_string(picture.width) + "x" +
                 std::to_string(picture.height) + ")";
        return false;
    }
    if (!file.error.empty()) {
        *error = file.error;
        return false;
    }
    return true;
}

}  // namespace zova_cli
