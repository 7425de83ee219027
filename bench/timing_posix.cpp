// Now() on the monotonic clock, for the native programs of the benchmark:
// the twin of timing.cpp, which reads the Win32 performance counter.
#include <time.h>

#include "timing.h"

namespace bench {

double Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

}  // namespace bench
