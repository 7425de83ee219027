// One transition of the plug-in as a frei0r 1.x mixer: two inputs, one
// output, RGBA8888. Built once per transition, with ZOVA_FREI0R_TRANSITION
// set to its row of the effect table (1 to 6). Every call works on its
// instance alone, and an update only reads it: MLT runs one instance's
// update on several horizontal slices at once.
#include <cstddef>
#include <cstring>
#include <new>

#include "effect_table.h"
#include "mix.h"
#include "parameters.h"
#include "transition_arithmetic.h"

// frei0r.h declares the functions with no language linkage of their own.
extern "C" {
#include <frei0r.h>
}

#ifndef ZOVA_FREI0R_TRANSITION
#error "ZOVA_FREI0R_TRANSITION names the transition (1 to 6)"
#endif

namespace {

using zova_editor::Parameters;

constexpr int32_t kIndex = ZOVA_FREI0R_TRANSITION;
static_assert(kIndex >= zerivodur::kZerivodur && kIndex <= zerivodur::kMaximum,
              "a row of the effect table that is a transition");

constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;

enum Parameter : int { kProgress = 0, kSmoothing = 1, kColourParameter = 2 };

const f0r_param_info_t kParameterInfo[] = {
    {"progress", F0R_PARAM_DOUBLE,
     "Position in the transition: 0 shows the first input, 1 the second"},
    {"smoothing", F0R_PARAM_DOUBLE,
     "Ease-in and ease-out of the transition, 0 (none) to 1; the default is 0.5"},
    {"colour", F0R_PARAM_COLOR, "The colour the transition passes through"},
};

// Only Color Zerivodur has the colour.
constexpr int kParameterCount = kIndex == zerivodur::kColour ? 3 : 2;

static_assert(sizeof(zova_editor::Colour) == sizeof(f0r_param_color_t) &&
                  offsetof(zova_editor::Colour, b) == offsetof(f0r_param_color_t, b),
              "the colour parameter is frei0r's three floats");

struct Instance {
    uint32_t width, height;
    Parameters parameters;
};

}  // namespace

extern "C" {

int f0r_init() { return 1; }

void f0r_deinit() {}

void f0r_get_plugin_info(f0r_plugin_info_t* info) {
    if (info == nullptr) return;
    const zerivodur::Effect& effect = zerivodur::kEffects[kIndex];
    info->name = effect.name;
    info->author = "ZOVA FX";
    info->plugin_type = F0R_PLUGIN_TYPE_MIXER2;
    info->color_model = F0R_COLOR_MODEL_RGBA8888;
    info->frei0r_version = FREI0R_MAJOR_VERSION;
    info->major_version = kMajorVersion;
    info->minor_version = kMinorVersion;
    info->num_params = kParameterCount;
    info->explanation = effect.description;
}

void f0r_get_param_info(f0r_param_info_t* info, int index) {
    if (info == nullptr || index < 0 || index >= kParameterCount) return;
    *info = kParameterInfo[index];
}

// Any size of at least one pixel: the frame sizes of the hosts need not be
// multiples of 8.
f0r_instance_t f0r_construct(unsigned int width, unsigned int height) {
    if (width == 0 || height == 0) return nullptr;
    Instance* instance = new (std::nothrow) Instance;
    if (instance == nullptr) return nullptr;
    instance->width = width;
    instance->height = height;
    instance->parameters = zova_editor::DefaultParameters();
    return instance;
}

void f0r_destruct(f0r_instance_t instance) { delete static_cast<Instance*>(instance); }

void f0r_set_param_value(f0r_instance_t handle, f0r_param_t param, int index) {
    auto* instance = static_cast<Instance*>(handle);
    if (instance == nullptr || param == nullptr) return;
    Parameters& p = instance->parameters;
    switch (index < kParameterCount ? index : -1) {
        case kProgress: std::memcpy(&p.progress, param, sizeof p.progress); break;
        case kSmoothing: std::memcpy(&p.smoothing, param, sizeof p.smoothing); break;
        case kColourParameter: std::memcpy(&p.colour, param, sizeof p.colour); break;
    }
}

void f0r_get_param_value(f0r_instance_t handle, f0r_param_t param, int index) {
    const auto* instance = static_cast<const Instance*>(handle);
    if (instance == nullptr || param == nullptr) return;
    const Parameters& p = instance->parameters;
    switch (index < kParameterCount ? index : -1) {
        case kProgress: std::memcpy(param, &p.progress, sizeof p.progress); break;
        case kSmoothing: std::memcpy(param, &p.smoothing, sizeof p.smoothing); break;
        case kColourParameter: std::memcpy(param, &p.colour, sizeof p.colour); break;
    }
}

void f0r_update2(f0r_instance_t handle, double, const uint32_t* first, const uint32_t* second,
                 const uint32_t*, uint32_t* out) {
    const auto* instance = static_cast<const Instance*>(handle);
    if (instance == nullptr || first == nullptr || second == nullptr || out == nullptr) return;
    RenderJob job;
    std::memset(&job, 0, sizeof job);
    job.width = instance->width;
    job.height = instance->height;
    zerivodur::SetTransitionWeights(kIndex,
                                    zerivodur::ProgressivePositions(instance->parameters.progress),
                                    zova_editor::FrameParametersOf(instance->parameters), &job);
    for (uint32_t& colour : job.colour) colour = zova_editor::InPluginOrder(colour);
    zova_editor::MixFrame(job, zova_editor::CrossfadeOf(kIndex), first, second, out);
}

// A mixer has no one-input update; hosts must not call it, and it writes
// nothing.
void f0r_update(f0r_instance_t, double, const uint32_t*, uint32_t*) {}

}  // extern "C"
