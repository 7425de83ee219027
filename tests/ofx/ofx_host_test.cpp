// The OpenFX plug-in in the project's own host (host.h), loaded from the
// bundle in OFX_PLUGIN_PATH: every plug-in described in both contexts, and
// rendered at 8-bit (byte for byte against the editors' reference, the one
// the frei0r plug-ins are held to), 16-bit and float (deep_reference.h)
// with the host animating Transition, over render windows, bottom-up
// images, sources that do not cover the window, single fields, with and
// without the host's threads; and the errors a host must be told of.
//
//   ofx_host_test GROUP...   (describe, worked, geometry, fields, threads,
//                             small-host, errors, and in the native builds
//                             frei0r; none: all of them)
//
// Every failure prints a line; the exit status is 1 when any check failed.
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#if defined(ZOVA_CRASH_REPORT)
#include "crash_report.h"
#endif
#include "deep_reference.h"
#include "editor_reference.h"
#if defined(ZOVA_WITH_FREI0R)
#include "frei0r_library.h"
#endif
#include "host.h"
#include "worked_tenths.h"
#include "worked_weights.h"

namespace {

using zova::Crossfade;
using zova_ofx_host::Host;
using zova_ofx_host::HostOptions;
using zova_ofx_host::TestImage;
using zova_test::EditorWeights;

// Running total over all groups. main compares it before and after a group to print passed or
// FAILED, and turns the final value into the exit status.
int gFailures = 0;

// Counts a failure whether or not it prints: after 50 lines the output stops, but the count goes
// on, so the group results stay right even when one broken mix rule fails thousands of checks.
void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++gFailures;
    if (gFailures <= 50) std::printf("FAIL: %s\n", what.c_str());
}

// One row of the table the groups loop over. The row's position p is also the key into
// LoadedHost::index and, in the frei0r group, into kFrei0rFiles.
struct PluginCase {
    const char* id;
    const char* label;
    Crossfade kind;
    // Chooses the table of expected weights: kThroughColourWeights and kThroughColourTenths when
    // true, which carry a third weight for the colour, otherwise the two-weight crossfade tables.
    bool throughColour;
    // Red is the lowest byte, since channel k is read as (colour >> 8k) & 0xFF. The rows without a
    // colour hold 0, and their weight for it is 0 in the worked settings.
    uint32_t colour;  // RGBA bytes of the colour mixed in (the default grey for Color)
};

// The order matters: kColourPlugin and WorkedGroup take Color Zerivodur as number 3, and the
// frei0r group pairs row p with file p. The loops and LoadedHost::index also have the length 6
// written out, so a new row means changing them too.
constexpr PluginCase kPlugins[] = {
    {"fx.zova.Zerivodur", "Zerivodur", Crossfade::Zerivodur, false, 0},
    {"fx.zova.BlackZerivodur", "Black Zerivodur", Crossfade::Colour, true, 0xFF000000u},
    {"fx.zova.WhiteZerivodur", "White Zerivodur", Crossfade::Colour, true, 0xFFFFFFFFu},
    {"fx.zova.ColorZerivodur", "Color Zerivodur", Crossfade::Colour, true, 0xFF808080u},
    {"fx.zova.DifferenceZerivodur", "Difference Zerivodur", Crossfade::Difference, false, 0},
    {"fx.zova.MaximumZerivodur", "Maximum Zerivodur", Crossfade::Maximum, false, 0},
};
// Must stay a reference into the table: DescribeGroup and the frei0r group recognise this plug-in
// by comparing addresses, and a copy would equal no row.
constexpr const PluginCase& kColourPlugin = kPlugins[3];

const char* const kContexts[] = {kOfxImageEffectContextTransition, kOfxImageEffectContextGeneral};

struct Format {
    const char* depth;
    const char* components;
};
constexpr Format kFormats[] = {
    {kOfxBitDepthByte, kOfxImageComponentRGBA},  {kOfxBitDepthShort, kOfxImageComponentRGBA},
    {kOfxBitDepthFloat, kOfxImageComponentRGBA}, {kOfxBitDepthByte, kOfxImageComponentRGB},
    {kOfxBitDepthShort, kOfxImageComponentRGB},  {kOfxBitDepthFloat, kOfxImageComponentRGB},
};

// Where the images lie and what is rendered, in pixel coordinates.
struct Geometry {
    const char* name;
    // Rectangles are half-open, as Inside reads them: x2 and y2 are the first column and row
    // outside, so {0, 0, 37, 9} is 37 pixels wide and 9 high. A window of {36, 8, 37, 9} is the
    // last pixel of that frame.
    OfxRectI out, from, to, window;
    bool bottomUp;  // negative rowBytes for all three
    int pad;        // bytes after each row
};

constexpr OfxRectI kFrame = {0, 0, 37, 9};
const Geometry kWholeFrame = {"whole frame", kFrame, kFrame, kFrame, kFrame, false, 0};

// SmallHostGroup picks entries 0, 3 and 9 by number (whole frame, padded bottom-up rows, sources
// apart from the output), so new entries belong at the end.
const Geometry kGeometries[] = {
    kWholeFrame,
    {"bottom-up rows", kFrame, kFrame, kFrame, kFrame, true, 0},
    {"padded rows", kFrame, kFrame, kFrame, kFrame, false, 12},
    {"padded bottom-up rows", kFrame, kFrame, kFrame, kFrame, true, 7},
    {"window inside", kFrame, kFrame, kFrame, {3, 2, 30, 7}, false, 0},
    {"window of one pixel", kFrame, kFrame, kFrame, {36, 8, 37, 9}, true, 0},
    {"window past the output", kFrame, kFrame, kFrame, {-5, -3, 50, 20}, false, 0},
    {"odd origin", {-7, -3, 30, 6}, {-7, -3, 30, 6}, {-7, -3, 30, 6}, {-6, -2, 29, 5}, false, 4},
    {"sources smaller", kFrame, {5, 1, 20, 6}, {10, 3, 37, 9}, kFrame, false, 0},
    {"sources apart from the output", kFrame, {-20, -5, 3, 4}, {40, 0, 50, 9}, kFrame, true, 3},
    {"sources larger", kFrame, {-4, -4, 45, 15}, {-1, -2, 38, 10}, {2, 1, 35, 8}, true, 0},
    {"source of no pixel", kFrame, {0, 0, 0, 0}, kFrame, kFrame, false, 0},
};

// Any name other than byte or short counts as 4 bytes, which covers float and also the half-float
// name ErrorsGroup passes through Fill.
int SampleBytes(const char* depth) {
    return std::strcmp(depth, kOfxBitDepthByte) == 0 ? 1 : std::strcmp(depth, kOfxBitDepthShort) == 0 ? 2 : 4;
}
// Tells RGBA from RGB and nothing else. RenderAndCheck is the one caller and its formats come from
// kFormats, so an Alpha image does not reach it.
int Channels(const char* components) { return std::strcmp(components, kOfxImageComponentRGBA) == 0 ? 4 : 3; }

// Random pixels: any byte, any 16-bit value, floats from -0.5 to 4 (values
// outside 0..1 must be kept).
void Fill(TestImage& image, std::mt19937& random) {
    const int w = image.bounds.x2 - image.bounds.x1, h = image.bounds.y2 - image.bounds.y1;
    // The division rounds down, so the samples written below stay within the pixel even for a
    // depth that SampleBytes does not know by name.
    const int samples = image.pixelBytes / SampleBytes(image.depth.c_str());
    std::uniform_real_distribution<float> hdr(-0.5f, 4.0f);
    // Walks pixel coordinates, not memory, so bottom-up rows and negative origins need no special
    // case and an empty rectangle writes nothing. The bytes after each row keep what MakeImage put
    // there.
    for (int y = image.bounds.y1; y < image.bounds.y1 + h; ++y) {
        for (int x = image.bounds.x1; x < image.bounds.x1 + w; ++x) {
            unsigned char* p = image.At(x, y);
            for (int k = 0; k < samples; ++k) {
                if (image.depth == kOfxBitDepthByte) {
                    p[k] = uint8_t(random());
                } else if (image.depth == kOfxBitDepthShort) {
                    const uint16_t v = uint16_t(random());
                    // Copied byte by byte because a row can start at an odd address: the padded
                    // bottom-up geometry adds 7 bytes to each row, which would misalign a direct
                    // 16-bit or float store.
                    std::memcpy(p + 2 * k, &v, 2);
                } else {
                    const float v = hdr(random);
                    std::memcpy(p + 4 * k, &v, 4);
                }
            }
        }
    }
}

// Half-open on both axes, so an empty rectangle such as {0, 0, 0, 0} holds no pixel. That is what
// makes the source of no pixel read as black everywhere.
bool Inside(const OfxRectI& r, int x, int y) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; }

// Gives the sample in the image's own scale: 0 to 255, 0 to 65535, or the float as it is. A double
// holds each of these exactly, so callers can cast back without loss.
double SampleAt(TestImage& image, int x, int y, int k) {
    // Has to come before At, which does plain pointer arithmetic and checks no bounds.
    if (!Inside(image.bounds, x, y)) return 0.0;  // transparent black outside
    const unsigned char* p = image.At(x, y);
    if (image.depth == kOfxBitDepthByte) return p[k];
    if (image.depth == kOfxBitDepthShort) {
        uint16_t v;
        std::memcpy(&v, p + 2 * k, 2);
        return v;
    }
    float v;
    std::memcpy(&v, p + 4 * k, 4);
    return v;
}

// One render's setting: the host's time (Transition runs from 0 at time 0
// to 1 at time 10), Smoothing, the colour parameter (red, green, blue bytes
// as 0..1 values; null for the default) and the weights the rule gives.
struct Setting {
    double time, smoothing;
    // The expected weights are taken from the worked tables, not computed from the two numbers
    // above, so time, smoothing and w must be set together.
    EditorWeights w;
    // Points to three values the setting does not own, so they must outlive it. With null the
    // parameter keeps its default, and colourWord must then be the word of that default.
    const double* colour;
    uint32_t colourWord;  // RGBA bytes of the colour for this setting
    std::string Name() const {
        return "time " + std::to_string(time) + " smoothing " + std::to_string(smoothing);
    }
};

// A loaded host with the six plug-ins described, found by identifier.
struct LoadedHost {
    Host host;
    // Maps the row in kPlugins to the host's own plug-in number, which depends on the order the
    // bundles were loaded in; -1 when the identifier was not found.
    int index[6];
    // Finds, loads and describes the plug-ins in that order, as the host gives nothing before the
    // load action. A plug-in that was not found is counted as a failure and skipped, so the rest
    // are still tried.
    explicit LoadedHost(HostOptions options) : host(options) {
        std::string error;
        Check(host.LoadBundles(&error), "loading the bundles: " + error);
        for (int p = 0; p < 6; ++p) {
            index[p] = -1;
            for (int n = 0; n < host.PluginCount(); ++n) {
                if (std::strcmp(host.Plugin(n).pluginIdentifier, kPlugins[p].id) == 0) index[p] = n;
            }
            Check(index[p] >= 0, std::string("the bundle has ") + kPlugins[p].id);
            if (index[p] < 0) continue;
            Check(host.Load(index[p]) == kOfxStatOK, std::string(kPlugins[p].id) + " loads");
            Check(host.Describe(index[p]) == kOfxStatOK, std::string(kPlugins[p].id) + " describes itself");
        }
    }
    // Tells whether every identifier was found, which is what makes index usable as a plug-in
    // number. The groups return early on false, the failure itself having been counted in the
    // constructor.
    bool ok() const {
        for (int i : index) if (i < 0) return false;
        return true;
    }
};

OfxParamStruct* Param(OfxImageEffectStruct& effect, const char* name) { return effect.params.Find(name); }

// Sets the instance's parameters for `s`: Transition keyed from (0, 0) to
// (10, 1), so the host animates it.
void SetParameters(OfxImageEffectStruct& instance, const Setting& s) {
    if (OfxParamStruct* t = Param(instance, kOfxImageEffectTransitionParamName)) {
        // With linear keys over ten time units a render at time t asks for Transition t / 10: time
        // 3 gives 0.3 and time 5.5 gives 0.55.
        t->keys = {{0.0, {0.0}}, {10.0, {1.0}}};
    }
    if (OfxParamStruct* sm = Param(instance, "Smoothing")) sm->value = {s.smoothing};
    // Two conditions: the plug-in must have the parameter at all, and the setting must ask for a
    // colour of its own; otherwise the described default stays in force and is tested.
    if (OfxParamStruct* c = Param(instance, "Color"); c != nullptr && s.colour != nullptr) {
        c->value = {s.colour[0], s.colour[1], s.colour[2]};
    }
}

// Everything that decides one render apart from the random pixels. The field stands last with a
// default so that the groups that render whole frames can leave it out.
struct RenderCase {
    const PluginCase* plugin;
    const char* context;
    Format format;
    Geometry geometry;
    Setting setting;
    const char* field = kOfxImageFieldNone;
};

std::string NameOf(const RenderCase& c) {
    return std::string(c.plugin->id) + " " + (std::strstr(c.context, "Transition") ? "Transition" : "General") +
           " " + c.format.depth + "/" + c.format.components + " " + c.geometry.name + " " + c.setting.Name() +
           " field " + c.field;
}

// Renders one case in a new instance and checks every byte of the output's
// storage: the rule's value on each pixel of the window (and field), the
// bytes as they were everywhere else, the sources untouched.
void RenderAndCheck(LoadedHost& loaded, int plugin, const RenderCase& c, std::mt19937& random) {
    Host& host = loaded.host;
    const int n = loaded.index[plugin];
    OfxImageEffectStruct* descriptor = nullptr;
    Check(host.DescribeInContext(n, c.context, &descriptor) == kOfxStatOK, NameOf(c) + ": describe in context");
    OfxStatus status;
    auto instance = host.CreateInstance(n, *descriptor, &status);
    // kOfxStatReplyDefault is accepted too, because in OpenFX a plug-in may leave the
    // create-instance action to the host's default.
    Check(status == kOfxStatOK || status == kOfxStatReplyDefault, NameOf(c) + ": instance");
    SetParameters(*instance, c.setting);

    const Geometry& g = c.geometry;
    TestImage from = zova_ofx_host::MakeImage(g.from, c.format.depth, c.format.components, g.bottomUp, g.pad);
    TestImage to = zova_ofx_host::MakeImage(g.to, c.format.depth, c.format.components, g.bottomUp, g.pad);
    TestImage out = zova_ofx_host::MakeImage(g.out, c.format.depth, c.format.components, g.bottomUp, g.pad);
    Fill(from, random);
    Fill(to, random);
    // The output starts as noise as well, so a pixel the plug-in forgot to write shows up as a
    // wrong value and a stray write shows up as a changed byte.
    Fill(out, random);
    const auto fromBefore = from.storage, toBefore = to.storage;
    // Begins as the whole storage before the render, row padding included. The pixels that may
    // change are copied in once they have been judged, so the last comparison is left with the
    // bytes that had to stay.
    auto expected = out.storage;
    // The clips hold bare pointers to these local images, so render and destroy both have to
    // happen before this function returns.
    instance->Find(kOfxImageEffectTransitionSourceFromClipName)->image = &from;
    instance->Find(kOfxImageEffectTransitionSourceToClipName)->image = &to;
    instance->Find(kOfxImageEffectOutputClipName)->image = &out;

    zova_ofx_host::RenderArgs args;
    args.time = c.setting.time;
    args.window = g.window;
    args.field = c.field;
    Check(host.Render(n, instance.get(), args) == kOfxStatOK, NameOf(c) + ": render");
    Check(from.storage == fromBefore && to.storage == toBefore, NameOf(c) + ": the sources are read only");

    const int channels = Channels(c.format.components);
    const int sample = SampleBytes(c.format.depth);
    const bool lower = std::strcmp(c.field, kOfxImageFieldLower) == 0;
    const bool upper = std::strcmp(c.field, kOfxImageFieldUpper) == 0;
    // Counts each sample off the rule, but only the first three of a case are reported one by one.
    // The total follows in a single check, so one bad case cannot use up the 50 printed lines.
    int wrong = 0;
    for (int y = g.out.y1; y < g.out.y2; ++y) {
        // Even lines are the lower field, odd lines the upper, by the absolute y. The mask works
        // below zero too: -3 & 1 is 1, where -3 % 2 would be -1. For kOfxImageFieldNone and
        // kOfxImageFieldBoth neither flag is set and no line is skipped.
        if ((lower && (y & 1) != 0) || (upper && (y & 1) == 0)) continue;
        for (int x = g.out.x1; x < g.out.x2; ++x) {
            // The outer loops run over the output, so this leaves the overlap of window and
            // output. For the window {-5, -3, 50, 20} that is the full 37 by 9 frame.
            if (!Inside(g.window, x, y)) continue;
            // An offset from the start of the storage rather than from origin, so it holds for
            // bottom-up rows and can be used in both `expected` and the output.
            const size_t at = size_t(out.At(x, y) - out.storage.data());
            if (sample == 1) {
                // The editors' reference on one pixel; RGB as RGBA with alpha 255.
                std::vector<uint8_t> a(4, 255), b(4, 255);
                // Copies only the channels the image has; for RGB the fourth byte keeps its 255,
                // which lets the RGBA reference serve three-channel images.
                for (int k = 0; k < channels; ++k) {
                    a[size_t(k)] = uint8_t(SampleAt(from, x, y, k));
                    b[size_t(k)] = uint8_t(SampleAt(to, x, y, k));
                }
                if (channels == 3 && !Inside(from.bounds, x, y)) a[3] = 255;
                if (channels == 4) {
                    if (!Inside(from.bounds, x, y)) a[3] = 0;
                    if (!Inside(to.bounds, x, y)) b[3] = 0;
                }
                const auto mixed = zova_test::ReferenceEditorMix(c.plugin->kind, c.setting.w, c.setting.colourWord, a, b);
                for (int k = 0; k < channels; ++k) {
                    // The count goes up only for a wrong sample, since the comparison on the left
                    // is evaluated first.
                    if (out.storage[at + size_t(k)] != mixed[size_t(k)] && wrong++ < 3) {
                        Check(false, NameOf(c) + ": pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " +
                                         std::to_string(k) + " is " + std::to_string(out.storage[at + size_t(k)]) +
                                         ", expected " + std::to_string(mixed[size_t(k)]));
                    }
                }
            } else {
                // Full scale of the depth, because SampleAt does not normalise: the rule is worked
                // out in 16-bit steps for short images and around 1.0 for floats.
                const double unit = sample == 2 ? 65535.0 : 1.0;
                for (int k = 0; k < channels; ++k) {
                    const bool alpha = channels == 4 && k == 3;
                    // Brings the colour's byte to the image's scale. Byte 128 becomes 128 / 255 *
                    // 65535 = 32896 at 16 bits and about 0.502 in float. For alpha the colour
                    // counts as opaque, whatever the word's top byte says.
                    const double colour = alpha ? unit : ((c.setting.colourWord >> (8 * k)) & 0xFF) / 255.0 * unit;
                    const auto e = zova_test::DeepRule(c.plugin->kind, c.setting.w, SampleAt(from, x, y, k),
                                                       SampleAt(to, x, y, k), colour, alpha);
                    const double got = SampleAt(out, x, y, k);
                    // Unlike the 8-bit branch, which asks for equality, the deep depths are
                    // compared through helpers that take the rule's whole result and not just its
                    // value.
                    const bool ok = sample == 2 ? zova_test::ShortWithinOneStep(uint16_t(got), e)
                                                : zova_test::FloatWithinTolerance(float(got), e);
                    if (!ok && wrong++ < 3) {
                        Check(false, NameOf(c) + ": pixel " + std::to_string(x) + "," + std::to_string(y) +
                                         " channel " + std::to_string(k) + " is " + std::to_string(got) +
                                         ", the rule gives " + std::to_string(e.value));
                    }
                }
            }
            // The pixel has been judged above, right or wrong, so its bytes are taken over from
            // the output. A wrong value inside the window is therefore not reported again as a
            // write outside it.
            std::memcpy(expected.data() + at, out.storage.data() + at, size_t(channels * sample));
        }
    }
    Check(wrong == 0, NameOf(c) + ": " + std::to_string(wrong) + " samples off the rule");
    // By now `expected` differs from the storage before the render only at the judged pixels, so
    // any difference is a write to the other field, outside the window or into the row padding.
    Check(expected == out.storage, NameOf(c) + ": bytes outside the window (or field) were written");
    // The plug-in is told while the instance still exists; the unique_ptr frees it just after, on
    // return.
    host.DestroyInstance(n, instance.get());
}

// The settings of the worked weights: both field positions of every worked
// frame (the second half a frame later, at most the end), for Smoothing 0,
// 50 and 100.
std::vector<Setting> WorkedSettings(const PluginCase& plugin) {
    std::vector<Setting> settings;
    auto add = [&](int32_t smoothing, int32_t position, int f, EditorWeights w) {
        // The keys make one position one time unit, and the second field lies half a unit later:
        // position 4 gives times 4.0 and 4.5.
        const double time = position + 0.5 * f;
        // The last key is at time 10, so position 10 with f = 1, which would be 10.5, is held at
        // 10.
        settings.push_back({time > 10.0 ? 10.0 : time, double(smoothing), w, nullptr, plugin.colour});
    };
    if (plugin.throughColour) {
        for (const auto& c : zova_test::kThroughColourWeights) {
            for (int f = 0; f < 2; ++f) add(c.smoothing, c.position, f, {c.weightA[f], c.weightB[f], c.weightColour[f]});
        }
    } else {
        for (const auto& c : zova_test::kCrossfadeWeights) {
            // The crossfade table has no colour column, so that weight is 0 and the row's colour
            // word has no share in the expected mix.
            for (int f = 0; f < 2; ++f) add(c.smoothing, c.position, f, {c.weightA[f], c.weightB[f], 0});
        }
    }
    return settings;
}

// Transition 0.3 and 0.7 with the default Smoothing: both halves of the
// fades through a colour.
std::vector<Setting> TenthSettings(const PluginCase& plugin) {
    std::vector<Setting> settings;
    // The same number serves as index into the tenths tables and as host time: 3 selects the
    // weights for 0.3 and, through the keys, is also the time at which Transition is 0.3.
    for (int tenth : {3, 7}) {
        const auto& w = plugin.throughColour ? zova_test::kThroughColourTenths[tenth] : zova_test::kCrossfadeTenths[tenth];
        settings.push_back({double(tenth), 50.0, w, nullptr, plugin.colour});
    }
    return settings;
}

// --- The groups ---------------------------------------------------------------------------

const zova_ofx_host::Property* Prop(OfxImageEffectStruct* e, const char* name) { return e->props.Find(name); }

// Looks through all the values, as the order in which a plug-in lists them is free. A property
// that is absent counts as not holding the value.
bool HasString(const zova_ofx_host::Property* p, const char* value) {
    if (p == nullptr) return false;
    for (const auto& s : p->strings) if (s == value) return true;
    return false;
}

void DescribeGroup() {
    LoadedHost loaded({});
    if (!loaded.ok()) return;
    Check(loaded.host.PluginCount() == 6, "the bundle holds six plug-ins, has " + std::to_string(loaded.host.PluginCount()));
    for (int p = 0; p < 6; ++p) {
        const PluginCase& plugin = kPlugins[p];
        const std::string id = plugin.id;
        const OfxPlugin& record = loaded.host.Plugin(loaded.index[p]);
        Check(std::strcmp(record.pluginApi, kOfxImageEffectPluginApi) == 0 && record.apiVersion == 1,
              id + ": an image effect of API version 1");
        OfxImageEffectStruct* d = loaded.host.Descriptor(loaded.index[p]);
        Check(d->props.String(kOfxPropLabel) == plugin.label, id + ": label " + d->props.String(kOfxPropLabel));
        Check(d->props.String(kOfxImageEffectPluginPropGrouping) == "Zerivodur", id + ": grouping");
        for (const char* context : kContexts) {
            Check(HasString(Prop(d, kOfxImageEffectPropSupportedContexts), context), id + ": supports " + context);
        }
        for (const char* depth : {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat}) {
            Check(HasString(Prop(d, kOfxImageEffectPropSupportedPixelDepths), depth), id + ": supports " + depth);
        }
        Check(d->props.Int(kOfxImageEffectPropSupportsMultipleClipDepths) == 0, id + ": one depth for all clips");
        for (const char* context : kContexts) {
            OfxImageEffectStruct* c = nullptr;
            const std::string where = id + " in " + context;
            Check(loaded.host.DescribeInContext(loaded.index[p], context, &c) == kOfxStatOK, where + ": described");
            // The count together with the three lookups below means there is no further clip under
            // another name.
            Check(c->clips.size() == 3, where + ": three clips");
            for (const char* clip : {kOfxImageEffectTransitionSourceFromClipName, kOfxImageEffectTransitionSourceToClipName,
                                     kOfxImageEffectOutputClipName}) {
                OfxImageClipStruct* cl = c->Find(clip);
                Check(cl != nullptr, where + ": clip " + clip);
                if (cl == nullptr) continue;
                const auto* components = cl->props.Find(kOfxImageEffectPropSupportedComponents);
                Check(HasString(components, kOfxImageComponentRGBA) && HasString(components, kOfxImageComponentRGB),
                      where + ": clip " + clip + " takes RGBA and RGB");
            }
            struct ParamCase {
                const char* name;
                const char* type;
                std::vector<double> def, min, max;
            };
            // The parameters both contexts must have, with default, minimum and maximum as vectors
            // so that one comparison serves doubles and RGB alike.
            std::vector<ParamCase> params = {
                {kOfxImageEffectTransitionParamName, kOfxParamTypeDouble, {0}, {0}, {1}},
                {"Smoothing", kOfxParamTypeDouble, {50}, {0}, {100}},
            };
            if (&plugin == &kColourPlugin) {
                // The default is byte 128, about 0.50196, and not 0.5. This matches the 0x80 bytes
                // of the row's colour word, and the tolerance of 1e-6 below is fine enough to tell
                // the two apart.
                const double g = 128 / 255.0;
                params.push_back({"Color", kOfxParamTypeRGB, {g, g, g}, {0, 0, 0}, {1, 1, 1}});
            }
            // Together with the lookups by name this rules out extra parameters, such as a Color
            // on a plug-in that has no colour to choose.
            Check(c->params.params.size() == params.size(), where + ": " + std::to_string(params.size()) + " parameters");
            for (const ParamCase& pc : params) {
                OfxParamStruct* param = c->params.Find(pc.name);
                Check(param != nullptr && param->type == pc.type, where + ": parameter " + pc.name);
                if (param == nullptr) continue;
                // The sizes must agree first: a single default for a colour would otherwise pass
                // on its first component or read past the end.
                auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
                    if (a.size() != b.size()) return false;
                    for (size_t i = 0; i < a.size(); ++i) if (std::fabs(a[i] - b[i]) > 1e-6) return false;
                    return true;
                };
                Check(near(param->props.Find(kOfxParamPropDefault)->doubles, pc.def), where + ": " + pc.name + " default");
                Check(near(param->props.Find(kOfxParamPropMin)->doubles, pc.min), where + ": " + pc.name + " minimum");
                Check(near(param->props.Find(kOfxParamPropMax)->doubles, pc.max), where + ": " + pc.name + " maximum");
                Check(param->props.Int(kOfxParamPropAnimates) == 1, where + ": " + pc.name + " animates");
                Check(!param->props.String(kOfxPropLabel).empty() && param->props.WasSet(kOfxParamPropHint),
                      where + ": " + pc.name + " has a label and a hint");
            }
        }
    }
}

// Every worked weight at every depth and layout, in both contexts.
void WorkedGroup() {
    LoadedHost loaded({});
    if (!loaded.ok()) return;
    // A fixed seed of the group's own makes the pixels the same from run to run, and the same
    // whether the group runs alone or after others.
    std::mt19937 random(24);
    for (int p = 0; p < 6; ++p) {
        for (const char* context : kContexts) {
            for (const Format& format : kFormats) {
                for (const Setting& s : WorkedSettings(kPlugins[p])) {
                    RenderAndCheck(loaded, p, {&kPlugins[p], context, format, kWholeFrame, s}, random);
                }
            }
        }
    }
    // Color Zerivodur's own colour, animated apart from the default:
    // red 200, green 100, blue 50.
    static const double kColour[3] = {200 / 255.0, 100 / 255.0, 50 / 255.0};
    for (const Format& format : kFormats) {
        // Taken by value because the colour is changed before the render; time, smoothing and
        // weights stay those of the worked table.
        for (Setting s : WorkedSettings(kColourPlugin)) {
            s.colour = kColour;
            // The same colour as kColour in bytes, from the lowest up: C8 is 200, 64 is 100, 32 is
            // 50, and FF is alpha. Both must change together, as one is given to the plug-in and
            // the other to the reference.
            s.colourWord = 0xFF3264C8u;
            RenderAndCheck(loaded, 3, {&kColourPlugin, kOfxImageEffectContextTransition, format, kWholeFrame, s}, random);
        }
    }
}

// Crosses the geometries with every format but keeps to one context and two settings, which
// already makes 6 * 6 * 12 * 2 = 864 renders.
void GeometryGroup() {
    LoadedHost loaded({});
    if (!loaded.ok()) return;
    std::mt19937 random(25);
    for (int p = 0; p < 6; ++p) {
        for (const Format& format : kFormats) {
            for (const Geometry& g : kGeometries) {
                for (const Setting& s : TenthSettings(kPlugins[p])) {
                    RenderAndCheck(loaded, p, {&kPlugins[p], kOfxImageEffectContextTransition, format, g, s}, random);
                }
            }
        }
    }
}

void FieldsGroup() {
    LoadedHost loaded({});
    if (!loaded.ok()) return;
    std::mt19937 random(26);
    // Starts at line -3, so the first row of the image belongs to the upper field. A plug-in that
    // counted rows from the top of the image or window instead of using y would render the wrong
    // field here.
    const Geometry odd = {"odd first line", {0, -3, 21, 8}, {0, -3, 21, 8}, {0, -3, 21, 8}, {0, -3, 21, 8}, true, 0};
    for (int p = 0; p < 6; ++p) {
        for (const Format& format : kFormats) {
            // kOfxImageFieldBoth is expected to fill every line, just as a render without fields
            // does.
            for (const char* field : {kOfxImageFieldLower, kOfxImageFieldUpper, kOfxImageFieldBoth}) {
                for (const Geometry& g : {kWholeFrame, odd}) {
                    const Setting s = TenthSettings(kPlugins[p])[0];
                    RenderAndCheck(loaded, p, {&kPlugins[p], kOfxImageEffectContextTransition, format, g, s, field}, random);
                }
            }
        }
    }
}

// A frame tall enough for slices: with the multi-thread suite the plug-in
// uses it, without it (or with one processor) it renders alone, and the
// output is the same rule either way.
void ThreadsGroup() {
    const Geometry tall = {"tall frame", {0, 0, 131, 150}, {0, 0, 131, 150}, {0, 0, 131, 150}, {1, 3, 130, 149}, true, 0};
    struct ThreadCase {
        HostOptions options;
        bool threaded;
    };
    // The options are multiThread, small and cpus, in that order. One processor with the suite
    // offered must lead to no call, the same as five processors without the suite.
    const ThreadCase cases[] = {
        {{true, false, 5}, true}, {{true, false, 64}, true}, {{true, false, 1}, false}, {{false, false, 5}, false},
    };
    for (const ThreadCase& t : cases) {
        // A new host for each case, since the options are given at construction and the call count
        // must start afresh.
        LoadedHost loaded(t.options);
        if (!loaded.ok()) return;
        // Seeded again for each case, so the threaded and the single-threaded renders work on the
        // same pixels.
        std::mt19937 random(27);
        for (int p = 0; p < 6; ++p) {
            for (const Format& format : kFormats) {
                const Setting s = TenthSettings(kPlugins[p])[1];
                RenderAndCheck(loaded, p, {&kPlugins[p], kOfxImageEffectContextTransition, format, tall, s}, random);
            }
        }
        // Read after all 36 renders of the case: the threaded cases need at least one call among
        // them, the others must have none at all.
        const int calls = loaded.host.multiThreadCalls();
        Check(t.threaded ? calls > 0 : calls == 0,
              "multiThread called " + std::to_string(calls) + " times with " + std::to_string(t.options.cpus) +
                  " processors, suite " + (t.options.multiThread ? "offered" : "missing"));
    }
}

// A host with none of the optional properties and no multi-thread suite.
void SmallHostGroup() {
    HostOptions options;
    options.multiThread = false;
    options.small = true;
    LoadedHost loaded(options);
    if (!loaded.ok()) return;
    std::mt19937 random(28);
    for (int p = 0; p < 6; ++p) {
        for (const char* context : kContexts) {
            for (const Format& format : kFormats) {
                // Covers plain, padded bottom-up and offset images, since row bytes and bounds are
                // what the plug-in must still get right from a host that declares less.
                for (const Geometry& g : {kGeometries[0], kGeometries[3], kGeometries[9]}) {
                    RenderAndCheck(loaded, p, {&kPlugins[p], context, format, g, TenthSettings(kPlugins[p])[0]}, random);
                }
            }
        }
    }
}

// What the host must be told, with the output left as it was.
void ErrorsGroup() {
    {
        // Nothing before kOfxActionLoad: the plug-in refuses to describe
        // itself, and fetches no suite (the host records a fetch).
        Host host({});
        std::string error;
        Check(host.LoadBundles(&error), "loading the bundles: " + error);
        // Without any plug-in the calls below would have no number 0 to address; the failed load
        // has been counted already.
        if (host.PluginCount() == 0) return;
        zova_ofx_host::PropertySet props;
        // Must come before Load, as the refusal is tested on a plug-in that has not had its load
        // action.
        Check(host.Action(0, kOfxActionDescribe, nullptr, nullptr) != kOfxStatOK, "describe before load is refused");
        // Also shows that the refused describe left the plug-in able to load normally.
        Check(host.Load(0) == kOfxStatOK, "load");
        Check(host.Action(0, "OfxActionNoSuchAction", nullptr, nullptr) == kOfxStatReplyDefault,
              "an action the plug-in does not know gets kOfxStatReplyDefault");
    }
    // The first host was destroyed at the end of its block, so this one loads the bundles anew.
    LoadedHost loaded({});
    if (!loaded.ok()) return;
    // The `from` depth and components are used for both sources, so a mismatch is always between
    // the sources and the output.
    struct ErrorCase {
        const char* name;
        const char* fromDepth;
        const char* fromComponents;
        const char* outDepth;
        const char* outComponents;
        bool toMissing;
        OfxStatus status;
    };
    // A missing image must give kOfxStatFailed, a format that cannot be rendered
    // kOfxStatErrImageFormat. In the alpha and half-float rows all images agree, so the refusal
    // has to come from the format itself and not from a mismatch.
    const ErrorCase cases[] = {
        {"no SourceTo image", kOfxBitDepthByte, kOfxImageComponentRGBA, kOfxBitDepthByte, kOfxImageComponentRGBA, true, kOfxStatFailed},
        {"sources of another depth", kOfxBitDepthShort, kOfxImageComponentRGBA, kOfxBitDepthByte, kOfxImageComponentRGBA, false, kOfxStatErrImageFormat},
        {"sources of other components", kOfxBitDepthFloat, kOfxImageComponentRGB, kOfxBitDepthFloat, kOfxImageComponentRGBA, false, kOfxStatErrImageFormat},
        {"alpha images", kOfxBitDepthFloat, kOfxImageComponentAlpha, kOfxBitDepthFloat, kOfxImageComponentAlpha, false, kOfxStatErrImageFormat},
        {"half floats", "OfxBitDepthHalf", kOfxImageComponentRGBA, "OfxBitDepthHalf", kOfxImageComponentRGBA, false, kOfxStatErrImageFormat},
    };
    std::mt19937 random(29);
    for (const ErrorCase& e : cases) {
        for (int p = 0; p < 6; ++p) {
            const int n = loaded.index[p];
            OfxImageEffectStruct* descriptor = nullptr;
            loaded.host.DescribeInContext(n, kOfxImageEffectContextTransition, &descriptor);
            OfxStatus status;
            auto instance = loaded.host.CreateInstance(n, *descriptor, &status);
            TestImage from = zova_ofx_host::MakeImage(kFrame, e.fromDepth, e.fromComponents, false, 0);
            TestImage to = zova_ofx_host::MakeImage(kFrame, e.fromDepth, e.fromComponents, false, 0);
            TestImage out = zova_ofx_host::MakeImage(kFrame, e.outDepth, e.outComponents, false, 0);
            // Only the output needs noise, as its bytes are what is compared afterwards; a refused
            // render has no use for the sources' values.
            Fill(out, random);
            const auto before = out.storage;
            instance->Find(kOfxImageEffectTransitionSourceFromClipName)->image = &from;
            instance->Find(kOfxImageEffectTransitionSourceToClipName)->image = e.toMissing ? nullptr : &to;
            instance->Find(kOfxImageEffectOutputClipName)->image = &out;
            zova_ofx_host::RenderArgs args;
            args.time = 5;
            args.window = kFrame;
            const OfxStatus got = loaded.host.Render(n, instance.get(), args);
            Check(got == e.status, std::string(kPlugins[p].id) + " " + e.name + ": status " + std::to_string(got) +
                                       ", expected " + std::to_string(e.status));
            // Compares the whole storage, so a plug-in that wrote some rows before noticing the
            // error fails here even when its status is right.
            Check(out.storage == before, std::string(kPlugins[p].id) + " " + e.name + ": the output is untouched");
            loaded.host.DestroyInstance(n, instance.get());
        }
    }
}

#if defined(ZOVA_WITH_FREI0R)
// The 8-bit frames of the frei0r plug-in of each transition, byte for byte:
// the same two frames mixed by its update2 and by the OpenFX render, at
// several positions, Smoothing values and (Color Zerivodur) colours, on a
// frame of an odd width.
void Frei0rGroup() {
    LoadedHost loaded({});
    if (!loaded.ok()) return;
    constexpr int kWidth = 37, kHeight = 9;
    std::mt19937 random(30);
    struct Point {
        double progress, smoothing, r, g, b;
    };
    // Both ends, the middle and a point in each half, with Smoothing from 0 to 100. The last three
    // numbers are the colour, which reaches Color Zerivodur alone.
    const Point points[] = {{0.0, 50, 0.5, 0.5, 0.5},  {0.3, 50, 0.2, 0.9, 0.4}, {0.5, 0, 1, 0, 0.25},
                            {0.65, 100, 0.8, 0.1, 0}, {1.0, 25, 0, 0, 1}};
    for (int p = 0; p < 6; ++p) {
        zova_test::Frei0rLibrary library(zova_test::Frei0rPath(zova_test::kFrei0rFiles[p]));
        Check(library.ok(), std::string("the frei0r plug-in ") + zova_test::kFrei0rFiles[p] + ": " + library.error());
        if (!library.ok()) continue;
        // frei0r wants init before the first construct and deinit after the last destruct, so the
        // pair encloses the loop over the points.
        library.init();
        const int n = loaded.index[p];
        OfxImageEffectStruct* descriptor = nullptr;
        loaded.host.DescribeInContext(n, kOfxImageEffectContextTransition, &descriptor);
        OfxStatus status;
        // This one instance serves all the points, so a plug-in that held on to the values of an
        // earlier render would be found out; the frei0r side gets a new instance per point.
        auto instance = loaded.host.CreateInstance(n, *descriptor, &status);
        for (const Point& point : points) {
            const std::string what = std::string(kPlugins[p].id) + " at " + std::to_string(point.progress) +
                                     " smoothing " + std::to_string(point.smoothing) + ": ";
            // Top-down and without padding, because frei0r takes a frame as width * height packed
            // 32-bit pixels starting at the pointer it is given.
            TestImage a = zova_ofx_host::MakeImage({0, 0, kWidth, kHeight}, kOfxBitDepthByte, kOfxImageComponentRGBA, false, 0);
            TestImage b = zova_ofx_host::MakeImage({0, 0, kWidth, kHeight}, kOfxBitDepthByte, kOfxImageComponentRGBA, false, 0);
            TestImage out = zova_ofx_host::MakeImage({0, 0, kWidth, kHeight}, kOfxBitDepthByte, kOfxImageComponentRGBA, false, 0);
            Fill(a, random);
            Fill(b, random);
            std::vector<uint32_t> expected(size_t(kWidth) * kHeight);
            const f0r_instance_t f = library.construct(kWidth, kHeight);
            // frei0r's Smoothing runs from 0 to 1 and the OpenFX one from 0 to 100, so 25 here is
            // passed as 0.25 there.
            double progress = point.progress, smoothing = point.smoothing / 100.0;
            library.set_param_value(f, &progress, 0);
            library.set_param_value(f, &smoothing, 1);
            f0r_param_color_t colour = {float(point.r), float(point.g), float(point.b)};
            // Parameter 2 is set for Color Zerivodur alone; for the other plug-ins the numbers
            // stop at 1.
            if (&kPlugins[p] == &kColourPlugin) library.set_param_value(f, &colour, 2);
            library.update2(f, 0.0, reinterpret_cast<const uint32_t*>(a.origin),
                            reinterpret_cast<const uint32_t*>(b.origin), nullptr, expected.data());
            library.destruct(f);

            instance->params.Find(kOfxImageEffectTransitionParamName)->value = {point.progress};
            instance->params.Find("Smoothing")->value = {point.smoothing};
            // Passes on the floats that frei0r received, not the point's doubles: 0.2 rounded to
            // float is another number, and byte-for-byte equality needs both sides to start from
            // the same one.
            if (OfxParamStruct* c = instance->params.Find("Color")) c->value = {double(colour.r), double(colour.g), double(colour.b)};
            instance->Find(kOfxImageEffectTransitionSourceFromClipName)->image = &a;
            instance->Find(kOfxImageEffectTransitionSourceToClipName)->image = &b;
            instance->Find(kOfxImageEffectOutputClipName)->image = &out;
            zova_ofx_host::RenderArgs args;
            args.time = 3;  // Transition has no keys here: its value serves every time
            args.window = {0, 0, kWidth, kHeight};
            Check(loaded.host.Render(n, instance.get(), args) == kOfxStatOK, what + "render");
            // With no padding the frame is one block of 37 * 9 * 4 = 1332 bytes, alpha included,
            // and can be compared in one go.
            Check(std::memcmp(out.origin, expected.data(), expected.size() * 4) == 0,
                  what + "the OpenFX bytes differ from the frei0r plug-in's");
        }
        loaded.host.DestroyInstance(n, instance.get());
        library.deinit();
    }
}
#endif

// The name is both the command-line argument that selects the group and the prefix of its result
// line.
struct Group {
    const char* name;
    void (*run)();
};
// Groups run in the order of this table, whatever the order of the arguments.
const Group kGroups[] = {
    {"describe", DescribeGroup}, {"worked", WorkedGroup},         {"geometry", GeometryGroup}, {"fields", FieldsGroup},
    {"threads", ThreadsGroup},   {"small-host", SmallHostGroup}, {"errors", ErrorsGroup},
#if defined(ZOVA_WITH_FREI0R)
    {"frei0r", Frei0rGroup},
#endif
};

}  // namespace

int main(int argc, char** argv) {
#if defined(ZOVA_CRASH_REPORT)
    // Comes first so that a crash while loading a bundle is covered as well.
    zova_crash::InstallCrashReport();
#endif
    std::vector<std::string> wanted(argv + 1, argv + argc);
    bool any = false;
    for (const Group& g : kGroups) {
        bool run = wanted.empty();
        // Collects matches instead of running at once, so a name given twice still runs its group
        // once.
        for (const std::string& w : wanted) run = run || w == g.name;
        if (!run) continue;
        any = true;
        const int before = gFailures;
        // The host's list of faults keeps growing from group to group; starting from its present
        // size charges each fault to the group that caused it, and once.
        const size_t faultsBefore = zova_ofx_host::Faults().size();
        g.run();
        // Read after the group has returned, when the hosts it made are destroyed, so faults noted
        // during their destruction count too.
        for (size_t i = faultsBefore; i < zova_ofx_host::Faults().size(); ++i) {
            Check(false, std::string(g.name) + ": the host saw " + zova_ofx_host::Faults()[i]);
        }
        std::printf("%s: %s\n", g.name, gFailures == before ? "passed" : "FAILED");
    }
    if (!any) {
        std::printf("no group named so\n");
        // Kept apart from 1, so a caller can tell that no group matched from a check that failed.
        return 2;
    }
    // Reduced to 0 or 1 because many systems keep only the low 8 bits of an exit status: 256
    // failures returned as they are would read as success.
    return gFailures == 0 ? 0 : 1;
}
