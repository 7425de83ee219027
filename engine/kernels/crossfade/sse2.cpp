// The crossfade lines on SSE2, 128 bits at a time. Built with -msse2.
#include "vector.h"

namespace zova {
namespace sse2 {

// Binds each crossfade line to the templates of vector.h at the V128 width, four words per step.
// The plain forms match the scalar bytes only for weights in 0..16384, so RunCrossfadeLines drops
// the body for a field outside that range and its tail takes the whole line.
void ZerivodurPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                    const CrossfadeWeights& w) {
    ZerivodurPlainLine<V128>(out, a, b, words, w);
}
void ColourPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    ColourPlainLine<V128>(out, a, b, words, w);
}
void DifferencePlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    DifferencePlainLine<V128>(out, a, b, words, w);
}
void MaximumPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                  const CrossfadeWeights& w) {
    MaximumPlainLine<V128>(out, a, b, words, w);
}
void ZerivodurLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                    const CrossfadeWeights& w) {
    // A full weight of 16384 takes the signed multiply, because four times it is 65536, one more
    // than 16 unsigned bits hold.
    LanesLine<V128, LaneZerivodurVector>(out, a, b, words, w);
}
void ColourLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    LanesLine<V128, LaneColourVector>(out, a, b, words, w);
}
void DifferenceLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    LanesLine<V128, LaneDifferenceVector>(out, a, b, words, w);
}

}  // namespace sse2
}  // namespace zova
