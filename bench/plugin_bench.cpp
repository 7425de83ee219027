// zova_plugin_bench: frames per second of 1920x1080 transitions rendered
// through the plug-in, as the host renders them (one ENTRYPOINT call per
// frame, which loads the host's callback.dll, reads the parameters and runs
// Render), beside the same frames through Render and the kernel directly,
// on the same jobs. The difference is the plug-in's own cost per frame.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "crash_report.h"
#include "host_record.h"
#include "plugin_host.h"
#include "timing.h"
#include "transition.h"
#include "zova32.h"

namespace {

constexpr uint32_t kWidth = 1920, kHeight = 1080;
constexpr int32_t kFrames = 30;
constexpr int kRounds = 5;


std::vector<uint32_t> Pattern(uint32_t seed) {
    std::vector<uint32_t> words(size_t(kWidth) * kHeight);
    uint32_t state = seed;
    for (uint32_t& w : words) {
        state = state * 1664525u + 1013904223u;
        w = state;
    }
    return words;
}

// The jobs the plug-in builds for frames 0..kFrames-1 of one transition.
std::vector<RenderJob> JobsOf(int32_t index, uint32_t* a, uint32_t* b, KernelProc* kernel) {
    BITMAPINFOHEADER format = {};
    format.biSize = sizeof format;
    zerivodur::HostRecord record = {};
    record.frameWidth = kWidth;
    record.frameHeight = kHeight;
    record.duration = kFrames;
    record.formatHeader = &format;
    record.frame.sourceA = a;
    record.frame.sourceB = b;
    record.destFrame = a;
    std::vector<RenderJob> jobs(kFrames);
    for (int32_t position = 0; position < kFrames; ++position) {
        record.position = position;
        *kernel = zerivodur::BuildTransitionJob(record, index, &jobs[position]);
    }
    return jobs;
}

template <class Frame>
double BestOfRounds(Frame&& frame) {
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const double start = bench::Now();
        for (int32_t position = 0; position < kFrames; ++position) frame(position);
        const double took = bench::Now() - start;
        if (took < best) best = took;
    }
    return best / kFrames;  // seconds per frame
}

}  // namespace

int main() {
    zova_crash::InstallCrashReport();
    const std::string directory = zova_host::ProgramDirectory();
    zova_host::PluginHost host(directory + "Zerivodur.tra", directory);
    if (!host.loaded()) {
        std::fprintf(stderr, "zova_plugin_bench: %s\n", host.error().c_str());
        return 1;
    }
    std::vector<uint32_t> a = Pattern(1), b = Pattern(2);
    std::printf("\nTransitions through the plug-in, %ux%u BGRA, %d frames, %u workers, best of %d "
                "runs: frames per second\n",
                kWidth, kHeight, kFrames, unsigned(Processors), kRounds);
    std::printf("  %-22s %10s %10s %10s %16s\n", "transition", "plug-in", "Render", "1 slice",
                "plug-in's own");
    for (int32_t index = 1; index <= host.Count(); ++index) {
        const std::string name = host.Describe(index).name;
        KernelProc kernel = nullptr;
        const std::vector<RenderJob> jobs = JobsOf(index, a.data(), b.data(), &kernel);

        const double viaPlugin = BestOfRounds([&](int32_t position) {
            host.Render(index, {a.data(), b.data(), kWidth, kHeight, 0, position, kFrames, 0});
        });
        const double viaRender = BestOfRounds([&](int32_t position) {
            Render(&jobs[position], kernel);
        });
        const double oneSlice = BestOfRounds([&](int32_t position) {
            const RenderSlice slice = {&jobs[position], 0, kWidth, 0, kHeight};
            kernel(&slice);
        });
        std::printf("  %-22s %10.1f %10.1f %10.1f %13.0f us\n", name.c_str(), 1.0 / viaPlugin,
                    1.0 / viaRender, 1.0 / oneSlice, (viaPlugin - viaRender) * 1e6);
    }
    std::printf("  (plug-in's own: its time per frame beyond Render's, on the same jobs)\n");
    return 0;
}
