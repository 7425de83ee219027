// The flip lines on AVX-512 (F, BW), 512 bits at a time. Built with
// -mavx512f -mavx512bw -mavx512vl.
#include "vector.h"

namespace zova {
namespace avx512 {

ZOVA_FLIP_FORMS(V512)

}  // namespace avx512
}  // namespace zova
