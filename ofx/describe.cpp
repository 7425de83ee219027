// What each plug-in tells the host: labels and grouping from the effect
// table, the Transition and General contexts, three depths, RGBA and RGB,
// the clips SourceFrom, SourceTo and Output, and the parameters.
#include <cstring>

#include "effect_table.h"
#include "parameters.h"
#include "suites.h"
#include "transitions.h"

namespace zova_ofx {

namespace {

// Describe passes this array with a literal count of 2, and DescribeInContext compares the host's
// context with the same two names. A context added here needs all three places changed together.
const char* const kContexts[] = {kOfxImageEffectContextTransition, kOfxImageEffectContextGeneral};
// The literal 3 in Describe is this array's length and must change with it.
const char* const kDepths[] = {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat};
// DefineClip gives this one list to From, To and Output alike, with a literal count of 2.
const char* const kComponents[] = {kOfxImageComponentRGBA, kOfxImageComponentRGB};

// Optional properties: a host that does not know one may refuse it, which
// changes nothing for the plug-in.
void SetLabels(const OfxPropertySuiteV1* p, OfxPropertySetHandle props, const char* label) {
    p->propSetString(props, kOfxPropLabel, 0, label);
    p->propSetString(props, kOfxPropShortLabel, 0, label);
    p->propSetString(props, kOfxPropLongLabel, 0, label);
}

// clipDefine makes the clip and hands back its property set, which the calls below fill in. The
// label is only what the user sees; the host and the plug-in find the clip by `name`.
OfxStatus DefineClip(const Suites& s, OfxImageEffectHandle effect, const char* name,
                     const char* label) {
    OfxPropertySetHandle props = nullptr;
    const OfxStatus status = s.effect->clipDefine(effect, name, &props);
    // The host's own error is passed on unchanged. A host that reports success but gives no
    // property set becomes kOfxStatFailed, so the caller never takes a null set for a defined
    // clip.
    if (status != kOfxStatOK || props == nullptr) return status != kOfxStatOK ? status : kOfxStatFailed;
    s.property->propSetStringN(props, kOfxImageEffectPropSupportedComponents, 2, kComponents);
    // With tiles allowed, the host may supply images that cover only part of the frame, so
    // rendering has to go by each image's bounds.
    s.property->propSetInt(props, kOfxImageEffectPropSupportsTiles, 0, 1);
    // 0 makes the clip mandatory, in the General context as well as in Transition.
    s.property->propSetInt(props, kOfxImageClipPropOptional, 0, 0);
    // Whole interlaced frames: a field is rendered into its own lines.
    s.property->propSetString(props, kOfxImageClipPropFieldExtraction, 0, kOfxImageFieldBoth);
    SetLabels(s.property, props, label);
    return kOfxStatOK;
}

// One row of input for DefineDouble. It owns none of its strings: they are literals or entries of
// the effect table.
struct DoubleParam {
    const char* name;
    const char* label;
    const char* hint;
    double defaultValue, minimum, maximum;
};

// DescribeInContext calls this once for the progress and once for the smoothing. The name is also
// set as the script name, so renaming a parameter changes what scripts must write.
OfxStatus DefineDouble(const Suites& s, OfxParamSetHandle params, const DoubleParam& d) {
    OfxPropertySetHandle props = nullptr;
    const OfxStatus status = s.parameter->paramDefine(params, kOfxParamTypeDouble, d.name, &props);
    if (status != kOfxStatOK || props == nullptr) return status != kOfxStatOK ? status : kOfxStatFailed;
    const OfxPropertySuiteV1* p = s.property;
    p->propSetDouble(props, kOfxParamPropDefault, 0, d.defaultValue);
    p->propSetDouble(props, kOfxParamPropMin, 0, d.minimum);
    p->propSetDouble(props, kOfxParamPropMax, 0, d.maximum);
    // The display range equals the hard range, so a slider covers every allowed value: 0 to 1 for
    // the progress.
    p->propSetDouble(props, kOfxParamPropDisplayMin, 0, d.minimum);
    p->propSetDouble(props, kOfxParamPropDisplayMax, 0, d.maximum);
    p->propSetInt(props, kOfxParamPropAnimates, 0, 1);
    p->propSetString(props, kOfxParamPropHint, 0, d.hint);
    p->propSetString(props, kOfxParamPropScriptName, 0, d.name);
    SetLabels(p, props, d.label);
    return kOfxStatOK;
}

// Reached only for the kColour row. Each three-valued property is set in one call, in the order
// red, green, blue.
OfxStatus DefineColour(const Suites& s, OfxParamSetHandle params) {
    OfxPropertySetHandle props = nullptr;
    const OfxStatus status = s.parameter->paramDefine(params, kOfxParamTypeRGB, kZovaColourParam, &props);
    if (status != kOfxStatOK || props == nullptr) return status != kOfxStatOK ? status : kOfxStatFailed;
    // The default is read from DefaultParameters and not repeated here, so it follows a change
    // made there.
    const zova_editor::Colour c = zova_editor::DefaultParameters().colour;
    const double rgb[3] = {c.r, c.g, c.b};
    const double zero[3] = {0, 0, 0}, one[3] = {1, 1, 1};
    const OfxPropertySuiteV1* p = s.property;
    p->propSetDoubleN(props, kOfxParamPropDefault, 3, rgb);
    p->propSetDoubleN(props, kOfxParamPropMin, 3, zero);
    p->propSetDoubleN(props, kOfxParamPropMax, 3, one);
    p->propSetDoubleN(props, kOfxParamPropDisplayMin, 3, zero);
    p->propSetDoubleN(props, kOfxParamPropDisplayMax, 3, one);
    p->propSetInt(props, kOfxParamPropAnimates, 0, 1);
    p->propSetString(props, kOfxParamPropHint, 0,
                     "The colour the transition passes through: its Red, Green and Blue");
    p->propSetString(props, kOfxParamPropScriptName, 0, kZovaColourParam);
    SetLabels(p, props, "Color");
    return kOfxStatOK;
}

}  // namespace

// Fills in what holds for the plug-in in both contexts; clips and parameters wait for
// DescribeInContext. `index` is used directly as a subscript of kEffects, so the caller must pass
// an existing row.
OfxStatus Describe(int32_t index, OfxImageEffectHandle effect) {
    const Suites* s = LoadedSuites();
    if (s == nullptr) return kOfxStatErrMissingHostFeature;
    OfxPropertySetHandle props = nullptr;
    if (s->effect->getPropertySet(effect, &props) != kOfxStatOK || props == nullptr) {
        return kOfxStatErrBadHandle;
    }
    const OfxPropertySuiteV1* p = s->property;
    const zerivodur::Effect& row = zerivodur::kEffects[index];
    SetLabels(p, props, row.name);
    p->propSetString(props, kOfxPropPluginDescription, 0, row.description);
    // The plug-in's name (row 0) groups the six.
    p->propSetString(props, kOfxImageEffectPluginPropGrouping, 0, zerivodur::kEffects[0].name);
    // These two lists are the required part: if the host refuses either, the whole action fails.
    // The single-valued properties around them are set without looking at the status.
    if (p->propSetStringN(props, kOfxImageEffectPropSupportedContexts, 2, kContexts) != kOfxStatOK ||
        p->propSetStringN(props, kOfxImageEffectPropSupportedPixelDepths, 3, kDepths) != kOfxStatOK) {
        return kOfxStatFailed;
    }
    // 0 asks the host to give every clip the same depth, so that From, To and Output are not
    // mixed, say byte with float.
    p->propSetInt(props, kOfxImageEffectPropSupportsMultipleClipDepths, 0, 0);
    p->propSetInt(props, kOfxImageEffectPropSupportsTiles, 0, 1);
    p->propSetInt(props, kOfxImageEffectPluginPropFieldRenderTwiceAlways, 0, 0);
    // 0 lets several instances of the effect exist at once.
    p->propSetInt(props, kOfxImageEffectPluginPropSingleInstance, 0, 0);
    // Every render call may run at once with any other; the plug-in cuts
    // its frame into slices itself (the multi-thread suite).
    p->propSetString(props, kOfxImageEffectPluginRenderThreadSafety, 0, kOfxImageEffectRenderFullySafe);
    p->propSetInt(props, kOfxImageEffectPluginPropHostFrameThreading, 0, 0);
    return kOfxStatOK;
}

// Runs for one context at a time and defines the same clips and parameters in both. `index`
// matters only at the end, for the colour.
OfxStatus DescribeInContext(int32_t index, OfxImageEffectHandle effect, OfxPropertySetHandle inArgs) {
    const Suites* s = LoadedSuites();
    if (s == nullptr) return kOfxStatErrMissingHostFeature;
    char* context = nullptr;
    // The order of the tests counts: inArgs is checked before it is read, and `context` is looked
    // at only after a successful read.
    if (inArgs == nullptr ||
        s->property->propGetString(inArgs, kOfxImageEffectPropContext, 0, &context) != kOfxStatOK ||
        context == nullptr) {
        return kOfxStatErrValue;
    }
    // The text is compared, not the pointer, because the host's string lies in its own memory.
    const bool transition = std::strcmp(context, kOfxImageEffectContextTransition) == 0;
    if (!transition && std::strcmp(context, kOfxImageEffectContextGeneral) != 0) {
        return kOfxStatErrUnsupported;
    }
    OfxStatus status;
    // The chain stops at the first failure and `status` keeps its code. If To fails with
    // kOfxStatErrMemory, Output is not defined and 8 is returned.
    if ((status = DefineClip(*s, effect, kOfxImageEffectTransitionSourceFromClipName, "From")) != kOfxStatOK ||
        (status = DefineClip(*s, effect, kOfxImageEffectTransitionSourceToClipName, "To")) != kOfxStatOK ||
        (status = DefineClip(*s, effect, kOfxImageEffectOutputClipName, "Output")) != kOfxStatOK) {
        return status;
    }
    OfxParamSetHandle params = nullptr;
    if (s->effect->getParamSet(effect, &params) != kOfxStatOK || params == nullptr) {
        return kOfxStatErrBadHandle;
    }
    // The Transition context's mandated parameter, which the host animates
    // over the transition; in the General context the user's.
    const DoubleParam progress = {
        kOfxImageEffectTransitionParamName, "Transition",
        "Position in the transition: 0 shows From, 1 shows To", 0.0, 0.0, 1.0};
    // Label, default and limits come from entry 0 of the table's parameter arrays. The hint spells
    // the range out as text, so a new limit in the table means editing the hint too.
    const DoubleParam smoothing = {
        kZovaSmoothingParam, zerivodur::kParameterNames[0],
        "Ease-in and ease-out of the transition, 0 (none) to 100, rounded to a whole number",
        double(zerivodur::kParameterDefault[0]), double(zerivodur::kParameterMinimum[0]),
        double(zerivodur::kParameterMaximum[0])};
    if ((status = DefineDouble(*s, params, progress)) != kOfxStatOK ||
        (status = DefineDouble(*s, params, smoothing)) != kOfxStatOK) {
        return status;
    }
    // The other rows have no colour parameter, so code that looks it up must test the row first.
    if (index == zerivodur::kColour && (status = DefineColour(*s, params)) != kOfxStatOK) return status;
    return kOfxStatOK;
}

}  // namespace zova_ofx
