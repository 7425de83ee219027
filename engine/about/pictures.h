// The About window's pictures: the animated logo and the still background,
// decoded once from ZOVA32's run-length image resources into memory bitmaps
// and drawn by one block copy each.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace zova {

// Every picture record begins with these two fields, so one release serves
// both kinds. The memory device context holds the bitmap selected.
struct PictureHandles {
    HDC memoryDc;
    HBITMAP bitmap;
};

// The animated logo: its frames stacked top to bottom in one tall bitmap.
struct Sequence {
    PictureHandles picture;
    uint32_t currentFrame;  // the frame the next draw shows, 0 .. frameCount - 1
    uint32_t frameCount;
    uint32_t frameWidth;
    uint32_t frameHeight;
};

// A still picture.
struct Image {
    PictureHandles picture;
    uint32_t width;
    uint32_t height;
};

static_assert(offsetof(Sequence, picture) == 0 && offsetof(Image, picture) == 0, "records begin with the handles");
static_assert(sizeof(Sequence) == 24 && offsetof(Sequence, currentFrame) == 8 && offsetof(Sequence, frameHeight) == 20,
              "Sequence: device context, bitmap, current frame, frame count, width, height");
static_assert(sizeof(Image) == 16 && offsetof(Image, width) == 8 && offsetof(Image, height) == 12,
              "Image: device context, bitmap, width, height");

constexpr uint32_t kLogoFrameCount = 50;
constexpr uint32_t kLogoFrameSize = 64;  // width and height of a frame
// The largest still picture accepted, in pixels (4096 x 4096): a header that
// claims more is treated as a picture that cannot be loaded.
constexpr uint32_t kMaxImagePixels = 4096u * 4096u;

// The logo from ZOVA32's frame resources 1 to 50, for the window whose
// device context dc is. A missing frame is black; none when a frame that is
// there cannot be loaded, or when the record cannot be allocated.
Sequence* LoadSequence(HDC dc);
// The still picture of type 100 with the given name; none when it is
// missing, cannot be loaded, is of another kind or has no or too many pixels.
Image* LoadImageResource(HDC dc, const wchar_t* name);

// The same, from the resources of any module (tests give their own).
Sequence* LoadSequenceFrom(HMODULE module, HDC dc);
Image* LoadImageResourceFrom(HMODULE module, HDC dc, const wchar_t* name);

// Draws the current frame at (x, y) and moves on to the next, after the last
// back to the first. A null sequence draws nothing; one whose bitmap could
// not be made draws nothing but still counts its frames. Returns 0.
int32_t DrawSequenceFrame(Sequence* sequence, HDC dc, int32_t x, int32_t y);
// Draws the whole picture with its top-left corner at (x, y); returns 0.
int32_t DrawImage(const Image* image, HDC dc, int32_t x, int32_t y);

// Deletes the memory device context, then the bitmap, then frees the record;
// nothing for null. Returns 0.
int32_t ReleaseImage(Sequence* sequence);
int32_t ReleaseImage(Image* image);

}  // namespace zova
