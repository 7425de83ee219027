/*
 * Turns the bytes of a fuzz input into one kernel call, runs it and judges what it wrote.
 * DecodeCase picks the kernel, path, job and slices, and the rule table tells it which buffers to
 * make; the job then points into buffers the case owns. A caller decodes once, keeps the contents
 * with Take, and calls Restore before another run, because kernels write into those same buffers.
 * Render cases stay within the limits set here, while unchecked ones go beyond them in weights,
 * margins, pointers or map entries. A broken rule ends in Finding, which prints the case and
 * aborts.
 */
#include "kernel_cases.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "bands.h"
#include "crossfade/family.h"
#include "frame.h"

namespace zova_fuzz {

namespace {

using zova_test::Guard;
using zova_test::GuardedBuffer;

// Found by name through RuleOf, so a kernel whose name has no row here stops the run. The output
// column decides which frames CheckWrites lets change.
const KernelRule kRules[] = {
    {"Zerivodur", Output::Source0, false, false, false, false},
    {"ColorCrossfade", Output::Source0, false, false, false, false},
    {"DifferenceCrossfade", Output::Source0, false, false, false, false},
    {"MaximumCrossfade", Output::Source0, false, false, false, false},
    {"Average", Output::Source0, false, false, false, false},
    {"Difference", Output::Source0, false, false, false, false},
    {"Minimum", Output::Source0, false, false, false, false},
    {"Maximum", Output::Source0, false, false, false, false},
    {"Addition", Output::Source0, false, false, false, false},
    {"Subtraction", Output::Source0, false, false, false, false},
    {"Multiplication", Output::Source0, false, false, false, false},
    {"BW", Output::Dest, true, false, false, false},
    {"Duotone", Output::Dest, true, false, true, false},
    {"Duotone2", Output::Dest, true, false, true, false},
    {"FlipHorizontal", Output::Dest, true, false, false, false},
    {"FlipVertical", Output::Dest, true, false, false, false},
    {"Rotate", Output::Dest, true, false, false, false},
    {"Stretch", Output::Dest, true, false, false, false},
    {"Edge", Output::Dest, true, true, false, false},
    {"Transform", Output::Dest, true, false, false, true},
    {"Stop", Output::FieldDests, true, false, false, false},
    {"ZerivodurInto", Output::Dest, false, false, false, false},
    {"ColorCrossfadeInto", Output::Dest, false, false, false, false},
    {"DifferenceCrossfadeInto", Output::Dest, false, false, false, false},
    {"MaximumCrossfadeInto", Output::Dest, false, false, false, false},
};

// The crossfades into dest (the frei0r plug-ins' form), which no export has.
template <zova::Crossfade kind>
void RunInto(const RenderSlice* slice, zova::KernelPath path) {
    // The kind is a template argument because a table entry is called with a slice and a path
    // only, so each kind needs a function of its own.
    zova::RunCrossfadeInto(slice, kind, path);
}
// The null entry makes RunCase always take the run function. The last column tells DecodeCase
// whether lane arithmetic may be chosen; Maximum has the plain one only.
const zova::KernelInfo kIntoKernels[] = {
    {"ZerivodurInto", nullptr, RunInto<zova::Crossfade::Zerivodur>, true},
    {"ColorCrossfadeInto", nullptr, RunInto<zova::Crossfade::Colour>, true},
    {"DifferenceCrossfadeInto", nullptr, RunInto<zova::Crossfade::Difference>, true},
    {"MaximumCrossfadeInto", nullptr, RunInto<zova::Crossfade::Maximum>, false},
};
constexpr size_t kIntoCount = sizeof kIntoKernels / sizeof kIntoKernels[0];

// Buffer slots 0 to 15 are the job's source[0] to source[15], in the same order.
constexpr int kSourceSlots = 16;
constexpr uint32_t kMaxWidth = 96;
constexpr uint32_t kMaxHeight = 9;
constexpr uint32_t kBgraTableEntries = 2041;
constexpr uint32_t kYu10TableEntries = 256;

// A 32-bit xorshift generator: the same seed gives the same bytes on every machine. A state of 0
// would stay 0 for ever, which is why the seeds are made odd with | 1. From state 1 the steps give
// 8193, 8193 and 270369.
uint32_t Next(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Mostly small values near the frame, now and then any at all.
uint32_t SmallOrAny(FuzzedDataProvider& in, uint32_t small) {
    // Both ends of 0..small can come out. Once the input is used up the probability reads as 0 and
    // the range gives its lowest value, so the result is 0.
    if (in.ConsumeProbability<float>() < 0.85f) return in.ConsumeIntegralInRange<uint32_t>(0, small);
    return in.PickValueInArray<uint32_t>({0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu,
                                          in.ConsumeIntegral<uint32_t>()});
}

// Each weight is drawn alone, so the three of a field need not add up to ZOVA_UNITY even in a
// Render case. About half of the unchecked draws come from the list, which has values just past
// 16384 and on both sides of the signed and unsigned 16-bit limits.
int32_t Weight(FuzzedDataProvider& in, bool unchecked) {
    if (!unchecked || in.ConsumeBool()) return in.ConsumeIntegralInRange<int32_t>(0, ZOVA_UNITY);
    return in.PickValueInArray<int32_t>({-1, -16384, 16385, 32767, 32768, 65535, 65536, INT32_MIN,
                                         INT32_MAX, in.ConsumeIntegral<int32_t>()});
}

// Both drawn values are taken from the input before one entry is picked, so the pick does not
// change how much input is used. The list has a subnormal (1e-310) and the first whole numbers
// beyond each end of the int32_t range.
double AnyDouble(FuzzedDataProvider& in) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return in.PickValueInArray<double>(
        {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 0.0, -0.0, 1e-310, -1.0, 0.5, 1.0,
         2.0, 1e300, std::numeric_limits<double>::max(), 2147483648.0, -2147483649.0,
         in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPointInRange<double>(-1000, 1000)});
}

// Stretch within its contract: a scale of at least 1 and a centre
// z = N / 2 + offset N / 100 not beyond the line's last word.
void StretchFields(FuzzedDataProvider& in, bool unchecked, uint32_t words, RenderJob& job) {
    for (int p = 0; p < 2; ++p) {
        if (unchecked) {
            job.offsetX[p] = AnyDouble(in);
            job.scaleX[p] = AnyDouble(in);
            continue;
        }
        // The half is an integer division, so an odd count rounds down: 5 words give h = 2.
        const double n = words, h = words / 2;
        // The offset that puts the centre on the last word. For 8 words, h is 4 and highest is (8
        // - 1 - 4) x 100 / 8 = 37.5, so the centre is 4 + 37.5 x 8 / 100 = 7. It is never
        // negative, so the range below stays valid, and no words at all would divide by 0.
        const double highest = words > 0 ? (n - 1 - h) * 100 / n : 0;
        job.offsetX[p] = in.ConsumeFloatingPointInRange<double>(-300, highest);
        job.scaleX[p] = in.ConsumeFloatingPointInRange<double>(1, 64);
    }
}

// Which buffers a case has. Render's jobs have every buffer but the
// source slots from 2 and the field frames, which may be null; unchecked
// cases of kernels that keep to their buffers may lack any.
bool Present(int slot, uint32_t mask, bool anyMayBeNull) {
    const bool mayBeNull = anyMayBeNull || (slot >= 2 && slot < kSourceSlots) ||
                           slot == kFieldDest0 || slot == kFieldDest1;
    // A set bit takes the buffer away, but only from a slot that may be null; a mask of 0 keeps
    // them all.
    return !mayBeNull || (mask >> slot & 1) == 0;
}

// Fills a map entry: in a Render case its taps name a frame that exists and
// words inside it; in an unchecked case, now and then a tap count above 4,
// a source slot that is null or past the 16, or a word just outside the
// frame or far from it.
void MapEntryOf(uint32_t& state, const KernelCase& c, uint32_t frameWords, MapEntry& e) {
    // absent ends as the highest null slot, or -1 when all 16 sources exist.
    int present[kSourceSlots], count = 0, absent = -1;
    for (int s = 0; s < kSourceSlots; ++s) {
        if (c.buffers[s]) present[count++] = s; else absent = s;
    }
    // Valid values come first, for both kinds of case; the unchecked part further down then spoils
    // some of them. The taps are filled whatever tapCount says.
    e.alpha = uint8_t(Next(state));
    e.tapCount = uint8_t(Next(state) % 5);
    e.sourceIndex = uint8_t(count > 0 ? present[Next(state) % count] : 0);
    for (MapTap& tap : e.taps) {
        tap.wordIndex = frameWords > 0 ? int32_t(Next(state) % frameWords) : 0;
        const uint32_t r = Next(state);
        // Weights a transition map gives, heavier ones, and any.
        tap.weight = uint16_t(r % 3 == 0 ? r % 16385 : r % 3 == 1 ? r % 32768 : r >> 8);
    }
    if (!c.unchecked) return;
    const uint32_t r = Next(state);
    // One entry in eight: half of these get 5, the first count above the limit, the others any
    // byte. With r = 2312 the remainder by 16 is 8, so the count is 2312 >> 8 = 9.
    if (r % 8 == 0) e.tapCount = uint8_t(r % 16 == 0 ? 5 : r >> 8);
    if (r % 7 == 0) {
        // Slot 15 is the last that exists and 16 the first past the end. With no null slot the
        // first choice falls back to 0.
        const uint8_t slots[] = {uint8_t(absent < 0 ? 0 : absent), 15, 16, 255, uint8_t(r >> 8)};
        e.sourceIndex = slots[(r >> 16) % 5];
    }
    for (MapTap& tap : e.taps) {
        const uint32_t t = Next(state);
        if (t % 4 != 0) continue;
        // The words on either side of the frame's two ends matter most: -1 and frameWords lie just
        // outside, frameWords - 1 is the last one inside.
        const int32_t edges[] = {-1, int32_t(frameWords), int32_t(frameWords) - 1, INT32_MIN,
                                 INT32_MAX, int32_t(t)};
        tap.wordIndex = edges[(t >> 8) % 6];
    }
}

// One generator state runs through the buffers in slot order and then through the map, so the
// contents depend on which buffers exist. The map is filled twice: its entries replace the noise
// that the first loop wrote there.
void FillBuffers(FuzzedDataProvider& in, KernelCase* c, uint32_t frameWords) {
    uint32_t state = in.ConsumeIntegral<uint32_t>() | 1;
    for (const auto& b : c->buffers) {
        if (!b) continue;
        uint32_t* words = b->words();
        for (size_t i = 0; i < b->size() / 4; ++i) words[i] = Next(state);
    }
    if (const auto& map = c->buffers[kMap]) {
        auto* entries = reinterpret_cast<MapEntry*>(map->bytes());
        for (size_t i = 0; i < map->size() / sizeof(MapEntry); ++i) {
            MapEntryOf(state, *c, frameWords, entries[i]);
        }
    }
    // The rest of the input lands on the first frames' bytes as it is.
    const std::vector<uint8_t> rest = in.ConsumeRemainingBytes<uint8_t>();
    // Counts input bytes already placed. With frames of 64 bytes and 100 bytes left, source 0
    // takes 64, source 1 the other 36, and dest keeps its generated words.
    size_t used = 0;
    for (int slot : {0, 1, int(kDest)}) {
        const auto& b = c->buffers[slot];
        if (!b || used == rest.size()) continue;
        const size_t n = std::min(b->size(), rest.size() - used);
        std::memcpy(b->bytes(), rest.data() + used, n);
        used += n;
    }
}

}  // namespace

// The reference is to a static table, so it stays valid for the whole run. A missing rule aborts
// rather than letting a kernel be checked against limits that are not its own.
const KernelRule& RuleOf(const zova::KernelInfo& kernel) {
    for (const KernelRule& rule : kRules) {
        if (std::strcmp(rule.name, kernel.name) == 0) return rule;
    }
    std::fprintf(stderr, "kernel_cases: no rule for the kernel %s\n", kernel.name);
    std::abort();
}

// Needs a newly made case: slices are appended, and slots without a buffer are left as they were.
// The job holds pointers into the buffers and the slices point at the job, so the case must stay
// in place afterwards. The order of the reads gives an input its meaning; moving one changes what
// saved inputs decode to.
void DecodeCase(FuzzedDataProvider& in, KernelCase* c) {
    // One index runs over both tables: the engine's kernels first, then the crossfades into dest.
    const size_t k = in.ConsumeIntegralInRange<size_t>(0, zova::kKernelCount + kIntoCount - 1);
    c->kernel = k < zova::kKernelCount ? &zova::kKernels[k] : &kIntoKernels[k - zova::kKernelCount];
    const KernelRule& rule = RuleOf(*c->kernel);
    c->unchecked = in.ConsumeBool();
    const bool unchecked = c->unchecked;
    // The choice is read from the input only for a kernel that has lanes; the others use up no
    // input here.
    c->path.arithmetic = c->kernel->hasLanes && in.ConsumeBool() ? zova::Arithmetic::Lanes
                                                                 : zova::Arithmetic::Plain;
    // Read as one of all of them, so an input means the same on every machine.
    c->path.isa = std::min(zova::Isa(in.ConsumeIntegralInRange<int>(0, zova::kIsaCount - 1)),
                           zova::BestIsa());

    RenderJob& job = c->job;
    // Fields no kernel reads may hold anything.
    uint32_t state = in.ConsumeIntegral<uint32_t>() | 1;
    // The noise covers the job's pointers too, so every pointer a kernel may read has to be set
    // again below, to null if it has no buffer.
    auto* raw = reinterpret_cast<uint32_t*>(&job);
    for (size_t i = 0; i < sizeof job / 4; ++i) raw[i] = Next(state);

    job.format = in.PickValueInArray<uint32_t>({0u, ZOVA_FORMAT_YU10, in.ConsumeIntegral<uint32_t>()});
    const uint32_t minHeight = !unchecked && rule.output == Output::FieldDests ? 2 : 0;
    job.height = in.ConsumeIntegralInRange<uint32_t>(minHeight, kMaxHeight);
    job.width = in.ConsumeIntegralInRange<uint32_t>(0, kMaxWidth);
    // A frame of no lines has no bytes whatever its width.
    if (unchecked && job.height == 0 && in.ConsumeBool()) job.width = in.ConsumeIntegral<uint32_t>();
    // Needs the format and the final width, so it comes after both.
    const uint32_t words = zova::WordsPerLine(job);
    // Cannot overflow: the width is beyond kMaxWidth only when the height is 0, and then the
    // product is 0.
    const uint32_t frameWords = words * job.height;

    if (unchecked) {
        job.marginX = SmallOrAny(in, job.width);
        job.marginY = SmallOrAny(in, job.height);
        job.mode = SmallOrAny(in, 4);
    } else {
        // Edge needs a word left of its first column: Render gives a BGRA
        // frame that with a marginX of at least 1.
        const uint32_t minX = rule.columns && job.width >= 2 ? 1 : 0;
        job.marginX = in.ConsumeIntegralInRange<uint32_t>(minX, std::max(minX, job.width / 2));
        // At most half the height, so two margins never overlap: 9 lines allow 4 above and 4
        // below, with one left between.
        job.marginY = in.ConsumeIntegralInRange<uint32_t>(0, job.height / 2);
        job.mode = in.ConsumeIntegralInRange<uint32_t>(0, 3);
    }
    for (int p = 0; p < 2; ++p) {
        job.weightA[p] = Weight(in, unchecked);
        job.weightB[p] = Weight(in, unchecked);
        job.weightColour[p] = Weight(in, unchecked);
        job.colour[p] = in.ConsumeIntegral<uint32_t>();
    }
    StretchFields(in, unchecked, words, job);

    // Kernels whose rule does not say they keep to their buffers get both first sources and dest
    // even in an unchecked case.
    const bool anyMayBeNull = unchecked && rule.keepsToItsBuffers;
    const uint32_t nullMask = in.ConsumeIntegral<uint32_t>();
    const uint32_t guardMask = in.ConsumeIntegral<uint32_t>();
    const uint32_t tableEntries =
        job.format == ZOVA_FORMAT_YU10 ? kYu10TableEntries : kBgraTableEntries;
    // Says which slots may get a buffer at all, written ones included. Slots 0, 1, dest and the
    // field frames count for every kernel, used or not, so that a stray write into one shows up in
    // CheckWrites.
    auto reads = [&](int slot) {
        if (slot == kTable0 || slot == kTable1) return rule.tables;
        if (slot == kMap || (slot >= 2 && slot < kSourceSlots)) return rule.map;
        return true;
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!reads(slot) || !Present(slot, nullMask, anyMayBeNull)) continue;
        size_t bytes = size_t(frameWords) * 4;
        if (slot == kTable0 || slot == kTable1) bytes = size_t(tableEntries) * 4;
        if (slot == kMap) bytes = size_t(frameWords) * sizeof(MapEntry);
        // Only one end of a buffer is guarded in a case; the bit chooses which, separately for
        // each slot.
        const Guard guard = (guardMask >> slot & 1) ? Guard::Before : Guard::After;
        c->buffers[slot] = std::make_unique<GuardedBuffer>(bytes, guard);
    }
    auto at = [&](int slot) -> void* { return c->buffers[slot] ? c->buffers[slot]->bytes() : nullptr; };
    for (int s = 0; s < kSourceSlots; ++s) job.source[s] = at(s);
    job.dest = at(kDest);
    job.fieldDest[0] = at(kFieldDest0);
    job.fieldDest[1] = at(kFieldDest1);
    job.table[0] = static_cast<const uint32_t*>(at(kTable0));
    job.table[1] = static_cast<const uint32_t*>(at(kTable1));
    job.map = static_cast<const MapEntry*>(at(kMap));

    if (unchecked && rule.keepsToItsBuffers && in.ConsumeBool()) {
        // A slice that no band plan would give: its first row or column may lie past its end, and
        // either may lie outside the frame. Columns come before rows in the initialiser.
        RenderSlice s = {&job, SmallOrAny(in, kMaxWidth), SmallOrAny(in, kMaxWidth),
                         SmallOrAny(in, kMaxHeight), SmallOrAny(in, kMaxHeight)};
        c->slices.push_back(s);
    } else {
        // The count is not tied to the height, so there may be more workers than lines.
        c->workers = in.ConsumeIntegralInRange<uint32_t>(1, ZOVA_MAX_WORKERS);
        c->slices.resize(c->workers);
        zova::PlanBands(&job, c->workers, c->slices.data());
    }
    // Frames the kernels may be given twice: the in-place kernels' two
    // sources, the crossfades' dest and either source.
    const bool intoDest = rule.output == Output::Dest && !rule.keepsToItsBuffers;
    // Sharing is made by changing the job's pointers only. The buffer that loses its place stays
    // in the case with no pointer to it from that field, so a write into it still counts as a
    // finding. Draw 2 changes nothing for the in-place kernels.
    if (rule.output == Output::Source0 || intoDest) {
        switch (in.ConsumeIntegralInRange<int>(0, 2)) {
            case 1: (intoDest ? job.dest : job.source[1]) = job.source[0]; break;
            case 2: if (intoDest) job.dest = job.source[1]; break;
        }
    }
    // Has to be the last reader, as it takes all the input that is left.
    FillBuffers(in, c, frameWords);
    if (std::getenv("ZOVA_FUZZ_SHOW") != nullptr) Describe(*c);
}

// Runs the slices one after another on the calling thread, in their order, and checks the x87
// state after each.
void RunCase(const KernelCase& c, zova::KernelPath path, bool exported) {
    // The exported function takes a slice and no path, so it stands in only where the path asks
    // for the best instruction set.
    exported = exported && c.kernel->exported != nullptr && path.isa == zova::BestIsa();
    // The global is the exported function's only word on the arithmetic, and it keeps this value
    // after the call.
    if (exported) MMX = path.arithmetic == zova::Arithmetic::Lanes ? 1 : 0;
    for (const RenderSlice& slice : c.slices) {
        if (exported) {
            c.kernel->exported(&slice);
        } else {
            c.kernel->run(&slice, path);
        }
        // fnstenv masks every exception after storing: fldenv puts it back.
        struct {
            // The 28 bytes of the 32-bit x87 environment: six words with their unused halves, then
            // 16 bytes that are not looked at.
            uint16_t control, unused0, status, unused1, tag, unused2;
            uint32_t rest[4];
        } env;
        __asm__ volatile("fnstenv %0\n\tfldenv %0" : "=m"(env));
        // The tag word has two bits for each of the eight registers, 11 meaning empty, so 0xFFFF
        // is all empty. MMX instructions share these registers and leave them marked in use until
        // emms; later x87 arithmetic would then go wrong.
        if (env.tag != 0xFFFF) {
            Finding(c, "the x87 registers are left in use (tag word %04X) on %s",
                    unsigned(env.tag), zova::IsaName(path.isa));
        }
    }
}

// A slot without a buffer gives an empty vector, so slots keep their numbers and a loop over its
// bytes does nothing.
Snapshot Take(const KernelCase& c) {
    Snapshot s(kSlots);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (c.buffers[slot]) s[slot] = c.buffers[slot]->Snapshot();
    }
    return s;
}

// Puts back contents only, not the job, path or slices. The snapshot has to come from the same
// case, so that the sizes agree.
void Restore(const KernelCase& c, const Snapshot& snapshot) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (c.buffers[slot]) c.buffers[slot]->Load(snapshot[slot]);
    }
}

// Call it after a run, with the snapshot taken just before that run. It allows the union of all
// slices, so it does not tell which slice wrote a word.
void CheckWrites(const KernelCase& c, const Snapshot& before) {
    const KernelRule& rule = RuleOf(*c.kernel);
    const RenderJob& job = c.job;
    const uint32_t words = zova::WordsPerLine(job);
    // Words of the written frames that some slice may write.
    std::vector<bool> writable(size_t(words) * job.height, false);
    for (const RenderSlice& s : c.slices) {
        // Only kernels whose rule has columns are held to the slice's columns; the others may
        // write whole lines. Limiting x to words and y to the height keeps the index inside the
        // bitmap even for a slice far outside the frame. With 8 words a line, rows 2..4 mark words
        // 16 to 31.
        const uint32_t x0 = rule.columns ? s.firstColumn : 0;
        const uint32_t x1 = rule.columns ? std::min(s.columnEnd, words) : words;
        for (uint32_t y = s.firstRow; y < s.rowEnd && y < job.height; ++y) {
            for (uint32_t x = x0; x < x1; ++x) writable[size_t(y) * words + x] = true;
        }
    }
    // The buffers the kernel writes, by the job's pointers: a frame may be
    // named twice.
    auto written = [&](int slot) {
        // Must be asked only of a slot that has a buffer. If dest was made source 0, slot 0 counts
        // as written and dest's own buffer does not.
        const void* frame = c.buffers[slot]->bytes();
        switch (rule.output) {
            case Output::Source0: return frame == job.source[0];
            case Output::Dest: return frame == job.dest;
            case Output::FieldDests: return frame == job.fieldDest[0] || frame == job.fieldDest[1];
        }
        return false;
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!c.buffers[slot]) continue;
        const uint8_t* now = c.buffers[slot]->bytes();
        for (size_t i = 0; i < before[slot].size(); ++i) {
            if (now[i] == before[slot][i]) continue;
            // The order of the two tests matters: the bitmap is as long as a frame, and a table
            // may be longer, so it is looked up only for a written frame.
            if (written(slot) && writable[i / 4]) continue;
            Finding(c, "buffer %d changed at byte %zu (line %zu), where the kernel may not write",
                    slot, i, words ? i / 4 / words : 0);
        }
    }
}

// Reads the first slice, so the case must have at least one, as DecodeCase always gives it.
void Describe(const KernelCase& c) {
    const RenderJob& j = c.job;
    std::fprintf(stderr,
                 "%s, %s arithmetic on %s, %s case: width %u height %u format %08X "
                 "margins %u, %u mode %u, %zu slice(s), the first rows %u..%u columns %u..%u\n",
                 c.kernel->name, c.path.arithmetic == zova::Arithmetic::Lanes ? "lane" : "plain",
                 zova::IsaName(c.path.isa), c.unchecked ? "an unchecked" : "a Render", j.width,
                 j.height, j.format, j.marginX, j.marginY, j.mode, c.slices.size(),
                 c.slices[0].firstRow, c.slices[0].rowEnd, c.slices[0].firstColumn,
                 c.slices[0].columnEnd);
    std::fprintf(stderr, "  weights %d %d %d / %d %d %d, colours %08X %08X, offsets %g %g, scales %g %g\n",
                 j.weightA[0], j.weightB[0], j.weightColour[0], j.weightA[1], j.weightB[1],
                 j.weightColour[1], j.colour[0], j.colour[1], j.offsetX[0], j.offsetX[1],
                 j.scaleX[0], j.scaleX[1]);
    // Two null sources are equal as well, but share no frame, hence the test for null.
    if (j.source[1] != nullptr && j.source[1] == j.source[0]) std::fputs("  source[1] is source[0]\n", stderr);
    for (int s = 0; s < 2; ++s) {
        if (j.dest != nullptr && j.dest == j.source[s]) std::fprintf(stderr, "  dest is source[%d]\n", s);
    }
}

// Takes a printf format and its arguments, and never returns, so only the first difference of a
// run is reported. The abort is what makes libFuzzer keep the input.
void Finding(const KernelCase& c, const char* format, ...) {
    std::fputs("FINDING: ", stderr);
    Describe(c);
    std::fputs("  ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace zova_fuzz
