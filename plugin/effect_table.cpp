/*
 * Constant data with one bounds-checked lookup: EffectAt turns an index into a row, and that row's
 * parameterCount says how many leading entries of the parallel parameter columns apply to it.
 */
#include "effect_table.h"

namespace zerivodur {

const Effect kEffects[kEffectRows] = {
    {"Zerivodur", nullptr, 0, false, 0},
    {"Zerivodur", "Zerivodur", 1, true, 1},
    {"Black Zerivodur", "Black Zerivodur", 1, true, 2},
    {"White Zerivodur", "White Zerivodur", 1, true, 3},
    {"Color Zerivodur", "Color Zerivodur", 4, true, 4},
    {"Difference Zerivodur", "Difference Zerivodur", 1, false, 5},
    {"Maximum Zerivodur", "Maximum Zerivodur", 1, false, 6},
};

const Effect* EffectAt(int32_t index) {
    // The cast makes a negative index huge, so one comparison guards both ends: -1 becomes
    // 4294967295.
    return uint32_t(index) < kEffectRows ? &kEffects[index] : nullptr;
}

const char* const kParameterNames[kParameterCount] = {"Smoothing", "Red", "Green", "Blue"};
const int32_t kParameterMinimum[kParameterCount] = {0, 0, 0, 0};
const int32_t kParameterMaximum[kParameterCount] = {100, 255, 255, 255};
// Entry 0 must stay equal to kDefaultSmoothing, which is used when there is no parameter block.
const int32_t kParameterDefault[kParameterCount] = {50, 128, 128, 128};
const int32_t kParameterSecondDefault[kParameterCount] = {50, 128, 128, 128};
const uint32_t kParameterFlags[kParameterCount] = {0x00000000, 0x00200001, 0x00200002,
                                                    0x00200004};

const char kLegalNotice[] = "Zerivodur transitions (c) ZOVA FX. All rights reserved.";

}  // namespace zerivodur
