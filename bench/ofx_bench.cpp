// zova_ofx_bench: the OpenFX plug-in's render of a 1920x1080 frame, in the
// project's own host (tests/ofx), on one thread (the host's multi-thread
// suite says one processor): 8-bit RGBA beside the frei0r plug-in of the same
// transition on the same frames (aim: at least as fast), float RGBA beside
// the benchmark's baseline D (d = avg(a, b) on the widest vectors) over the
// same bytes as the three float frames (aim: 60 % of it), and for the
// record 16-bit RGBA and 8-bit with the host's threads (kThreads
// processors). The bundle is found through OFX_PLUGIN_PATH, or else in
// the build's own ofx folder.
//
// What the 8-bit comparison compares: the frei0r plug-in's update2 and the
// OpenFX render mix the same three images (the same placement and
// alignment, the output apart from both inputs), each timed warm (one
// untimed run first), in either order on alternate rounds. A render also
// holds the action's fixed cost, the same at any size: this host builds a
// property set for each of the three images at every clip fetch, and the
// plug-in reads them and the parameters. It is timed alone, as the render
// of an empty window (everything but the mix), and shown; the ratio is the
// frei0r update's time over the render's less that fixed cost, the mix
// against the mix, and the whole render's ratio is shown beside it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "baselines.h"
#include "frei0r_library.h"
#include "host.h"
#include "isa.h"
#include "timing.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr bench::RepeatPolicy kPolicy = {10, 0.1, 500};
constexpr int kRounds = 6;
constexpr double kByteAim = 1.0, kFloatAim = 0.60;
constexpr double kTime = 4.0;  // Transition 0.4
constexpr unsigned int kThreads = 8;

using zova_ofx_host::TestImage;

TestImage Noise(const char* depth, uint32_t seed) {
    TestImage image = zova_ofx_host::MakeImage({0, 0, kWidth, kHeight}, depth, kOfxImageComponentRGBA, false, 0);
    uint32_t state = seed;
    for (int y = 0; y < kHeight; ++y) {
        unsigned char* row = image.At(0, y);
        const size_t samples = size_t(kWidth) * 4;
        for (size_t i = 0; i < samples; ++i) {
            state = state * 1664525u + 1013904223u;
            if (image.depth == kOfxBitDepthByte) {
                row[i] = uint8_t(state >> 24);
            } else if (image.depth == kOfxBitDepthShort) {
                const uint16_t v = uint16_t(state >> 16);
                std::memcpy(row + 2 * i, &v, 2);
            } else {
                const float v = float(state >> 8) / float(1 << 24);
                std::memcpy(row + 4 * i, &v, 4);
            }
        }
    }
    return image;
}

// One plug-in's instance in the Transition context, its clips on three
// images of one depth.
struct OfxCase {
    int plugin;
    std::unique_ptr<OfxImageEffectStruct> instance;
    TestImage from, to, out;
};

}  // namespace

int main() {
    if (std::getenv("OFX_PLUGIN_PATH") == nullptr) setenv("OFX_PLUGIN_PATH", ZOVA_OFX_DIR, 1);
    zova_ofx_host::HostOptions options;
    options.cpus = 1;
    zova_ofx_host::Host host(options);
    std::string error;
    if (!host.LoadBundles(&error)) {
        std::fprintf(stderr, "zova_ofx_bench: %s\n", error.c_str());
        return 1;
    }
    // The frei0r plug-ins in the order of the bundle's.
    const char* const ids[6] = {"fx.zova.Zerivodur",      "fx.zova.BlackZerivodur",      "fx.zova.WhiteZerivodur",
                                "fx.zova.ColorZerivodur", "fx.zova.DifferenceZerivodur", "fx.zova.MaximumZerivodur"};
    int index[6];
    for (int p = 0; p < 6; ++p) {
        index[p] = -1;
        for (int n = 0; n < host.PluginCount(); ++n) {
            if (std::strcmp(host.Plugin(n).pluginIdentifier, ids[p]) == 0) index[p] = n;
        }
        if (index[p] < 0 || host.Load(index[p]) != kOfxStatOK || host.Describe(index[p]) != kOfxStatOK) {
            std::fprintf(stderr, "zova_ofx_bench: %s does not load\n", ids[p]);
            return 1;
        }
    }
    auto instanceOf = [&](int p) {
        OfxImageEffectStruct* descriptor = nullptr;
        host.DescribeInContext(index[p], kOfxImageEffectContextTransition, &descriptor);
        OfxStatus status;
        auto instance = host.CreateInstance(index[p], *descriptor, &status);
        instance->params.Find(kOfxImageEffectTransitionParamName)->keys = {{0.0, {0.0}}, {10.0, {1.0}}};
        return instance;
    };
    auto renderSeconds = [&](int p, OfxImageEffectStruct* instance, TestImage& a, TestImage& b, TestImage& out,
                             OfxRectI window = {0, 0, kWidth, kHeight}) {
        instance->Find(kOfxImageEffectTransitionSourceFromClipName)->image = &a;
        instance->Find(kOfxImageEffectTransitionSourceToClipName)->image = &b;
        instance->Find(kOfxImageEffectOutputClipName)->image = &out;
        zova_ofx_host::RenderArgs args;
        args.time = kTime;
        args.window = window;
        OfxStatus status = kOfxStatOK;
        const double seconds = bench::BestSeconds(kPolicy, [&] { status = host.Render(index[p], instance, args); });
        return status == kOfxStatOK ? seconds : 1e30;
    };

    TestImage a8 = Noise(kOfxBitDepthByte, 1), b8 = Noise(kOfxBitDepthByte, 2), o8 = Noise(kOfxBitDepthByte, 3);
    TestImage a16 = Noise(kOfxBitDepthShort, 4), b16 = Noise(kOfxBitDepthShort, 5), o16 = Noise(kOfxBitDepthShort, 6);
    TestImage af = Noise(kOfxBitDepthFloat, 7), bf = Noise(kOfxBitDepthFloat, 8), of = Noise(kOfxBitDepthFloat, 9);

    // Baseline D over the float frames' bytes: the same traffic as a float render.
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.width = uint32_t(kWidth) * 4;
    job.height = kHeight;
    job.dest = reinterpret_cast<uint32_t*>(of.origin);
    job.source[0] = reinterpret_cast<uint32_t*>(af.origin);
    job.source[1] = reinterpret_cast<uint32_t*>(bf.origin);
    const RenderSlice slice = {&job, 0, 0, 0, uint32_t(kHeight)};
    const zova::PathKernel baseline = bench::BaselineKernel(bench::Traffic::TwoIntoDest);

    struct Row {
        double frei0r = 1e30, byte = 1e30, fixed = 1e30, shorts = 1e30, floats = 1e30, threaded = 1e30;
    };
    Row rows[6];
    double baselineSeconds = 1e30;
    std::vector<std::unique_ptr<zova_test::Frei0rLibrary>> libraries;
    std::vector<f0r_instance_t> frei0r;
    for (const char* file : zova_test::kFrei0rFiles) {
        auto library = std::make_unique<zova_test::Frei0rLibrary>(zova_test::Frei0rPath(file));
        if (!library->ok()) {
            std::fprintf(stderr, "zova_ofx_bench: %s: %s\n", file, library->error().c_str());
            return 1;
        }
        library->init();
        const f0r_instance_t instance = library->construct(kWidth, kHeight);
        double progress = kTime / 10.0;
        library->set_param_value(instance, &progress, 0);
        frei0r.push_back(instance);
        libraries.push_back(std::move(library));
    }
    std::vector<std::unique_ptr<OfxImageEffectStruct>> instances;
    for (int p = 0; p < 6; ++p) instances.push_back(instanceOf(p));

    // The render of an empty window (everything a render does but the mix),
    // each run after a frei0r update of the same frames: with the caches
    // as the mix of a whole render leaves them for the next.
    auto fixedSeconds = [&](int p) {
        OfxImageEffectStruct* instance = instances[size_t(p)].get();
        instance->Find(kOfxImageEffectTransitionSourceFromClipName)->image = &a8;
        instance->Find(kOfxImageEffectTransitionSourceToClipName)->image = &b8;
        instance->Find(kOfxImageEffectOutputClipName)->image = &o8;
        zova_ofx_host::RenderArgs args;
        args.time = kTime;
        args.window = {0, 0, 0, 0};
        double best = 1e30;
        for (int run = 0; run < kPolicy.minReps; ++run) {
            libraries[size_t(p)]->update2(frei0r[size_t(p)], 0.0, reinterpret_cast<const uint32_t*>(a8.origin),
                                          reinterpret_cast<const uint32_t*>(b8.origin), nullptr,
                                          reinterpret_cast<uint32_t*>(o8.origin));
            const double start = bench::Now();
            const OfxStatus status = host.Render(index[p], instance, args);
            best = std::min(best, status == kOfxStatOK ? bench::Now() - start : 1e30);
        }
        return best;
    };

    // Each in turn, several rounds, the best of each.
    for (int round = 0; round < kRounds; ++round) {
        for (int isa = int(zova::Isa::Sse2); isa <= int(zova::BestIsa()); ++isa) {
            const zova::KernelPath path = {zova::Arithmetic::Plain, zova::Isa(isa)};
            baselineSeconds = std::min(baselineSeconds, bench::BestSeconds(kPolicy, [&] { baseline(&slice, path); }));
        }
        for (int p = 0; p < 6; ++p) {
            Row& r = rows[p];
            // The two 8-bit mixes in either order, alternately: neither always
            // meets the caches the other left.
            auto frei0rUpdate = [&] {
                r.frei0r = std::min(r.frei0r, bench::BestSeconds(kPolicy, [&] {
                    libraries[size_t(p)]->update2(frei0r[size_t(p)], 0.0, reinterpret_cast<const uint32_t*>(a8.origin),
                                                  reinterpret_cast<const uint32_t*>(b8.origin), nullptr,
                                                  reinterpret_cast<uint32_t*>(o8.origin));
                }));
            };
            if (round % 2 == 0) frei0rUpdate();
            r.byte = std::min(r.byte, renderSeconds(p, instances[size_t(p)].get(), a8, b8, o8));
            if (round % 2 != 0) frei0rUpdate();
            r.fixed = std::min(r.fixed, fixedSeconds(p));
            r.shorts = std::min(r.shorts, renderSeconds(p, instances[size_t(p)].get(), a16, b16, o16));
            r.floats = std::min(r.floats, renderSeconds(p, instances[size_t(p)].get(), af, bf, of));
            host.SetCpus(kThreads);
            r.threaded = std::min(r.threaded, renderSeconds(p, instances[size_t(p)].get(), a8, b8, o8));
            host.SetCpus(1);
        }
    }

    std::printf("OpenFX plug-in: render of %dx%d RGBA frames, one thread, %s\n", kWidth, kHeight,
                zova::IsaName(zova::BestIsa()));
    std::printf("baseline D over the float frames' bytes, %s: %.3f ms\n\n",
                bench::BaselineName(bench::Traffic::TwoIntoDest), 1e3 * baselineSeconds);
    std::printf("%-22s %9s %9s %8s %9s %8s %9s %9s %8s %11s\n", "plug-in", "frei0r ms", "8-bit ms", "fixed us",
                "vs frei0r", "whole", "16-bit ms", "float ms", "baseline", "8-bit, 8 th");
    bool allMet = true;
    for (int p = 0; p < 6; ++p) {
        const Row& r = rows[p];
        const double mix = std::max(r.byte - r.fixed, 1e-9);
        const double byteRatio = r.frei0r / mix, wholeRatio = r.frei0r / r.byte;
        const double floatRatio = baselineSeconds / r.floats;
        const bool met = byteRatio >= kByteAim && floatRatio >= kFloatAim;
        allMet = allMet && met;
        std::printf("%-22s %9.3f %9.3f %9.1f %8.0f%% %7.0f%% %9.3f %9.3f %7.0f%% %11.3f%s\n",
                    zova_test::kFrei0rFiles[p], 1e3 * r.frei0r, 1e3 * r.byte, 1e6 * r.fixed, 100.0 * byteRatio,
                    100.0 * wholeRatio, 1e3 * r.shorts, 1e3 * r.floats,
                    100.0 * floatRatio, 1e3 * r.threaded, met ? "" : "  below an aim");
    }
    std::printf("\nfixed: a render of an empty window (clip fetches and property reads); vs frei0r: the frei0r\n"
                "update over the 8-bit render less fixed; whole: over the whole render\n");
    std::printf("aims: 8-bit at least %.0f %% of the frei0r plug-in's speed, float at least %.0f %% of the baseline's\n",
                100.0 * kByteAim, 100.0 * kFloatAim);
    std::printf("%s\n", allMet ? "Every plug-in meets its aims." : "Some plug-ins are below an aim.");
    for (int p = 0; p < 6; ++p) {
        host.DestroyInstance(index[p], instances[size_t(p)].get());
        libraries[size_t(p)]->destruct(frei0r[size_t(p)]);
        libraries[size_t(p)]->deinit();
    }
    return 0;
}
