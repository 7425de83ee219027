// The Transform kernel: the sources of the job, the line walk and the
// export. The line form is in lines.h, with what it does with map
// entries that point outside the frames.
//
// Only lines inside the frame (y < height) are written, so the map, which
// holds height * wordsPerLine entries, is never read past its end; a job
// without a map or without dest changes nothing.
#include "family.h"

#include "line_walk.h"
#include "lines.h"

namespace zova {

namespace {

const TransformLine kTransformForms[kIsaCount] = {scalar::TransformLine, nullptr,
                                                  sse2::TransformLine, nullptr};

// wordIndex is a signed 32-bit number: no index reaches past 2^31 - 1.
constexpr uint32_t kIndexLimit = 0x80000000u;

void FillSources(const RenderJob& job, uint32_t words, TransformSources* sources) {
    const uint64_t frameWords = uint64_t(job.height) * words;
    const uint32_t limit = frameWords < kIndexLimit ? uint32_t(frameWords) : kIndexLimit;
    for (uint32_t i = 0; i < kSourceIndexes; ++i) {
        const void* frame = i < kSourceSlots ? job.source[i] : nullptr;
        sources->frame[i] = static_cast<const uint32_t*>(frame);
        sources->limit[i] = frame != nullptr ? limit : 0;
    }
}

}  // namespace

void RunTransform(const RenderSlice* slice, KernelPath path) {
    const RenderJob& job = *slice->job;
    if (job.dest == nullptr || job.map == nullptr) return;
    const uint32_t words = WordsPerLine(job);
    TransformSources sources;
    FillSources(job, words, &sources);
    const ChosenLine<TransformLine> line = ChooseLine(kTransformForms, path.isa);
    const uint32_t body = line.BodyWords(words);
    ForEachLineWithin(slice, 0, job.height, [&](uint32_t y) {
        uint32_t* dest = FrameLine(job.dest, y, words);
        const MapEntry* entries = job.map + size_t(y) * words;
        if (body != 0) line.body(dest, entries, body, sources);
        line.tail(dest + body, entries + body, words - body, sources);
    });
}

}  // namespace zova

// One behaviour: MMX is not read.
extern "C" uint32_t ZOVA_CALL Transform(const RenderSlice* slice) {
    zova::RunTransform(slice, {zova::Arithmetic::Plain, zova::BestIsa()});
    return 0;
}
