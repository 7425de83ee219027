// The plug-in's constant tables: its transitions and the parameters they
// share, as handed to the host.
#pragma once

#include <cstdint>

namespace zerivodur {

struct Effect {
    const char* name;
    const char* description;  // null for row 0
    int32_t parameterCount;   // entries of the parameter table used, from the top
    bool rendersYU10;         // renders packed YUV frames directly
    uint16_t thumbnailId;     // bitmap resource id, 0 for none
};

// Row 0 carries only the plug-in's name; rows 1 to 6 are the transitions.
constexpr uint32_t kEffectRows = 7;
constexpr int32_t kTransitionCount = 6;
extern const Effect kEffects[kEffectRows];

// Row `index` of the table, or null for an index outside it.
const Effect* EffectAt(int32_t index);

// The parameter table: one array per column, four entries each.
constexpr int kParameterCount = 4;
extern const char* const kParameterNames[kParameterCount];
extern const int32_t kParameterMinimum[kParameterCount];
extern const int32_t kParameterMaximum[kParameterCount];
extern const int32_t kParameterDefault[kParameterCount];
extern const int32_t kParameterSecondDefault[kParameterCount];
extern const uint32_t kParameterFlags[kParameterCount];

// Smoothing when there is no parameter block: the first default.
constexpr int32_t kDefaultSmoothing = 50;

extern const char kLegalNotice[];

}  // namespace zerivodur
