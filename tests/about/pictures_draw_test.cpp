// Loading, drawing and releasing the About window's pictures, on memory
// device contexts whose pixels are compared one by one: crafted frames and
// still pictures from a module of the test's own, and the real ones of
// ZOVA32.dll against the generator's pictures.
#include "pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "art.h"
#include "resource_module.h"
#include "tga_builder.h"

namespace {

using namespace zova_test;
using zova::Image;
using zova::Sequence;

// It is not black, so a pixel left untouched can be told from one drawn black.
constexpr uint32_t S = 0x00123456;  // what the canvas holds before a draw

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }
uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// A memory device context holding a top-down 32-bit section, as the
// window's device context stands for: pictures are loaded for it and drawn
// into it.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // The negative height makes the section top-down, so that bits_[y * width_ + x] is row y
        // counted from the top.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        section_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, section_);
        Fill();
    }
    ~Canvas() {
        // The former bitmap goes back first, because a bitmap cannot be deleted while it is
        // selected into a device context.
        SelectObject(dc_, old_);
        DeleteObject(section_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    void Fill() {
        // GDI may hold drawing calls back in a batch. They have to be finished before the memory
        // is written directly, or a late one could land on the fresh fill.
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i) bits_[i] = S;
    }
    uint32_t At(int x, int y) const {
        // Finishes batched drawing before the memory is read. The mask drops the top byte, which
        // carries no colour in a 32-bit BI_RGB bitmap.
        GdiFlush();
        return bits_[y * width_ + x] & 0xFFFFFF;
    }
    // Pixels that differ from `expected` (given top-down for the block of
    // w x h at (x0, y0), and S everywhere else).
    int Differing(int x0, int y0, int w, int h, const std::function<uint32_t(int, int)>& expected) const {
        // The whole canvas is walked, so a draw that reaches outside its block counts as well.
        // With w and h of 0 no pixel is inside and `expected` is not called, so it may be null;
        // the tests use that form to show that nothing was drawn.
        int n = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
                if (At(x, y) != (inside ? expected(x - x0, y - y0) : S)) ++n;
            }
        }
        return n;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// A 64x64 frame whose every stored line j (0 = bottom) is one pixel
// (k, j, 0xFF) and 63 pixels (k, j, 0x80): its number, its line and its left
// edge can be seen in every draw.
std::vector<uint8_t> NumberedFrame(uint32_t k) {
    TgaBytes bytes(64, 64);
    // One raw pixel and a run of 63 fill exactly the 64 pixels of a line, so no packet crosses
    // into the next.
    for (uint32_t j = 0; j < 64; ++j) bytes.Raw({Opaque(Rgb(k, j, 0xFF))}).Run(63, Opaque(Rgb(k, j, 0x80)));
    return bytes.Footer().Take();
}

// Row `row` (top-down) and column `col` of that frame as drawn.
uint32_t NumberedPixel(uint32_t k, int col, int row) { return Rgb(k, 63 - row, col == 0 ? 0xFF : 0x80); }

std::vector<uint8_t> Solid(uint32_t width, uint32_t height, uint32_t pixel) {
    TgaBytes bytes(width, height);
    for (uint32_t j = 0; j < height; ++j) {
        // A run packet holds at most 128 pixels, so a line of 200 would become runs of 128 and 72.
        // Up to 128 pixels a line is a single packet of five bytes, one for the count and four for
        // the pixel, which the tests with cut files rely on.
        for (uint32_t left = width; left > 0; left -= std::min(left, 128u)) bytes.Run(std::min(left, 128u), pixel);
    }
    return bytes.Footer().Take();
}

// Releases the sequence at the end of the scope, also when a fatal assertion leaves the test
// early. It may hold null, which ReleaseImage accepts. Declared after the canvas, it is destroyed
// before it.
struct SequenceHolder {
    Sequence* sequence;
    ~SequenceHolder() { zova::ReleaseImage(sequence); }
};

TEST(LoadSequence, FramesAreDrawnInTheirOrderAndAMissingOneIsBlack) {
    ResourceModule module;
    for (uint16_t k = 1; k <= 50; ++k) {
        if (k != 7) module.Add(k, NumberedFrame(k));
    }
    ASSERT_NE(module.Load(), nullptr);
    Canvas canvas(100, 110);
    SequenceHolder held = {zova::LoadSequenceFrom(module.Load(), canvas.dc())};
    Sequence* sequence = held.sequence;
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->currentFrame, 0u);
    EXPECT_EQ(sequence->frameCount, 50u);
    EXPECT_EQ(sequence->frameWidth, 64u);
    EXPECT_EQ(sequence->frameHeight, 64u);
    // The first draw shows resource 1, the 50th resource 50, the 51st resource 1 again.
    for (uint32_t draw = 0; draw < 51; ++draw) {
        const uint32_t k = draw % 50 + 1;
        SCOPED_TRACE("draw " + std::to_string(draw + 1) + ", frame " + std::to_string(k));
        // Without a fresh fill the pixels of the previous draw could hide a draw that did nothing.
        canvas.Fill();
        EXPECT_EQ(zova::DrawSequenceFrame(sequence, canvas.dc(), 10, 20), 0);
        // The 64 x 64 block at (10, 20) ends at column 73 and row 83, inside the canvas of 100 x
        // 110, so there is a margin on each side to catch stray pixels.
        EXPECT_EQ(canvas.Differing(10, 20, 64, 64,
                                   [&](int x, int y) { return k == 7 ? 0 : NumberedPixel(k, x, y); }),
                  0);
        // currentFrame is the frame the next draw will show: 1 after the first draw, 0 again after
        // the fiftieth.
        EXPECT_EQ(sequence->currentFrame, (draw + 1) % 50);
    }
}

TEST(LoadSequence, AlphaZeroIsBlackWhateverItsColourAndAnyOtherAlphaShowsItsColour) {
    TgaBytes bytes(64, 64);
    // Bottom line: alpha 0 with colour bytes, alpha 1, alpha 255, then a run with alpha 0.
    bytes.Raw({0x00ABCDEF, 0x01102030, 0xFF405060}).Run(61, 0x00777777);
    for (int j = 1; j < 64; ++j) bytes.Run(64, 0x00FFFFFF);
    ResourceModule module;
    module.Add(1, bytes.Footer().Take());
    Canvas canvas(64, 64);
    SequenceHolder held = {zova::LoadSequenceFrom(module.Load(), canvas.dc())};
    ASSERT_NE(held.sequence, nullptr);
    zova::DrawSequenceFrame(held.sequence, canvas.dc(), 0, 0);
    EXPECT_EQ(canvas.Differing(0, 0, 64, 64,
                               [](int x, int y) -> uint32_t {
                                   // The first stored line is the bottom one and appears at row
                                   // 63. Its pixel of alpha 1 shows the full 0x102030: alpha only
                                   // decides between black and the colour, nothing is blended.
                                   if (y != 63) return 0;
                                   return x == 1 ? 0x102030 : x == 2 ? 0x405060 : 0;
                               }),
              0);
}

TEST(LoadSequence, FramesOfOtherSizesKeepToTheirCells) {
    const uint32_t X = Rgb(200, 10, 10), Y = Rgb(10, 200, 10), Z = Rgb(10, 10, 200);
    ResourceModule module;
    module.Add(1, Solid(80, 100, Opaque(X)));  // wider and taller: would reach past the strip's top
    module.Add(2, Solid(64, 64, Opaque(Z)));
    // Smaller than its cell: it covers columns 0 to 31 and, since 64 - 16 = 48, rows 48 to 63. The
    // rest of the cell has to be black and not filled from a neighbour.
    module.Add(3, Solid(32, 16, Opaque(Y)));
    module.Add(4, Solid(64, 64, Opaque(Z)));
    module.Add(49, Solid(64, 64, Opaque(Z)));
    module.Add(50, Solid(64, 200, Opaque(X)));  // taller: would reach into frame 49
    Canvas canvas(64, 64);
    SequenceHolder held = {zova::LoadSequenceFrom(module.Load(), canvas.dc())};
    ASSERT_NE(held.sequence, nullptr);
    // Only the first four entries are set. The loop below uses them for frames 1 to 4, `solid` for
    // 49 and 50 and `black` for those between, so an empty function is not called.
    const std::function<uint32_t(int, int)> expected[50] = {
        [&](int, int) { return X; },
        [&](int, int) { return Z; },
        [&](int x, int y) { return x < 32 && y >= 48 ? Y : 0; },  // the bottom-left corner
        [&](int, int) { return Z; },
    };
    for (uint32_t k = 1; k <= 50; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        canvas.Fill();
        zova::DrawSequenceFrame(held.sequence, canvas.dc(), 0, 0);
        const std::function<uint32_t(int, int)> black = [](int, int) { return 0u; };
        const std::function<uint32_t(int, int)> solid = [&](int, int) { return k == 50 ? X : Z; };
        EXPECT_EQ(canvas.Differing(0, 0, 64, 64, k <= 4 ? expected[k - 1] : k >= 49 ? solid : black), 0);
    }
}

TEST(LoadSequence, AFrameOfAnotherKindIsBlackAndACutOneIsPartial) {
    const uint32_t Z = Rgb(10, 10, 200);
    TgaHeaderFields uncompressed;
    uncompressed.width = uncompressed.height = 64;
    // Frames are expected as run-length files of type 10, so this one is left black although its
    // size is right.
    uncompressed.imageType = 2;
    const std::vector<uint8_t> whole = Solid(64, 64, Opaque(Z));
    ResourceModule module;
    module.Add(1, whole);
    module.Add(2, TgaBytes(uncompressed).Raw({Opaque(Z), Opaque(Z)}).Take());
    // Each line of `whole` is one packet of five bytes, so 18 + 32 * 5 keeps the header and 32
    // lines, and the two extra bytes begin a packet that cannot be completed. The stored lines run
    // upwards, so the 32 whole ones appear at rows 32 to 63.
    module.Add(3, std::vector<uint8_t>(whole.begin(), whole.begin() + 18 + 32 * 5 + 2));  // 32 lines and a bit
    module.Add(4, std::vector<uint8_t>(whole.begin(), whole.begin() + 7));                // not even a header
    // An intact frame after the damaged ones shows that they do not disturb what follows.
    module.Add(5, whole);
    Canvas canvas(64, 64);
    SequenceHolder held = {zova::LoadSequenceFrom(module.Load(), canvas.dc())};
    ASSERT_NE(held.sequence, nullptr);
    for (uint32_t k = 1; k <= 5; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        canvas.Fill();
        zova::DrawSequenceFrame(held.sequence, canvas.dc(), 0, 0);
        EXPECT_EQ(canvas.Differing(0, 0, 64, 64,
                                   [&](int, int y) -> uint32_t {
                                       if (k == 1 || k == 5) return Z;
                                       return k == 3 && y >= 32 ? Z : 0;
                                   }),
                  0);
    }
}

TEST(LoadSequence, WithoutFramesTheLogoIsBlackAndStillTurns) {
    ResourceModule module;
    module.Add(L"OTHER", Solid(64, 64, Opaque(0xFFFFFF)));
    Canvas canvas(64, 64);
    SequenceHolder held = {zova::LoadSequenceFrom(module.Load(), canvas.dc())};
    ASSERT_NE(held.sequence, nullptr);
    for (uint32_t draw = 1; draw <= 50; ++draw) {
        canvas.Fill();
        zova::DrawSequenceFrame(held.sequence, canvas.dc(), 0, 0);
        EXPECT_EQ(canvas.Differing(0, 0, 64, 64, [](int, int) { return 0u; }), 0) << "draw " << draw;
    }
    // Fifty draws bring the count back to its start even though no frame was found.
    EXPECT_EQ(held.sequence->currentFrame, 0u);
}

// Nothing can be made for a device context that is none: such a logo draws
// nothing but keeps its count, which the window's footer follows.
TEST(LoadSequence, WithoutABitmapNothingIsDrawnAndTheFramesStillCount) {
    ResourceModule module;
    module.Add(1, NumberedFrame(1));
    // The value is no device context, so GDI cannot make a compatible bitmap for it. The loader
    // still returns a Sequence, with a null bitmap.
    SequenceHolder held = {zova::LoadSequenceFrom(module.Load(), reinterpret_cast<HDC>(0x5EED))};
    ASSERT_NE(held.sequence, nullptr);
    EXPECT_EQ(held.sequence->picture.bitmap, nullptr);
    Canvas canvas(64, 64);
    for (uint32_t draw = 1; draw <= 3; ++draw) EXPECT_EQ(zova::DrawSequenceFrame(held.sequence, canvas.dc(), 0, 0), 0);
    // The canvas has not been refilled since it was made, so this one check covers all three
    // draws.
    EXPECT_EQ(canvas.Differing(0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(held.sequence->currentFrame, 3u);
}

// The same guard as SequenceHolder, for a still picture.
struct ImageHolder {
    Image* image;
    ~ImageHolder() { zova::ReleaseImage(image); }
};

// Pixel words with alpha in the top byte, then red, green and blue. The alphas are 0x11, 0xFF,
// 0x01 and, for T, 0, so that a loader that lets alpha affect the colours is found out.
constexpr uint32_t A = 0x11223344, B = 0xFF556677, C = 0x01102030, T = 0x00ABCDEF;

TEST(LoadImageResource, TheStillPictureIsFoundByNameAndShowsEveryPixel) {
    ResourceModule module;
    // The lines are given bottom first: A, T, C becomes row 1 and B, B, A row 0. The resource is
    // added as "FRAME" and asked for as "Frame", since Windows looks resource names up without
    // regard to case.
    module.Add(L"FRAME", TgaBytes(3, 2).Raw({A, T, C}).Raw({B, B, A}).Footer().Take());
    Canvas canvas(20, 20);
    ImageHolder held = {zova::LoadImageResourceFrom(module.Load(), canvas.dc(), L"Frame")};
    ASSERT_NE(held.image, nullptr);
    EXPECT_EQ(held.image->width, 3u);
    EXPECT_EQ(held.image->height, 2u);
    EXPECT_EQ(zova::DrawImage(held.image, canvas.dc(), 5, 7), 0);
    // Alpha plays no part: the pixel of alpha 0 shows its colour.
    const uint32_t rows[2][3] = {{0x556677, 0x556677, 0x223344}, {0x223344, 0xABCDEF, 0x102030}};
    EXPECT_EQ(canvas.Differing(5, 7, 3, 2, [&](int x, int y) { return rows[y][x]; }), 0);
}

TEST(LoadImageResource, ATopDownPictureShowsItsFirstLineAtTheTop) {
    TgaHeaderFields h;
    h.width = 2;
    h.height = 2;
    // Bit 5 of the descriptor says that the first stored line is the top one. The run of A
    // therefore shows at row 0, where without the bit it would show at row 1.
    h.descriptor = 0x20;
    ResourceModule module;
    module.Add(L"FRAME", TgaBytes(h).Run(2, A).Run(2, B).Take());
    Canvas canvas(4, 4);
    ImageHolder held = {zova::LoadImageResourceFrom(module.Load(), canvas.dc(), L"Frame")};
    ASSERT_NE(held.image, nullptr);
    zova::DrawImage(held.image, canvas.dc(), 1, 1);
    EXPECT_EQ(canvas.Differing(1, 1, 2, 2, [](int, int y) { return y == 0 ? 0x223344u : 0x556677u; }), 0);
}

TEST(LoadImageResource, ACutPictureIsPartialAndTheRestBlack) {
    const std::vector<uint8_t> whole = Solid(4, 4, A);
    ResourceModule module;
    // The header and two packets of five bytes are kept, which is two of the four lines. They are
    // the bottom ones, rows 2 and 3; rows 0 and 1 were never filled and stay black.
    module.Add(L"FRAME", std::vector<uint8_t>(whole.begin(), whole.begin() + 18 + 2 * 5));
    Canvas canvas(4, 4);
    ImageHolder held = {zova::LoadImageResourceFrom(module.Load(), canvas.dc(), L"Frame")};
    ASSERT_NE(held.image, nullptr);
    zova::DrawImage(held.image, canvas.dc(), 0, 0);
    EXPECT_EQ(canvas.Differing(0, 0, 4, 4, [](int, int y) { return y >= 2 ? 0x223344u : 0u; }), 0);
}

TEST(LoadImageResource, PicturesThatCannotBeLoadedGiveNoImage) {
    // Builds a 2 x 2 file that would load and lets `change` alter its header, so a refusal comes
    // from the altered fields. The packets stay those of a 2 x 2 picture. `change` is a plain
    // function pointer, so the lambdas passed in must not capture anything.
    const auto header = [](void (*change)(TgaHeaderFields&)) {
        TgaHeaderFields h;
        h.width = 2;
        h.height = 2;
        change(h);
        return TgaBytes(h).Run(2, A).Run(2, A).Footer().Take();
    };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"uncompressed", header([](TgaHeaderFields& h) { h.imageType = 2; })},
        {"24 bits a pixel", header([](TgaHeaderFields& h) { h.depth = 24; })},
        {"zero width", header([](TgaHeaderFields& h) { h.width = 0; })},
        {"zero height", header([](TgaHeaderFields& h) { h.height = 0; })},
        {"65535 x 65535", header([](TgaHeaderFields& h) { h.width = h.height = 65535; })},
        {"4097 x 4096, above the largest accepted",
         header([](TgaHeaderFields& h) { h.width = 4097, h.height = 4096; })},
        {"cut inside the header", TgaBytes(2, 2).Take(1)},
    };
    Canvas canvas(4, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceModule module;
        module.Add(L"FRAME", c.bytes);
        EXPECT_EQ(zova::LoadImageResourceFrom(module.Load(), canvas.dc(), L"Frame"), nullptr);
    }
    ResourceModule module;
    // The module has pictures, but under another name and under a number; neither may be taken in
    // place of the one asked for.
    module.Add(L"OTHER", Solid(2, 2, A));
    module.Add(1, Solid(2, 2, A));
    EXPECT_EQ(zova::LoadImageResourceFrom(module.Load(), canvas.dc(), L"Frame"), nullptr) << "missing";
    EXPECT_EQ(zova::LoadImageResourceFrom(module.Load(), canvas.dc(), nullptr), nullptr) << "no name";
}

TEST(Pictures, ReleaseDeletesTheContextAndTheBitmap) {
    ResourceModule module;
    module.Add(1, NumberedFrame(1));
    module.Add(L"FRAME", Solid(3, 3, A));
    Canvas canvas(4, 4);
    // Plain pointers rather than the holders, because this test releases both itself and a holder
    // would do it a second time.
    Sequence* sequence = zova::LoadSequenceFrom(module.Load(), canvas.dc());
    Image* image = zova::LoadImageResourceFrom(module.Load(), canvas.dc(), L"Frame");
    ASSERT_NE(sequence, nullptr);
    ASSERT_NE(image, nullptr);
    // The handles are copied out beforehand, since the two objects must not be read once they are
    // released.
    const zova::PictureHandles handles[2] = {sequence->picture, image->picture};
    for (const auto& h : handles) {
        EXPECT_EQ(GetObjectType(h.memoryDc), DWORD(OBJ_MEMDC));
        EXPECT_EQ(GetObjectType(h.bitmap), DWORD(OBJ_BITMAP));
    }
    EXPECT_EQ(zova::ReleaseImage(sequence), 0);
    EXPECT_EQ(zova::ReleaseImage(image), 0);
    for (const auto& h : handles) {
        // GetObjectType gives 0 for a handle that no longer names a GDI object.
        EXPECT_EQ(GetObjectType(h.memoryDc), 0u);
        EXPECT_EQ(GetObjectType(h.bitmap), 0u);
    }
}

TEST(Pictures, NothingLoadedDrawsNothing) {
    Canvas canvas(4, 4);
    EXPECT_EQ(zova::DrawSequenceFrame(nullptr, canvas.dc(), 0, 0), 0);
    EXPECT_EQ(zova::DrawImage(nullptr, canvas.dc(), 0, 0), 0);
    // The casts choose the overload; a bare nullptr would fit both.
    EXPECT_EQ(zova::ReleaseImage(static_cast<Sequence*>(nullptr)), 0);
    EXPECT_EQ(zova::ReleaseImage(static_cast<Image*>(nullptr)), 0);
    EXPECT_EQ(canvas.Differing(0, 0, 0, 0, nullptr), 0);
}

// The real pictures of ZOVA32.dll, drawn as the About window draws them.
class EnginePictureDraws : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadEngineResources();
        ASSERT_NE(module_, nullptr) << "cannot load ZOVA32.dll";
    }
    void TearDown() override {
        // Runs after the test body, so the holders declared there have already released their
        // pictures when the module goes.
        if (module_ != nullptr) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(EnginePictureDraws, TheLogoShowsTheGeneratorsFrames) {
    Canvas canvas(100, 100);
    SequenceHolder held = {zova::LoadSequenceFrom(module_, canvas.dc())};
    ASSERT_NE(held.sequence, nullptr);
    for (uint32_t k = 1; k <= 50; ++k) {
        const std::vector<uint32_t> art = about_pictures::DrawLogoFrame(k - 1);
        canvas.Fill();
        // The block spans 35 to 98 both ways, which leaves one row and one column of the 100 x 100
        // canvas beyond it to show a draw that is too large.
        zova::DrawSequenceFrame(held.sequence, canvas.dc(), 35, 35);
        EXPECT_EQ(canvas.Differing(35, 35, 64, 64,
                                   [&](int x, int y) {
                                       const uint32_t a = art[y * 64 + x];
                                       // Transparent pixels of the art are expected as black,
                                       // whatever colour they carry.
                                       return (a >> 24) == 0 ? 0 : a & 0xFFFFFF;
                                   }),
                  0)
            << "frame " << k;
    }
}

// Loaded for the screen's device context, as the window's is, and drawn into
// a memory one.
TEST_F(EnginePictureDraws, TheBackgroundShowsTheGeneratorsPicture) {
    std::vector<uint32_t> art;
    ASSERT_TRUE(about_pictures::DrawBackground(about_pictures::ReadFile(about_pictures::kWordmarkFont), &art));
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    // With fewer bits the colours would be rounded to the screen's format and an exact comparison
    // could not hold.
    if (GetDeviceCaps(screen, BITSPIXEL) < 24) {
        // The skip returns from the test at once, so the device context is given back before it.
        ReleaseDC(nullptr, screen);
        GTEST_SKIP() << "the screen has fewer than 24 bits a pixel";
    }
    ImageHolder held = {zova::LoadImageResourceFrom(module_, screen, L"Frame")};
    // The screen's device context is gone before the picture is drawn, so the draw below also
    // shows that the image does not depend on it.
    ReleaseDC(nullptr, screen);
    ASSERT_NE(held.image, nullptr);
    EXPECT_EQ(held.image->width, 480u);
    EXPECT_EQ(held.image->height, 320u);
    Canvas canvas(480, 320);
    zova::DrawImage(held.image, canvas.dc(), 0, 0);
    EXPECT_EQ(canvas.Differing(0, 0, 480, 320, [&](int x, int y) { return art[y * 480 + x] & 0xFFFFFF; }), 0);
}

}  // namespace
