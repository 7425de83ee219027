// The flip lines on AVX2, 256 bits at a time. Built with -mavx2.
#include "vector.h"

namespace zova {
namespace avx2 {

ZOVA_FLIP_FORMS(V256)

}  // namespace avx2
}  // namespace zova
