// The run-length TGA decoder on crafted data: a table of pictures with the
// buffer each must give, the headers it must refuse, every cut of a picture
// and random hostile data. The data always ends flush against a no-access
// page and the target sits flush against one, so a read past the size or a
// write outside the target faults at once.
#include "tga_decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "guarded_frame.h"
#include "tga_builder.h"

namespace {

using zova::AlphaRule;
using zova::TgaPicture;
using zova::TgaTarget;
using namespace zova_test;

// Pixels as stored (alpha in the top byte) and as the decoder writes them.
constexpr uint32_t A = 0x11223344, A_ = 0x00223344;
constexpr uint32_t B = 0xFF556677, B_ = 0x00556677;
constexpr uint32_t C = 0x01102030, C_ = 0x00102030;  // alpha 1
constexpr uint32_t T = 0x00ABCDEF, T_ = 0x00ABCDEF;  // alpha 0, colour bytes set
// The top byte is 0x5A, and the decoder writes its pixels with a top byte of 0, so a word that
// still equals S was not written. The cut and random tests rest on this.
constexpr uint32_t S = 0x5A5A5A5A;                   // what the buffer held before

// What one decoding left behind: all words of the target, untouched ones included, and the
// decoder's count of complete lines. That count is of the picture's lines, so it can be larger
// than the target has room for.
struct Decoded {
    std::vector<uint32_t> pixels;
    uint32_t completeLines;
};

// Decodes `data` (copied flush against the end of its pages) into a guarded
// target of width x lines words filled with `prefill`; false when the header
// is refused.
bool TryDecode(const std::vector<uint8_t>& data, uint32_t width, uint32_t lines, uint32_t firstLine,
               uint32_t lineCount, AlphaRule alpha, uint32_t prefill, Guard guard, Decoded* out) {
    // The data has exactly its own size here, without slack, so that its last byte is the one
    // before the no-access page. The `guard` argument moves only the target's guard.
    GuardedBuffer bytes(data.size());
    bytes.Load(data);
    GuardedBuffer target(size_t(width) * lines * 4, guard);
    // The fill has to come before the decoding: afterwards it shows which words were left alone.
    for (size_t i = 0; i < size_t(width) * lines; ++i) target.words()[i] = prefill;
    TgaPicture picture;
    // A refusal returns before `out` is touched, so a caller must not read `out` after false.
    if (!zova::ReadTgaPicture(bytes.bytes(), uint32_t(data.size()), &picture)) return false;
    const TgaTarget place = {target.words(), width, lines, firstLine, lineCount, alpha};
    out->completeLines = zova::DecodeTga(bytes.bytes(), uint32_t(data.size()), picture, place);
    // The target buffer ends with this function, so its words are copied out, row by row without
    // gaps: pixel x of line y is at y * width + x.
    out->pixels.assign(target.words(), target.words() + size_t(width) * lines);
    return true;
}

// For data whose header must be accepted. A refusal is recorded as a failure but does not stop the
// test; the caller then gets no pixels and 0 lines.
Decoded Decode(const std::vector<uint8_t>& data, uint32_t width, uint32_t lines, uint32_t firstLine,
               uint32_t lineCount, AlphaRule alpha, uint32_t prefill, Guard guard) {
    Decoded out = {{}, 0};
    EXPECT_TRUE(TryDecode(data, width, lines, firstLine, lineCount, alpha, prefill, guard, &out))
        << "header refused";
    return out;
}

// Only size and descriptor vary here; the image type stays 10 and the depth 32, the kind the
// decoder accepts.
TgaHeaderFields Fields(uint32_t width, uint32_t height, uint8_t descriptor = 0) {
    TgaHeaderFields h;
    h.width = width;
    h.height = height;
    h.descriptor = descriptor;
    return h;
}

std::vector<uint32_t> Repeat(size_t n, uint32_t pixel) { return std::vector<uint32_t>(n, pixel); }

std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each pixel gets its own colour, so a skipped, doubled or shifted pixel shows. For n up to 255
// the product stays below the alpha byte: i = 127 gives 0x7FFF7D.
std::vector<uint32_t> Counting(uint32_t n, uint32_t alpha) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < n; ++i) out.push_back(alpha << 24 | (i * 0x010203u));
    return out;
}

// One row of the table. The picture's own size is in the header inside `data` and may differ from
// the target's. The rows are filled by position, so the order of the fields matters.
struct DecodeCase {
    std::string name;
    std::vector<uint8_t> data;
    uint32_t width, lines, firstLine, lineCount;  // the target
    AlphaRule alpha;
    uint32_t prefill;
    std::vector<uint32_t> expected;  // the target, bottom line first
    uint32_t completeLines;
};

std::vector<DecodeCase> DecodeCases() {
    const AlphaRule Tr = AlphaRule::Transparent, Op = AlphaRule::Opaque;
    // Two lines of three pixels, one literal packet and one run. The lines differ and the first is
    // not symmetric, so a wrong vertical or horizontal direction gives another buffer.
    const auto twoLines = [](const TgaHeaderFields& h) { return TgaBytes(h).Raw({A, B, T}).Run(3, B); };
    // Three stored lines of one colour each when the width is 2, so the expected buffer shows
    // which line landed where.
    const auto stairs = [](uint32_t width, uint32_t height) {
        return TgaBytes(width, height).Run(2, A).Run(2, B).Run(2, C);
    };
    return {
        {"literal and run packets, bottom line first", twoLines(Fields(3, 2)).Footer().Take(), 3, 2, 0, 2,
         Tr, 0, {A_, B_, 0, /**/ B_, B_, B_}, 2},
        {"without the footer the same picture", twoLines(Fields(3, 2)).Take(), 3, 2, 0, 2, Tr, 0,
         {A_, B_, 0, /**/ B_, B_, B_}, 2},
        {"top-down origin: the first stored line is the top", twoLines(Fields(3, 2, 0x20)).Footer().Take(), 3, 2,
         0, 2, Tr, 0, {B_, B_, B_, /**/ A_, B_, 0}, 2},
        {"right-to-left lines", twoLines(Fields(3, 2, 0x10)).Footer().Take(), 3, 2, 0, 2, Tr, 0,
         {0, B_, A_, /**/ B_, B_, B_}, 2},
        {"opaque: every pixel written, alpha cleared", twoLines(Fields(3, 2)).Take(), 3, 2, 0, 2, Op, S,
         {A_, B_, T_, /**/ B_, B_, B_}, 2},
        {"transparent: alpha 0 leaves the buffer, alpha 1 to 255 writes the colour",
         TgaBytes(4, 2).Raw({T, C, B, A}).Run(4, T).Take(), 4, 2, 0, 2, Tr, S,
         {S, C_, B_, A_, /**/ S, S, S, S}, 2},
        {"a run of 128 pixels", TgaBytes(130, 1).Run(128, B).Raw({A, C}).Take(), 130, 1, 0, 1, Tr, 0,
         Join({Repeat(128, B_), {A_, C_}}), 1},
        {"a literal packet of 128 pixels", TgaBytes(128, 1).Raw(Counting(128, 0xFF)).Take(), 128, 1, 0, 1,
         Op, S, Counting(128, 0), 1},
        {"a run past the line's end is cut there; the next line starts with the next packet",
         TgaBytes(2, 2).Run(5, A).Raw({B, T}).Take(), 2, 2, 0, 2, Tr, 0, {A_, A_, /**/ B_, 0}, 2},
        {"a packet past the line's end stays inside the picture's width in a wider target",
         TgaBytes(2, 2).Run(3, A).Raw({B, C, T}).Take(), 4, 2, 0, 2, Tr, 0, {A_, A_, 0, 0, /**/ B_, C_, 0, 0}, 2},
        {"a literal packet past the line's end is cut there, its other pixels skipped",
         TgaBytes(2, 2).Raw({A, B, C}).Run(2, B).Take(), 2, 2, 0, 2, Tr, 0, {A_, B_, /**/ B_, B_}, 2},
        {"data ending inside a run's pixel", TgaBytes(3, 2).Run(3, A).Bytes({0x82, 0x77, 0x66, 0x55}).Take(), 3, 2,
         0, 2, Tr, 0, {A_, A_, A_, /**/ 0, 0, 0}, 1},
        {"data ending inside a literal packet: its whole pixels are kept",
         TgaBytes(3, 2).Run(3, A).Raw({B, C, A}).Take(6), 3, 2, 0, 2, Tr, 0, {A_, A_, A_, /**/ B_, 0, 0},
         1},
        {"data ending after a packet's first byte", TgaBytes(3, 2).Run(3, A).Bytes({0x80}).Take(), 3, 2, 0, 2,
         Tr, 0, {A_, A_, A_, /**/ 0, 0, 0}, 1},
        {"data ending at the first packet", TgaBytes(3, 2).Take(), 3, 2, 0, 2, Tr, S, Repeat(6, S), 0},
        [&] {
            // The three ID bytes would pass for run packets (0x81 is a run of two), so starting at
            // byte 18 instead of 21 would give other pixels.
            TgaHeaderFields h = Fields(3, 2);
            h.idLength = 3;
            TgaBytes bytes(h);
            bytes.Bytes({0x81, 0x82, 0x83}).Raw({A, B, T}).Run(3, B);
            return DecodeCase{"the image ID is skipped", bytes.Take(), 3, 2, 0, 2, Tr, 0,
                              {A_, B_, 0, /**/ B_, B_, B_}, 2};
        }(),
        [&] {
            // Two entries of 24 bits take 6 bytes, the six nines, so the first packet starts at 18
            // + 6 = 24. Read as a packet, a 9 would announce ten literal pixels.
            TgaHeaderFields h = Fields(3, 2);
            h.mapType = 1;
            h.mapLength = 2;
            h.mapEntryBits = 24;
            TgaBytes bytes(h);
            bytes.Bytes({9, 9, 9, 9, 9, 9}).Raw({A, B, T}).Run(3, B);
            return DecodeCase{"the colour map of a true-colour picture is skipped", bytes.Take(), 3, 2, 0, 2,
                              Tr, 0, {A_, B_, 0, /**/ B_, B_, B_}, 2};
        }(),
        {"zero width: lines of no pixels, no packet read", TgaBytes(0, 2).Run(3, A).Take(), 3, 2, 0, 2,
         Tr, S, Repeat(6, S), 2},
        {"zero height: nothing", TgaBytes(3, 0).Run(3, A).Take(), 3, 2, 0, 2, Tr, S, Repeat(6, S), 0},
        {"a huge picture gives what its data holds", TgaBytes(65535, 65535).Run(3, A).Raw({B}).Run(128, C).Take(), 4,
         2, 0, 2, Tr, 0, {A_, A_, A_, B_, /**/ 0, 0, 0, 0}, 0},
        {"a huge top-down picture: its first lines lie above the target",
         TgaBytes(Fields(65535, 65535, 0x20)).Run(128, A).Run(128, B).Take(), 4, 2, 0, 2, Tr, S,
         Repeat(8, S), 0},
        {"a target narrower and lower than the picture keeps its bottom-left part",
         TgaBytes(4, 3).Raw({A, B, C, A}).Run(4, B).Run(4, C).Take(), 2, 2, 0, 2, Tr, 0,
         {A_, B_, /**/ B_, B_}, 3},
        {"the first line and the line count place the picture", stairs(2, 3).Take(), 2, 5, 2, 2, Tr, S,
         {S, S, /**/ S, S, /**/ A_, A_, /**/ B_, B_, /**/ S, S}, 3},
        {"a first line past the buffer writes nothing", stairs(2, 3).Take(), 2, 2, 5, 2, Tr, S,
         Repeat(4, S), 3},
        {"a line count past the buffer stops at its last line", stairs(2, 3).Take(), 2, 3, 2, 64, Tr, S,
         {S, S, /**/ S, S, /**/ A_, A_}, 3},
    };
}

TEST(TgaDecode, CraftedPicturesGiveTheirBuffers) {
    for (const DecodeCase& c : DecodeCases()) {
        // The target can lie flush against a guard page on one side only, so each case runs twice:
        // once to catch writes past its end, once to catch writes before its start. Both runs must
        // give the same buffer.
        for (Guard guard : {Guard::After, Guard::Before}) {
            SCOPED_TRACE(c.name + (guard == Guard::After ? " (guard after)" : " (guard before)"));
            const Decoded got = Decode(c.data, c.width, c.lines, c.firstLine, c.lineCount, c.alpha, c.prefill, guard);
            EXPECT_EQ(got.pixels, c.expected);
            EXPECT_EQ(got.completeLines, c.completeLines);
        }
    }
}

TEST(TgaDecode, HeadersOfOtherPicturesOrCutShortAreRefused) {
    // Starts from a one-pixel picture with default fields and lets `change` spoil it, so the
    // refusal comes from the changed fields. The result has 18 + 1 + 4 = 23 bytes, which the two
    // "longer than the data" cases count on: an ID of 40 bytes would end at 58.
    const auto with = [](void (*change)(TgaHeaderFields&)) {
        TgaHeaderFields h;
        change(h);
        return TgaBytes(h).Run(1, A).Take();
    };
    const struct {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {
        {"no bytes", {}},
        {"one byte", TgaBytes(1, 1).Take(17)},
        {"17 bytes", TgaBytes(1, 1).Take(1)},
        {"image type 2, uncompressed", with([](TgaHeaderFields& h) { h.imageType = 2; })},
        {"image type 9, run-length colour-mapped", with([](TgaHeaderFields& h) { h.imageType = 9; })},
        {"image type 11, run-length grey", with([](TgaHeaderFields& h) { h.imageType = 11; })},
        {"image type 0, no picture", with([](TgaHeaderFields& h) { h.imageType = 0; })},
        {"24 bits a pixel", with([](TgaHeaderFields& h) { h.depth = 24; })},
        {"16 bits a pixel", with([](TgaHeaderFields& h) { h.depth = 16; })},
        {"colour-map type 2", with([](TgaHeaderFields& h) { h.mapType = 2; })},
        {"two-way interleaved lines", with([](TgaHeaderFields& h) { h.descriptor = 0x40; })},
        {"four-way interleaved lines", with([](TgaHeaderFields& h) { h.descriptor = 0x80; })},
        {"an image ID longer than the data", with([](TgaHeaderFields& h) { h.idLength = 40; })},
        {"a colour map longer than the data", with([](TgaHeaderFields& h) {
             // Three entries of 32 bits take 12 bytes, so the map would end at 18 + 12 = 30, past
             // the 23 bytes there are.
             h.mapType = 1;
             h.mapLength = 3;
             h.mapEntryBits = 32;
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedBuffer bytes(c.data.size());
        bytes.Load(c.data);
        // The sevens are marks: a reader that stored the width before it had checked the whole
        // header would replace them.
        TgaPicture picture = {7, 7, 7, false, false};
        EXPECT_FALSE(zova::ReadTgaPicture(bytes.bytes(), uint32_t(c.data.size()), &picture));
        EXPECT_EQ(picture.width, 7u) << "a refused header leaves the picture alone";
    }
    TgaPicture picture;
    // The size of 100 would be enough for a header, so the null pointer itself has to be the
    // reason for the refusal.
    EXPECT_FALSE(zova::ReadTgaPicture(nullptr, 100, &picture));
}

TEST(TgaDecode, HeaderFieldsAreRead) {
    // The two bytes of each size differ, so swapped bytes show, and 0xBEEF has its top bit set, so
    // a sign extension would show too. In 0x28 the bit 0x20 means top-down; the 8 below it must
    // not disturb either direction flag.
    TgaHeaderFields h = Fields(0x1234, 0xBEEF, 0x28);
    h.idLength = 2;
    h.mapType = 1;
    h.mapLength = 3;
    h.mapEntryBits = 15;  // two bytes an entry
    // Two ID bytes and three map entries of two bytes fill these eight bytes exactly. The first
    // packet would start at 26, the size of the data, and the header must still be accepted.
    const std::vector<uint8_t> data = TgaBytes(h).Bytes({0, 0, 0, 0, 0, 0, 0, 0}).Take();
    TgaPicture picture;
    ASSERT_TRUE(zova::ReadTgaPicture(data.data(), uint32_t(data.size()), &picture));
    EXPECT_EQ(picture.width, 0x1234u);
    EXPECT_EQ(picture.height, 0xBEEFu);
    EXPECT_EQ(picture.firstPacket, 18u + 2 + 6);
    EXPECT_TRUE(picture.topDown);
    EXPECT_FALSE(picture.rightToLeft);
}

// A 16x12 picture of mixed packets: runs, literals, transparent pixels.
std::vector<uint8_t> MixedPicture() {
    TgaBytes bytes(16, 12);
    for (uint32_t line = 0; line < 12; ++line) {
        const uint32_t colour = 0xFF000000u | line * 0x0A0B0Cu;
        // The packets add up to 3 + 3 + 1 + 3 + 6 = 16 pixels, one full line, so no packet crosses
        // a line's end. The colour changes from line to line, so a misplaced line shows.
        bytes.Run(3, colour).Raw({A, T, C}).Run(1, T).Raw({B, B ^ 0xFF, colour}).Run(6, colour + 1);
    }
    return bytes.Footer().Take();
}

TEST(TgaDecode, EveryCutOfAPictureGivesAPartOfIt) {
    const std::vector<uint8_t> whole = MixedPicture();
    const Decoded full = Decode(whole, 16, 12, 0, 12, AlphaRule::Transparent, S, Guard::After);
    // The uncut picture is the reference for every cut below, so the test stops here if it is not
    // whole.
    ASSERT_EQ(full.completeLines, 12u);
    uint32_t lastComplete = 0;
    // Goes from the whole data down to the bare header; shorter data would be refused. The
    // addition on the left avoids an unsigned subtraction that could wrap.
    for (size_t cut = 0; cut + zova::kTgaHeaderBytes <= whole.size(); ++cut) {
        const std::vector<uint8_t> part(whole.begin(), whole.end() - ptrdiff_t(cut));
        const Decoded got = Decode(part, 16, 12, 0, 12, AlphaRule::Transparent, S, Guard::After);
        SCOPED_TRACE("cut " + std::to_string(cut));
        for (size_t i = 0; i < got.pixels.size(); ++i) {
            const bool inCompleteLine = i / 16 < got.completeLines;
            if (inCompleteLine) {
                // Compares every pixel, also the transparent ones, which keep S in both buffers.
                ASSERT_EQ(got.pixels[i], full.pixels[i]) << "pixel " << i;
            } else if (got.pixels[i] != S) {
                // A line that was cut off may have any number of its pixels written, but each
                // written one must already have its final value.
                ASSERT_EQ(got.pixels[i], full.pixels[i]) << "pixel " << i;
            }
        }
        // Cut 0 has no longer data to compare with. From then on, taking a byte away must not
        // raise the count.
        if (cut > 0) {
            ASSERT_LE(got.completeLines, lastComplete);
        }
        lastComplete = got.completeLines;
    }
}

TEST(TgaDecode, RandomHostileDataStaysInsideItsBuffers) {
    // The fixed seed makes each run draw the same data, so a failing round can be repeated.
    std::mt19937 random(20241222);
    const uint32_t sizes[] = {0, 1, 2, 63, 64, 65, 129, 480, 65535};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        TgaHeaderFields h;
        // The 9 here and in the next line is the number of entries in `sizes` and has to change
        // with it.
        h.width = sizes[random() % 9];
        h.height = sizes[random() % 9];
        // Leaves out bits 0x40 and 0x80, since interleaved lines are refused and the round would
        // never reach the packets. Both direction bits stay random.
        h.descriptor = uint8_t(random() & 0x3F);
        h.idLength = uint8_t(random() % 4 == 0 ? random() % 8 : 0);
        TgaBytes bytes(h);
        const uint32_t packets = random() % 300;
        // These are single random bytes, not built packets: the decoder takes its packet headers
        // from wherever the previous packet ended, and the last one is often cut short.
        for (uint32_t i = 0; i < packets; ++i) bytes.Bytes({uint8_t(random())});
        const std::vector<uint8_t> data = bytes.Take();
        const uint32_t width = 1 + random() % 70, lines = 1 + random() % 70;
        // Both values go up to 79 while the target has 1 to 70 lines, so some rounds place the
        // picture partly or wholly outside it.
        const uint32_t firstLine = random() % 80, lineCount = random() % 80;
        const AlphaRule alpha = random() % 2 ? AlphaRule::Transparent : AlphaRule::Opaque;
        const Guard guard = round % 2 ? Guard::After : Guard::Before;
        SCOPED_TRACE("round " + std::to_string(round));
        Decoded got;
        // A random ID length can be larger than the number of bytes that follow the header, so a
        // refusal is a valid outcome and only ends the round.
        if (!TryDecode(data, width, lines, firstLine, lineCount, alpha, S, guard, &got)) continue;
        ++accepted;
        ASSERT_LE(got.completeLines, h.height);
        // A word is either untouched or was written with its alpha cleared, under both alpha
        // rules.
        for (uint32_t p : got.pixels) ASSERT_TRUE(p == S || (p >> 24) == 0);
    }
    // Without this the test would also pass if nearly all headers were refused and hardly anything
    // was decoded.
    EXPECT_GT(accepted, 2000);
}

}  // namespace
