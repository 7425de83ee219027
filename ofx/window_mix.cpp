#include "window_mix.h"

#include <algorithm>
#include <cstring>

#include "deep_mix.h"
#include "mix.h"

namespace zova_ofx {

namespace {

uint32_t SampleBytes(Depth depth) {
    return depth == Depth::Byte ? 1 : depth == Depth::Short ? 2 : 4;
}

// The alignment a row pointer needs to be used in place: a word per pixel
// for 8-bit RGBA, a sample otherwise.
uintptr_t AlignmentOf(Depth depth, uint32_t channels) {
    return depth == Depth::Byte ? (channels == 4 ? 4 : 1) : SampleBytes(depth);
}

uint32_t WindowWidth(const WindowMix& mix) { return uint32_t(mix.window.x2 - mix.window.x1); }

int RowY(const WindowMix& mix, uint32_t row) {
    if (mix.field < 0) return mix.window.y1 + int(row);
    int first = mix.window.y1;
    if (((first % 2) + 2) % 2 != mix.field) ++first;
    return first + 2 * int(row);
}

// The address of pixel (x, y) of an image, which must hold it.
char* PixelAt(const Image& image, int x, int y, uint32_t pixelBytes) {
    return image.data + ptrdiff_t(y - image.bounds.y1) * image.rowBytes +
           ptrdiff_t(x - image.bounds.x1) * ptrdiff_t(pixelBytes);
}

bool Aligned(const void* p, uintptr_t alignment) {
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

// Row y of the window in a source: in place when the source holds all of it
// (and its address suits the lines), else in `scratch`, transparent black
// outside the source's bounds.
const char* SourceRow(const WindowMix& mix, const Image& source, int y, char* scratch) {
    const uint32_t pixelBytes = PixelBytes(mix.depth, mix.channels);
    const OfxRectI& b = source.bounds;
    const OfxRectI& w = mix.window;
    const bool rowInside = y >= b.y1 && y < b.y2;
    if (rowInside && w.x1 >= b.x1 && w.x2 <= b.x2) {
        const char* row = PixelAt(source, w.x1, y, pixelBytes);
        if (Aligned(row, AlignmentOf(mix.depth, mix.channels))) return row;
    }
    std::memset(scratch, 0, size_t(WindowWidth(mix)) * pixelBytes);
    const int x1 = std::max(w.x1, b.x1), x2 = std::min(w.x2, b.x2);
    if (rowInside && x1 < x2) {
        std::memcpy(scratch + size_t(x1 - w.x1) * pixelBytes, PixelAt(source, x1, y, pixelBytes),
                    size_t(x2 - x1) * pixelBytes);
    }
    return scratch;
}

// 8-bit RGB to RGBA words with alpha 255, and back.
void WidenRgb(const char* rgb, uint32_t* rgba, uint32_t pixels) {
    const auto* in = reinterpret_cast<const uint8_t*>(rgb);
    for (uint32_t i = 0; i < pixels; ++i) {
        rgba[i] = 0xFF000000u | uint32_t(in[3 * i]) | uint32_t(in[3 * i + 1]) << 8 |
                  uint32_t(in[3 * i + 2]) << 16;
    }
}
void NarrowRgb(const uint32_t* rgba, char* rgb, uint32_t pixels) {
    auto* out = reinterpret_cast<uint8_t*>(rgb);
    for (uint32_t i = 0; i < pixels; ++i) {
        out[3 * i] = uint8_t(rgba[i]);
        out[3 * i + 1] = uint8_t(rgba[i] >> 8);
        out[3 * i + 2] = uint8_t(rgba[i] >> 16);
    }
}

// An 8-bit RGBA row through the editors' lines, into the output in place
// when its address is a word's.
void MixByteRow(const RenderJob& line, zova::Crossfade kind, const char* a, const char* b,
                char* out, char* scratch) {
    const bool inPlace = Aligned(out, 4);
    auto* o = reinterpret_cast<uint32_t*>(inPlace ? out : scratch);
    zova_editor::MixLines(line, kind, reinterpret_cast<const uint32_t*>(a),
                          reinterpret_cast<const uint32_t*>(b), o, 0, 1);
    if (!inPlace) std::memcpy(out, o, size_t(line.width) * 4);
}

// An 8-bit RGB row: widened to RGBA words with alpha 255 (scratch 2 and 1),
// mixed, and narrowed into the output. Scratch 0 takes each source's row in
// turn.
void MixRgbRow(const WindowMix& mix, const RenderJob& line, int y, char* out, char* scratch[3]) {
    const uint32_t n = line.width;
    auto* wa = reinterpret_cast<uint32_t*>(scratch[2]);
    auto* wb = reinterpret_cast<uint32_t*>(scratch[1]);
    WidenRgb(SourceRow(mix, mix.from, y, scratch[0]), wa, n);
    WidenRgb(SourceRow(mix, mix.to, y, scratch[0]), wb, n);
    zova_editor::MixLines(line, mix.kind, wa, wb, wa, 0, 1);
    NarrowRgb(wa, out, n);
}

}  // namespace

uint32_t PixelBytes(Depth depth, uint32_t channels) { return SampleBytes(depth) * channels; }

uint32_t RowCount(const WindowMix& mix) {
    const int h = mix.window.y2 - mix.window.y1;
    if (h <= 0) return 0;
    if (mix.field < 0) return uint32_t(h);
    const int first = RowY(mix, 0);
    return first < mix.window.y2 ? uint32_t((mix.window.y2 - first + 1) / 2) : 0;
}

// Whether rows [firstRow, rowEnd) of 8-bit RGBA are one block of words in
// each image: every row whole (the window as wide as all three images),
// top-down rows with no gap, on word boundaries. The editors' lines then
// take the block as one frame, as the frei0r plug-ins do.
bool OneByteBlock(const WindowMix& mix, uint32_t firstRow, uint32_t rowEnd) {
    if (mix.depth != Depth::Byte || mix.channels != 4 || mix.field >= 0) return false;
    const int y1 = RowY(mix, firstRow), y2 = y1 + int(rowEnd - firstRow);
    const int lineBytes = int(WindowWidth(mix)) * 4;
    for (const Image* image : {&mix.from, &mix.to, &mix.out}) {
        const OfxRectI& b = image->bounds;
        if (b.x1 != mix.window.x1 || b.x2 != mix.window.x2 || b.y1 > y1 || b.y2 < y2 ||
            image->rowBytes != lineBytes || !Aligned(image->data, 4)) {
            return false;
        }
    }
    return true;
}

size_t ScratchBytes(const WindowMix& mix) {
    // Rows in one block need none (any rows of a block are a block).
    if (OneByteBlock(mix, 0, RowCount(mix))) return 0;
    // Three rows of the widest pixel (float RGBA), each a multiple of 64.
    const size_t row = (size_t(WindowWidth(mix)) * 16 + 63) / 64 * 64;
    return 3 * row;
}

void MixRows(const WindowMix& mix, uint32_t firstRow, uint32_t rowEnd, void* scratchBytes) {
    const uint32_t n = WindowWidth(mix);
    if (firstRow < rowEnd && OneByteBlock(mix, firstRow, rowEnd)) {
        RenderJob block = mix.weights;
        block.width = n;
        block.height = rowEnd - firstRow;
        const int y = RowY(mix, firstRow);
        zova_editor::MixLines(block, mix.kind,
                              reinterpret_cast<const uint32_t*>(PixelAt(mix.from, mix.window.x1, y, 4)),
                              reinterpret_cast<const uint32_t*>(PixelAt(mix.to, mix.window.x1, y, 4)),
                              reinterpret_cast<uint32_t*>(PixelAt(mix.out, mix.window.x1, y, 4)), 0,
                              block.height);
        return;
    }
    const uint32_t pixelBytes = PixelBytes(mix.depth, mix.channels);
    const size_t rowBytes = (size_t(n) * 16 + 63) / 64 * 64;
    char* base = static_cast<char*>(scratchBytes);
    char* scratch[3] = {base, base + rowBytes, base + 2 * rowBytes};
    RenderJob line = mix.weights;
    line.width = n;
    line.height = 1;
    const zova_editor::DeepWeights w = zova_editor::DeepWeightsOf(
        mix.weights, mix.kind, 0, mix.depth == Depth::Short ? 65535.0f : 1.0f);
    for (uint32_t row = firstRow; row < rowEnd; ++row) {
        const int y = RowY(mix, row);
        char* out = PixelAt(mix.out, mix.window.x1, y, pixelBytes);
        if (mix.depth == Depth::Byte && mix.channels == 3) {
            MixRgbRow(mix, line, y, out, scratch);
            continue;
        }
        const char* a = SourceRow(mix, mix.from, y, scratch[0]);
        const char* b = SourceRow(mix, mix.to, y, scratch[1]);
        if (mix.depth == Depth::Byte) {
            MixByteRow(line, mix.kind, a, b, out, scratch[2]);
            continue;
        }
        const bool inPlace = Aligned(out, SampleBytes(mix.depth));
        char* o = inPlace ? out : scratch[2];
        if (mix.depth == Depth::Float) {
            zova_editor::MixFloatLine(w, reinterpret_cast<const float*>(a),
                                      reinterpret_cast<const float*>(b),
                                      reinterpret_cast<float*>(o), n, mix.channels);
        } else {
            zova_editor::MixShortLine(w, reinterpret_cast<const uint16_t*>(a),
                                      reinterpret_cast<const uint16_t*>(b),
                                      reinterpret_cast<uint16_t*>(o), n, mix.channels);
        }
        if (!inPlace) std::memcpy(out, o, size_t(n) * pixelBytes);
    }
}

}  // namespace zova_ofx
