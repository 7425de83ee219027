#include "suites.h"


namespace zova_ofx {

namespace {

OfxHost* gHost = nullptr;
Suites gSuites = {};
// Each of the six plug-ins is loaded and unloaded on its own; the suites
// are the same for all, so they are kept while any is loaded.
int gLoads = 0;

}  // namespace

void SetHost(OfxHost* host) { gHost = host; }

OfxStatus LoadSuites() {
    if (gLoads > 0) {
        ++gLoads;
        return kOfxStatOK;
    }
    if (gHost == nullptr || gHost->fetchSuite == nullptr) return kOfxStatErrMissingHostFeature;
    Suites s;
    s.property = static_cast<const OfxPropertySuiteV1*>(
        gHost->fetchSuite(gHost->host, kOfxPropertySuite, 1));
    s.effect = static_cast<const OfxImageEffectSuiteV1*>(
        gHost->fetchSuite(gHost->host, kOfxImageEffectSuite, 1));
    s.parameter = static_cast<const OfxParameterSuiteV1*>(
        gHost->fetchSuite(gHost->host, kOfxParameterSuite, 1));
    s.threads = static_cast<const OfxMultiThreadSuiteV1*>(
        gHost->fetchSuite(gHost->host, kOfxMultiThreadSuite, 1));
    if (s.property == nullptr || s.effect == nullptr || s.parameter == nullptr) {
        return kOfxStatErrMissingHostFeature;
    }
    gSuites = s;
    gLoads = 1;
    return kOfxStatOK;
}

void UnloadSuites() {
    if (gLoads > 0 && --gLoads == 0) gSuites = Suites{};
}

const Suites* LoadedSuites() { return gLoads > 0 ? &gSuites : nullptr; }

}  // namespace zova_ofx
