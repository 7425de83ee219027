// melt run from a test, with the build's own MLT folders (MLT_REPOSITORY and
// MLT_DATA) in place of the system's, in a folder of the test's own that
// holds two noise pictures and a profile of their size for each raw format.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zova_test {

// A frame layout the consumer writes raw, with no lossy step, and the size
// of the pictures rendered in it.
struct RawFormat {
    const char* name;
    bool rgba;
    bool alpha;  // the pictures have an alpha channel of noise
    unsigned width, height;
    const char* pixelFormat;  // FFmpeg's name
    const char* mltFormat;    // the consumer's mlt_image_format
    size_t FrameBytes() const { return size_t(width) * height * (rgba ? 4 : 2); }
};

// 4:2:2: an even width of an odd number of words a line and an odd number
// of words in the frame. RGBA: an odd width; the pictures' alpha is noise
// too. Opaque RGBA: pictures with no alpha channel.
extern const RawFormat kYuv422;
extern const RawFormat kRgba;
extern const RawFormat kOpaqueRgba;

class MeltFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a command with its output in a log; true when it ended with 0.
    bool Run(const std::string& command, const std::string& log);
    // What melt -query WHAT prints.
    std::string Query(const std::string& what);

    // Every frame melt renders, raw in `format`, of the two pictures of
    // `format`, each a clip of kBefore + mix frames, joined by -mix `mix`
    // through `transition` with `options`; empty when melt failed.
    static constexpr size_t kBefore = 3, kAfter = 3;
    std::vector<std::vector<uint8_t>> MixFrames(const RawFormat& format, const std::string& transition,
                                                int mix, const std::string& options);
    // Every frame of melt's rendering of a project file (or any producer
    // melt opens), raw in `format` with the profile of its pictures; with a
    // display (xvfb-run), which MLT's Qt services (qtblend) need to load.
    std::vector<std::vector<uint8_t>> RenderFrames(const RawFormat& format, const std::string& input,
                                                   const std::string& log, bool display = false);

    // Picture 0 or 1 of `format` as melt gives it in RGBA (RGBA formats
    // only), its PNG file and the profile of its size.
    const std::vector<uint8_t>& Picture(const RawFormat& format, int index) const;
    std::filesystem::path PictureFile(const RawFormat& format, int index) const;
    std::filesystem::path ProfileFile(const RawFormat& format) const;

    std::string FirstDifference(const RawFormat& format, const std::vector<uint8_t>& expected,
                                const std::vector<uint8_t>& actual) const;

    std::filesystem::path folder_;

private:
    void WritePictures(const RawFormat& format);
    std::vector<uint8_t> pictures_[3][2];  // [format][index]
};

}  // namespace zova_test
