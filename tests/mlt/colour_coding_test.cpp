// The module's colours in 4:2:2 against MLT's own bytes. A dip's peak is
// the transition's colour alone; rendered through a profile into 4:2:2 it
// must give what MLT itself gives for that colour through the same profile:
// a picture of the colour (MLT's conversion of RGB, in the profile's colour
// space and the consumer's range) and, in MLT's default coding (limited-range
// BT.601), its `colour:` producer too. MLT rounds its conversion of pictures
// to the nearest byte and the colour producer truncates: within 1 of both.
//
// MLT 7.12's colour producer codes its 4:2:2 as limited-range BT.601 in
// every profile and range (only its first frame goes through the
// consumer's conversion), though its frames say the profile's colour space:
// in BT.709 or full range it is no reference, and pictures are.
//
// And the frei0r plug-in and the module, one project each, rendered by
// melt into 4:2:2: the plug-in mixes RGBA that MLT converts afterwards,
// the module mixes the converted pictures; both in the lane arithmetic,
// whose two truncated terms a pixel give the same bytes only where the
// weights are whole (the ends, a dip's peak: within 1 there) and within 3
// elsewhere.
#include <gtest/gtest.h>

#include <stb_image_write.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "melt_run.h"
#include "module_cases.h"
#include "read_file.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kWidth = 64, kHeight = 36;
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 2;

// The two clips of 14 frames each, joined by a mix of 11: frames 3 to 13
// are the mix, frame 8 its middle (a dip's peak).
constexpr int kClipOut = 13, kMix = 11, kMixStart = 3, kPeak = kMixStart + 5;

struct Coding {
    const char* name;
    int colourspace;
    const char* consumer;  // the consumer's properties for the range
    bool colourProducer;   // MLT's colour producer codes as the profile says
};

const Coding kCodings[] = {
    {"BT.601", 601, "", true},
    {"BT.709", 709, "", false},
    {"BT.709 full range", 709, " color_range=pc", false},
    {"BT.601 full range", 601, " color_range=jpeg", false},
};

struct Dip {
    const char* id;
    uint32_t rgb;  // 0xRRGGBB
};

const Dip kDips[] = {
    {"zova.black_zerivodur", 0x000000}, {"zova.white_zerivodur", 0xFFFFFF},
    {"zova.color_zerivodur", 0xFF0000}, {"zova.color_zerivodur", 0x00FF00},
    {"zova.color_zerivodur", 0x0000FF}, {"zova.color_zerivodur", 0x808080},
    {"zova.color_zerivodur", 0xCC6633}, {"zova.color_zerivodur", 0x10E0F0},
};

std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb);
    return text;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class ColourCodingTest : public zova_test::MeltFolder {
protected:
    fs::path Profile(int colourspace) {
        const fs::path path = folder_ / ("profile-" + std::to_string(colourspace));
        std::ofstream out(path);
        out << "description=ZOVA FX test\nframe_rate_num=25\nframe_rate_den=1\nwidth=" << kWidth
            << "\nheight=" << kHeight << "\nprogressive=1\nsample_aspect_num=1\nsample_aspect_den=1\n"
            << "display_aspect_num=" << kWidth << "\ndisplay_aspect_den=" << kHeight
            << "\ncolorspace=" << colourspace << "\n";
        return path;
    }

    fs::path SolidPicture(uint32_t rgb) {
        const fs::path path = folder_ / ("solid-" + Hex(rgb).substr(1) + ".png");
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 3);
        for (size_t i = 0; i < pixels.size(); i += 3) {
            pixels[i] = uint8_t(rgb >> 16), pixels[i + 1] = uint8_t(rgb >> 8), pixels[i + 2] = uint8_t(rgb);
        }
        EXPECT_NE(0, stbi_write_png(path.c_str(), int(kWidth), int(kHeight), 3, pixels.data(),
                                    int(kWidth) * 3));
        return path;
    }

    // Every frame of `input` rendered into raw 4:2:2 through `profile`.
    std::vector<std::vector<uint8_t>> Render(const fs::path& profile, const std::string& input,
                                             const std::string& consumer) {
        const fs::path out = folder_ / "coding.raw";
        fs::remove(out);
        if (!Run(std::string(ZOVA_MLT_RENDER) + " -profile " + Quoted(profile) + " " + Quoted(out) +
                     " " + input + " -- f=rawvideo vcodec=rawvideo pix_fmt=yuyv422" + consumer,
                 "coding.log")) {
            return {};
        }
        const std::vector<uint8_t> bytes = zova_test::ReadAll(out);
        std::vector<std::vector<uint8_t>> frames;
        for (size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes) {
            frames.emplace_back(bytes.begin() + at, bytes.begin() + at + kFrameBytes);
        }
        return frames;
    }
};

// The largest difference of two frames' bytes, and where it is.
struct Difference {
    int most = 0;
    size_t at = 0;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    Difference d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int e = std::abs(int(a[i]) - int(b[i]));
        if (e > d.most) d = {e, i};
    }
    if (a.size() != b.size()) d.most = 256;
    return d;
}

std::string Bytes(const std::vector<uint8_t>& frame, size_t at) {
    const size_t word = at / 4 * 4;
    std::string text;
    for (size_t i = word; i < word + 4 && i < frame.size(); ++i) text += " " + std::to_string(frame[i]);
    return "Y U Y V" + text;
}

TEST_F(ColourCodingTest, DipPeaksAreMltsOwnBytesOfTheirColour) {
    const fs::path first = SolidPicture(0x204060), second = SolidPicture(0xE0C0A0);
    for (const Coding& coding : kCodings) {
        const fs::path profile = Profile(coding.colourspace);
        for (const Dip& dip : kDips) {
            const bool colourParameter = dip.id == std::string("zova.color_zerivodur");
            const std::string what = std::string(dip.id) + " " + Hex(dip.rgb) + " in " + coding.name;
            const auto mix = Render(profile,
                                    Quoted(first) + " out=" + std::to_string(kClipOut) + " " +
                                        Quoted(second) + " out=" + std::to_string(kClipOut) +
                                        " -mix " + std::to_string(kMix) + " -mixer " + dip.id +
                                        (colourParameter ? " colour=" + Hex(dip.rgb) : ""),
                                    coding.consumer);
            ASSERT_EQ(size_t(2 * (kClipOut + 1) - kMix), mix.size()) << what;
            const auto picture = Render(profile, Quoted(SolidPicture(dip.rgb)) + " out=1", coding.consumer);
            ASSERT_EQ(2u, picture.size()) << what;
            const Difference d = Compare(picture[1], mix[kPeak]);
            EXPECT_LE(d.most, 1) << what << ": MLT's picture " << Bytes(picture[1], d.at)
                                 << ", the peak " << Bytes(mix[kPeak], d.at);
            if (!coding.colourProducer) continue;
            const auto produced = Render(profile, "'colour:" + Hex(dip.rgb) + "' out=1", coding.consumer);
            ASSERT_EQ(2u, produced.size()) << what;
            const Difference p = Compare(produced[1], mix[kPeak]);
            EXPECT_LE(p.most, 1) << what << ": MLT's colour producer " << Bytes(produced[1], p.at)
                                 << ", the peak " << Bytes(mix[kPeak], p.at);
        }
    }
}

TEST_F(ColourCodingTest, Frei0rAndModuleAgreeInFourTwoTwo) {
    ASSERT_EQ(0, setenv("FREI0R_PATH", ZOVA_FREI0R_DIR, 1));
    const zova_test::RawFormat& format = zova_test::kYuv422;
    const std::string clips = Quoted(PictureFile(format, 0)) + " out=" + std::to_string(kClipOut) +
                              " " + Quoted(PictureFile(format, 1)) + " out=" +
                              std::to_string(kClipOut) + " -mix " + std::to_string(kMix);
    for (const zova_test::TransitionCase& t : zova_test::kTransitions) {
        const std::string name = std::string(t.id).substr(5);  // after "zova."
        // The plug-in takes MLT's progress unless keyframes set it; the
        // module's own is the same keyframes.
        std::string options = " progress=\"0=0;-1=1\"";
        if (name == "color_zerivodur") options += " colour=#cc6633";
        const auto plugin = RenderFrames(format, clips + " -mixer frei0r." + name + options, "frei0r.log");
        const auto module = RenderFrames(format, clips + " -mixer " + t.id + options, "module.log");
        ASSERT_EQ(size_t(2 * (kClipOut + 1) - kMix), plugin.size()) << t.id;
        ASSERT_EQ(plugin.size(), module.size()) << t.id;
        for (size_t f = 0; f < plugin.size(); ++f) {
            const bool whole = int(f) < kMixStart || int(f) >= kMixStart + kMix - 1 ||
                               (t.throughColour && int(f) == kPeak);
            const Difference d = Compare(plugin[f], module[f]);
            EXPECT_LE(d.most, whole ? 1 : 3)
                << t.id << ", frame " << f << ": frei0r " << Bytes(plugin[f], d.at) << ", module "
                << Bytes(module[f], d.at);
        }
    }
}

}  // namespace
