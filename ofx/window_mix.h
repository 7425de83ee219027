// The mix of a render window from OpenFX images: the host's image records
// (data at the bottom-left pixel of the bounds, rowBytes that may be
// negative), pixels outside a source's bounds read as transparent black, one
// field or every line, and the editors' lines (8-bit through MixLines, 16-bit
// and float through the deep lines) over each row. No host calls: the
// render action fills the record and runs the rows on its threads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crossfade/family.h"
#include "ofx_api.h"
#include "zova32.h"

namespace zova_ofx {

enum class Depth { Byte, Short, Float };

struct Image {
    char* data;  // pixel (bounds.x1, bounds.y1)
    OfxRectI bounds;
    int rowBytes;
};

struct WindowMix {
    RenderJob weights;  // the frame's weights and colours (plug-ins' byte order)
    zova::Crossfade kind;
    Depth depth;
    uint32_t channels;  // 4 (RGBA) or 3 (RGB)
    Image from, to, out;
    OfxRectI window;  // inside out.bounds, not empty
    int field;        // -1 every line, 0 the lines of even y, 1 of odd y
};

uint32_t PixelBytes(Depth depth, uint32_t channels);

// Rows the mix writes: the window's lines, or those of its field.
uint32_t RowCount(const WindowMix& mix);

// Bytes of scratch one thread needs, 64-byte aligned; 0 when every row of
// the window is 8-bit RGBA of one block of words in each image, which the
// editors' lines mix in place as one frame.
size_t ScratchBytes(const WindowMix& mix);

// Rows [firstRow, rowEnd) of RowCount, with `scratch` of ScratchBytes for
// this call alone. Writes only the window's pixels of those rows.
void MixRows(const WindowMix& mix, uint32_t firstRow, uint32_t rowEnd, void* scratch);

}  // namespace zova_ofx
