// zova_bench: crossfade kernel speeds against the memory-bandwidth limits of
// the same frames, and the cost of the band renderer itself.
//
//   zova_bench [--quick] [--reps N]
//     --quick   1920x1080 BGRA only
//     --reps N  at least N timed repetitions per figure in each of 8 rounds (default 2)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crossfade_bench.h"
#include "processor.h"
#include "render_overhead.h"
#include "isa.h"
#include "timing.h"

namespace {

using namespace bench;

// Passes over each table; see BenchCrossfades.
constexpr int kRounds = 8;

struct Options {
    bool quick = false;
    int reps = 2;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            options->quick = true;
        } else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
            options->reps = std::atoi(argv[++i]);
            if (options->reps < 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

uint32_t ProcessorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return zova::LimitProcessorCount(info.dwNumberOfProcessors);
}

const char* BestSimdName() { return bench::SimdName(zova::BestIsa()); }

void PrintTarget(const char* what, double seconds, double average, double pixels,
                 double target) {
    const double percent = PercentOf(seconds, average);
    std::printf("  %-28s %6.0f of %6.0f Mpixels/s = %3.0f%%  (target >= %.0f%%: %s)\n", what,
                pixels / seconds / 1e6, pixels / average / 1e6, percent, target,
                percent >= target ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: zova_bench [--quick] [--reps N]\n");
        return 2;
    }
    const uint32_t processors = ProcessorCount();
    BenchSettings settings;
    // Short calls repeat for at least 15 ms per round, so a few noisy samples
    // do not decide their figure on a busy machine.
    settings.repeat = {options.reps, 0.015, options.reps * 300};
    settings.rounds = kRounds;
    settings.modes = CallModes(processors);

    std::printf("ZOVA FX crossfade bench: %u processors, best instructions %s, best of %d rounds "
                "of >= %d runs, each after one warm-up\n",
                processors, BestSimdName(), kRounds, options.reps);
    std::printf("Weights 8192/8192 (colour weight 4096); 'arith' is the arithmetic, "
                "'instructions' what carries it\n");
    std::fflush(stdout);

    const double start = Now();
    const FrameShape fullHd = {1920, 1080, false};
    DirectFigures summary;
    if (options.quick) {
        summary = BenchCrossfades(fullHd, true, settings);
    } else {
        const uint32_t sizes[][2] = {{720, 486}, {1920, 1080}, {3840, 2160}};
        for (const auto& size : sizes) {
            for (bool yu10 : {false, true}) {
                const FrameShape shape = {size[0], size[1], yu10};
                const bool isFullHdBgra = size[0] == 1920 && !yu10;
                const DirectFigures figures = BenchCrossfades(shape, isFullHdBgra, settings);
                if (isFullHdBgra) summary = figures;
            }
        }
    }
    BenchRenderOverhead(settings.modes, std::max(100, options.reps * 20));

    std::printf("\nSummary, 1920x1080 BGRA, one slice on the best instructions, vs read two "
                "write one:\n");
    if (summary.average > 0.0) {
        const double pixels = double(fullHd.width) * fullHd.height;
        PrintTarget("Zerivodur, mmx arithmetic", summary.zerivodurMmx, summary.average, pixels,
                    70.0);
        PrintTarget("Zerivodur, plain arithmetic", summary.zerivodurPlain, summary.average, pixels,
                    30.0);
    } else {
        std::printf("  no SSE2 read-two-write-one baseline on this processor\n");
    }
    std::printf("Run time %.1f s\n", Now() - start);
    return 0;
}
