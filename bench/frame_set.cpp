#include "frame_set.h"

#include <windows.h>

#include "transform_map.h"

namespace bench {

namespace {

// Half weights on both fields; the colour weight makes ColorCrossfade mix
// three terms, as it does inside a transition through a colour. The sum
// above unity only changes the bytes, not the work.
constexpr int32_t kHalf = ZOVA_UNITY / 2;
constexpr int32_t kColourWeight = ZOVA_UNITY / 4;
constexpr uint32_t kBgraColour = 0xFF3080C0u;   // B C0, G 80, R 30, A FF
constexpr uint32_t kYu10Colour = 0x6E5A9E5Au;   // V 5A, Y 9E, U 5A, Y 6E

// Pseudo-random bytes, so no kernel sees a degenerate picture. The in-place
// kernels change their frame on every run; the timing does not depend on
// the pixel values, so the frames are not refreshed between repetitions.
void Fill(uint32_t* words, size_t count, uint32_t seed) {
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        words[i] = state;
    }
}

void* Allocate(size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

}  // namespace

const char* FormatName(const FrameShape& shape) { return shape.yu10 ? "YU10" : "BGRA"; }

FrameSet::FrameSet(const FrameShape& shape) {
    job_.width = shape.width;
    job_.height = shape.height;
    job_.format = shape.yu10 ? ZOVA_FORMAT_YU10 : 0;
    const size_t words = size_t(ZovaWordsPerLine(job_.width, job_.format)) * shape.height;
    bytes_ = words * sizeof(uint32_t);

    const uint32_t seeds[kFrameCount] = {0x12345678u, 0x9E3779B9u, 0x0BADF00Du, 0x2545F491u, 0x6C8E9CF5u};
    for (int i = 0; i < kFrameCount; ++i) {
        frames_[i] = Allocate(bytes_);
        if (frames_[i] == nullptr) return;
        // Every page is touched here, so no measurement pays for first faults.
        Fill(static_cast<uint32_t*>(frames_[i]), words, seeds[i]);
    }

    job_.source[0] = frames_[0];
    job_.source[1] = frames_[1];
    job_.dest = frames_[2];
    job_.fieldDest[0] = frames_[3];
    job_.fieldDest[1] = frames_[4];
    for (int field = 0; field < 2; ++field) {
        job_.weightA[field] = kHalf;
        job_.weightB[field] = kHalf;
        job_.weightColour[field] = kColourWeight;
        job_.colour[field] = shape.yu10 ? kYu10Colour : kBgraColour;
    }
    ok_ = true;
}

FrameSet::~FrameSet() {
    for (void* frame : frames_) {
        if (frame != nullptr) VirtualFree(frame, 0, MEM_RELEASE);
    }
    if (map_ != nullptr) VirtualFree(map_, 0, MEM_RELEASE);
}

const MapEntry* FrameSet::RotationMap() {
    if (mapTried_ || !ok_) return map_;
    mapTried_ = true;
    const size_t bytes = RotationMapBytes(job_);
    if (bytes == 0) return nullptr;
    map_ = static_cast<MapEntry*>(Allocate(bytes));
    if (map_ != nullptr && !BuildRotationMap(job_, map_)) {
        VirtualFree(map_, 0, MEM_RELEASE);
        map_ = nullptr;
    }
    return map_;
}

}  // namespace bench
