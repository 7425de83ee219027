// The scalar form of the Transform line: the formulas of lines.h,
// one word at a time.
#include "frame.h"
#include "lines.h"

namespace zova {

namespace scalar {

uint32_t TransformWord(uint32_t old, const MapEntry& e, const TransformSources& sources) {
    const uint32_t taps = TapsOf(e);
    if (taps == 0) return AlphaOnly(old, e);
    const uint32_t* frame = sources.frame[e.sourceIndex];
    const uint32_t limit = sources.limit[e.sourceIndex];
    uint32_t sum[4] = {0, 0, 0, 0};
    for (uint32_t t = 0; t < taps; ++t) {
        // A negative wordIndex, taken as unsigned, is at least 2^31: never
        // below the limit.
        const uint32_t index = uint32_t(e.taps[t].wordIndex);
        if (index >= limit) continue;
        const uint32_t p = frame[index], weight = e.taps[t].weight;
        for (int k = 0; k < 4; ++k) sum[k] += weight * ByteOf(p, k);
    }
    return (sum[0] >> 14 & 0xFFu) | (sum[1] >> 14 & 0xFFu) << 8 | (sum[2] >> 14 & 0xFFu) << 16 |
           (AlphaOf(sum[3], e.alpha) & 0xFFu) << 24;
}

void TransformLine(uint32_t* dest, const MapEntry* entries, uint32_t words,
                   const TransformSources& sources) {
    for (uint32_t x = 0; x < words; ++x) dest[x] = TransformWord(dest[x], entries[x], sources);
}

}  // namespace scalar
}  // namespace zova
