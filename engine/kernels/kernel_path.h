// Which arithmetic a kernel computes and which instructions carry it.
//
// A kernel with an MMX path has two arithmetics, both part of its
// behaviour, which give different bytes by design:
//  - Plain: the per-byte formulas of the plain path, on 32-bit integers;
//  - Lanes: the 16-bit lane arithmetic of the MMX path, chosen by the MMX
//    word, whatever instructions carry it.
// Each arithmetic has a scalar form and SIMD forms (Isa) that give the same
// bytes. The exported kernels take the arithmetic from the MMX word and the
// widest instruction set of the processor; tests, the tool and the benchmark
// name both explicitly.
#pragma once

#include "isa.h"
#include "zova32.h"

namespace zova {

enum class Arithmetic { Plain, Lanes };

struct KernelPath {
    Arithmetic arithmetic;
    Isa isa;
};

// A kernel that runs the path its caller names.
using PathKernel = void (*)(const RenderSlice* slice, KernelPath path);

// The path of an exported kernel: the MMX word, read once, chooses the
// arithmetic; the processor, the instructions.
KernelPath ExportedPath();

// A line operation chosen for one instruction set. The SIMD forms (`body`)
// handle whole steps of kWordsPerStep words only; the words after the last
// whole step take the scalar form (`tail`), which handles any count.
template <class Line>
struct ChosenLine {
    Line body;  // null: the scalar form does the whole line
    unsigned step;
    Line tail;

    // The words of a line of `words` that the body handles.
    unsigned BodyWords(unsigned words) const { return body ? words - words % step : 0; }

    // Runs the form on one line of `words` from a and b: the body on its
    // whole steps, the tail on the words after them.
    template <class... Extra>
    void Run(uint32_t* a, const uint32_t* b, unsigned words, const Extra&... extra) const {
        const unsigned bodyWords = BodyWords(words);
        if (bodyWords != 0) body(a, b, bodyWords, extra...);
        tail(a + bodyWords, b + bodyWords, words - bodyWords, extra...);
    }
};

// The widest form at or below `isa`: forms is indexed by Isa, entry 0 is the
// scalar form, and a null entry means that instruction set has no form.
// steps gives each form's step: kWordsPerStep, or 1 for a form that takes
// any number of words itself (heads and tails under opmasks), which then
// does whole lines and leaves the scalar form nothing.
template <class Line>
ChosenLine<Line> ChooseLine(const Line (&forms)[kIsaCount], const unsigned (&steps)[kIsaCount],
                            Isa isa) {
    for (int i = int(isa); i > 0; --i) {
        if (forms[i] != nullptr) return {forms[i], steps[i], forms[0]};
    }
    return {nullptr, 1, forms[0]};
}

// The steps of forms whose AVX-512 form walks whole lines aligned to dest
// (aligned_walk.h); with pairs, of the lanes arithmetic, whose forms leave
// an odd last word of a line alone.
constexpr unsigned kAlignedWalkSteps[kIsaCount] = {1, 2, 4, 8, 1};
constexpr unsigned kAlignedWalkPairSteps[kIsaCount] = {1, 2, 4, 8, 2};

template <class Line>
ChosenLine<Line> ChooseLine(const Line (&forms)[kIsaCount], Isa isa) {
    return ChooseLine(forms, kWordsPerStep, isa);
}

}  // namespace zova
