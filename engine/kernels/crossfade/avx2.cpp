// The crossfade lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {
namespace avx2 {

// Binds each crossfade line to the templates of vector.h at the V256 width; the arithmetic itself
// lives there. RunCrossfadeLines calls these for the leading part of a line and gives the
// remaining words to the chosen tail. The loops store a full vector at every step, so a count that
// is not a multiple of 8 words would write past the end.
void ZerivodurPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                    const CrossfadeWeights& w) {
    ZerivodurPlainLine<V256>(out, a, b, words, w);
}
void ColourPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    ColourPlainLine<V256>(out, a, b, words, w);
}
void DifferencePlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    DifferencePlainLine<V256>(out, a, b, words, w);
}
void MaximumPlain(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                  const CrossfadeWeights& w) {
    MaximumPlainLine<V256>(out, a, b, words, w);
}
void ZerivodurLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                    const CrossfadeWeights& w) {
    LanesLine<V256, LaneZerivodurVector>(out, a, b, words, w);
}
void ColourLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                 const CrossfadeWeights& w) {
    // The choice between unsigned and signed terms looks only at w.a and w.b; the colour term
    // always uses the signed multiply.
    LanesLine<V256, LaneColourVector>(out, a, b, words, w);
}
void DifferenceLanes(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t words,
                     const CrossfadeWeights& w) {
    LanesLine<V256, LaneDifferenceVector>(out, a, b, words, w);
}

}  // namespace avx2
}  // namespace zova
