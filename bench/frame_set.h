// The memory of one measurement: source[0] and source[1], dest, the two
// field destinations, each in its own VirtualAlloc block, with a RenderJob
// over them, and the Transform map for the frame shape once it is asked for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zova32.h"

namespace bench {

struct FrameShape {
    uint32_t width, height;
    bool yu10;
};

const char* FormatName(const FrameShape& shape);

class FrameSet {
public:
    explicit FrameSet(const FrameShape& shape);
    ~FrameSet();
    FrameSet(const FrameSet&) = delete;
    FrameSet& operator=(const FrameSet&) = delete;

    bool ok() const { return ok_; }
    // Every frame filled, weights 8192/8192, colour weight 4096, a colour
    // per field in the frame's format; no margins, mode 0, no table or map.
    const RenderJob& job() const { return job_; }
    size_t frameBytes() const { return bytes_; }
    double pixels() const { return double(job_.width) * double(job_.height); }

    // The rotation map of transform_map.h for this shape, made on the first
    // call; null when it could not be made.
    const MapEntry* RotationMap();

private:
    RenderJob job_{};
    size_t bytes_ = 0;
    // source[0], source[1], dest, fieldDest[0], fieldDest[1].
    static constexpr int kFrameCount = 5;
    void* frames_[kFrameCount] = {};
    MapEntry* map_ = nullptr;
    bool mapTried_ = false;
    bool ok_ = false;
};

}  // namespace bench
