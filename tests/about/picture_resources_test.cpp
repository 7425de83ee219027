// The picture resources built into ZOVA32.dll: each is a TGA 2.0 file of the
// form the loader expects, the engine's decoder reads it as stb_image does,
// and it holds the very picture that generators/about_pictures draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art.h"
#include "reference_tga.h"
#include "resource_module.h"
#include "tga_decode.h"

namespace {

using namespace zova_test;

// The name may be a number packed into a pointer by MAKEINTRESOURCEW, which must not be read as
// text; the label is there for messages.
struct PictureResourceName {
    std::string label;
    const wchar_t* name;
    uint32_t width, height;
};

std::vector<PictureResourceName> AllPictures() {
    std::vector<PictureResourceName> out = {{"FRAME", L"FRAME", 480, 320}};
    for (uint16_t k = 1; k <= 50; ++k) out.push_back({"frame " + std::to_string(k), MAKEINTRESOURCEW(k), 64, 64});
    return out;
}

// The buffer the engine decodes a resource into: bottom-up, one word a pixel.
std::vector<uint32_t> EngineDecode(const std::vector<uint8_t>& bytes, zova::AlphaRule alpha,
                                   uint32_t* completeLines) {
    // A fatal assertion cannot stand in a function that returns a value, so a failure is recorded
    // here and the decoding goes on.
    zova::TgaPicture picture = {};
    EXPECT_TRUE(zova::ReadTgaPicture(bytes.data(), uint32_t(bytes.size()), &picture));
    // Zeroed first, so that lines the decoder does not reach stay black.
    std::vector<uint32_t> pixels(size_t(picture.width) * picture.height, 0);
    const zova::TgaTarget whole = {pixels.data(), picture.width, picture.height, 0, picture.height, alpha};
    *completeLines = zova::DecodeTga(bytes.data(), uint32_t(bytes.size()), picture, whole);
    return pixels;
}

// The module is loaded once and shared by the tests of the suite, which only read from it.
class EnginePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = LoadEngineResources(); }
    static void TearDownTestSuite() {
        if (module_ != nullptr) FreeLibrary(module_);
        module_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use module_
    // without checking it.
    void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot load ZOVA32.dll"; }
    static HMODULE module_;
};

HMODULE EnginePictures::module_ = nullptr;

TEST_F(EnginePictures, EachIsARunLengthTrueColourFileWithTheFooter) {
    const std::vector<uint8_t> footer = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                                         'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};
    for (const PictureResourceName& p : AllPictures()) {
        SCOPED_TRACE(p.label);
        const std::vector<uint8_t> bytes = PictureResource(module_, p.name);
        // The ranges below take 18 bytes from the front and 26 from the back, so a shorter
        // resource has to stop here.
        ASSERT_GT(bytes.size(), 18u + 26u);
        // Width and height are stored low byte first: 480 is 0x01E0 and becomes 0xE0, 0x01.
        const std::vector<uint8_t> header = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                             uint8_t(p.width), uint8_t(p.width >> 8),
                                             uint8_t(p.height), uint8_t(p.height >> 8), 32, 0};
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 18), header);
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 26, bytes.end()), footer);
    }
    EXPECT_TRUE(PictureResource(module_, MAKEINTRESOURCEW(51)).empty()) << "the logo has 50 frames";
}

// stb_image reads a packet that reaches past a line's end into the next
// line, where the engine cuts it; so equal pictures also show that no
// packet spans two lines.
TEST_F(EnginePictures, TheEngineReadsEachAsStbImageDoes) {
    for (const PictureResourceName& p : AllPictures()) {
        SCOPED_TRACE(p.label);
        const std::vector<uint8_t> bytes = PictureResource(module_, p.name);
        int width = 0, height = 0;
        unsigned char* rgba = ReferenceTgaDecode(bytes.data(), int(bytes.size()), &width, &height);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(uint32_t(width), p.width);
        ASSERT_EQ(uint32_t(height), p.height);
        uint32_t complete = 0;
        const std::vector<uint32_t> engine = EngineDecode(bytes, zova::AlphaRule::Opaque, &complete);
        EXPECT_EQ(complete, p.height);
        // Differences are counted and reported once; a wrong background could otherwise give 480 *
        // 320 = 153600 failures.
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* q = rgba + (size_t(y) * width + x) * 4;
                // The alpha byte q[3] is left out. The engine's word is compared whole, so with
                // AlphaRule::Opaque its top byte has to be 0 whatever alpha the file holds.
                const uint32_t expected = uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
                // stb_image gives the top line first, the engine's buffer the bottom line.
                if (engine[size_t(height - 1 - y) * width + x] != expected) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
        // The decoder's buffer belongs to the caller and is given back once for each picture.
        ReferenceTgaFree(rgba);
    }
}

TEST_F(EnginePictures, TheyAreThePicturesTheGeneratorDraws) {
    const char* remake = "engine/resources differ from what generators/about_pictures draws: make about-pictures";
    for (uint32_t k = 1; k <= 50; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        // The generator counts frames from 0 and the resources from 1, so resource 1 is compared
        // with frame 0 and resource 50 with frame 49.
        const std::vector<uint32_t> art = about_pictures::DrawLogoFrame(k - 1);
        // A pyramid on a transparent field.
        EXPECT_EQ(art[0] >> 24, 0u);
        EXPECT_EQ(art[64 * 64 - 1] >> 24, 0u);
        EXPECT_EQ(art[40 * 64 + 32] >> 24, 0xFFu);
        uint32_t complete = 0;
        const std::vector<uint32_t> engine =
            EngineDecode(PictureResource(module_, MAKEINTRESOURCEW(k)), zova::AlphaRule::Transparent, &complete);
        int differing = 0;
        for (uint32_t y = 0; y < 64; ++y) {
            for (uint32_t x = 0; x < 64; ++x) {
                const uint32_t a = art[y * 64 + x];
                // AlphaRule::Transparent turns a pixel of alpha 0 into 0 and drops the alpha byte
                // of the others, so the drawn picture is brought to the same form first.
                const uint32_t shown = (a >> 24) == 0 ? 0 : a & 0xFFFFFF;
                if (engine[(63 - y) * 64 + x] != shown) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << remake;
    }
    std::vector<uint32_t> background;
    // The background contains text, so it can be redrawn only when the font file can be read;
    // without it there is nothing to compare with.
    ASSERT_TRUE(about_pictures::DrawBackground(about_pictures::ReadFile(about_pictures::kWordmarkFont), &background))
        << "cannot read the wordmark's font " << about_pictures::kWordmarkFont;
    uint32_t complete = 0;
    const std::vector<uint32_t> engine =
        EngineDecode(PictureResource(module_, L"FRAME"), zova::AlphaRule::Opaque, &complete);
    int differing = 0;
    for (uint32_t y = 0; y < 320; ++y) {
        for (uint32_t x = 0; x < 480; ++x) {
            // The background is decoded with AlphaRule::Opaque, so the art loses just its alpha
            // byte here and no pixel is turned black.
            if (engine[(319 - y) * 480 + x] != (background[y * 480 + x] & 0xFFFFFF)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << remake;
}

}  // namespace
