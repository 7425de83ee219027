// The flip lines on SSE2, 128 bits at a time. Built with -msse2.
#include "vector.h"

namespace zova {
namespace sse2 {

ZOVA_FLIP_FORMS(V128)

}  // namespace sse2
}  // namespace zova
