/*
 * Keeps the kernels as constant rows that say which pictures each one reads, how a position
 * becomes its weights and which option groups it accepts. PicturesOf turns a row's KernelFrames
 * value into a number of input pictures, and the option mask is an OR of KernelOptionGroupBit
 * flags. The count is taken from the array and KernelNames walks it, so both pick up a new row
 * without further change here. Row order is the order of the names in that list.
 */
#include "kernel_table.h"

namespace zova_cli {

namespace {

// Bits 0, 1 and 2, so 1 | 2 | 4 = 7. Stretch takes weights as well but spells out its own mask,
// because it leaves out kColourOption.
constexpr uint32_t kCrossfadeOptions = kWeightOptions | kColourOption | kMarginOptions;

}  // namespace

// The crossfades all take --colour, which only ColorCrossfade reads, so that
// one line of options serves any of them. The blends take no weights.
const KernelEntry kKernels[] = {
    {"Zerivodur", "the plain crossfade, A.png into B.png", KernelFrames::MixIntoA,
     Timing::Crossfade, kCrossfadeOptions},
    {"ColorCrossfade", "a crossfade through a colour, A.png into it, it into B.png",
     KernelFrames::MixIntoA, Timing::ThroughColour, kCrossfadeOptions},
    {"DifferenceCrossfade", "the difference crossfade", KernelFrames::MixIntoA, Timing::Crossfade,
     kCrossfadeOptions},
    {"MaximumCrossfade", "the maximum crossfade (a plain path only)", KernelFrames::MixIntoA,
     Timing::Crossfade, kCrossfadeOptions},
    {"Average", "(A + B) / 2 per byte, rounded down", KernelFrames::MixIntoA, Timing::None,
     kMarginOptions},
    {"Difference", "|A - B| per colour byte", KernelFrames::MixIntoA, Timing::None, kMarginOptions},
    {"Minimum", "the smaller of A and B per colour byte", KernelFrames::MixIntoA, Timing::None,
     kMarginOptions},
    {"Maximum", "the larger of A and B per colour byte", KernelFrames::MixIntoA, Timing::None,
     kMarginOptions},
    {"Addition", "A + B per byte, at most 255", KernelFrames::MixIntoA, Timing::None,
     kMarginOptions},
    {"Subtraction", "A - B per byte, at least 0", KernelFrames::MixIntoA, Timing::None,
     kMarginOptions},
    {"Multiplication", "A x B / 256 per byte", KernelFrames::MixIntoA, Timing::None,
     kMarginOptions},
    {"BW", "grey of the brightness, (299 R + 587 G + 114 B) / 1000", KernelFrames::IntoDest,
     Timing::None, kMarginOptions},
    {"Duotone", "recoloured by brightness from two or three colours", KernelFrames::IntoDest,
     Timing::None, kDuotoneColours | kMarginOptions},
    {"Duotone2", "mixed with its Duotone colours by weights", KernelFrames::IntoDest,
     Timing::None, kDuotoneColours | kToneWeights | kMarginOptions},
    {"FlipHorizontal", "every line mirrored, left for right", KernelFrames::IntoDest,
     Timing::None, kMarginOptions},
    {"FlipVertical", "the lines in reverse order, top for bottom", KernelFrames::IntoDest,
     Timing::None, kMarginOptions},
    {"Rotate", "a half turn: both flips at once", KernelFrames::IntoDest, Timing::None,
     kMarginOptions},
    {"Stretch", "each line magnified about a centre, A.png and B.png mixed",
     KernelFrames::MixIntoDest, Timing::Crossfade, kWeightOptions | kStretchOptions | kMarginOptions},
    {"Edge", "edges against the left, right and upper neighbours", KernelFrames::IntoBlankDest,
     Timing::None, kEdgeMargins},
    {"Transform", "resampled through a map: rotation, ripple, zoom or lens",
     KernelFrames::IntoBlankDest, Timing::None, kMapOptions | kMarginOptions},
    {"Stop", "one whole frame per field, the other field's lines rebuilt",
     KernelFrames::IntoFields, Timing::None, kFieldOptions | kMarginOptions},
};

// Worked out here because the header declares kKernels without a bound, so sizeof cannot be
// applied to it elsewhere.
const size_t kKernelCount = sizeof kKernels / sizeof kKernels[0];

std::string KernelNames() {
    std::string names;
    // The separator goes before every name but the first, where k is 0, so none trails. The name
    // is made a std::string because the conditional yields a plain pointer, and two pointers
    // cannot be added.
    for (size_t k = 0; k < kKernelCount; ++k) names += (k ? ", " : "") + std::string(kKernels[k].name);
    return names;
}

// Least and most differ only for MixIntoDest, whose second picture may be left out. The kinds that
// read one picture are listed and break to the shared return, with no default, so a compiler can
// warn when a new enumerator is not handled.
PictureCount PicturesOf(KernelFrames frames) {
    switch (frames) {
        case KernelFrames::MixIntoA:
            return {2, 2, "A.png B.png"};
        case KernelFrames::MixIntoDest:
            return {1, 2, "A.png [B.png]"};
        case KernelFrames::IntoDest:
        case KernelFrames::IntoBlankDest:
        case KernelFrames::IntoFields:
            break;
    }
    return {1, 1, "A.png"};
}

}  // namespace zova_cli
