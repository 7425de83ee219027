#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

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
    *out = MakePicture(uint32_t(width), uint32_t(height));
    std::memcpy(out->rgba.data(), pixels, out->rgba.size());
    stbi_image_free(pixels);
    return true;
}

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
    if (picture.width == 0 || picture.height == 0 || picture.width > INT_MAX / 4 ||
        picture.height > INT_MAX) {
        *error = "cannot write " + path + ": the picture is " + std::to_string(picture.width) +
                 "x" + std::to_string(picture.height);
        return false;
    }
    if (!stbi_write_png(path.c_str(), int(picture.width), int(picture.height), 4,
                        picture.rgba.data(), int(picture.width * 4))) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace zova_cli
