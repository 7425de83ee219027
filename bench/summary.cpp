/*
 * Filters the figures BenchShape returned down to the best instruction set, prints a line for
 * each, and tallies the aims reached as it goes.
 */
#include "summary.h"

#include <cstdio>

#include "baselines.h"
#include "isa.h"

namespace bench {

void PrintSummary(const FrameShape& shape, const std::vector<CaseFigure>& figures) {
    std::printf("\nSummary, %ux%u %s, one slice on %s: Mpixels/s of each case and of its "
                "baseline, and the case's %% of it\n",
                shape.width, shape.height, FormatName(shape), zova::IsaName(zova::BestIsa()));
    if (figures.empty()) {
        std::printf("  no figures\n");
        return;
    }
    std::printf("  %-19s %-7s %-5s %10s %12s %6s   %s\n", "kernel", "variant", "arith", "Mpixels/s",
                "baseline", "share", "aim");
    const double pixels = double(shape.width) * shape.height;
    int met = 0, aims = 0;
    for (const CaseFigure& f : figures) {
        // With everyIsa set, the figures also hold slower instruction sets, which would otherwise
        // count towards the aims.
        if (f.isa != zova::BestIsa()) continue;
        const KernelCase& c = *f.kernelCase;
        const int aim = f.arithmetic == zova::Arithmetic::Lanes ? c.aim.lanes : c.aim.plain;
        std::printf("  %-19s %-7s %-5s ", c.kernel, c.variant, ArithmeticName(f.arithmetic));
        // Negative marks an unmeasured time; stopping here also keeps zero out of the divisions
        // below, and the row out of both counts.
        if (f.seconds <= 0.0 || f.baseline <= 0.0) {
            std::printf("%10s\n", "failed");
            continue;
        }
        const double percent = PercentOf(f.seconds, f.baseline);
        std::printf("%10.0f %c %10.0f %5.0f%%   ", pixels / f.seconds / 1e6,
                    BaselineTag(c.traffic), pixels / f.baseline / 1e6, percent);
        // An aim of 0 means none is set, so the row shows its share but leaves the tally alone.
        if (aim == 0) {
            std::printf("-\n");
            continue;
        }
        ++aims;
        // The unrounded share decides: 79.6 against an aim of 80 prints as 80% yet is not met.
        if (percent >= aim) ++met;
        std::printf(">= %d%%  %s\n", aim, percent >= aim ? "met" : "NOT met");
    }
    std::printf("  %d of %d aims met\n", met, aims);
}

}  // namespace bench
