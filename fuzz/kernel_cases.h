// Kernel jobs on small frames decoded from a fuzz input, for the kernel and
// the differential targets: the kernel and its path, the frame geometry and
// format, every job field, the slices, and every buffer the job names, each
// flush against a no-access page.
//
// A case is either one Render could be given (margins inside the frame,
// tables of their full size, Stretch's scales of at least 1 with the centre
// on the line, Transform maps that name frames and words inside them,
// frames of two lines or more for Stop) or an unchecked one: any margins,
// scales, offsets, maps and modes, one-line frames, null frames and tables,
// and for the kernels that keep to their buffers whatever they are given,
// any slice at all. The slices of a case are those Render makes for its
// worker count, or that one arbitrary slice; they run one after another on
// the calling thread.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "guarded_frame.h"
#include "kernel_list.h"
#include "zova32.h"

namespace zova_fuzz {

// The buffers of a case: the 16 source slots, then these.
enum Slot : int {
    kDest = 16,
    kFieldDest0 = 17,
    kFieldDest1 = 18,
    kTable0 = 19,
    kTable1 = 20,
    kMap = 21,
    kSlots = 22,
};

// The frames a kernel writes.
enum class Output { Source0, Dest, FieldDests };

// What each kernel promises about the buffers it is given.
struct KernelRule {
    const char* name;
    Output output;
    // Keeps to its buffers whatever the job and the slice say: lines below
    // height only, and a null frame, table or map is no work for it.
    bool keepsToItsBuffers;
    // Writes only the slice's columns (Edge).
    bool columns;
    // Reads buffers beyond source[0], source[1] and dest: the tables
    // (Duotone, Duotone2) or the map and any source slot (Transform).
    bool tables, map;
};

// The rule of a kernel of the engine's list; a kernel without one ends
// the run, so a kernel added to the list is never left out.
const KernelRule& RuleOf(const zova::KernelInfo& kernel);

struct KernelCase {
    const zova::KernelInfo* kernel = nullptr;
    zova::KernelPath path = {zova::Arithmetic::Plain, zova::Isa::Scalar};
    bool unchecked = false;
    RenderJob job = {};
    std::vector<RenderSlice> slices;
    uint32_t workers = 0;  // the worker count Render's slices are for; 0 for one arbitrary slice
    std::unique_ptr<zova_test::GuardedBuffer> buffers[kSlots];
};

void DecodeCase(FuzzedDataProvider& input, KernelCase* c);

// Runs the case's kernel on each of its slices in turn on `path`, and ends
// the run if the x87 registers are left in use (an MMX path that did not
// clear the MMX state). With `exported`, and a path on the processor's
// widest instruction set, the export itself runs, its MMX word set for the
// path's arithmetic.
void RunCase(const KernelCase& c, zova::KernelPath path, bool exported = false);

// The bytes of every buffer, null buffers as empty.
using Snapshot = std::vector<std::vector<uint8_t>>;
Snapshot Take(const KernelCase& c);
void Restore(const KernelCase& c, const Snapshot& snapshot);

// Ends the run when a buffer changed where the kernel may not write: any
// buffer it only reads, and of the frames it writes every word outside the
// lines (and for Edge the columns) of the slices.
void CheckWrites(const KernelCase& c, const Snapshot& before);

// Prints what the case is on stderr; DecodeCase does so for every case
// when ZOVA_FUZZ_SHOW is set.
void Describe(const KernelCase& c);

// Prints what the case was and what went wrong, then aborts, so that the
// fuzzer keeps the input.
[[noreturn]] void Finding(const KernelCase& c, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace zova_fuzz
