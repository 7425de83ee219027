// The six frei0r plug-ins opened with dlopen, as a host opens them: what
// they say of themselves, their parameters and defaults, and their output on
// guarded frames against the editors' reference (editor_reference.h: the
// lane arithmetic on every pixel, alpha by its own rule), with weights
// worked out apart (worked_weights.h) or bytes that follow from the
// definitions alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "editor_reference.h"
#include "frei0r_library.h"
#include "guarded_frame.h"
#include "worked_weights.h"

namespace {

using zova::Crossfade;
using zova_test::Frei0rLibrary;
using zova_test::GuardedBuffer;
using zova_test::Guard;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

enum { kProgress = 0, kSmoothing = 1, kColour = 2 };

struct PluginCase {
    const char* file;
    const char* name;  // and explanation, as the effect table has them
    Crossfade kind;
    bool throughColour;
    uint32_t colour;  // the colour word mixed in by default, in RGBA order
};

const PluginCase kPlugins[6] = {
    {"zerivodur", "Zerivodur", Crossfade::Zerivodur, false, 0},
    {"black_zerivodur", "Black Zerivodur", Crossfade::Colour, true, 0xFF000000u},
    {"white_zerivodur", "White Zerivodur", Crossfade::Colour, true, 0xFFFFFFFFu},
    {"color_zerivodur", "Color Zerivodur", Crossfade::Colour, true, 0xFF808080u},  // 128 each
    {"difference_zerivodur", "Difference Zerivodur", Crossfade::Difference, false, 0},
    {"maximum_zerivodur", "Maximum Zerivodur", Crossfade::Maximum, false, 0},
};
const PluginCase& kColourPlugin = kPlugins[3];

// Frame sizes: a width of 1, odd and even widths, one and several lines;
// 4097: an odd line of three of the plug-ins' pieces (2048 pixels each).
struct Size {
    unsigned width, height;
};
constexpr Size kSizes[] = {{1, 1}, {1, 4}, {2, 3}, {7, 2}, {8, 3}, {33, 5}, {64, 1}, {721, 3},
                           {4097, 2}};

std::unique_ptr<Frei0rLibrary> Open(const PluginCase& plugin) {
    auto library = std::make_unique<Frei0rLibrary>(zova_test::Frei0rPath(plugin.file));
    EXPECT_TRUE(library->ok()) << plugin.file << ": " << library->error();
    if (library->ok()) {
        EXPECT_EQ(1, library->init());
    }
    return library;
}

// One instance of a plug-in, destroyed with this.
class Instance {
public:
    Instance(const Frei0rLibrary& library, unsigned width, unsigned height)
        : library_(library), width_(width), height_(height),
          handle_(library.construct(width, height)) {}
    ~Instance() {
        if (handle_ != nullptr) library_.destruct(handle_);
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    f0r_instance_t handle() const { return handle_; }
    size_t bytes() const { return size_t(width_) * height_ * 4; }

    void Set(int index, double value) { library_.set_param_value(handle_, &value, index); }
    void SetColour(float r, float g, float b) {
        f0r_param_color_t colour = {r, g, b};
        library_.set_param_value(handle_, &colour, kColour);
    }
    double Get(int index) const {
        double value = -1.0;
        library_.get_param_value(handle_, &value, index);
        return value;
    }
    void Update(const uint32_t* first, const uint32_t* second, uint32_t* out) const {
        library_.update2(handle_, 0.0, first, second, nullptr, out);
    }

    // The output for two frames, each in a guarded buffer of its own.
    std::vector<uint8_t> Mix(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                             Guard guard = Guard::After) const {
        GuardedBuffer a(bytes(), guard), b(bytes(), guard), out(bytes(), guard);
        a.Load(first);
        b.Load(second);
        std::memset(out.bytes(), 0xA5, bytes());
        Update(a.words(), b.words(), out.words());
        EXPECT_EQ(first, a.Snapshot()) << "the first input is read only";
        EXPECT_EQ(second, b.Snapshot()) << "the second input is read only";
        return out.Snapshot();
    }

private:
    const Frei0rLibrary& library_;
    unsigned width_, height_;
    f0r_instance_t handle_;
};

std::vector<uint8_t> RandomFrame(size_t bytes, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> frame(bytes);
    for (uint8_t& byte : frame) byte = uint8_t(random());
    return frame;
}

using Weights = zova_test::EditorWeights;

// The reference output: every pixel by the lane arithmetic (for Maximum the
// plain one), alpha by the editors' rule.
std::vector<uint8_t> Expected(Crossfade kind, Size, Weights w, uint32_t colour,
                              const std::vector<uint8_t>& first,
                              const std::vector<uint8_t>& second) {
    return zova_test::ReferenceEditorMix(kind, w, colour, first, second);
}

// The first byte where two frames differ, for a failure message.
std::string FirstDifference(const std::vector<uint8_t>& expected,
                            const std::vector<uint8_t>& actual) {
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "byte " + std::to_string(i) + " (word " + std::to_string(i / 4) + ", byte " +
                   std::to_string(i % 4) + "): expected " + std::to_string(expected[i]) +
                   ", got " + std::to_string(actual[i]);
        }
    }
    return expected.size() == actual.size() ? "none" : "sizes differ";
}

// Checks the plug-in's output at one setting (and colour parameter, when
// one is given) against the reference with the given weights and colour
// word on every frame size, both guard sides.
void ExpectMix(const Frei0rLibrary& library, const PluginCase& plugin, double progress,
               double smoothing, Weights w, uint32_t colour, const std::string& what,
               const f0r_param_color_t* colourParameter = nullptr) {
    uint32_t seed = 1;
    for (const Size size : kSizes) {
        for (Guard guard : {Guard::After, Guard::Before}) {
            Instance instance(library, size.width, size.height);
            instance.Set(kProgress, progress);
            instance.Set(kSmoothing, smoothing);
            if (colourParameter != nullptr) {
                instance.SetColour(colourParameter->r, colourParameter->g, colourParameter->b);
            }
            const auto first = RandomFrame(instance.bytes(), seed++);
            const auto second = RandomFrame(instance.bytes(), seed++);
            const auto actual = instance.Mix(first, second, guard);
            const auto expected = Expected(plugin.kind, size, w, colour, first, second);
            EXPECT_TRUE(expected == actual)
                << plugin.file << " " << what << " at " << size.width << "x" << size.height
                << ": first difference at " << FirstDifference(expected, actual);
        }
    }
}

// The field positions of worked_weights.h as progress values: field 0 at
// position / 10, field 1 half a frame later, at most 1.
double ProgressOf(int32_t position, int field) {
    const int32_t d = zova_test::kWorkedDuration;
    if (field == 0) return double(position) / d;
    const double t = (position + 0.5) / d;
    return t > 1.0 ? 1.0 : t;
}

std::string Setting(double progress, double smoothing) {
    return "progress " + std::to_string(progress) + " smoothing " + std::to_string(smoothing);
}

TEST(Frei0rPlugins, DescribeThemselvesAsTheEffectTableDoes) {
    for (const PluginCase& plugin : kPlugins) {
        SCOPED_TRACE(plugin.file);
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        f0r_plugin_info_t info;
        std::memset(&info, 0, sizeof info);
        library->get_plugin_info(&info);
        EXPECT_STREQ(plugin.name, info.name);
        EXPECT_STREQ(plugin.name, info.explanation);
        EXPECT_STREQ("ZOVA FX", info.author);
        EXPECT_EQ(F0R_PLUGIN_TYPE_MIXER2, info.plugin_type);
        EXPECT_EQ(F0R_COLOR_MODEL_RGBA8888, info.color_model);
        EXPECT_EQ(FREI0R_MAJOR_VERSION, info.frei0r_version);
        EXPECT_EQ(1, info.major_version);
        EXPECT_EQ(0, info.minor_version);
        const bool hasColour = &plugin == &kColourPlugin;
        ASSERT_EQ(hasColour ? 3 : 2, info.num_params);

        const struct {
            const char* name;
            int type;
        } parameters[] = {{"progress", F0R_PARAM_DOUBLE},
                          {"smoothing", F0R_PARAM_DOUBLE},
                          {"colour", F0R_PARAM_COLOR}};
        for (int i = 0; i < info.num_params; ++i) {
            f0r_param_info_t p = {nullptr, -1, nullptr};
            library->get_param_info(&p, i);
            EXPECT_STREQ(parameters[i].name, p.name) << i;
            EXPECT_EQ(parameters[i].type, p.type) << i;
            EXPECT_NE(nullptr, p.explanation) << i;
        }
        // Indices outside the list leave the record alone.
        for (int i : {-1, info.num_params, 1000}) {
            f0r_param_info_t p = {"untouched", 99, nullptr};
            library->get_param_info(&p, i);
            EXPECT_STREQ("untouched", p.name) << i;
        }

        Instance instance(*library, 16, 8);
        ASSERT_NE(nullptr, instance.handle());
        EXPECT_EQ(0.0, instance.Get(kProgress));
        EXPECT_EQ(0.5, instance.Get(kSmoothing));
        if (hasColour) {
            f0r_param_color_t colour = {-1, -1, -1};
            library->get_param_value(instance.handle(), &colour, kColour);
            for (float v : {colour.r, colour.g, colour.b}) EXPECT_FLOAT_EQ(128.0f / 255.0f, v);
        }
        library->deinit();
    }
}

// Both field positions of every worked frame, as progress values, for the
// Smoothing extremes and the default.
TEST(Frei0rPlugins, CrossfadesMatchTheReferenceAtWorkedWeights) {
    for (const PluginCase& plugin : kPlugins) {
        if (plugin.throughColour) continue;
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        for (const auto& c : zova_test::kCrossfadeWeights) {
            for (int f = 0; f < 2; ++f) {
                const double progress = ProgressOf(c.position, f);
                const double smoothing = c.smoothing / 100.0;
                ExpectMix(*library, plugin, progress, smoothing, {c.weightA[f], c.weightB[f], 0}, 0,
                          Setting(progress, smoothing));
            }
        }
    }
}

TEST(Frei0rPlugins, FadesThroughAColourMatchTheReferenceAtWorkedWeights) {
    for (const PluginCase& plugin : kPlugins) {
        if (!plugin.throughColour) continue;
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        for (const auto& c : zova_test::kThroughColourWeights) {
            for (int f = 0; f < 2; ++f) {
                const double progress = ProgressOf(c.position, f);
                const double smoothing = c.smoothing / 100.0;
                const Weights w = {c.weightA[f], c.weightB[f], c.weightColour[f]};
                ExpectMix(*library, plugin, progress, smoothing, w, plugin.colour,
                          Setting(progress, smoothing));
                if (&plugin != &kColourPlugin) continue;
                // Red 200, green 100, blue 50: bytes 0, 1 and 2 of the word.
                const f0r_param_color_t colour = {200 / 255.0f, 100 / 255.0f, 50 / 255.0f};
                ExpectMix(*library, plugin, progress, smoothing, w, 0xFF3264C8u,
                          Setting(progress, smoothing) + " colour 200, 100, 50", &colour);
            }
        }
    }
}

// At progress 0.5 and the default Smoothing (50) a fade through a colour is
// all colour (weights 0, 0 and 16384), so every word the kernel writes is
// the colour itself: its bytes show how the parameter became bytes.
TEST(Frei0rPlugins, ColourParameterBecomesRoundedClampedBytes) {
    const auto library = Open(kColourPlugin);
    if (!library->ok()) return;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float r, g, b;
        uint32_t rgba;
    } cases[] = {
        {200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 0xFF3264C8u},
        {0.5f, 0.25f, 0.75f, 0xFFBF4080u},  // 127.5, 63.75, 191.25: to nearest, halves up
        {0.0f, 1.0f, 1 / 255.0f, 0xFF01FF00u},
        {-0.5f, 1.5f, nan, 0xFF00FF00u},    // below 0: 0; above 1: 255; not a number: 0
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0.002f,
         0xFF01FF00u},  // 0.51 rounds to 1
    };
    for (const auto& c : cases) {
        for (const Size size : kSizes) {
            Instance instance(*library, size.width, size.height);
            instance.Set(kProgress, 0.5);
            instance.SetColour(c.r, c.g, c.b);
            const auto first = RandomFrame(instance.bytes(), size.width);
            const auto out = instance.Mix(first, RandomFrame(instance.bytes(), 99));
            // Every pixel, the odd last one of a line too; alpha 255.
            for (unsigned y = 0; y < size.height; ++y) {
                for (unsigned x = 0; x < size.width; ++x) {
                    const size_t i = (size_t(y) * size.width + x) * 4;
                    uint32_t word;
                    std::memcpy(&word, &out[i], 4);
                    EXPECT_EQ(c.rgba, word)
                        << c.r << ", " << c.g << ", " << c.b << " word " << x << " line " << y;
                }
            }
        }
    }
}

// Smoothing is round(100 x value), taken into 0..1 first: 0.196 and 0.204
// are both Smoothing 20, whose weights at 0.3 were worked out apart (12207).
TEST(Frei0rPlugins, SmoothingIsRoundedAndClamped) {
    const auto library = Open(kPlugins[0]);
    if (!library->ok()) return;
    const struct {
        double smoothing;
        Weights w;  // at progress 0.3
    } cases[] = {
        {0.2, {12207, 4177, 0}},
        {0.196, {12207, 4177, 0}},
        {0.204, {12207, 4177, 0}},
        {-1.0, {11468, 4916, 0}},  // Smoothing 0 (worked_weights.h, position 3)
        {kNaN, {11468, 4916, 0}},
        {-kInfinity, {11468, 4916, 0}},
        {7.0, {15608, 776, 0}},  // Smoothing 100
        {kInfinity, {15608, 776, 0}},
    };
    for (const auto& c : cases) {
        ExpectMix(*library, kPlugins[0], 0.3, c.smoothing, c.w, 0, Setting(0.3, c.smoothing));
    }
}

// Progress below 0, or not a number, is 0, as the rendering clamps its first
// field; above 1 it is not clamped, and the curve, read beyond its end, gives
// exactly the end, where at 1 itself Smoothing 0 leaves one unit (16383).
TEST(Frei0rPlugins, ProgressIsClampedAsTheRenderingClampsPositions) {
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        const Weights start = {ZOVA_UNITY, 0, 0}, end = {0, ZOVA_UNITY, 0};
        const Weights atOne = plugin.throughColour ? Weights{0, 16383, 1} : Weights{1, 16383, 0};
        const struct {
            double progress, smoothing;
            Weights w;
        } cases[] = {
            {kNaN, 0.5, start},      {-0.5, 0.5, start},     {-kInfinity, 0.5, start},
            {-1e-300, 0.5, start},   {1.0, 0.0, atOne},      {1.2, 0.0, end},
            {kInfinity, 0.0, end},   {1e300, 0.0, end},
        };
        for (const auto& c : cases) {
            ExpectMix(*library, plugin, c.progress, c.smoothing, c.w, plugin.colour,
                      Setting(c.progress, c.smoothing));
        }
    }
}

// At the start the output is the first input, at the end the second, every
// byte, alpha and the odd last pixel of a line included.
TEST(Frei0rPlugins, EndsGiveTheInputs) {
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        for (const Size size : {Size{33, 3}, Size{1, 2}}) {
            Instance instance(*library, size.width, size.height);
            const auto first = RandomFrame(instance.bytes(), 5);
            const auto second = RandomFrame(instance.bytes(), 6);
            EXPECT_EQ(first, instance.Mix(first, second)) << plugin.file;
            instance.Set(kProgress, 1.0);
            const auto out = instance.Mix(first, second);
            EXPECT_TRUE(second == out)
                << plugin.file << " at " << size.width << ": " << FirstDifference(second, out);
        }
    }
}

// Opaque inputs give opaque output, at every progress and Smoothing, on
// widths of 1, 7 and 721; and a frame of one colour gives one colour: the
// odd last pixel of a line (every pixel of a frame 1 pixel wide) gets what
// any other pixel gets.
TEST(Frei0rPlugins, OpaqueInputsGiveOpaqueOutputOnEveryPixel) {
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        for (const unsigned width : {1u, 7u, 721u}) {
            Instance instance(*library, width, 2);
            auto first = RandomFrame(instance.bytes(), width);
            auto second = RandomFrame(instance.bytes(), width + 1);
            for (size_t i = 3; i < first.size(); i += 4) first[i] = second[i] = 255;
            std::vector<uint8_t> flatFirst(instance.bytes()), flatSecond(instance.bytes());
            for (size_t i = 0; i < flatFirst.size(); ++i) {
                flatFirst[i] = uint8_t(i % 4 == 3 ? 255 : 40 + 70 * (i % 4));
                flatSecond[i] = uint8_t(i % 4 == 3 ? 255 : 230 - 90 * (i % 4));
            }
            for (const double smoothing : {0.0, 0.5, 1.0}) {
                for (int step = 0; step <= 20; ++step) {
                    const double progress = step / 20.0;
                    instance.Set(kProgress, progress);
                    instance.Set(kSmoothing, smoothing);
                    const std::string what = std::string(plugin.file) + " width " +
                                             std::to_string(width) + " " +
                                             Setting(progress, smoothing);
                    const auto out = instance.Mix(first, second);
                    for (size_t i = 3; i < out.size(); i += 4) {
                        ASSERT_EQ(255, out[i]) << what << ", pixel " << i / 4;
                    }
                    const auto flat = instance.Mix(flatFirst, flatSecond);
                    for (size_t i = 4; i < flat.size(); ++i) {
                        ASSERT_EQ(flat[i % 4], flat[i]) << what << ", byte " << i;
                    }
                }
            }
        }
    }
}

// Alpha by hand at progress 0.5, Smoothing 50: the crossfades' weights are
// 8192 and 8192, the fades' 0, 0 and 16384 (all colour, whose alpha is 255).
// Difference once gave 0 and Zerivodur 254 for two opaque inputs.
TEST(Frei0rPlugins, AlphaFollowsItsOwnRule) {
    const struct {
        int alphaA, alphaB;
        int crossfade;  // (8192 x alphaA + 8192 x alphaB) >> 14
    } cases[] = {{255, 255, 255}, {255, 0, 127}, {0, 255, 127}, {0, 0, 0},
                 {1, 0, 0},       {1, 2, 1},     {200, 101, 150}};
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        for (const auto& c : cases) {
            Instance instance(*library, 7, 1);
            instance.Set(kProgress, 0.5);
            auto first = RandomFrame(instance.bytes(), 3), second = RandomFrame(instance.bytes(), 4);
            for (size_t i = 3; i < first.size(); i += 4) {
                first[i] = uint8_t(c.alphaA);
                second[i] = uint8_t(c.alphaB);
            }
            const auto out = instance.Mix(first, second);
            for (size_t i = 3; i < out.size(); i += 4) {
                ASSERT_EQ(plugin.throughColour ? 255 : c.crossfade, out[i])
                    << plugin.file << " alpha " << c.alphaA << ", " << c.alphaB << ", pixel "
                    << i / 4;
            }
        }
    }
}

// The output may be either input: the result is the same bytes.
TEST(Frei0rPlugins, OutputMayBeEitherInput) {
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        for (const Size size : {Size{33, 3}, Size{1920, 9}, Size{4097, 2}}) {
            Instance instance(*library, size.width, size.height);
            instance.Set(kProgress, 0.35);
            const auto first = RandomFrame(instance.bytes(), 7);
            const auto second = RandomFrame(instance.bytes(), 8);
            const auto expected = instance.Mix(first, second);
            GuardedBuffer a(instance.bytes()), b(instance.bytes());
            a.Load(first);
            b.Load(second);
            instance.Update(a.words(), b.words(), a.words());
            EXPECT_TRUE(expected == a.Snapshot()) << plugin.file << " into the first";
            a.Load(first);
            instance.Update(a.words(), b.words(), b.words());
            EXPECT_TRUE(expected == b.Snapshot()) << plugin.file << " into the second";
        }
    }
}

// Two instances of different sizes and settings, used in turn and then from
// two threads at once, give the bytes each gives alone.
TEST(Frei0rPlugins, InstancesShareNothing) {
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        Instance small(*library, 7, 5), large(*library, 640, 48);
        small.Set(kProgress, 0.2);
        small.Set(kSmoothing, 0.0);
        large.Set(kProgress, 0.7);
        large.Set(kSmoothing, 1.0);
        if (&plugin == &kColourPlugin) {
            small.SetColour(1.0f, 0.0f, 0.0f);
            large.SetColour(0.0f, 0.0f, 1.0f);
        }
        const Instance* instances[2] = {&small, &large};
        std::vector<uint8_t> first[2], second[2], alone[2];
        for (int i = 0; i < 2; ++i) {
            first[i] = RandomFrame(instances[i]->bytes(), 10 + i);
            second[i] = RandomFrame(instances[i]->bytes(), 20 + i);
            alone[i] = instances[i]->Mix(first[i], second[i]);
        }
        for (int turn = 0; turn < 4; ++turn) {
            for (int i = 0; i < 2; ++i) {
                EXPECT_TRUE(alone[i] == instances[i]->Mix(first[i], second[i]))
                    << plugin.file << " instance " << i << " turn " << turn;
            }
        }
        bool same[2] = {true, true};
        std::thread threads[2];
        for (int i = 0; i < 2; ++i) {
            threads[i] = std::thread([&, i] {
                std::vector<uint8_t> out(alone[i].size());
                for (int turn = 0; turn < 200; ++turn) {
                    instances[i]->Update(reinterpret_cast<const uint32_t*>(first[i].data()),
                                         reinterpret_cast<const uint32_t*>(second[i].data()),
                                         reinterpret_cast<uint32_t*>(out.data()));
                    if (out != alone[i]) same[i] = false;
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_TRUE(same[0] && same[1]) << plugin.file;
    }
}

// MLT runs one instance, made for one slice's size, on every horizontal
// slice of a frame at once, each from its own thread with its own pointers.
TEST(Frei0rPlugins, SlicesFromSeveralThreadsMakeTheWholeFrame) {
    constexpr unsigned kWidth = 721, kSliceLines = 9, kSlices = 4;
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        Instance whole(*library, kWidth, kSliceLines * kSlices);
        Instance slice(*library, kWidth, kSliceLines);
        for (Instance* instance : {&whole, &slice}) {
            instance->Set(kProgress, 0.45);
            instance->Set(kSmoothing, 0.3);
        }
        const auto first = RandomFrame(whole.bytes(), 31);
        const auto second = RandomFrame(whole.bytes(), 32);
        const auto expected = whole.Mix(first, second);
        for (int turn = 0; turn < 20; ++turn) {
            std::vector<uint8_t> out(whole.bytes());
            std::thread threads[kSlices];
            for (unsigned s = 0; s < kSlices; ++s) {
                threads[s] = std::thread([&, s] {
                    const size_t offset = size_t(s) * kSliceLines * kWidth;
                    slice.Update(reinterpret_cast<const uint32_t*>(first.data()) + offset,
                                 reinterpret_cast<const uint32_t*>(second.data()) + offset,
                                 reinterpret_cast<uint32_t*>(out.data()) + offset);
                });
            }
            for (std::thread& thread : threads) thread.join();
            ASSERT_TRUE(expected == out)
                << plugin.file << " turn " << turn << ": " << FirstDifference(expected, out);
        }
    }
}

// Calls a host should not make do nothing, and harm nothing.
TEST(Frei0rPlugins, BadCallsChangeNothing) {
    for (const PluginCase& plugin : kPlugins) {
        const auto library = Open(plugin);
        if (!library->ok()) continue;
        SCOPED_TRACE(plugin.file);
        EXPECT_EQ(nullptr, library->construct(0, 8));
        EXPECT_EQ(nullptr, library->construct(8, 0));
        library->destruct(nullptr);
        library->get_plugin_info(nullptr);
        library->get_param_info(nullptr, 0);

        Instance instance(*library, 9, 2);
        double value = 0.75;
        for (int index : {-1, 3, 1000}) library->set_param_value(instance.handle(), &value, index);
        library->set_param_value(instance.handle(), nullptr, kProgress);
        library->set_param_value(nullptr, &value, kProgress);
        EXPECT_EQ(0.0, instance.Get(kProgress));
        EXPECT_EQ(0.5, instance.Get(kSmoothing));
        double untouched = -2.0;
        library->get_param_value(instance.handle(), &untouched, 7);
        EXPECT_EQ(-2.0, untouched);

        GuardedBuffer a(instance.bytes()), b(instance.bytes()), out(instance.bytes());
        std::memset(out.bytes(), 0x5A, instance.bytes());
        const auto before = out.Snapshot();
        library->update2(nullptr, 0.0, a.words(), b.words(), nullptr, out.words());
        library->update2(instance.handle(), 0.0, nullptr, b.words(), nullptr, out.words());
        library->update2(instance.handle(), 0.0, a.words(), nullptr, nullptr, out.words());
        library->update2(instance.handle(), 0.0, a.words(), b.words(), nullptr, nullptr);
        // A mixer has no one-input update.
        library->update(instance.handle(), 0.0, a.words(), out.words());
        EXPECT_EQ(before, out.Snapshot());
    }
}

}  // namespace
