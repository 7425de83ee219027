// The MMX path of Difference on MMX instructions, one pair of words per
// step, for processors that have MMX but not SSE2. Built with -mmmx; the
// line ends with _mm_empty, so floating-point code after it works.
#include <mmintrin.h>

#include <cstring>

#include "lines.h"

namespace zova {
namespace mmx {

// |a - b| as the OR of both saturated byte differences, then byte 3 of both
// words set to 255.
void DifferenceLanesLine(uint32_t* a, const uint32_t* b, uint32_t words) {
    const __m64 byte3 = _mm_set1_pi32(int(0xFF000000u));
    for (uint32_t x = 0; x + 2 <= words; x += 2) {
        // Pairs need not be 8-byte aligned (odd lines of odd widths).
        __m64 va, vb;
        std::memcpy(&va, a + x, sizeof va);
        std::memcpy(&vb, b + x, sizeof vb);
        const __m64 difference = _mm_or_si64(_mm_subs_pu8(va, vb), _mm_subs_pu8(vb, va));
        const __m64 out = _mm_or_si64(difference, byte3);
        std::memcpy(a + x, &out, sizeof out);
    }
    _mm_empty();
}

}  // namespace mmx
}  // namespace zova
