#include "kernel_cases.h"

#include <cstdint>


namespace bench {

namespace {

// ---------------------------------------------------------------------------
// Set-ups. FrameSet::job() already holds the frames, weights 8192/8192 on
// both fields (colour weight 4096), a colour per field, no margins, mode 0.

// A duotone from deep blue through to warm yellow. BGRA: an entry per
// brightness step 0..2040; YU10: an entry per luma byte, with the luma in
// bytes 1 and 3 and a fixed chroma pair. Made once for each format.
constexpr size_t kBgraTableEntries = 2041;
constexpr size_t kYu10TableEntries = 256;

uint32_t Mix(uint32_t from, uint32_t to, size_t step, size_t last) {
    uint32_t word = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t a = (from >> (8 * k)) & 0xFFu, b = (to >> (8 * k)) & 0xFFu;
        word |= uint32_t((a * (last - step) + b * step) / last) << (8 * k);
    }
    return word;
}

const uint32_t* DuotoneTable(bool yu10) {
    static uint32_t bgra[kBgraTableEntries], yuv[kYu10TableEntries];
    static bool made = false;
    if (!made) {
        for (size_t i = 0; i < kBgraTableEntries; ++i) {
            bgra[i] = Mix(0xFF401008u, 0xFFA0F0FFu, i, kBgraTableEntries - 1);
        }
        for (uint32_t y = 0; y < kYu10TableEntries; ++y) yuv[y] = 0x00A00060u | y << 8 | y << 24;
        made = true;
    }
    return yu10 ? yuv : bgra;
}

bool DuotoneTables(RenderJob* job, FrameSet*) {
    const uint32_t* table = DuotoneTable(job->format == ZOVA_FORMAT_YU10);
    job->table[0] = job->table[1] = table;
    return true;
}

// Stretch: a zoom by kHalves / 2 (1.5 unless named) about a point 5% right
// of the line's middle, the same on both fields; every position stays
// inside the line.
template <uint32_t kMode, uint32_t kHalves = 3>
bool StretchZoom(RenderJob* job, FrameSet*) {
    job->mode = kMode;
    for (int field = 0; field < 2; ++field) {
        job->offsetX[field] = 5.0;
        job->scaleX[field] = kHalves / 2.0;
    }
    return true;
}

// Edge: the column margin of 1 that keeps its neighbours inside the line,
// and the line two above, of the same field, as the vertical neighbour.
bool EdgeMargins(RenderJob* job, FrameSet*) {
    job->marginX = 1;
    job->marginY = 2;
    return true;
}

bool RotationMap(RenderJob* job, FrameSet* frames) {
    job->map = frames->RotationMap();
    return job->map != nullptr;
}

template <uint32_t kMode>
bool StopMode(RenderJob* job, FrameSet*) {
    job->mode = kMode;
    return true;
}

constexpr Aim kNoAim = {0, 0};
constexpr Aim kAim75 = {75, 75};
constexpr Aim kAim85 = {85, 85};
constexpr Aim kAim40 = {40, 40};
constexpr Aim kAim20 = {20, 20};

}  // namespace

const KernelCase kKernelCases[] = {
    // Crossfades (in place on source[0]). The plug-in offers the difference
    // and maximum crossfades only for BGRA frames.
    {"Zerivodur", "", false, nullptr, Traffic::InPlaceTwo, {30, 70}},
    {"ColorCrossfade", "", false, nullptr, Traffic::InPlaceTwo, kNoAim},
    {"DifferenceCrossfade", "", true, nullptr, Traffic::InPlaceTwo, kNoAim},
    {"MaximumCrossfade", "", true, nullptr, Traffic::InPlaceTwo, kNoAim},
    // Two-source blends (in place on source[0]).
    {"Average", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    {"Difference", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    {"Minimum", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    {"Maximum", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    {"Addition", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    {"Subtraction", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    {"Multiplication", "", false, nullptr, Traffic::InPlaceTwo, kAim85},
    // Tones: BW into dest, the duotones in place on dest.
    {"BW", "", false, nullptr, Traffic::CopyOne, {85, 85}},
    {"Duotone", "", false, DuotoneTables, Traffic::InPlaceOne, {15, 15}},
    {"Duotone2", "", false, DuotoneTables, Traffic::InPlaceOne, {9, 9}},
    // Geometry, into dest.
    {"FlipHorizontal", "", false, nullptr, Traffic::CopyOne, kAim85},
    {"FlipVertical", "", false, nullptr, Traffic::CopyOne, kAim85},
    {"Rotate", "", false, nullptr, Traffic::CopyOne, kAim85},
    {"Stretch", "1 tap", false, StretchZoom<0>, Traffic::TwoIntoDest, kAim40},
    {"Stretch", "1 tap x2", false, StretchZoom<0, 4>, Traffic::TwoIntoDest, {50, 50}},
    {"Stretch", "4 taps", false, StretchZoom<1>, Traffic::TwoIntoDest, {35, 35}},
    // Edge and Transform, into dest.
    {"Edge", "", false, EdgeMargins, Traffic::CopyOne, {55, 55}},
    {"Transform", "4 taps", false, RotationMap, Traffic::MapAndOne, {25, 25}},
    // Stop, into both field destinations: line repeat, line average,
    // adaptive blend.
    {"Stop", "mode 0", false, StopMode<0>, Traffic::OneIntoTwo, {85, 85}},
    {"Stop", "mode 1", false, StopMode<1>, Traffic::OneIntoTwo, {85, 85}},
    {"Stop", "mode 2", false, StopMode<2>, Traffic::OneIntoTwo, {50, 50}},
};

const size_t kKernelCaseCount = sizeof kKernelCases / sizeof kKernelCases[0];

const zova::KernelInfo* KernelOf(const KernelCase& kernelCase) {
    return zova::FindKernel(kernelCase.kernel);
}

}  // namespace bench
