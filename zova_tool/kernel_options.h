// What `zova kernel` asks of the engine, and the options that fill it in:
// each group of options that some kernels take, with how its values go into
// the render job.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "args.h"
#include "engine_options.h"
#include "field_weights.h"
#include "kernel_table.h"
#include "picture.h"
#include "transform_maps.h"
#include "zova32.h"

namespace zova_cli {

struct KernelRequest {
    const KernelEntry* kernel = nullptr;
    std::vector<std::string> inputs;  // A.png, and B.png if given
    std::string output;               // -o, for every kernel but Stop
    // Stop: the pictures of fieldDest[0] (the lower field's frame) and
    // fieldDest[1] (the upper field's); empty for a frame not asked for.
    std::string fieldOutputs[2];
    EngineOptions engine;
    bool opaque = false;
    // Filled by the options: format, per-field weights and colours, margins,
    // tables, Stretch's and Stop's fields. The frames and their size come
    // once the pictures are read.
    RenderJob job = {};
    std::vector<uint32_t> tables[2];  // what job.table points to
    MapSettings map;                  // Transform's geometry
    std::vector<MapEntry> mapEntries;  // what job.map points to, once built
};

struct KernelOptionGroup {
    uint32_t bit;  // KernelOptionGroupBit
    std::vector<OptionSpec> options;
    // Reads the group's options, given or not, into the request; the job's
    // format is set already. False with a message for the user.
    bool (*read)(const Arguments& args, KernelRequest* request, std::string* error);
    // Completes the job once its width, height and frames are set (null:
    // nothing left to do). False with a message for the user.
    bool (*complete)(KernelRequest* request, std::string* error) = nullptr;
};

// Every group, in the order the help lists them.
const std::vector<KernelOptionGroup>& KernelOptionGroups();

// The groups of the tone, geometry and field kernels, each defined beside
// the options it reads.
KernelOptionGroup DuotoneColourGroup();  // tone_options.cpp
KernelOptionGroup ToneWeightGroup();     // tone_options.cpp
KernelOptionGroup StretchGroup();        // stretch_options.cpp
KernelOptionGroup MapGroup();            // map_options.cpp
KernelOptionGroup FieldGroup();          // field_options.cpp

// Per-field weights, given outright by weightsOption ("A,B..." read by
// parseWeights) or worked out by WeightsAtPosition from shareOption (0..1,
// default 0.5); not both.
using WeightsParser = bool (*)(const std::string& text, FieldWeights* out, std::string* error);
bool ReadFieldWeights(const Arguments& args, const char* weightsOption, WeightsParser parseWeights,
                      const char* shareOption, bool throughColour, FieldWeights out[2],
                      std::string* error);

// The value of `option`, if given, as a number within min..max; the message
// names the option.
bool ReadNumberOption(const Arguments& args, const char* option, double min, double max,
                      double* out, std::string* error);

// "R,G,B", each 0..255.
bool ParseRgb(const std::string& text, Rgb* out, std::string* error);

}  // namespace zova_cli
