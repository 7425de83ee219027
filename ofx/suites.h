// The host and the suites the plug-in uses, fetched by name and version at
// kOfxActionLoad and never before. The property, image effect and parameter
// suites are required; the multi-thread suite is optional (null when the host
// has none, and rendering takes one thread).
#pragma once

#include "ofx_api.h"

namespace zova_ofx {

struct Suites {
    const OfxPropertySuiteV1* property;
    const OfxImageEffectSuiteV1* effect;
    const OfxParameterSuiteV1* parameter;
    const OfxMultiThreadSuiteV1* threads;  // optional
};

// Kept by each plug-in's setHost; the host's record lives as long as the
// binary is loaded.
void SetHost(OfxHost* host);

// Fetches the suites (kOfxActionLoad): kOfxStatErrMissingHostFeature when
// there is no host or a required suite is missing, and nothing is kept then.
OfxStatus LoadSuites();

// Forgets them (kOfxActionUnload of the last plug-in loaded).
void UnloadSuites();

// The suites of a load that succeeded, or null before one.
const Suites* LoadedSuites();

}  // namespace zova_ofx
