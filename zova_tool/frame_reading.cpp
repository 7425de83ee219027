/*
 * Turns PNG files into frames of the requested format, one alone or two of equal size. A failed
 * step returns false with the reason in error, and the && chains skip whatever would follow it.
 */
#include "frame_reading.h"

#include "picture.h"
#include "zova32.h"

namespace zova_cli {

namespace {

std::string SizeOf(const Picture& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
}

// A frame of the format made from the picture.
bool ToFrame(const Picture& picture, uint32_t format, Frame* out, std::string* error) {
    const bool yu10 = format == ZOVA_FORMAT_YU10;
    // Rounding down to even would turn a width of 1 into an empty line.
    if (yu10 && picture.width < 2) {
        *error = "a YU10 frame needs pictures at least 2 pixels wide";
        return false;
    }
    *out = yu10 ? ToYu10Frame(picture) : ToBgraFrame(picture);
    return true;
}

}  // namespace

bool ReadFrame(const std::string& path, uint32_t format, Frame* out, std::string* error) {
    Picture picture;
    return ReadPng(path, &picture, error) && ToFrame(picture, format, out, error);
}

bool ReadFramePair(const std::string& pathA, const std::string& pathB, uint32_t format,
                   Frame* a, Frame* b, std::string* error) {
    Picture pictureA, pictureB;
    if (!ReadPng(pathA, &pictureA, error) || !ReadPng(pathB, &pictureB, error)) return false;
    // Compared before conversion: as YU10 frames, pictures 101 and 100 pixels wide would both be
    // 100 wide and the difference would go unnoticed.
    if (pictureA.width != pictureB.width || pictureA.height != pictureB.height) {
        *error = "the pictures differ in size: " + pathA + " is " + SizeOf(pictureA) + ", " +
                 pathB + " is " + SizeOf(pictureB);
        return false;
    }
    return ToFrame(pictureA, format, a, error) && ToFrame(pictureB, format, b, error);
}

}  // namespace zova_cli
