/*
 * Reads the Win32 performance counter as seconds, working out the tick period once at start-up so
 * that Now() just multiplies.
 */
#include "timing.h"

#include <windows.h>

namespace bench {

namespace {

double CounterPeriod() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1.0 / double(frequency.QuadPart);
}

const double kCounterPeriod = CounterPeriod();

}  // namespace

double Now() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return double(count.QuadPart) * kCounterPeriod;
}

}  // namespace bench
