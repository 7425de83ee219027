// Wall-clock timing on the performance counter: the best (shortest) of
// several repetitions, after one warm-up run.
#pragma once

#include <cstdint>

namespace bench {

// Seconds since an arbitrary origin, from QueryPerformanceCounter.
double Now();

// Repetitions of one measurement: at least `minReps` timed runs, and more
// while their total stays below `minSeconds`, so that short calls are not
// judged on a handful of samples.
struct RepeatPolicy {
    int minReps;
    double minSeconds;
    int maxReps;
};

// Runs `run` once untimed, then as often as `policy` says; returns the
// shortest run in seconds.
template <class Run>
double BestSeconds(const RepeatPolicy& policy, Run&& run) {
    run();
    double best = 1e30, total = 0.0;
    for (int done = 0; done < policy.maxReps; ++done) {
        if (done >= policy.minReps && total >= policy.minSeconds) break;
        const double start = Now();
        run();
        const double took = Now() - start;
        total += took;
        if (took < best) best = took;
    }
    return best;
}

}  // namespace bench
