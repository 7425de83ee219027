// The frames of one measurement: source[0] (mixed in place), source[1], and
// a destination for the copy baseline, each in its own VirtualAlloc block,
// with a RenderJob over them.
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
    const RenderJob& job() const { return job_; }
    size_t frameBytes() const { return bytes_; }
    double pixels() const { return double(job_.width) * double(job_.height); }

private:
    RenderJob job_{};
    size_t bytes_ = 0;
    void* frames_[3] = {};
    bool ok_ = false;
};

}  // namespace bench
