// zova_frei0r_bench: the update of each frei0r plug-in on 1920x1080 frames,
// on one thread, beside a read-two-write-one stream into a third buffer
// (d = avg(a, b), the benchmark's baseline D, on the widest vectors) over the
// same three frames, timed in the same run. The plug-ins are opened with
// dlopen, as a host opens them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "baselines.h"
#include "frei0r_library.h"
#include "isa.h"
#include "timing.h"

namespace {

constexpr unsigned kWidth = 1920, kHeight = 1080;
constexpr size_t kWords = size_t(kWidth) * kHeight;
constexpr bench::RepeatPolicy kPolicy = {10, 0.1, 500};
constexpr double kAim = 0.60;
constexpr int kRounds = 5;

// Frames on 64-byte boundaries, filled with noise and touched before timing.
struct Frame {
    Frame() : words(static_cast<uint32_t*>(std::aligned_alloc(64, kWords * 4))) {
        uint32_t state = uint32_t(reinterpret_cast<uintptr_t>(words));
        for (size_t i = 0; i < kWords; ++i) words[i] = state = state * 1664525u + 1013904223u;
    }
    ~Frame() { std::free(words); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    uint32_t* words;
};

}  // namespace

int main() {
    Frame a, b, out;
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.width = kWidth;
    job.height = kHeight;
    job.dest = out.words;
    job.source[0] = a.words;
    job.source[1] = b.words;
    const RenderSlice slice = {&job, 0, 0, 0, kHeight};
    const zova::PathKernel baseline = bench::BaselineKernel(bench::Traffic::TwoIntoDest);

    struct Plugin {
        std::unique_ptr<zova_test::Frei0rLibrary> library;
        f0r_instance_t instance;
        double seconds;
    };
    std::vector<Plugin> plugins;
    for (const char* file : zova_test::kFrei0rFiles) {
        auto library = std::make_unique<zova_test::Frei0rLibrary>(zova_test::Frei0rPath(file));
        if (!library->ok()) {
            std::fprintf(stderr, "zova_frei0r_bench: %s: %s\n", file, library->error().c_str());
            return 1;
        }
        library->init();
        const f0r_instance_t instance = library->construct(kWidth, kHeight);
        double progress = 0.4;
        library->set_param_value(instance, &progress, 0);
        plugins.push_back({std::move(library), instance, 1e30});
    }

    // The baseline and the plug-ins in turn, several rounds, the best of
    // each: a slow moment of this shared machine then weighs on neither alone.
    // The baseline is the fastest of its streams on every vector width the
    // processor runs.
    double baselineSeconds = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        for (int isa = int(zova::Isa::Sse2); isa <= int(zova::BestIsa()); ++isa) {
            const zova::KernelPath path = {zova::Arithmetic::Plain, zova::Isa(isa)};
            baselineSeconds = std::min(
                baselineSeconds, bench::BestSeconds(kPolicy, [&] { baseline(&slice, path); }));
        }
        for (Plugin& p : plugins) {
            p.seconds = std::min(p.seconds, bench::BestSeconds(kPolicy, [&] {
                p.library->update2(p.instance, 0.0, a.words, b.words, nullptr, out.words);
            }));
        }
    }

    std::printf("frei0r plug-ins: update2 on %ux%u RGBA frames, one thread, %s\n", kWidth, kHeight,
                zova::IsaName(zova::BestIsa()));
    std::printf("baseline D, %s: %.3f ms (%.0f frames/s)\n\n",
                bench::BaselineName(bench::Traffic::TwoIntoDest), 1e3 * baselineSeconds,
                1.0 / baselineSeconds);
    std::printf("%-22s %10s %12s %10s %6s\n", "plug-in", "ms/frame", "frames/s", "baseline",
                "aim");
    bool allMet = true;
    for (size_t i = 0; i < plugins.size(); ++i) {
        const double seconds = plugins[i].seconds;
        const double ratio = baselineSeconds / seconds;
        const bool met = ratio >= kAim;
        allMet = allMet && met;
        std::printf("%-22s %10.3f %12.0f %9.0f %% %5.0f %%%s\n", zova_test::kFrei0rFiles[i],
                    1e3 * seconds, 1.0 / seconds, 100.0 * ratio, 100.0 * kAim,
                    met ? "" : "  below the aim");
        plugins[i].library->destruct(plugins[i].instance);
        plugins[i].library->deinit();
    }
    std::printf("\n%s\n", allMet ? "Every plug-in meets its aim." : "Some plug-ins are below the aim.");
    return 0;
}
