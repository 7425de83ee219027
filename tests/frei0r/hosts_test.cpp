// The plug-ins inside the real hosts. melt (MLT) lists them, and MLT joins
// two pictures with melt's -mix through each, rendered by MLT's avformat
// consumer as raw RGBA frames with no lossy step, compared byte for byte
// with the editors' reference (editor_reference.h) at the progress MLT
// passes at each frame; GStreamer pipelines mix two raw pictures through their frei0r elements.
// The pictures are noise, opaque or with noise in alpha too, so any byte
// moved or lost shows.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor_reference.h"
#include "frei0r_library.h"
#include "read_file.h"
#include "worked_tenths.h"

namespace {

using zova::Crossfade;
namespace fs = std::filesystem;

// An odd width, so the last word of every line is one the lane arithmetic
// leaves alone; a height that 4 and 8 slices divide.
constexpr unsigned kWidth = 97, kHeight = 64;
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 4;

using Weights = zova_test::EditorWeights;

struct PluginCase {
    const char* file;
    Crossfade kind;
    bool throughColour;
    const char* colourOption;  // melt's colour property, or null
    uint32_t colour;           // the colour mixed in, RGBA order
};

const PluginCase kPlugins[6] = {
    {"zerivodur", Crossfade::Zerivodur, false, nullptr, 0},
    {"black_zerivodur", Crossfade::Colour, true, nullptr, 0xFF000000u},
    {"white_zerivodur", Crossfade::Colour, true, nullptr, 0xFFFFFFFFu},
    {"color_zerivodur", Crossfade::Colour, true, "colour=#cc6633", 0xFF3366CCu},
    {"difference_zerivodur", Crossfade::Difference, false, nullptr, 0},
    {"maximum_zerivodur", Crossfade::Maximum, false, nullptr, 0},
};

using zova_test::kCrossfadeTenths;
using zova_test::kThroughColourTenths;

const Weights& WeightsAt(const PluginCase& plugin, int tenths) {
    return plugin.throughColour ? kThroughColourTenths[tenths] : kCrossfadeTenths[tenths];
}

enum class Alpha { Opaque, Noise };

std::vector<uint8_t> NoisePicture(uint32_t seed, Alpha alpha, size_t bytes = kFrameBytes) {
    std::mt19937 random(seed);
    std::vector<uint8_t> rgba(bytes);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = i % 4 == 3 && alpha == Alpha::Opaque ? 255 : uint8_t(random());
    }
    return rgba;
}

std::vector<uint8_t> Expected(const PluginCase& plugin, const Weights& w,
                              const std::vector<uint8_t>& first,
                              const std::vector<uint8_t>& second) {
    return zova_test::ReferenceEditorMix(plugin.kind, w, plugin.colour, first, second);
}

std::string FirstDifference(const std::vector<uint8_t>& expected,
                            const std::vector<uint8_t>& actual) {
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "pixel " + std::to_string(i / 4 % kWidth) + ", line " +
                   std::to_string(i / 4 / kWidth) + ", byte " + std::to_string(i % 4) +
                   ": expected " + std::to_string(expected[i]) + ", got " +
                   std::to_string(actual[i]);
        }
    }
    return expected.size() == actual.size() ? "none" : "sizes differ";
}

using zova_test::ReadAll;
using zova_test::ReadText;

// The avformat consumer's properties for raw RGBA frames, no lossy step.
// zova_mlt_render renders as melt's command line does, the consumer started
// without melt's race (mlt_render.c); it ends when the consumer stops.
constexpr const char* kRawFrames = " -- f=rawvideo vcodec=rawvideo pix_fmt=rgba mlt_image_format=rgba";

// A folder of its own for each test, with two opaque pictures as PNG files
// (RGB: melt's picture producer makes them opaque) and as raw RGBA, two
// with noise in alpha too (RGBA PNG files, whose alpha melt keeps), and a
// profile of their size; removed afterwards.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/zova-frei0r-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(name));
        folder_ = name;
        ASSERT_EQ(0, setenv("FREI0R_PATH", zova_test::Frei0rFolder().c_str(), 1));
        // A registry of GStreamer's own for the run, so the plug-ins are
        // scanned as they are now.
        ASSERT_EQ(0, setenv("GST_REGISTRY", (folder_ / "registry.bin").c_str(), 1));
        first_ = NoisePicture(1, Alpha::Opaque);
        second_ = NoisePicture(2, Alpha::Opaque);
        WritePictures("a", first_);
        WritePictures("b", second_);
        translucentFirst_ = NoisePicture(3, Alpha::Noise);
        translucentSecond_ = NoisePicture(4, Alpha::Noise);
        WritePictures("c", translucentFirst_, 4);
        WritePictures("d", translucentSecond_, 4);
        std::ofstream profile(folder_ / "profile");
        profile << "description=ZOVA FX test\nframe_rate_num=25\nframe_rate_den=1\n"
                << "width=" << kWidth << "\nheight=" << kHeight << "\nprogressive=1\n"
                << "sample_aspect_num=1\nsample_aspect_den=1\n"
                << "display_aspect_num=" << kWidth << "\ndisplay_aspect_den=" << kHeight
                << "\ncolorspace=709\n";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty() && !HasFailure()) fs::remove_all(folder_, ignored);
    }

    // The picture as a PNG file of 3 (RGB) or 4 (RGBA) channels, and raw.
    void WritePictures(const std::string& name, const std::vector<uint8_t>& rgba,
                       int channels = 3) {
        std::vector<uint8_t> pixels;
        for (size_t i = 0; i < rgba.size(); ++i) {
            if (i % 4 != 3 || channels == 4) pixels.push_back(rgba[i]);
        }
        ASSERT_NE(0, stbi_write_png((folder_ / (name + ".png")).c_str(), kWidth, kHeight,
                                    channels, pixels.data(), int(kWidth) * channels));
        WriteRaw(name + ".rgba", rgba);
    }

    void WriteRaw(const std::string& name, const std::vector<uint8_t>& rgba) {
        std::ofstream raw(folder_ / name, std::ios::binary);
        raw.write(reinterpret_cast<const char*>(rgba.data()), std::streamsize(rgba.size()));
    }

    // Runs a command with its output in a log; true when it ended with 0.
    bool Run(const std::string& command, const std::string& log) {
        const std::string line = command + " > '" + (folder_ / log).string() + "' 2>&1";
        const int status = std::system(line.c_str());
        if (status != 0) {
            ADD_FAILURE() << line << "\nended with " << status << ":\n" << ReadText(folder_ / log);
        }
        return status == 0;
    }

    // MLT joins two pictures (by default the opaque ones, a and b), each a
    // clip of kClip frames, with a mix of `mix` frames through the plug-in;
    // every frame comes back raw.
    static constexpr int kClip = 14;
    std::vector<uint8_t> Melt(const PluginCase& plugin, int mix, const std::string& options,
                              const std::string& first = "a", const std::string& second = "b") {
        const fs::path out = folder_ / (std::string(plugin.file) + ".rgba");
        fs::remove(out);
        const std::string command =
            std::string(ZOVA_MLT_RENDER " -profile '") + (folder_ / "profile").string() + "' '" +
            out.string() + "' '" + (folder_ / (first + ".png")).string() +
            "' out=" + std::to_string(kClip - 1) + " '" + (folder_ / (second + ".png")).string() +
            "' out=" + std::to_string(kClip - 1) + " -mix " + std::to_string(mix) +
            " -mixer frei0r." + plugin.file + " " + options + kRawFrames;
        if (!Run(command, std::string(plugin.file) + ".log")) return {};
        return ReadAll(out);
    }

    // The frames of a render: the first picture alone before the mix, the
    // expected mix, then the second picture alone.
    void ExpectFrames(int mix, const std::vector<uint8_t>& frames,
                      const std::vector<std::vector<uint8_t>>& mixed, const std::string& what) {
        ExpectFrames(mix, frames, mixed, what, first_, second_);
    }
    void ExpectFrames(int mix, const std::vector<uint8_t>& frames,
                      const std::vector<std::vector<uint8_t>>& mixed, const std::string& what,
                      const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
        const size_t count = 2 * kClip - mix;
        ASSERT_EQ(count * kFrameBytes, frames.size()) << what;
        for (size_t i = 0; i < count; ++i) {
            const std::vector<uint8_t> frame(frames.begin() + i * kFrameBytes,
                                             frames.begin() + (i + 1) * kFrameBytes);
            const size_t mixStart = kClip - mix;
            const std::vector<uint8_t>& expected = i < mixStart         ? before
                                                   : i < size_t(kClip) ? mixed[i - mixStart]
                                                                       : after;
            EXPECT_TRUE(expected == frame)
                << what << ", frame " << i << ": " << FirstDifference(expected, frame);
        }
    }

    fs::path folder_;
    std::vector<uint8_t> first_, second_;
    std::vector<uint8_t> translucentFirst_, translucentSecond_;
};

TEST_F(HostTest, MeltListsEveryTransition) {
    ASSERT_TRUE(Run("melt -query transitions", "query.log"));
    const std::string listed = ReadText(folder_ / "query.log");
    for (const PluginCase& plugin : kPlugins) {
        EXPECT_NE(std::string::npos, listed.find(std::string("- frei0r.") + plugin.file + "\n"))
            << plugin.file << " in:\n" << listed;
    }
}

// Progress 0 gives the first picture on every frame of the mix: what comes
// back is what went in, so the pictures, the host's conversions and the
// consumer lose nothing, and every difference below is the mix's own.
TEST_F(HostTest, MeltRendersAtProgressZeroTheFirstPictureUnchanged) {
    for (const PluginCase& plugin : kPlugins) {
        const int mix = 5;
        const auto frames = Melt(plugin, mix, "progress=0 threads=4");
        ExpectFrames(mix, frames, std::vector<std::vector<uint8_t>>(mix, first_),
                     plugin.file);
    }
}

// A constant progress, at 0.3: MLT passes it unchanged on every frame. On
// four slices, one instance of a quarter's height runs on four threads.
TEST_F(HostTest, MeltMixesAtAConstantProgressAsTheReference) {
    for (const PluginCase& plugin : kPlugins) {
        const int mix = 4;
        std::string options = "progress=0.3 threads=4";
        if (plugin.colourOption) options += std::string(" ") + plugin.colourOption;
        const auto frames = Melt(plugin, mix, options);
        const auto expected = Expected(plugin, WeightsAt(plugin, 3), first_, second_);
        ExpectFrames(mix, frames, std::vector<std::vector<uint8_t>>(mix, expected),
                     std::string(plugin.file) + " at progress 0.3");
    }
}

// progress keyframed "0=0;10=1" over a mix of 11 frames: MLT interpolates
// i / 10 at frame i of the mix. threads=0: as many slices as processors
// that divide the height.
TEST_F(HostTest, MeltMixesAKeyframedProgressAsTheReference) {
    for (const PluginCase& plugin : kPlugins) {
        const int mix = 11;
        std::string options = "progress=\"0=0;10=1\" threads=0";
        if (plugin.colourOption) options += std::string(" ") + plugin.colourOption;
        const auto frames = Melt(plugin, mix, options);
        std::vector<std::vector<uint8_t>> mixed;
        for (int i = 0; i < mix; ++i) {
            mixed.push_back(Expected(plugin, WeightsAt(plugin, i), first_, second_));
        }
        ExpectFrames(mix, frames, mixed, std::string(plugin.file) + " keyframed");
    }
}

// The pictures with noise in alpha, keyframed as above: alpha follows its
// own rule, (wA x alphaA + wB x alphaB + wC x 255) >> 14, on every pixel.
TEST_F(HostTest, MeltMixesTranslucentPicturesAsTheReference) {
    for (const PluginCase& plugin : kPlugins) {
        const int mix = 11;
        std::string options = "progress=\"0=0;10=1\" threads=4";
        if (plugin.colourOption) options += std::string(" ") + plugin.colourOption;
        const auto frames = Melt(plugin, mix, options, "c", "d");
        std::vector<std::vector<uint8_t>> mixed;
        for (int i = 0; i < mix; ++i) {
            mixed.push_back(Expected(plugin, WeightsAt(plugin, i), translucentFirst_,
                                     translucentSecond_));
        }
        ExpectFrames(mix, frames, mixed, std::string(plugin.file) + " translucent",
                     translucentFirst_, translucentSecond_);
    }
}

// GStreamer's element of Color Zerivodur, its parameters as properties
// (the colour as three, colour-r, colour-g and colour-b), on raw frames.
TEST_F(HostTest, GStreamerPipelineMixesAsTheReference) {
    const PluginCase& plugin = kPlugins[3];
    const std::string caps = " ! rawvideoparse width=" + std::to_string(kWidth) +
                             " height=" + std::to_string(kHeight) +
                             " format=rgba framerate=25/1 ! ";
    const fs::path out = folder_ / "gstreamer.rgba";
    // 0.8, 0.4, 0.2: the bytes 204, 102, 51 (#cc6633).
    const std::string command =
        "gst-launch-1.0 -q frei0r-mixer-color-zerivodur name=mix progress=0.3 colour-r=0.8 "
        "colour-g=0.4 colour-b=0.2 ! filesink location='" + out.string() + "' filesrc location='" +
        (folder_ / "a.rgba").string() + "'" + caps + "mix.sink_0 filesrc location='" +
        (folder_ / "b.rgba").string() + "'" + caps + "mix.sink_1";
    ASSERT_TRUE(Run(command, "gstreamer.log"));
    const auto frame = ReadAll(out);
    const auto expected = Expected(plugin, WeightsAt(plugin, 3), first_, second_);
    EXPECT_TRUE(expected == frame) << FirstDifference(expected, frame);
}

// Every element in GStreamer on frames 1, 7 and 721 pixels wide with noise
// in alpha, at progress 0.3: every pixel mixed, the odd last one included,
// alpha by its rule.
TEST_F(HostTest, GStreamerMixesEveryPixelOfEveryWidth) {
    constexpr unsigned kLines = 3;
    for (const unsigned width : {1u, 7u, 721u}) {
        const size_t bytes = size_t(width) * kLines * 4;
        const auto first = NoisePicture(10 + width, Alpha::Noise, bytes);
        const auto second = NoisePicture(20 + width, Alpha::Noise, bytes);
        const std::string name = std::to_string(width);
        WriteRaw("first" + name + ".rgba", first);
        WriteRaw("second" + name + ".rgba", second);
        const std::string caps = " ! rawvideoparse width=" + std::to_string(width) +
                                 " height=" + std::to_string(kLines) +
                                 " format=rgba framerate=25/1 ! ";
        for (const PluginCase& plugin : kPlugins) {
            std::string element = std::string("frei0r-mixer-") + plugin.file;
            for (char& c : element) c = c == '_' ? '-' : c;
            const bool colour = plugin.colourOption != nullptr;
            const fs::path out = folder_ / (name + plugin.file + ".rgba");
            const std::string command =
                "gst-launch-1.0 -q " + element + " name=mix progress=0.3" +
                (colour ? " colour-r=0.8 colour-g=0.4 colour-b=0.2" : "") +
                " ! filesink location='" + out.string() + "' filesrc location='" +
                (folder_ / ("first" + name + ".rgba")).string() + "'" + caps +
                "mix.sink_0 filesrc location='" +
                (folder_ / ("second" + name + ".rgba")).string() + "'" + caps + "mix.sink_1";
            ASSERT_TRUE(Run(command, name + plugin.file + ".log"));
            const auto frame = ReadAll(out);
            const auto expected = Expected(plugin, WeightsAt(plugin, 3), first, second);
            EXPECT_TRUE(expected == frame)
                << plugin.file << " width " << width << ": " << FirstDifference(expected, frame);
        }
    }
}

// A project in the form Kdenlive saves (scripts/kdenlive-project: the
// pictures on tracks V1 and V2, one composition of each kind between them
// with the descriptors' default progress "0=0;-1=1", then Kdenlive's own
// per-track qtblend compositing over its black track), rendered by MLT as
// Kdenlive renders it with melt. Every frame of a composition is the mix at i / 10
// (11 frames: -1 is the last); every other frame V2 over V1, which is the
// second picture. A mix that were not opaque would show the black track.
TEST_F(HostTest, KdenliveProjectRendersEachCompositionAsTheReference) {
    constexpr int kMix = 11, kGap = 5;
    const fs::path project = folder_ / "six.kdenlive";
    ASSERT_TRUE(Run(std::string(ZOVA_ROOT "/scripts/kdenlive-project '") + project.string() +
                        "' a.png b.png " + std::to_string(kWidth) + " " +
                        std::to_string(kHeight) + " " + std::to_string(kMix) + " " +
                        std::to_string(kGap),
                    "project.log"));
    // MLT's Qt module (qimage, qtblend) wants a display: a private one.
    const fs::path out = folder_ / "kdenlive.rgba";
    ASSERT_TRUE(Run(std::string("xvfb-run -a " ZOVA_MLT_RENDER " '") + out.string() + "' '" +
                        project.string() + "'" + kRawFrames,
                    "kdenlive.log"));
    const auto frames = ReadAll(out);
    const size_t count = 6 * (kGap + kMix) + kGap;
    ASSERT_EQ(count * kFrameBytes, frames.size());
    for (size_t f = 0; f < count; ++f) {
        const size_t inCycle = f % (kGap + kMix);
        const size_t composition = f / (kGap + kMix);
        const bool mixing = composition < 6 && inCycle >= size_t(kGap);
        const std::vector<uint8_t> frame(frames.begin() + f * kFrameBytes,
                                         frames.begin() + (f + 1) * kFrameBytes);
        const PluginCase& plugin = kPlugins[mixing ? composition : 0];
        const auto expected =
            mixing ? Expected(plugin, WeightsAt(plugin, int(inCycle) - kGap), first_, second_)
                   : second_;
        EXPECT_TRUE(expected == frame)
            << "frame " << f << (mixing ? std::string(" of ") + plugin.file : std::string())
            << ": " << FirstDifference(expected, frame);
    }
}

}  // namespace
