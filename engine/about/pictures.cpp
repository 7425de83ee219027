// Loading, drawing and releasing the About window's pictures. Each picture
// is decoded once into a zero-filled buffer of the memory manager, turned
// into a bitmap for the window's device context and the buffer freed again;
// drawing is then one block copy from the picture's memory device context.
#include "pictures.h"

#include "../resources/resource_ids.h"
#include "tga_decode.h"
#include "tovel32.h"

namespace zova {

namespace {

const wchar_t kSequenceTag[] = L"Sequence";
const wchar_t kImageTag[] = L"Image";
const wchar_t kBitmapTag[] = L"Bitmap";

constexpr uint32_t kPixelBytes = 4;
constexpr uint32_t kStripLines = kLogoFrameCount * kLogoFrameSize;

// A picture resource's bytes, loaded and locked.
struct ResourceBytes {
    HGLOBAL handle;
    const uint8_t* data;
    uint32_t size;
};

enum class Found { Missing, Loaded, Unloadable };

Found LoadPictureResource(HMODULE module, const wchar_t* name, ResourceBytes* bytes) {
    HRSRC info = FindResourceW(module, name, MAKEINTRESOURCEW(ZOVA_PICTURE_TYPE));
    if (info == nullptr) return Found::Missing;
    HGLOBAL handle = LoadResource(module, info);
    if (handle == nullptr) return Found::Unloadable;
    const void* data = LockResource(handle);
    if (data == nullptr) {
        FreeResource(handle);
        return Found::Unloadable;
    }
    *bytes = {handle, static_cast<const uint8_t*>(data), SizeofResource(module, info)};
    return Found::Loaded;
}

// The memory device context and the bitmap made from `pixels`, a bottom-up
// buffer of width x height words, for the device context dc. A handle that
// cannot be made stays null, and the picture then draws nothing.
void MakeBitmap(HDC dc, const uint32_t* pixels, uint32_t width, uint32_t height,
                PictureHandles* picture) {
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = LONG(width);
    header.biHeight = LONG(height);  // positive: bottom-up
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = width * height * kPixelBytes;
    picture->memoryDc = CreateCompatibleDC(dc);
    if (picture->memoryDc == nullptr) return;
    picture->bitmap = CreateDIBitmap(dc, &header, CBM_INIT, pixels,
                                     reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS);
    if (picture->bitmap != nullptr) SelectObject(picture->memoryDc, picture->bitmap);
}

void ReleasePicture(PictureHandles* picture) {
    if (picture->memoryDc != nullptr) DeleteDC(picture->memoryDc);
    if (picture->bitmap != nullptr) DeleteObject(picture->bitmap);
}

// Decodes logo frame k (1 to 50) into its cell of the strip: seen top-down,
// frame k takes the lines (k - 1) x 64 to (k - 1) x 64 + 63, so from the
// bottom its first line is (50 - k) x 64. A frame of another size keeps to
// its cell: lines from the 65th on and pixels from the 65th on are dropped.
void DecodeLogoFrame(const ResourceBytes& bytes, uint32_t k, uint32_t* strip) {
    TgaPicture frame;
    if (!ReadTgaPicture(bytes.data, bytes.size, &frame)) return;
    const uint32_t bottomLine = (kLogoFrameCount - k) * kLogoFrameSize;
    const TgaTarget cell = {strip, kLogoFrameSize, kStripLines, bottomLine, kLogoFrameSize, AlphaRule::Transparent};
    DecodeTga(bytes.data, bytes.size, frame, cell);
}

bool FitsAsImage(const TgaPicture& picture) {
    return picture.width != 0 && picture.height != 0 &&
           uint64_t(picture.width) * picture.height <= kMaxImagePixels;
}

}  // namespace

Sequence* LoadSequenceFrom(HMODULE module, HDC dc) {
    auto* sequence = static_cast<Sequence*>(Allocate(sizeof(Sequence), kSequenceTag));
    auto* strip = static_cast<uint32_t*>(Allocate(kLogoFrameSize * kStripLines * kPixelBytes, kBitmapTag));
    if (sequence == nullptr || strip == nullptr) {
        Free(strip);
        Free(sequence);
        return nullptr;
    }
    sequence->frameCount = kLogoFrameCount;
    sequence->frameWidth = kLogoFrameSize;
    sequence->frameHeight = kLogoFrameSize;
    for (uint32_t k = ZOVA_LOGO_FIRST_FRAME; k <= kLogoFrameCount; ++k) {
        ResourceBytes bytes;
        const Found found = LoadPictureResource(module, MAKEINTRESOURCEW(k), &bytes);
        if (found == Found::Missing) continue;  // its cell stays black
        if (found == Found::Unloadable) {
            Free(strip);
            Free(sequence);
            return nullptr;
        }
        DecodeLogoFrame(bytes, k, strip);
        FreeResource(bytes.handle);
    }
    MakeBitmap(dc, strip, kLogoFrameSize, kStripLines, &sequence->picture);
    Free(strip);
    return sequence;
}

Image* LoadImageResourceFrom(HMODULE module, HDC dc, const wchar_t* name) {
    if (name == nullptr) return nullptr;
    ResourceBytes bytes;
    if (LoadPictureResource(module, name, &bytes) != Found::Loaded) return nullptr;
    Image* image = nullptr;
    TgaPicture still;
    if (ReadTgaPicture(bytes.data, bytes.size, &still) && FitsAsImage(still)) {
        image = static_cast<Image*>(Allocate(sizeof(Image), kImageTag));
        auto* pixels = static_cast<uint32_t*>(Allocate(still.width * still.height * kPixelBytes, kBitmapTag));
        if (image != nullptr && pixels != nullptr) {
            image->width = still.width;
            image->height = still.height;
            const TgaTarget whole = {pixels, still.width, still.height, 0, still.height, AlphaRule::Opaque};
            DecodeTga(bytes.data, bytes.size, still, whole);
            MakeBitmap(dc, pixels, still.width, still.height, &image->picture);
        } else {
            Free(image);
            image = nullptr;
        }
        Free(pixels);
    }
    FreeResource(bytes.handle);
    return image;
}

int32_t DrawSequenceFrame(Sequence* sequence, HDC dc, int32_t x, int32_t y) {
    if (sequence == nullptr) return 0;
    if (sequence->picture.bitmap != nullptr) {
        BitBlt(dc, x, y, int(sequence->frameWidth), int(sequence->frameHeight), sequence->picture.memoryDc, 0,
               int(sequence->frameHeight * sequence->currentFrame), SRCCOPY);
    }
    const uint32_t next = sequence->currentFrame + 1;
    sequence->currentFrame = next < sequence->frameCount ? next : 0;
    return 0;
}

int32_t DrawImage(const Image* image, HDC dc, int32_t x, int32_t y) {
    if (image == nullptr || image->picture.bitmap == nullptr) return 0;
    BitBlt(dc, x, y, int(image->width), int(image->height), image->picture.memoryDc, 0, 0, SRCCOPY);
    return 0;
}

int32_t ReleaseImage(Sequence* sequence) {
    if (sequence == nullptr) return 0;
    ReleasePicture(&sequence->picture);
    Free(sequence);
    return 0;
}

int32_t ReleaseImage(Image* image) {
    if (image == nullptr) return 0;
    ReleasePicture(&image->picture);
    Free(image);
    return 0;
}

}  // namespace zova
