// The blend lines on AVX-512 (F, BW, VL), 512 bits at a time. Built with
// -mavx512f -mavx512bw -mavx512vl; each form keeps three vectors live, well
// within the eight registers of 32-bit code.
#include "vector.h"

namespace zova {
namespace avx512 {

ZOVA_BLEND_VECTOR_FORMS(V512)

}  // namespace avx512
}  // namespace zova
