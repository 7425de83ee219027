// Any bytes of any size as a picture resource, against a no-access page
// after or before them: the header is read and the packets decoded into the
// targets the About window uses (a whole picture of the header's size with
// alpha cleared, a 64x64 cell of a taller strip where alpha 0 is not
// written) or one of any geometry. The decoder reads only the resource's
// bytes, writes only the target's lines, gives every word it writes alpha
// 0, and counts no more lines than the picture has.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "guarded_frame.h"
#include "tga_decode.h"

namespace {

using namespace zova;
using zova_test::Guard;
using zova_test::GuardedBuffer;

constexpr uint32_t kUntouched = 0xA5C3E1F7u;  // alpha not 0: no decoded pixel has it
constexpr uint32_t kCell = 64;

[[noreturn]] void Finding(const char* what, uint32_t at) {
    std::fprintf(stderr, "FINDING: %s (word %u)\n", what, at);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int shape = input.ConsumeIntegralInRange<int>(0, 2);
    const bool before = input.ConsumeBool();
    TgaTarget target = {};
    target.width = input.ConsumeIntegralInRange<uint32_t>(0, 80);
    target.lines = input.ConsumeIntegralInRange<uint32_t>(0, 80);
    target.firstLine = input.ConsumeBool() ? input.ConsumeIntegralInRange<uint32_t>(0, 82)
                                           : input.ConsumeIntegral<uint32_t>();
    target.lineCount = input.ConsumeBool() ? input.ConsumeIntegralInRange<uint32_t>(0, 82)
                                           : input.ConsumeIntegral<uint32_t>();
    target.alpha = input.ConsumeBool() ? AlphaRule::Transparent : AlphaRule::Opaque;
    const bool nullPixels = input.ConsumeProbability<float>() < 0.05f;
    const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();

    GuardedBuffer resource(bytes.size(), before ? Guard::Before : Guard::After);
    if (!bytes.empty()) std::memcpy(resource.bytes(), bytes.data(), bytes.size());
    const uint32_t resourceSize = uint32_t(bytes.size());

    TgaPicture picture;
    if (!ReadTgaPicture(resource.bytes(), resourceSize, &picture)) return 0;
    if (picture.firstPacket > resourceSize) Finding("the first packet lies past the data", picture.firstPacket);

    if (shape == 0) {
        // LoadImageResource: the picture's own size, when it is small.
        if (picture.width == 0 || picture.height == 0 || uint64_t(picture.width) * picture.height > 4096) return 0;
        target = {nullptr, picture.width, picture.height, 0, picture.height, AlphaRule::Opaque};
    } else if (shape == 1) {
        // LoadSequence: the middle cell of a strip of three.
        target = {nullptr, kCell, 3 * kCell, kCell, kCell, AlphaRule::Transparent};
    }
    std::unique_ptr<GuardedBuffer> pixels =
        std::make_unique<GuardedBuffer>(size_t(target.width) * target.lines * 4, before ? Guard::Before : Guard::After);
    const size_t words = pixels->size() / 4;
    for (size_t i = 0; i < words; ++i) pixels->words()[i] = kUntouched;
    target.pixels = nullPixels ? nullptr : pixels->words();

    const uint32_t decoded = DecodeTga(resource.bytes(), resourceSize, picture, target);
    if (decoded > picture.height) Finding("more lines decoded than the picture has", decoded);
    for (size_t i = 0; i < words; ++i) {
        const uint32_t word = pixels->words()[i];
        if (word == kUntouched) continue;
        if (nullPixels) Finding("a null target was written", uint32_t(i));
        if ((word >> 24) != 0) Finding("a pixel written with its alpha", uint32_t(i));
        const uint64_t line = i / target.width;
        if (line < target.firstLine || line - target.firstLine >= target.lineCount) {
            Finding("a line outside the target's lines was written", uint32_t(i));
        }
    }
    return 0;
}
