// The engine kernels that `zova kernel` runs, one row each: the name, one
// line of help, the pictures it reads and where its result goes, and the
// groups of options it takes beside those every kernel takes. The kernel
// itself is the engine's of the same name (engine/kernels/kernel_list.h).
// Another kernel is another row here; another kind of option is another
// group, listed in kernel_options.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zova_cli {

// How --position turns into weights.
enum class Timing {
    None,           // the kernel takes no weights
    Crossfade,      // A into B
    ThroughColour,  // A into the colour, then the colour into B
};

// Groups of options that only some kernels take, as bits.
enum KernelOptionGroupBit : uint32_t {
    kWeightOptions = 1u << 0,    // --position, --weights
    kColourOption = 1u << 1,     // --colour
    kMarginOptions = 1u << 2,    // --margin-y
    kEdgeMargins = 1u << 3,      // --margin-x, --margin-y of Edge, which also picks the line compared
    kDuotoneColours = 1u << 4,   // --shadows, --midtones, --highlights
    kToneWeights = 1u << 5,      // --amount, --weights of Duotone2
    kStretchOptions = 1u << 6,   // --offset, --scale, --mode
    kMapOptions = 1u << 7,       // --map and the parameters of its geometry
    kFieldOptions = 1u << 8,     // --mode of Stop
};

// What a kernel reads and where its result goes: the frames of its job.
enum class KernelFrames {
    MixIntoA,       // A.png B.png in source[0] and [1]; the result replaces source[0]
    IntoDest,       // A.png in source[0]; dest starts as a copy of it
    IntoBlankDest,  // A.png in source[0]; dest starts transparent black
    MixIntoDest,    // A.png and B.png, or A.png twice; dest starts as a copy of A.png
    IntoFields,     // A.png in source[0]; both field frames start as copies of it
};

struct KernelEntry {
    const char* name;     // as the engine exports it
    const char* summary;  // one line in `zova kernel --help`
    KernelFrames frames;
    Timing timing;
    uint32_t optionGroups;  // KernelOptionGroupBit
};

extern const KernelEntry kKernels[];
extern const size_t kKernelCount;

// "Zerivodur, ColorCrossfade, ..." for messages.
std::string KernelNames();

// The pictures a kernel of that kind reads: at least `least`, at most `most`.
struct PictureCount {
    size_t least, most;
    const char* usage;  // "A.png B.png"
};
PictureCount PicturesOf(KernelFrames frames);

}  // namespace zova_cli
