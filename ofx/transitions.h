// The six transitions as OpenFX plug-ins: their identifiers and the actions
// each plug-in's main entry takes.
#pragma once

#include <cstdint>

#include "ofx_api.h"

namespace zova_ofx {

// The effect table's transitions are rows 1 to 6; plug-in n (0 to 5) is row
// n + 1.
constexpr int kPluginCount = 6;

// Plug-in n's identifier: "fx.zova.NAME", NAME the transition's name
// without spaces.
inline constexpr const char* kIdentifiers[kPluginCount] = {
    "fx.zova.Zerivodur",           "fx.zova.BlackZerivodur",      "fx.zova.WhiteZerivodur",
    "fx.zova.ColorZerivodur",      "fx.zova.DifferenceZerivodur", "fx.zova.MaximumZerivodur",
};

// The parameters' names besides the host's "Transition".
#define kZovaSmoothingParam "Smoothing"
#define kZovaColourParam "Color"

// kOfxActionDescribe and kOfxImageEffectActionDescribeInContext of
// transition `index`.
OfxStatus Describe(int32_t index, OfxImageEffectHandle effect);
OfxStatus DescribeInContext(int32_t index, OfxImageEffectHandle effect, OfxPropertySetHandle inArgs);

// kOfxImageEffectActionRender.
OfxStatus Render(int32_t index, OfxImageEffectHandle effect, OfxPropertySetHandle inArgs);

}  // namespace zova_ofx
