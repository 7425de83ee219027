/*
 * Drives melt through shell commands and turns what it renders into byte vectors, one for each
 * frame. SetUp has to come first: it makes the temporary folder, sets the environment the child
 * processes inherit, and writes the pictures and profiles that later commands name. MixFrames
 * composes the two clips and their transition, RenderFrames adds profile and pixel format, and Run
 * executes the line and records a test failure with the log. Failures come back as empty results,
 * so callers check for those before indexing.
 */
#include "melt_run.h"

#include <stb_image_write.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "read_file.h"

namespace zova_test {

namespace fs = std::filesystem;

// 98 pixels of 2 bytes make 196 bytes, 49 four-byte words a line; 63 lines make 3087 words, or
// 12348 bytes a frame.
const RawFormat kYuv422 = {"4:2:2", false, false, 98, 63, "yuyv422", "yuv422"};
const RawFormat kRgba = {"RGBA", true, true, 97, 64, "rgba", "rgba"};
const RawFormat kOpaqueRgba = {"opaque RGBA", true, false, 96, 54, "rgba", "rgba"};

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// File names tell formats apart by this size alone, so two formats of equal size would overwrite
// each other's pictures and profile.
std::string SizeName(const RawFormat& format) {
    return std::to_string(format.width) + "x" + std::to_string(format.height);
}

// Compares addresses, not contents: a copy of kYuv422 or kRgba would get index 2.
int FormatIndex(const RawFormat& format) {
    return &format == &kYuv422 ? 0 : &format == &kRgba ? 1 : 2;
}

}  // namespace

void MeltFolder::SetUp() {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array.
    char name[] = "/tmp/zova-mlt-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(name));
    folder_ = name;
    ASSERT_EQ(0, setenv("MLT_REPOSITORY", ZOVA_MLT_REPOSITORY, 1));
    ASSERT_EQ(0, setenv("MLT_DATA", ZOVA_MLT_DATA, 1));
    for (const RawFormat* format : {&kYuv422, &kRgba, &kOpaqueRgba}) WritePictures(*format);
}

void MeltFolder::TearDown() {
    std::error_code ignored;
    // After a failure the folder stays, with its logs and frames to look at. The error code keeps
    // a failed removal from throwing.
    if (!folder_.empty() && !HasFailure()) fs::remove_all(folder_, ignored);
}

void MeltFolder::WritePictures(const RawFormat& format) {
    const int channels = format.alpha ? 4 : 3;
    for (int index = 0; index < 2; ++index) {
        // Seeds run from 1 to 6, one for each picture (the second RGBA one gets 1 + 1 + 2 = 4), so
        // the noise differs between pictures but repeats on every run.
        std::mt19937 random(uint32_t(1 + index + 2 * FormatIndex(format)));
        std::vector<uint8_t> pixels(size_t(format.width) * format.height * channels);
        for (uint8_t& byte : pixels) byte = uint8_t(random());
        ASSERT_NE(0, stbi_write_png(PictureFile(format, index).c_str(), int(format.width),
                                    int(format.height), channels, pixels.data(),
                                    int(format.width) * channels));
        // What melt gives in RGBA: a picture of no alpha is opaque.
        std::vector<uint8_t>& rgba = pictures_[FormatIndex(format)][index];
        for (size_t i = 0; i < pixels.size(); ++i) {
            rgba.push_back(pixels[i]);
            // i % 3 == 2 is the last byte of an RGB pixel, where the fourth byte belongs.
            if (channels == 3 && i % 3 == 2) rgba.push_back(255);
        }
    }
    std::ofstream profile(ProfileFile(format));
    profile << "description=ZOVA FX test\nframe_rate_num=25\nframe_rate_den=1\n"
            << "width=" << format.width << "\nheight=" << format.height << "\nprogressive=1\n"
            << "sample_aspect_num=1\nsample_aspect_den=1\n"
            << "display_aspect_num=" << format.width << "\ndisplay_aspect_den=" << format.height
            << "\ncolorspace=709\n";
}

const std::vector<uint8_t>& MeltFolder::Picture(const RawFormat& format, int index) const {
    return pictures_[FormatIndex(format)][index];
}

fs::path MeltFolder::PictureFile(const RawFormat& format, int index) const {
    return folder_ / ((index == 0 ? "a-" : "b-") + SizeName(format) + ".png");
}

fs::path MeltFolder::ProfileFile(const RawFormat& format) const {
    return folder_ / ("profile-" + SizeName(format));
}

bool MeltFolder::Run(const std::string& command, const std::string& log) {
    // Standard error joins the log only because 2>&1 follows the redirection of standard output.
    const std::string line = command + " < /dev/null > " + Quoted(folder_ / log) + " 2>&1";
    // This is a wait status, not the bare exit code: an exit with 1 shows as 256.
    const int status = std::system(line.c_str());
    if (status != 0) {
        ADD_FAILURE() << line << "\nended with " << status << ":\n" << ReadText(folder_ / log);
    }
    return status == 0;
}

std::string MeltFolder::Query(const std::string& what) {
    const std::string log = "query.log";
    if (!Run("melt -query '" + what + "'", log)) return {};
    return ReadText(folder_ / log);
}

std::vector<std::vector<uint8_t>> MeltFolder::RenderFrames(const RawFormat& format,
                                                           const std::string& input,
                                                           const std::string& log, bool display) {
    const fs::path out = folder_ / "frames.raw";
    // Without this, a run that wrote nothing could pass off an earlier call's frames as its own.
    fs::remove(out);
    // zova_mlt_render renders as melt's command line does, its avformat
    // consumer started without the race of melt's own start (see
    // tests/frei0r/mlt_render.c); it ends when the consumer stops.
    const std::string command = std::string(display ? "xvfb-run -a " : "") + ZOVA_MLT_RENDER +
                                " -profile " + Quoted(ProfileFile(format)) + " " + Quoted(out) +
                                " " + input + " -- f=rawvideo vcodec=rawvideo pix_fmt=" +
                                format.pixelFormat + " mlt_image_format=" + format.mltFormat;
    if (!Run(command, log)) return {};
    const auto bytes = ReadAll(out);
    const size_t size = format.FrameBytes();
    EXPECT_EQ(0u, bytes.size() % size) << "melt wrote part of a frame: " << bytes.size();
    std::vector<std::vector<uint8_t>> frames;
    // Only whole frames are taken: 30000 bytes of 4:2:2 give two frames, and the last 5304 bytes
    // are dropped.
    for (size_t at = 0; at + size <= bytes.size(); at += size) {
        frames.emplace_back(bytes.begin() + at, bytes.begin() + at + size);
    }
    return frames;
}

std::vector<std::vector<uint8_t>> MeltFolder::MixFrames(const RawFormat& format,
                                                        const std::string& transition, int mix,
                                                        const std::string& options) {
    // out is the last frame's index, inclusive: a mix of 11 gives 13, a clip of 14 frames. Two
    // clips overlapping by 11 leave 17, the 3 + 11 + 3 expected below.
    const std::string out = std::to_string(kBefore + size_t(mix) - 1);
    const std::string input = Quoted(PictureFile(format, 0)) + " out=" + out + " " +
                              Quoted(PictureFile(format, 1)) + " out=" + out + " -mix " +
                              std::to_string(mix) + " -mixer " + transition + " " + options;
    auto frames = RenderFrames(format, input, "melt.log");
    const size_t expected = kBefore + size_t(mix) + kAfter;
    EXPECT_EQ(expected, frames.size()) << transition << " " << options;
    // Callers find the mix by counting frames, so a wrong count yields nothing rather than shifted
    // frames.
    if (frames.size() != expected) frames.clear();
    return frames;
}

std::string MeltFolder::FirstDifference(const RawFormat& format,
                                        const std::vector<uint8_t>& expected,
                                        const std::vector<uint8_t>& actual) const {
    const size_t bytesPerLine = format.width * (format.rgba ? 4 : 2);
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "line " + std::to_string(i / bytesPerLine) + ", byte " +
                   std::to_string(i % bytesPerLine) + ": expected " + std::to_string(expected[i]) +
                   ", got " + std::to_string(actual[i]);
        }
    }
    // Reached when the shared length matches, so differing sizes are reported only if no byte
    // differs before the shorter one ends.
    return expected.size() == actual.size() ? "none" : "sizes differ";
}

}  // namespace zova_test
