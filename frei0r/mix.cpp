/*
 * Mixes a frame by handing the engine's crossfade one slice that spans its full height.
 */
#include "mix.h"

#include "isa.h"
#include "kernel_path.h"

namespace zova_frei0r {

void MixFrame(const RenderJob& frame, zova::Crossfade kind, const uint32_t* first,
              const uint32_t* second, uint32_t* out) {
    // Copied because `frame` is const and the format and frame pointers are replaced below.
    RenderJob job = frame;
    job.format = 0;  // one pixel a word
    job.dest = out;
    job.source[0] = const_cast<uint32_t*>(first);
    job.source[1] = const_cast<uint32_t*>(second);
    const RenderSlice slice = {&job, 0, 0, 0, frame.height};
    zova::RunCrossfadeInto(&slice, kind, {zova::Arithmetic::Lanes, zova::BestIsa()});
}

}  // namespace zova_frei0r
