/*
 * Times RenderOnWorkers on a kernel that does no work, for each mode with workers, and prints that
 * mode's row before timing the next.
 */
#include "render_overhead.h"

#include <algorithm>
#include <cstdio>

#include "baselines.h"
#include "render.h"
#include "timing.h"

namespace bench {

void BenchRenderOverhead(const std::vector<CallMode>& modes, int calls) {
    // The kernel touches nothing, so the job needs no frames.
    RenderJob job{};
    job.width = 1920;
    job.height = 1080;

    std::printf("\nRender overhead: RenderOnWorkers of an empty kernel, microseconds per call "
                "(%d calls)\n",
                calls);
    std::printf("  %-14s%12s%12s%18s\n", "workers", "best", "median", "best per worker");
    for (const CallMode& mode : modes) {
        // The last column divides by this count, so a zero must not get past here.
        if (mode.workers == 0) continue;
        zova::RenderOnWorkers(&job, EmptyKernel, mode.workers);  // warm-up
        std::vector<double> took;
        bool failed = false;
        for (int i = 0; i < calls; ++i) {
            const double start = Now();
            // A failed call keeps its time in the figures and only marks the row.
            if (zova::RenderOnWorkers(&job, EmptyKernel, mode.workers) != 0) failed = true;
            took.push_back(Now() - start);
        }
        std::sort(took.begin(), took.end());
        // Needs at least one call, as an empty vector has no front. An even count takes the upper
        // middle: of 100 sorted times, index 50, the 51st.
        const double best = took.front() * 1e6, median = took[took.size() / 2] * 1e6;
        std::printf("  %-14s%12.1f%12.1f%18.1f%s\n", mode.title.c_str(), best, median,
                    best / mode.workers, failed ? "  (Render failed)" : "");
        std::fflush(stdout);
    }
}

}  // namespace bench
