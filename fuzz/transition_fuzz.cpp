// Any record words (frame size, position, duration, flags, format tag) with
// any parameter block, for any transition index: the job that the plug-in
// builds has the record's frames and geometry, weights in 0..16384 that
// make unity, the transition's own kernel and opaque colours, and an index
// outside the table fills nothing. Small frames are then rendered with the
// job, on the slices of any worker count: only the outgoing frame changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bands.h"
#include "guarded_frame.h"
#include "transition_job.h"

namespace {

using namespace zerivodur;
using zova_test::GuardedBuffer;

// Does not return, so code after a failed check never runs on a value the check has refused, and
// each check can build on those before it.
[[noreturn]] void Finding(const HostRecord& r, int32_t index, const char* what) {
    std::fprintf(stderr,
                 "FINDING: transition %d, %ux%u, position %d of %d, flags %08X: %s\n", index,
                 r.frameWidth, r.frameHeight, r.position, r.duration, r.hostFlags, what);
    std::abort();
}

// The kernel of each transition, 1 to 6.
const KernelProc kKernelOf[7] = {nullptr,         Zerivodur,           ColorCrossfade, ColorCrossfade,
                                 ColorCrossfade, DifferenceCrossfade, MaximumCrossfade};

// One drawn bit picks the range: 0 to small, both included, or any 32-bit value. The small range
// makes frames that can be rendered likely, while the full one tries the job builder on extreme
// geometry. Once the input has run out the result is 0.
uint32_t SmallOrAny(FuzzedDataProvider& in, uint32_t small) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(0, small)
                            : in.ConsumeIntegral<uint32_t>();
}

// Called only for indices 1 to 6, after the kernel has been matched.
void CheckJob(const HostRecord& r, int32_t index, const ParamWords& block, const RenderJob& job) {
    if (job.width != r.frameWidth || job.height != r.frameHeight || job.dest != r.destFrame ||
        job.source[0] != r.frame.sourceA || job.source[1] != r.frame.sourceB ||
        job.marginX != 0 || job.marginY != 0) {
        Finding(r, index, "the job's geometry or frames are not the record's");
    }
    // These are the ColorCrossfade entries of kKernelOf, where a third weight takes part in the
    // sum.
    const bool throughColour = index >= 2 && index <= 4;
    // Read from the same block at the same positions as the job, and used only to decide whether a
    // negative colour weight is a finding.
    const int32_t smoothing = ReadFrameParameters(block, PositionsOf(r.position, r.duration, r.hostFlags)).smoothing;
    for (int f = 0; f < 2; ++f) {
        const int32_t a = job.weightA[f], b = job.weightB[f], c = job.weightColour[f];
        if (a < 0 || a > ZOVA_UNITY || b < 0 || b > ZOVA_UNITY) Finding(r, index, "a weight outside 0..16384");
        if (!throughColour && a + b != ZOVA_UNITY) Finding(r, index, "crossfade weights do not make unity");
        // For example 8192 + 4096 + 4096 = 16384 passes. So does 10000 + 8000 - 1616, whose
        // negative share is refused below only when smoothing lies in 0 to 100.
        if (throughColour && a + b + c != ZOVA_UNITY) Finding(r, index, "the three weights do not make unity");
        // Within the parameter table's Smoothing range the curve keeps
        // the colour's share from going negative.
        if (throughColour && smoothing >= 0 && smoothing <= 100 && c < 0) {
            Finding(r, index, "a negative colour weight");
        }
        if (!throughColour) continue;
        const uint32_t colour = job.colour[f];
        if (job.format == ZOVA_FORMAT_YU10) {
            // Compares bits 8 to 15 with the top byte: 0x80108010 passes with 0x80 in both,
            // 0x80107F10 does not.
            if ((colour >> 8 & 0xFF) != colour >> 24) Finding(r, index, "the two lumas of the colour differ");
        } else if (colour >> 24 != 0xFF) {
            Finding(r, index, "the colour is not opaque");
        }
        // Black and white are fixed whatever the block holds, so the whole word is compared; index
        // 4 has to be opaque only.
        if (index == 2 && job.format != ZOVA_FORMAT_YU10 && colour != 0xFF000000u) Finding(r, index, "black is not black");
        if (index == 3 && job.format != ZOVA_FORMAT_YU10 && colour != 0xFFFFFFFFu) Finding(r, index, "white is not white");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The frame pointers stay null unless small frames are made below; CheckJob then expects nulls
    // in the job too.
    HostRecord record = {};
    record.frameWidth = SmallOrAny(input, 40);
    record.frameHeight = SmallOrAny(input, 6);
    record.duration = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(-2, 30)
                                          : input.ConsumeIntegral<int32_t>();
    record.position = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(-2, 32)
                                          : input.ConsumeIntegral<int32_t>();
    record.hostFlags = input.ConsumeIntegral<uint32_t>();
    const uint32_t tag = input.PickValueInArray<uint32_t>({0u, ZOVA_FORMAT_YU10, input.ConsumeIntegral<uint32_t>()});
    // The short range reaches both sides of the table's 1 to 6.
    const int32_t index = input.ConsumeBool() ? input.ConsumeIntegralInRange<int32_t>(-1, 8)
                                              : input.ConsumeIntegral<int32_t>();
    // Set anew on every run, since it outlives the call and a finding must depend on this input
    // alone.
    MMX = input.ConsumeBool() ? 1 : 0;
    const uint32_t workers = input.ConsumeIntegralInRange<uint32_t>(1, ZOVA_MAX_WORKERS);
    const std::vector<uint8_t> bytes = input.ConsumeRemainingBytes<uint8_t>();

    // Left-over bytes are dropped: 11 bytes give 2 words.
    const size_t wordCount = bytes.size() / 4;
    GuardedBuffer block(wordCount * 4);
    if (wordCount != 0) std::memcpy(block.bytes(), bytes.data(), wordCount * 4);
    const ParamWords words = {reinterpret_cast<const int32_t*>(block.bytes()), wordCount};

    // The plug-in reads the format description's word at offset 16 only.
    GuardedBuffer format(kFormatTagOffset + 4);
    std::memcpy(format.bytes() + kFormatTagOffset, &tag, 4);
    record.formatHeader = format.bytes();

    // Multiplied in 64 bits, as 65536 words by 65536 lines would wrap to 0 in 32 and pass for a
    // small frame.
    const uint64_t frameBytes = uint64_t(ZovaWordsPerLine(record.frameWidth, tag)) * record.frameHeight * 4;
    std::unique_ptr<GuardedBuffer> frames[3];
    // Frames small enough to render, and not too many lines of no words.
    if (frameBytes <= 40 * 6 * 4 && record.frameHeight <= 64) {
        // The fill depends only on the input's size, so a finding repeats. The state runs on from
        // frame to frame instead of restarting.
        uint32_t state = 0x9E3779B9u ^ uint32_t(size);
        for (auto& f : frames) {
            f = std::make_unique<GuardedBuffer>(size_t(frameBytes));
            for (size_t i = 0; i < f->size(); ++i) f->bytes()[i] = uint8_t((state = state * 1103515245u + 12345u) >> 16);
        }
        record.frame.sourceA = frames[0]->bytes();
        record.frame.sourceB = frames[1]->bytes();
        record.destFrame = frames[2]->bytes();
    }

    RenderJob job;
    // A known pattern in every byte, padding included, lets the memcmp below show that a refused
    // index wrote nothing.
    std::memset(&job, 0xCD, sizeof job);
    const KernelProc kernel = BuildTransitionJob(record, index, words, &job);
    if (index < 1 || index > 6) {
        RenderJob untouched;
        std::memset(&untouched, 0xCD, sizeof untouched);
        if (kernel != nullptr || std::memcmp(&job, &untouched, sizeof job) != 0) {
            Finding(record, index, "an index outside the table filled a job");
        }
        return 0;
    }
    if (kernel != kKernelOf[index]) Finding(record, index, "not the transition's kernel");
    CheckJob(record, index, words, job);

    if (!frames[0]) return 0;
    // The first source is left out because it is the frame the kernels write.
    const std::vector<uint8_t> incoming = frames[1]->Snapshot(), dest = frames[2]->Snapshot();
    RenderSlice slices[ZOVA_MAX_WORKERS];
    zova::PlanBands(&job, workers, slices);
    for (uint32_t i = 0; i < workers; ++i) kernel(&slices[i]);
    if (frames[1]->Snapshot() != incoming || frames[2]->Snapshot() != dest) {
        Finding(record, index, "rendering changed another frame than the outgoing one");
    }
    return 0;
}
