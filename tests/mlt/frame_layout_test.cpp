// The module's transitions driven through MLT's own frame interface, on
// frames whose images come from sources that give what they have, not what
// was asked (as producers that cannot scale or convert do), with MLT's own
// converter (the avcolour_space filter) on each frame: the layout is the
// one of the images MLT returns, and a colour MLT cannot read is said once
// in MLT's log, naming the property and the value, and the documented
// default is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <framework/mlt.h>
}

#include "module_cases.h"
#include "module_reference.h"

namespace {

using zova_test::ModuleMix;

// What a source gives, whatever it is asked.
struct Source {
    mlt_image_format format;
    int width, height;
    uint32_t seed;
};

int SourceImage(mlt_frame frame, uint8_t** image, mlt_image_format* format, int* width, int* height,
                int) {
    const auto* s = static_cast<const Source*>(
        mlt_properties_get_data(MLT_FRAME_PROPERTIES(frame), "test.source", nullptr));
    const int size = mlt_image_format_size(s->format, s->width, s->height, nullptr);
    // Zeros past the end: a converter may read a 4:2:2 line of an odd
    // width as whole words.
    auto* data = static_cast<uint8_t*>(mlt_pool_alloc(size + 64));
    std::memset(data + size, 0, 64);
    uint32_t state = s->seed;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // 4:2:2 bytes inside the limited range, so conversions keep them.
        data[i] = s->format == mlt_image_yuv422 ? uint8_t(16 + (state >> 16) % 220) : uint8_t(state >> 16);
    }
    mlt_frame_set_image(frame, data, size, mlt_pool_release);
    *image = data;
    *format = s->format;
    *width = s->width;
    *height = s->height;
    return 0;
}

std::vector<std::string> gLog;

// MLT converts the mixed image to the format asked after the transition
// returns it: the converter of the first frame is watched, and the image it
// is given last for the format asked is what the transition made (when it
// is not, the transition made that format).
using Converter = int (*)(mlt_frame, uint8_t**, mlt_image_format*, mlt_image_format);
struct Watch {
    Converter convert = nullptr;
    mlt_frame frame = nullptr;
    mlt_image_format asked = mlt_image_none;
    int width = 0, height = 0;
    bool seen = false;
    mlt_image_format format = mlt_image_none;
    std::vector<uint8_t> bytes;
} gWatch;

int WatchedConvert(mlt_frame frame, uint8_t** image, mlt_image_format* input, mlt_image_format output) {
    if (frame == gWatch.frame && output == gWatch.asked) {
        const int size = mlt_image_format_size(*input, gWatch.width, gWatch.height, nullptr);
        gWatch.seen = true;
        gWatch.format = *input;
        gWatch.bytes.assign(*image, *image + size);
    }
    return gWatch.convert(frame, image, input, output);
}

void Collect(void*, int level, const char* format, va_list arguments) {
    if (level > MLT_LOG_WARNING) return;
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    gLog.emplace_back(line);
}

class FrameLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(0, setenv("MLT_REPOSITORY", ZOVA_MLT_REPOSITORY, 1));
        ASSERT_EQ(0, setenv("MLT_DATA", ZOVA_MLT_DATA, 1));
        ASSERT_NE(nullptr, mlt_factory_init(nullptr));
        mlt_log_set_callback(Collect);
    }

    void SetUp() override {
        profile_ = mlt_profile_init(nullptr);
        converter_ = mlt_factory_filter(profile_, "avcolour_space", nullptr);
        ASSERT_NE(nullptr, converter_) << "MLT's avcolour_space filter";
        gLog.clear();
    }

    void TearDown() override {
        mlt_filter_close(converter_);
        mlt_profile_close(profile_);
    }

    mlt_frame Frame(const Source* source, int position, bool converter = true) {
        mlt_frame frame = mlt_frame_init(nullptr);
        mlt_properties_set_data(MLT_FRAME_PROPERTIES(frame), "test.source", const_cast<Source*>(source),
                                0, nullptr, nullptr);
        mlt_frame_push_get_image(frame, SourceImage);
        if (converter) mlt_filter_process(converter_, frame);
        mlt_frame_set_position(frame, position);
        return frame;
    }

    // A source's image as MLT gives it in `format` (converted by MLT).
    std::vector<uint8_t> Image(const Source& source, mlt_image_format format) {
        mlt_frame frame = Frame(&source, 5);
        uint8_t* image = nullptr;
        int width = source.width, height = source.height;
        EXPECT_EQ(0, mlt_frame_get_image(frame, &image, &format, &width, &height, 0));
        const int size = mlt_image_format_size(format, width, height, nullptr);
        std::vector<uint8_t> bytes(image, image + size);
        mlt_frame_close(frame);
        return bytes;
    }

    // The transition at the middle of frames 0 to 10 on frames of a and b,
    // asked for `asked` at a's size: the image and its format.
    std::vector<uint8_t> Mix(const char* id, const Source& a, const Source& b, mlt_image_format asked,
                             mlt_image_format* got, const char* colour = nullptr, bool converter = true,
                             int askedWidth = 0) {
        mlt_transition transition = mlt_factory_transition(profile_, id, nullptr);
        EXPECT_NE(nullptr, transition) << id;
        if (transition == nullptr) return {};
        mlt_transition_set_in_and_out(transition, 0, 10);
        if (colour != nullptr) mlt_properties_set(MLT_TRANSITION_PROPERTIES(transition), "colour", colour);
        std::vector<uint8_t> bytes;
        // Two frames, so that a text said once is said once for both.
        for (int i = 0; i < 2; ++i) {
            mlt_frame frameA = Frame(&a, 5, converter), frameB = Frame(&b, 5, converter);
            gWatch = Watch{frameA->convert_image, frameA, asked, a.width, a.height, false, mlt_image_none, {}};
            if (converter) frameA->convert_image = WatchedConvert;
            mlt_frame mixed = mlt_transition_process(transition, frameA, frameB);
            uint8_t* image = nullptr;
            *got = asked;
            int width = askedWidth > 0 ? askedWidth : a.width, height = a.height;
            EXPECT_EQ(0, mlt_frame_get_image(mixed, &image, got, &width, &height, 0));
            if (gWatch.seen) {
                *got = gWatch.format;
                bytes = gWatch.bytes;
            } else {
                bytes.assign(image, image + mlt_image_format_size(*got, width, height, nullptr));
            }
            mlt_frame_close(frameB);
            mlt_frame_close(mixed);
        }
        mlt_transition_close(transition);
        return bytes;
    }

    mlt_profile profile_ = nullptr;
    mlt_filter converter_ = nullptr;
};

// Zerivodur at 0.5 (Smoothing 50).
ModuleMix HalfWay(const zova_test::TransitionCase& t, uint32_t colour) {
    const zova_test::TenthWeights& w = zova_test::Tenth(t, 5);
    return {t.kind, w.a, w.b, w.c, colour};
}

std::string FirstDifference(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "byte " + std::to_string(i) + ": expected " + std::to_string(expected[i]) + ", got " +
                   std::to_string(actual[i]);
        }
    }
    return expected.size() == actual.size() ? "none" : "sizes differ";
}

TEST_F(FrameLayoutTest, MixesInTheLayoutOfTheImagesMltReturns) {
    struct Case {
        const char* name;
        bool converter;  // MLT's converter on the frames, as MLT's loader puts it
        Source a, b;
        mlt_image_format asked;
        int askedWidth;
        mlt_image_format mixedIn;  // the layout mixed in
    };
    const Case cases[] = {
        {"4:2:2 of an odd width, asked 4:2:2 of an even one", true, {mlt_image_yuv422, 97, 5, 1},
         {mlt_image_yuv422, 97, 5, 2}, mlt_image_yuv422, 98, mlt_image_rgba},
        {"4:2:2 of an odd width, asked so", true, {mlt_image_yuv422, 97, 5, 3},
         {mlt_image_yuv422, 97, 5, 4}, mlt_image_yuv422, 97, mlt_image_rgba},
        {"RGBA, asked 4:2:2, with no converter", false, {mlt_image_rgba, 96, 5, 5},
         {mlt_image_rgba, 96, 5, 6}, mlt_image_yuv422, 96, mlt_image_rgba},
        {"4:2:2, asked RGBA, with no converter", false, {mlt_image_yuv422, 96, 5, 7},
         {mlt_image_yuv422, 96, 5, 8}, mlt_image_rgba, 96, mlt_image_yuv422},
        {"4:2:2 and a second in RGBA", true, {mlt_image_yuv422, 96, 5, 9},
         {mlt_image_rgba, 96, 5, 10}, mlt_image_yuv422, 96, mlt_image_yuv422},
        {"RGBA of an odd width and a second in 4:2:2, asked RGBA", true, {mlt_image_rgba, 97, 5, 11},
         {mlt_image_yuv422, 97, 5, 12}, mlt_image_rgba, 97, mlt_image_rgba},
    };
    const zova_test::TransitionCase& t = zova_test::kTransitions[0];
    for (const Case& c : cases) {
        mlt_image_format got = mlt_image_none;
        const std::vector<uint8_t> mixed = Mix(t.id, c.a, c.b, c.asked, &got, nullptr, c.converter, c.askedWidth);
        EXPECT_EQ(c.mixedIn, got) << c.name << ": " << mlt_image_format_name(got);
        const bool rgba = c.mixedIn == mlt_image_rgba;
        const std::vector<uint8_t> expected = zova_test::ModuleReference(
            HalfWay(t, 0), rgba, Image(c.a, c.mixedIn), Image(c.b, c.mixedIn));
        EXPECT_TRUE(expected == mixed) << c.name << ": " << FirstDifference(expected, mixed);
        for (const std::string& line : gLog) ADD_FAILURE() << c.name << ": " << line;
        gLog.clear();
    }
}

TEST_F(FrameLayoutTest, FramesOfTwoSizesAreToldAndPassedOnUnmixed) {
    const Source a = {mlt_image_yuv422, 96, 5, 1}, b = {mlt_image_yuv422, 64, 5, 2};
    mlt_image_format got = mlt_image_none;
    const std::vector<uint8_t> mixed = Mix("zova.zerivodur", a, b, mlt_image_yuv422, &got);
    EXPECT_TRUE(Image(a, mlt_image_yuv422) == mixed);
    ASSERT_EQ(2u, gLog.size());
    EXPECT_NE(std::string::npos, gLog[0].find("cannot mix")) << gLog[0];
    EXPECT_NE(std::string::npos, gLog[0].find("96x5")) << gLog[0];
    EXPECT_NE(std::string::npos, gLog[0].find("64x5")) << gLog[0];
}

TEST_F(FrameLayoutTest, AColourMltCannotReadIsToldOnceAndTheDefaultUsed) {
    struct Case {
        const char* text;
        bool told;
        uint32_t rgba;  // the colour mixed in, bytes R, G, B, A
    };
    const Case cases[] = {
        {"#zzzzzz", true, 0xFF808080u},       {"notacolour", true, 0xFF808080u},
        {"", true, 0xFF808080u},              {"#12", true, 0xFF808080u},
        {"0x12345", true, 0xFF808080u},       {"0=#ff0000;10=oops", true, 0xFF808080u},
        {"#ff0000", false, 0xFF0000FFu},      {"0x00ff00ff", false, 0xFF00FF00u},
        {"blue", false, 0xFFFF0000u},         {"0=#0000ff;10=#0000ff", false, 0xFFFF0000u},
        {"#80ff0000", false, 0xFF0000FFu},
    };
    const zova_test::TransitionCase& t = zova_test::kTransitions[3];
    ASSERT_STREQ("zova.color_zerivodur", t.id);
    const Source a = {mlt_image_rgba, 8, 2, 1}, b = {mlt_image_rgba, 8, 2, 2};
    for (const Case& c : cases) {
        mlt_image_format got = mlt_image_none;
        const std::vector<uint8_t> mixed = Mix(t.id, a, b, mlt_image_rgba, &got, c.text);
        const std::vector<uint8_t> expected = zova_test::ModuleReference(
            HalfWay(t, c.rgba), true, Image(a, mlt_image_rgba), Image(b, mlt_image_rgba));
        EXPECT_TRUE(expected == mixed) << '"' << c.text << '"';
        if (c.told) {
            ASSERT_EQ(1u, gLog.size()) << '"' << c.text << "\": once for two frames";
            const std::string said = std::string("colour \"") + c.text + "\" is not a colour";
            EXPECT_NE(std::string::npos, gLog[0].find(said)) << gLog[0];
            EXPECT_NE(std::string::npos, gLog[0].find("#808080 is used")) << gLog[0];
            EXPECT_EQ(1, int(std::count(gLog[0].begin(), gLog[0].end(), '\n'))) << "one line: " << gLog[0];
        } else {
            EXPECT_TRUE(gLog.empty()) << '"' << c.text << "\": " << (gLog.empty() ? "" : gLog[0]);
        }
        gLog.clear();
    }
}

}  // namespace
