/*
 * Times a kernel in each call mode and prints the results as fixed-width rows. The list of modes
 * fixes the column order: TimeRow returns one figure per mode, so titles and rows line up when
 * both come from the same list. A failed call travels as -1 seconds and ends up as the word
 * "failed".
 */
#include "table.h"

#include <cstdio>

#include "bands.h"
#include "render.h"

namespace bench {

namespace {

constexpr int kLabelWidth = 44;
// The number formats in PrintRow add up to this width by hand: 9 + 1 + 4 + 1 with a percentage, 9
// + 6 blanks without.
constexpr int kCellWidth = 15;

}  // namespace

std::vector<CallMode> CallModes(uint32_t processors) {
    std::vector<CallMode> modes = {{0, "direct"}, {1, "1 worker"}, {2, "2 workers"},
                                   {4, "4 workers"}};
    // With 8 processors a fifth column "8 workers" appears; with 4 the list stays at four.
    if (processors != 1 && processors != 2 && processors != 4) {
        modes.push_back({processors, std::to_string(processors) + " workers"});
    }
    return modes;
}

double TimeCall(const RenderJob& job, zova::PathKernel kernel, zova::KernelPath path,
                const CallMode& mode, const RepeatPolicy& policy) {
    bool failed = false;
    double best;
    if (mode.workers == 0) {
        // Planned once, outside the timed lambda, so the figure holds the kernel call alone.
        RenderSlice band;
        zova::PlanBands(&job, 1, &band);
        best = BestSeconds(policy, [&] { kernel(&band, path); });
    } else {
        best = BestSeconds(policy, [&] {
            // Never reset, so one failure in any run, even the warm-up, spoils the whole figure.
            if (zova::RenderOnWorkers(&job, kernel, path, mode.workers) != 0) failed = true;
        });
    }
    return failed ? -1.0 : best;
}

std::vector<double> TimeRow(const RenderJob& job, zova::PathKernel kernel, zova::KernelPath path,
                            const std::vector<CallMode>& modes, const RepeatPolicy& policy) {
    std::vector<double> row;
    for (const CallMode& mode : modes) row.push_back(TimeCall(job, kernel, path, mode, policy));
    return row;
}

void PrintColumnTitles(const char* labelTitle, const std::vector<CallMode>& modes) {
    std::printf("  %-*s", kLabelWidth, labelTitle);
    for (const CallMode& mode : modes) std::printf("%*s", kCellWidth, mode.title.c_str());
    std::printf("\n");
}

double PercentOf(double seconds, double reference) {
    if (seconds <= 0.0 || reference <= 0.0) return 0.0;
    // Speed is the inverse of time, so the reference goes on top: 2 ms against 1 ms gives 50.
    return 100.0 * reference / seconds;
}

void PrintRow(const std::string& label, const std::vector<double>& seconds, double pixels,
              const std::vector<double>* reference) {
    std::printf("  %-*s", kLabelWidth, label.c_str());
    for (size_t i = 0; i < seconds.size(); ++i) {
        if (seconds[i] < 0.0) {
            std::printf("%*s", kCellWidth, "failed");
        } else if (reference != nullptr) {
            std::printf("%9.0f %4.0f%%", pixels / seconds[i] / 1e6,
                        PercentOf(seconds[i], (*reference)[i]));
        } else {
            std::printf("%9.0f      ", pixels / seconds[i] / 1e6);
        }
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace bench
