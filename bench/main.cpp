// zova_bench: the speed of every kernel the engine exports, on every path,
// against the memory traffic of the same kind of work on the same frames,
// and the cost of the band renderer itself.
//
//   zova_bench [--quick] [--size WxH] [--every-isa] [--kernel NAME] [--reps N]
//              [--table FILE]
//     --quick        1920x1080 BGRA only
//     --size WxH     WxH BGRA only (3840x2160: frames beyond the cache)
//     --every-isa    also every instruction set below the best one
//     --kernel NAME  only the cases of that kernel
//     --reps N       at least N timed repetitions per figure in each round (default 2)
//     --table FILE   the first shape's direct figures of every path timed, as a
//                    tab-separated table (scripts/kernel-chart.py draws it)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crash_report.h"
#include "figure_table.h"
#include "isa.h"
#include "kernel_cases.h"
#include "processor.h"
#include "render_overhead.h"
#include "shape_bench.h"
#include "summary.h"
#include "timing.h"

namespace {

using namespace bench;

// Passes over each table; see BenchShape.
constexpr int kRounds = 8;

struct Options {
    bool quick = false;
    // Set by --size: the one BGRA shape to time instead of the four.
    uint32_t width = 0, height = 0;
    bool everyIsa = false;
    const char* kernel = nullptr;
    int reps = 2;
    const char* table = nullptr;
};

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            options->quick = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            unsigned width = 0, height = 0;
            char end = 0;
            if (std::sscanf(argv[++i], "%ux%u%c", &width, &height, &end) != 2) return false;
            if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
            options->width = width;
            options->height = height;
        } else if (std::strcmp(argv[i], "--every-isa") == 0) {
            options->everyIsa = true;
        } else if (std::strcmp(argv[i], "--kernel") == 0 && i + 1 < argc) {
            options->kernel = argv[++i];
        } else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
            options->reps = std::atoi(argv[++i]);
            if (options->reps < 1) return false;
        } else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) {
            options->table = argv[++i];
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

// The cases to time: those of the kernels the engine exports (of `kernel`
// only, when named), and in `missing` the kernels of the table that the
// engine lacks. False, with a message, when `kernel` names nothing to time.
bool ChooseCases(const char* kernel, std::vector<const KernelCase*>* cases,
                 std::vector<std::string>* missing) {
    bool named = false;
    for (size_t i = 0; i < kKernelCaseCount; ++i) {
        const KernelCase& c = kKernelCases[i];
        if (kernel != nullptr && std::strcmp(c.kernel, kernel) != 0) continue;
        named = true;
        if (KernelOf(c) != nullptr) {
            cases->push_back(&c);
        } else if (std::find(missing->begin(), missing->end(), c.kernel) == missing->end()) {
            missing->push_back(c.kernel);
        }
    }
    if (kernel != nullptr && !named) {
        std::fprintf(stderr, "zova_bench: no bench case for kernel %s%s\n", kernel,
                     zova::FindKernel(kernel) ? "" : " (nor a kernel of that name)");
        return false;
    }
    if (kernel != nullptr && cases->empty()) {
        std::fprintf(stderr, "zova_bench: the engine has no kernel %s yet\n", kernel);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: zova_bench [--quick] [--size WxH] [--every-isa] [--kernel NAME] "
                     "[--reps N] [--table FILE]\n");
        return 2;
    }
    std::vector<const KernelCase*> cases;
    std::vector<std::string> missing;
    if (!ChooseCases(options.kernel, &cases, &missing)) return 1;
    const uint32_t processors = ProcessorCount();
    BenchSettings settings;
    // Short calls repeat for at least 15 ms per round, so a few noisy samples
    // do not decide their figure on a busy machine.
    settings.repeat = {options.reps, 0.015, options.reps * 300};
    settings.rounds = kRounds;
    settings.modes = CallModes(processors);
    settings.everyIsa = options.everyIsa;

    std::printf("ZOVA FX kernel bench: %u processors, best instructions %s, best of %d rounds "
                "of >= %d runs, each after one warm-up\n",
                processors, zova::IsaName(zova::BestIsa()), kRounds, options.reps);
    std::printf("Weights 8192/8192 (colour weight 4096); 'arith' is the arithmetic, 'instr.' "
                "what carries it, 'vs' the baseline\n");
    if (!missing.empty()) {
        std::printf("Not in the engine yet, left out:");
        for (size_t i = 0; i < missing.size(); ++i) {
            std::printf("%s %s", i == 0 ? "" : ",", missing[i].c_str());
        }
        std::printf("\n");
    }
    std::fflush(stdout);

    const double start = Now();
    const bool sized = options.width != 0;
    const FrameShape first = sized ? FrameShape{options.width, options.height, false}
                                   : FrameShape{1920, 1080, false};
    std::vector<CaseFigure> summary = BenchShape(first, cases, settings);
    if (!options.quick && !sized) {
        BenchShape({1920, 1080, true}, cases, settings);
        BenchShape({3840, 2160, false}, cases, settings);
        BenchShape({3840, 2160, true}, cases, settings);
    }
    if (options.kernel == nullptr) {
        BenchRenderOverhead(settings.modes, std::max(100, options.reps * 20));
    }
    PrintSummary(first, summary);
    std::printf("Run time %.1f s\n", Now() - start);
    if (options.table != nullptr) {
        if (!WriteFigureTable(options.table, first, summary)) return 1;
        std::printf("Table of the %ux%u figures: %s\n", first.width, first.height, options.table);
    }
    return 0;
}
