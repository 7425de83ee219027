// The binary's two exports and the six plug-ins' records: one main entry per
// transition, each handing the actions it knows to the shared functions and
// answering kOfxStatReplyDefault to the others, so the host does what the
// API lays down for them (the regions, the clip preferences, identity).
#include <cstring>

#include "effect_table.h"
#include "suites.h"
#include "transitions.h"

#if defined(_WIN32)
#define ZOVA_OFX_EXPORT extern "C" __declspec(dllexport)
#else
#define ZOVA_OFX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace zova_ofx {

namespace {

constexpr unsigned int kVersionMajor = 1;
constexpr unsigned int kVersionMinor = 0;

// Which plug-ins have had a kOfxActionLoad that succeeded (and no unload
// since): each is loaded on its own, though they share the suites.
bool gLoaded[kPluginCount + 1] = {};

OfxStatus MainEntry(int32_t index, const char* action, const void* handle,
                    OfxPropertySetHandle inArgs) {
    if (action == nullptr) return kOfxStatErrBadHandle;
    auto* effect = static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
    if (std::strcmp(action, kOfxActionLoad) == 0) {
        if (gLoaded[index]) return kOfxStatOK;
        const OfxStatus status = LoadSuites();
        gLoaded[index] = status == kOfxStatOK;
        return status;
    }
    // Nothing is done before the plug-in's own load has succeeded.
    if (!gLoaded[index]) return kOfxStatErrMissingHostFeature;
    if (std::strcmp(action, kOfxActionUnload) == 0) {
        gLoaded[index] = false;
        UnloadSuites();
        return kOfxStatOK;
    }
    if (std::strcmp(action, kOfxActionDescribe) == 0) return Describe(index, effect);
    if (std::strcmp(action, kOfxImageEffectActionDescribeInContext) == 0) {
        return DescribeInContext(index, effect, inArgs);
    }
    if (std::strcmp(action, kOfxImageEffectActionRender) == 0) return Render(index, effect, inArgs);
    // Instances keep nothing of their own: every render reads its
    // parameters and clips from the host.
    if (std::strcmp(action, kOfxActionCreateInstance) == 0 ||
        std::strcmp(action, kOfxActionDestroyInstance) == 0) {
        return kOfxStatOK;
    }
    return kOfxStatReplyDefault;
}

template <int32_t kIndex>
OfxStatus Main(const char* action, const void* handle, OfxPropertySetHandle inArgs,
               OfxPropertySetHandle) {
    return MainEntry(kIndex, action, handle, inArgs);
}

template <int32_t kIndex>
constexpr OfxPlugin PluginOf() {
    return {kOfxImageEffectPluginApi, kOfxImageEffectPluginApiVersion, kIdentifiers[kIndex - 1], kVersionMajor,
            kVersionMinor, SetHost, Main<kIndex>};
}

OfxPlugin kPlugins[kPluginCount] = {PluginOf<1>(), PluginOf<2>(), PluginOf<3>(),
                                    PluginOf<4>(), PluginOf<5>(), PluginOf<6>()};

}  // namespace

}  // namespace zova_ofx

ZOVA_OFX_EXPORT int OfxGetNumberOfPlugins(void) { return zova_ofx::kPluginCount; }

ZOVA_OFX_EXPORT OfxPlugin* OfxGetPlugin(int nth) {
    if (nth < 0 || nth >= zova_ofx::kPluginCount) return nullptr;
    return &zova_ofx::kPlugins[nth];
}
