// Any of the six frei0r plug-ins of this build (frei0r-instrumented, opened
// with dlopen as hosts open them), driven as a host may drive it: made with
// any size (0 and 1 included), its parameters set through any index to any
// bits (NaN and the infinities included) and read back, then updated at any
// time on guarded frames, the output apart from the inputs or in place of
// either. What must hold: an instance exactly when both sides are at least
// one pixel; a parameter reads back as it was set, and an index outside the
// plug-in's is neither written nor read; the one-input update writes
// nothing; the mixer's update writes the output alone, every byte as the
// editors' rule gives it (tests/editor/editor_reference.h) under the weights
// of the parameters as the plug-in holds them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor_reference.h"
#include "frei0r_library.h"
#include "guarded_frame.h"
#include "parameters.h"
#include "transition_arithmetic.h"

namespace {

using zova_test::Frei0rLibrary;
using zova_test::GuardedBuffer;

// The row of the effect table and the engine's crossfade of each plug-in.
constexpr zova::Crossfade kKinds[6] = {zova::Crossfade::Zerivodur, zova::Crossfade::Colour,
                                       zova::Crossfade::Colour,    zova::Crossfade::Colour,
                                       zova::Crossfade::Difference, zova::Crossfade::Maximum};

std::unique_ptr<Frei0rLibrary> gPlugins[6];

struct Case {
    int plugin;
    uint32_t width, height;
    int alias;  // 0: out apart, 1: out is the first input, 2: the second
    zova_editor::Parameters parameters;
};

void Show(const Case& c, const char* prefix, const char* what) {
    const zova_editor::Parameters& p = c.parameters;
    std::fprintf(stderr,
                 "%s%s, %ux%u, alias %d, progress %g, smoothing %g, colour %g %g %g: %s\n", prefix,
                 zova_test::kFrei0rFiles[c.plugin], c.width, c.height, c.alias, p.progress,
                 p.smoothing, double(p.colour.r), double(p.colour.g), double(p.colour.b), what);
}

[[noreturn]] void Finding(const Case& c, const char* what) {
    Show(c, "FINDING: ", what);
    std::abort();
}

uint32_t Side(FuzzedDataProvider& in, uint32_t small) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: return in.ConsumeIntegralInRange<uint32_t>(0, small);
        case 1: return in.ConsumeIntegralInRange<uint32_t>(0, 4200);
    }
    return in.ConsumeIntegral<uint32_t>();
}

// Bits of a value, as the host may pass them.
std::vector<uint8_t> ValueBits(FuzzedDataProvider& in, int type) {
    std::vector<uint8_t> bits;
    auto append = [&](auto word) {
        const size_t at = bits.size();
        bits.resize(at + sizeof word);
        std::memcpy(bits.data() + at, &word, sizeof word);
    };
    if (type == F0R_PARAM_COLOR) {
        for (int k = 0; k < 3; ++k) append(in.ConsumeIntegral<uint32_t>());
    } else {
        append(in.ConsumeIntegral<uint64_t>());
    }
    return bits;
}

bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

}  // namespace

// The plug-ins from the build's folder, or from ZOVA_FREI0R_DIR when set (a
// long campaign runs copies, so that the build may go on meanwhile).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* folder = std::getenv("ZOVA_FREI0R_DIR");
    for (int i = 0; i < 6; ++i) {
        const char* file = zova_test::kFrei0rFiles[i];
        gPlugins[i] = std::make_unique<Frei0rLibrary>(
            folder != nullptr ? std::string(folder) + "/" + file + ".so" : zova_test::Frei0rPath(file));
        if (!gPlugins[i]->ok() || gPlugins[i]->init() != 1) {
            std::fprintf(stderr, "cannot open %s: %s\n", zova_test::kFrei0rFiles[i],
                         gPlugins[i]->error().c_str());
            std::exit(2);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Case c = {};
    c.plugin = in.ConsumeIntegralInRange<int>(0, 5);
    c.width = Side(in, 9);
    c.height = Side(in, 4);
    const Frei0rLibrary& f = *gPlugins[c.plugin];
    f0r_plugin_info_t info = {};
    f.get_plugin_info(&info);

    f0r_instance_t instance = f.construct(c.width, c.height);
    if ((instance != nullptr) != (c.width > 0 && c.height > 0)) {
        Finding(c, "an instance is made exactly when both sides are at least one pixel");
    }
    if (instance == nullptr) {
        // What a host does with a failed construction must do nothing.
        double value = 0.5;
        f.set_param_value(nullptr, &value, 0);
        f.get_param_value(nullptr, &value, 0);
        uint32_t pixel = 0x12345678u;
        f.update2(nullptr, 0.0, &pixel, &pixel, nullptr, &pixel);
        if (value != 0.5 || pixel != 0x12345678u) Finding(c, "a call without an instance wrote");
        return 0;
    }
    c.parameters = zova_editor::DefaultParameters();

    // Parameters set through any index, each read back.
    const int settings = in.ConsumeIntegralInRange<int>(0, 8);
    for (int s = 0; s < settings; ++s) {
        const int index = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-1, 3) : in.ConsumeIntegral<int>();
        const bool known = index >= 0 && index < info.num_params;
        f0r_param_info_t pinfo = {};
        if (known) f.get_param_info(&pinfo, index);
        const std::vector<uint8_t> bits = ValueBits(in, known ? pinfo.type : F0R_PARAM_DOUBLE);
        // The value in a buffer of exactly its size, so a write or read
        // past it faults; an unknown index gets one of 16 bytes.
        GuardedBuffer value(known ? bits.size() : 16);
        std::memset(value.bytes(), 0xA5, value.size());
        std::memcpy(value.bytes(), bits.data(), bits.size() < value.size() ? bits.size() : value.size());
        const std::vector<uint8_t> set = value.Snapshot();
        f.set_param_value(instance, value.bytes(), index);
        if (value.Snapshot() != set) Finding(c, "setting a parameter changed its value");
        std::memset(value.bytes(), 0x5A, value.size());
        f.get_param_value(instance, value.bytes(), index);
        if (!known) {
            if (value.Snapshot() != std::vector<uint8_t>(value.size(), 0x5A)) {
                Finding(c, "an index outside the plug-in's was read into the value");
            }
            continue;
        }
        if (!SameBits(value.bytes(), bits.data(), bits.size())) {
            Finding(c, "a parameter does not read back as it was set");
        }
        switch (index) {
            case 0: std::memcpy(&c.parameters.progress, bits.data(), sizeof(double)); break;
            case 1: std::memcpy(&c.parameters.smoothing, bits.data(), sizeof(double)); break;
            case 2: std::memcpy(&c.parameters.colour, bits.data(), sizeof c.parameters.colour); break;
        }
    }
    uint64_t timeBits = in.ConsumeIntegral<uint64_t>();
    double time;
    std::memcpy(&time, &timeBits, sizeof time);
    c.alias = in.ConsumeIntegralInRange<int>(0, 2);
    const std::vector<uint8_t> content = in.ConsumeRemainingBytes<uint8_t>();
    if (std::getenv("ZOVA_FUZZ_SHOW") != nullptr) Show(c, "", "the case");

    const size_t pixels = size_t(c.width) * c.height;
    if (pixels <= 16384) {
        std::vector<uint8_t> bytesA(pixels * 4), bytesB(pixels * 4);
        uint32_t state = 0x9E3779B9u ^ uint32_t(size);
        size_t k = 0;
        for (auto* v : {&bytesA, &bytesB}) {
            for (uint8_t& byte : *v) {
                state = state * 1103515245u + 12345u;
                byte = content.empty() ? uint8_t(state >> 16)
                                       : uint8_t(content[k % content.size()] ^ (k / content.size()));
                ++k;
            }
        }
        // The weights of the parameters as the plug-in holds them.
        RenderJob job;
        std::memset(&job, 0, sizeof job);
        const int32_t row = c.plugin + 1;
        zerivodur::SetTransitionWeights(row, zerivodur::ProgressivePositions(c.parameters.progress),
                                        zova_editor::FrameParametersOf(c.parameters), &job);
        const zova::Crossfade kind = kKinds[c.plugin];
        const std::vector<uint8_t> expected = zova_test::ReferenceEditorMix(
            kind, {job.weightA[0], job.weightB[0], kind == zova::Crossfade::Colour ? job.weightColour[0] : 0},
            zova_editor::InPluginOrder(job.colour[0]), bytesA, bytesB);

        GuardedBuffer a(bytesA.size()), b(bytesB.size()), apart(bytesA.size());
        a.Load(bytesA);
        b.Load(bytesB);
        std::memset(apart.bytes(), 0xEE, apart.size());
        const std::vector<uint8_t> before = apart.Snapshot();
        f.update(instance, time, a.words(), apart.words());
        if (apart.Snapshot() != before || a.Snapshot() != bytesA) Finding(c, "the one-input update wrote");
        uint32_t* out = c.alias == 1 ? a.words() : c.alias == 2 ? b.words() : apart.words();
        f.update2(instance, time, a.words(), b.words(), nullptr, out);
        if (!expected.empty() && !SameBits(out, expected.data(), expected.size())) {
            Finding(c, "the mixed frame differs from the editors' rule");
        }
        if (c.alias != 1 && a.Snapshot() != bytesA) Finding(c, "the first input changed");
        if (c.alias != 2 && b.Snapshot() != bytesB) Finding(c, "the second input changed");
    }
    f.destruct(instance);
    return 0;
}
