// The background: a light-grey bevelled border (raised on the outside, sunk
// towards the field) around a black field, and the wordmark "ZOVA FX" in
// the upper part, right of the logo's place at (35, 35), the letters filled
// with a light gradient and anti-aliased by the font rasteriser's coverage.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <stb_truetype.h>

#include "art.h"

namespace about_pictures {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kHighlight = 0xFFF0F0F0u;
constexpr uint32_t kFace = 0xFFC0C0C0u;
constexpr uint32_t kShadow = 0xFF6E6E6Eu;
constexpr int kOuterBevel = 2, kFaceWidth = 4, kInnerBevel = 2;

// The box the wordmark is centred in: right of the logo, above the title.
constexpr int kMarkLeft = 112, kMarkRight = 462, kMarkMiddle = 67;
constexpr int kMaxCapHeight = 58;
constexpr char kWordmark[] = "ZOVA FX";
constexpr int kAccentFrom = 5;  // "FX" takes the warm colours
constexpr double kTracking = 0.04;  // extra space between letters, in ems

struct Rgb {
    double r, g, b;
};

// The border colour at (x, y), or 0 inside the field. Of the four edges the
// nearest one decides; on a corner's diagonal the top and left edges win.
uint32_t BorderAt(int x, int y) {
    const int w = kBackgroundWidth, h = kBackgroundHeight;
    const int left = x, top = y, right = w - 1 - x, bottom = h - 1 - y;
    const int depth = std::min(std::min(left, top), std::min(right, bottom));
    if (depth >= kOuterBevel + kFaceWidth + kInnerBevel) return 0;
    const bool lit = std::min(left, top) <= std::min(right, bottom);
    if (depth < kOuterBevel) return lit ? kHighlight : kShadow;
    if (depth < kOuterBevel + kFaceWidth) return kFace;
    return lit ? kShadow : kHighlight;
}

// The letters' fill from their top (t = 0) to the baseline (t = 1).
Rgb Fill(bool accent, double t) {
    const Rgb top = accent ? Rgb{255, 216, 96} : Rgb{255, 255, 255};
    const Rgb bottom = accent ? Rgb{236, 112, 36} : Rgb{160, 168, 184};
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
}

uint32_t Blend(uint32_t under, Rgb colour, int coverage) {
    auto channel = [&](int shift, double c) {
        const double below = double((under >> shift) & 0xFF);
        const double v = std::floor(below + (c - below) * coverage / 255.0 + 0.5);
        return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
    };
    return kBlack | channel(16, colour.r) | channel(8, colour.g) | channel(0, colour.b);
}

void DrawWordmark(const stbtt_fontinfo& font, std::vector<uint32_t>* picture) {
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&font, 'Z', &x0, &y0, &x1, &y1);
    const double capUnits = y1;
    // The width in font units at scale 1, the tracking included.
    const double em = stbtt_ScaleForMappingEmToPixels(&font, 1.0);
    double widthUnits = 0;
    for (int i = 0; kWordmark[i] != 0; ++i) {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, kWordmark[i], &advance, &bearing);
        widthUnits += advance;
        if (kWordmark[i + 1] != 0) {
            widthUnits += stbtt_GetCodepointKernAdvance(&font, kWordmark[i], kWordmark[i + 1]) + kTracking / em;
        }
    }
    const float scale = float(std::fmin((kMarkRight - kMarkLeft) / widthUnits, kMaxCapHeight / capUnits));
    const double capHeight = capUnits * scale;
    const int baseline = int(std::lround(kMarkMiddle + capHeight / 2));
    double pen = kMarkLeft + ((kMarkRight - kMarkLeft) - widthUnits * scale) / 2;

    for (int i = 0; kWordmark[i] != 0; ++i) {
        const int c = kWordmark[i];
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        const int whole = int(std::floor(pen));
        const float shift = float(pen - whole);
        int bx0, by0, bx1, by1;
        stbtt_GetCodepointBitmapBoxSubpixel(&font, c, scale, scale, shift, 0, &bx0, &by0, &bx1, &by1);
        const int gw = bx1 - bx0, gh = by1 - by0;
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(size_t(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), gw, gh, gw, scale, scale, shift, 0, c);
            for (int gy = 0; gy < gh; ++gy) {
                const int y = baseline + by0 + gy;
                const double t = std::fmin(1.0, std::fmax(0.0, (y - (baseline - capHeight)) / capHeight));
                const Rgb colour = Fill(i >= kAccentFrom, t);
                for (int gx = 0; gx < gw; ++gx) {
                    const int x = whole + bx0 + gx;
                    const int coverage = glyph[size_t(gy) * gw + gx];
                    if (coverage == 0 || x < 0 || y < 0 || x >= int(kBackgroundWidth) || y >= int(kBackgroundHeight)) {
                        continue;
                    }
                    uint32_t& pixel = (*picture)[size_t(y) * kBackgroundWidth + x];
                    pixel = Blend(pixel, colour, coverage);
                }
            }
        }
        pen += advance * scale;
        if (kWordmark[i + 1] != 0) {
            pen += (stbtt_GetCodepointKernAdvance(&font, c, kWordmark[i + 1]) + kTracking / em) * scale;
        }
    }
}

}  // namespace

bool DrawBackground(const std::vector<uint8_t>& fontFile, std::vector<uint32_t>* picture) {
    stbtt_fontinfo font;
    if (fontFile.empty()) return false;
    const int offset = stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font, fontFile.data(), offset)) return false;
    picture->assign(size_t(kBackgroundWidth) * kBackgroundHeight, kBlack);
    for (uint32_t y = 0; y < kBackgroundHeight; ++y) {
        for (uint32_t x = 0; x < kBackgroundWidth; ++x) {
            const uint32_t border = BorderAt(int(x), int(y));
            if (border != 0) (*picture)[size_t(y) * kBackgroundWidth + x] = border;
        }
    }
    DrawWordmark(font, picture);
    return true;
}

std::vector<uint8_t> ReadFile(const char* path) {
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return bytes;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

}  // namespace about_pictures
