// The MLT module's mix of one frame (mlt/frame_mix.h) for any transition
// index, progress (any bits: NaN and the infinities too), Smoothing, colour,
// layout, 4:2:2 coding, geometry and band count: the weights make unity,
// the 4:2:2 colour is one of its coding's range, the bands cover the frame
// in pairs, and the frame mixed band by band (out apart from the inputs, or
// in place of either) equals the per-byte reference of the module's rule
// (tests/mlt/module_reference.h), with its alpha plane; nothing outside the
// frames is touched.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "frame_mix.h"
#include "guarded_frame.h"
#include "module_reference.h"
#include "parameters.h"

namespace {

using zova_mlt::Band;
using zova_mlt::FrameMix;
using zova_mlt::Layout;
using zova_test::GuardedBuffer;

struct Case {
    int32_t index;
    double progress;
    int32_t smoothing;
    uint32_t colour;
    Layout layout;
    zova_mlt::YuvCoding coding;
    uint32_t width, height;
    int bands;
    int alias;   // 0: out apart, 1: out is a, 2: out is b
    int planes;  // bit 0: a has an alpha plane, bit 1: b has one (4:2:2)
};

void Show(const Case& c, const char* prefix, const char* what) {
    std::fprintf(stderr,
                 "%stransition %d, progress %g, smoothing %d, colour %08X, %s %ux%u "
                 "(coding %d%s), %d bands, alias %d, planes %d: %s\n",
                 prefix, c.index, c.progress, c.smoothing, c.colour,
                 c.layout == Layout::Rgba ? "RGBA" : "4:2:2", c.width, c.height,
                 c.coding.colourspace, c.coding.fullRange ? " full" : "", c.bands, c.alias,
                 c.planes, what);
}

[[noreturn]] void Finding(const Case& c, const char* what) {
    Show(c, "FINDING: ", what);
    std::abort();
}

double AnyDouble(FuzzedDataProvider& in) {
    const uint64_t bits = in.ConsumeIntegral<uint64_t>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The bands of a run of `count`: in order, each from an even place, none
// past the end, together the whole run. Of very many bands, the first and
// last thousand and each band's neighbour at a stride.
void CheckBands(const Case& c, size_t count, int bands) {
    const int n = bands < 1 ? 1 : bands;
    auto check = [&](int i) {
        const Band band = zova_mlt::BandOf(count, i, bands);
        const size_t start = i == 0 ? 0 : zova_mlt::BandOf(count, i - 1, bands).end;
        if (band.first != start || band.end < band.first || band.end > count) {
            Finding(c, "the bands do not follow each other over the run");
        }
        if (band.first % 2 != 0 && band.first != count) Finding(c, "a band starts inside a pair");
    };
    for (int64_t i = 0; i < n; i += (i < 1000 || n - i <= 1000) ? 1 : 9973) check(int(i));
    if (zova_mlt::BandOf(count, n - 1, bands).end != count) Finding(c, "the bands do not cover the run");
    const Band outside = zova_mlt::BandOf(count, n, bands);
    if (outside.first != outside.end) Finding(c, "a band past the last is not empty");
}

void CheckMix(const Case& c, const FrameMix& mix) {
    const bool throughColour = c.index >= 2 && c.index <= 4;
    if (mix.weightA < 0 || mix.weightA > ZOVA_UNITY || mix.weightB < 0 || mix.weightB > ZOVA_UNITY) {
        Finding(c, "a weight outside 0..16384");
    }
    const int32_t c3 = throughColour ? mix.weightColour : 0;
    if (mix.weightA + mix.weightB + c3 != ZOVA_UNITY) Finding(c, "the weights do not make unity");
    if (throughColour && c.smoothing >= 0 && c.smoothing <= 100 && mix.weightColour < 0) {
        Finding(c, "a negative colour weight");
    }
    if (!throughColour) return;
    if (c.layout == Layout::Rgba) {
        // Byte 3 of the colour is never mixed (alpha has its own rule).
        const uint32_t want = c.index == 2 ? 0u : c.index == 3 ? 0xFFFFFFu : zova_editor::InPluginOrder(c.colour);
        if ((mix.colour & 0xFFFFFFu) != (want & 0xFFFFFFu)) Finding(c, "the colour is not the transition's");
        return;
    }
    const uint32_t y0 = mix.colour & 0xFF, u = mix.colour >> 8 & 0xFF, y1 = mix.colour >> 16 & 0xFF,
                   v = mix.colour >> 24;
    if (y0 != y1) Finding(c, "the two lumas of the colour differ");
    if (!c.coding.fullRange && (y0 < 16 || y0 > 235 || u < 16 || u > 240 || v < 16 || v > 240)) {
        Finding(c, "a limited-range colour outside its range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Case c;
    c.index = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-1, 8) : in.ConsumeIntegral<int32_t>();
    c.progress = in.ConsumeBool() ? in.ConsumeFloatingPointInRange<double>(-0.5, 1.5) : AnyDouble(in);
    c.smoothing = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-5, 105) : in.ConsumeIntegral<int32_t>();
    c.colour = in.ConsumeIntegral<uint32_t>();
    c.layout = in.ConsumeBool() ? Layout::Yuv422 : Layout::Rgba;
    c.coding.colourspace = in.PickValueInArray<int>({601, 709, 240, 2020, 0, in.ConsumeIntegral<int>()});
    c.coding.fullRange = in.ConsumeBool();
    c.width = in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(0, 12)
                               : in.ConsumeIntegralInRange<uint32_t>(0, 4200);
    c.height = in.ConsumeIntegralInRange<uint32_t>(0, 9);
    c.bands = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 70) : in.ConsumeIntegral<int>();
    c.alias = in.ConsumeIntegralInRange<int>(0, 2);
    c.planes = in.ConsumeIntegralInRange<int>(0, 3);
    const std::vector<uint8_t> content = in.ConsumeRemainingBytes<uint8_t>();
    // As the module: what cannot be mixed in 4:2:2 is mixed in RGBA.
    if (!zova_mlt::MixesYuv422(c.index, int(c.width))) c.layout = Layout::Rgba;
    if (std::getenv("ZOVA_FUZZ_SHOW") != nullptr) Show(c, "", "the case");

    const zerivodur::FrameParameters parameters = {c.smoothing, {c.colour, c.colour}};
    const FrameMix mix = zova_mlt::FrameMixOf(c.index, c.progress, parameters, c.layout, c.coding);
    if (c.index >= 1 && c.index <= 6) CheckMix(c, mix);

    const size_t pixels = size_t(c.width) * c.height;
    const bool rgba = c.layout == Layout::Rgba;
    const size_t words = rgba ? pixels : pixels / 2;
    if (pixels > 16384) return 0;
    CheckBands(c, rgba ? c.height : words, c.bands);
    CheckBands(c, pixels, c.bands);

    // The inputs from the input's bytes, again and again, or a pattern.
    std::vector<uint8_t> bytesA(words * 4), bytesB(words * 4);
    std::vector<uint8_t> planeA(pixels), planeB(pixels);
    uint32_t state = 0x9E3779B9u ^ uint32_t(size);
    auto next = [&](size_t i) -> uint8_t {
        state = state * 1103515245u + 12345u;
        return content.empty() ? uint8_t(state >> 16) : uint8_t(content[i % content.size()] ^ (i / content.size()));
    };
    size_t k = 0;
    for (auto* v : {&bytesA, &bytesB, &planeA, &planeB}) {
        for (uint8_t& byte : *v) byte = next(k++);
    }

    const zova_test::ModuleMix reference = {mix.kind, mix.weightA, mix.weightB, mix.weightColour,
                                            mix.colour};
    const std::vector<uint8_t> expected = zova_test::ModuleReference(reference, rgba, bytesA, bytesB);

    GuardedBuffer a(bytesA.size()), b(bytesB.size()), apart(bytesA.size());
    a.Load(bytesA);
    b.Load(bytesB);
    uint32_t* out = c.alias == 1 ? a.words() : c.alias == 2 ? b.words() : apart.words();
    const bool withA = (c.planes & 1) != 0, withB = (c.planes & 2) != 0;
    GuardedBuffer alphaA(pixels), alphaB(pixels), alphaOut(pixels);
    alphaA.Load(planeA);
    alphaB.Load(planeB);
    const int n = c.bands < 1 ? 1 : c.bands > 64 ? 64 : c.bands;
    for (int i = 0; i < n; ++i) {
        if (rgba) {
            const Band lines = zova_mlt::BandOf(c.height, i, n);
            zova_mlt::MixRgbaLines(mix, c.width, c.height, a.words(), b.words(), out,
                                   uint32_t(lines.first), uint32_t(lines.end));
        } else {
            const Band run = zova_mlt::BandOf(words, i, n);
            zova_mlt::MixWords(mix, a.words(), b.words(), out, run.first, run.end);
            const Band plane = zova_mlt::BandOf(pixels, i, n);
            zova_mlt::MixAlphaPlane(mix, withA ? alphaA.bytes() : nullptr,
                                    withB ? alphaB.bytes() : nullptr, alphaOut.bytes(), plane.first,
                                    plane.end);
        }
    }
    const uint8_t* got = reinterpret_cast<const uint8_t*>(out);
    if (!expected.empty() && std::memcmp(got, expected.data(), expected.size()) != 0) {
        Finding(c, "the mixed frame differs from the reference");
    }
    if (c.alias != 1 && a.Snapshot() != bytesA) Finding(c, "the first frame changed");
    if (c.alias != 2 && b.Snapshot() != bytesB) Finding(c, "the second frame changed");
    if (alphaA.Snapshot() != planeA || alphaB.Snapshot() != planeB) Finding(c, "an alpha plane changed");
    if (!rgba) {
        const zova_test::EditorWeights w = {mix.weightA, mix.weightB, mix.weightColour};
        for (size_t i = 0; i < pixels; ++i) {
            const int want = zova_test::EditorAlpha(mix.kind, w, withA ? planeA[i] : 255, withB ? planeB[i] : 255);
            if (alphaOut.bytes()[i] != want) Finding(c, "the mixed alpha plane differs from the rule");
        }
        if (zova_mlt::MixedAlpha(mix, 255, 255) != 255 && c.index >= 1 && c.index <= 6 &&
            c.smoothing >= 0 && c.smoothing <= 100) {
            Finding(c, "two opaque pixels do not mix opaque");
        }
    }
    return 0;
}
