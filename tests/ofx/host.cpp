/*
 * Plays an OpenFX host for plug-ins loaded from their bundles: it finds the binaries, sends them
 * the actions of the API and answers the suite calls they make in return. Suite functions are
 * plain C with no host argument of their own for state, so they share the State behind gState,
 * which the Host constructor makes and its destructor deletes. The order is LoadBundles, Load,
 * Describe, DescribeInContext, CreateInstance, Render, DestroyInstance and Unload; descriptors are
 * copied from each stage to the next, so what a plug-in declares early reaches its instances.
 * Several breaches of the API's rules are noted in Faults() while the call goes on or returns an
 * error, so a test can read them afterwards.
 */
#include "host.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform.h"

namespace zova_ofx_host {

namespace {

// The one host of the program at a time (the API's functions are plain C).
struct State {
    HostOptions options;
    // The address of this set's handle is the host's identity: FetchSuite compares the handle it
    // is given with this one.
    PropertySet hostProps;
    OfxHost record;
    // True only while setHost runs, when a plug-in may store the host pointer but not yet fetch
    // suites.
    bool inSetHost = false;
    // Set just before the first kOfxActionLoad goes out and not cleared afterwards, so suites
    // fetched during the load action itself are accepted.
    bool loadSent = false;
    // Counts calls of multiThread, not threads: a call with n = 8 adds one, and so does a call
    // that runs on the caller's own thread.
    int multiThreadCalls = 0;
    // One property set for each clipGetImage; erasing it here ends the life of the handle the
    // plug-in holds.
    std::vector<std::unique_ptr<PropertySet>> images;  // given, not released
};
State* gState = nullptr;

// Only records; the suite function that calls it chooses its own status, so a plug-in may see
// success for a call that left a fault.
void Fault(const std::string& what) { Faults().push_back(what); }

// False for a small host, which leaves out some properties so that a test can see how a plug-in
// copes when setting them fails.
bool Full() { return !gState->options.small; }

// --- The image effect suite ---------------------------------------------------------

void DeclareClip(PropertySet& p, const char* name) {
    p.Strings(kOfxPropType, {kOfxTypeClip});
    p.Strings(kOfxPropName, {name});
    p.Strings(kOfxPropLabel, {name});
    if (Full()) {
        p.Strings(kOfxPropShortLabel, {name});
        p.Strings(kOfxPropLongLabel, {name});
        p.Strings(kOfxImageClipPropFieldExtraction, {kOfxImageFieldDoubled});
    }
    p.Strings(kOfxImageEffectPropSupportedComponents, {}, true);
    p.Ints(kOfxImageEffectPropTemporalClipAccess, {0});
    p.Ints(kOfxImageClipPropOptional, {0});
    p.Ints(kOfxImageClipPropIsMask, {0});
    p.Ints(kOfxImageEffectPropSupportsTiles, {1});
}

OfxStatus GetPropertySet(OfxImageEffectHandle effect, OfxPropertySetHandle* props) {
    if (effect == nullptr || props == nullptr) return kOfxStatErrBadHandle;
    *props = effect->props.handle();
    return kOfxStatOK;
}

OfxStatus GetParamSet(OfxImageEffectHandle effect, OfxParamSetHandle* params) {
    if (effect == nullptr || params == nullptr) return kOfxStatErrBadHandle;
    *params = &effect->params;
    return kOfxStatOK;
}

// Clips belong to a context: Describe leaves the context empty and DescribeInContext fills it
// before the action, so a clip defined in the first action, or on an instance, is a fault. A name
// already taken gives kOfxStatErrExists with no fault.
OfxStatus ClipDefine(OfxImageEffectHandle effect, const char* name, OfxPropertySetHandle* props) {
    if (effect == nullptr || name == nullptr) return kOfxStatErrBadHandle;
    if (!effect->descriptor || effect->context.empty()) {
        Fault(std::string("clipDefine of ") + name + " outside kOfxImageEffectActionDescribeInContext");
        return kOfxStatErrBadHandle;
    }
    if (effect->Find(name) != nullptr) return kOfxStatErrExists;
    auto clip = std::make_unique<OfxImageClipStruct>();
    clip->name = name;
    DeclareClip(clip->props, name);
    if (props != nullptr) *props = clip->props.handle();
    effect->clips.push_back(std::move(clip));
    return kOfxStatOK;
}

OfxStatus ClipGetHandle(OfxImageEffectHandle effect, const char* name, OfxImageClipHandle* clip,
                        OfxPropertySetHandle* props) {
    if (effect == nullptr || name == nullptr || clip == nullptr) return kOfxStatErrBadHandle;
    // The fault does not stop the lookup: a clip defined on the descriptor is still found and
    // returned.
    if (effect->descriptor) Fault(std::string("clipGetHandle of ") + name + " on a descriptor");
    OfxImageClipStruct* found = effect->Find(name);
    if (found == nullptr) return kOfxStatErrUnknown;
    *clip = found;
    if (props != nullptr) *props = found->props.handle();
    return kOfxStatOK;
}

OfxStatus ClipGetPropertySet(OfxImageClipHandle clip, OfxPropertySetHandle* props) {
    if (clip == nullptr || props == nullptr) return kOfxStatErrBadHandle;
    *props = clip->props.handle();
    return kOfxStatOK;
}

// Gives the clip's one image whatever the time and region asked for, and fails when the test
// attached none. The pixels are not copied: the data pointer leads straight into the TestImage, so
// what the plug-in writes to the output clip is there for the test to compare.
OfxStatus ClipGetImage(OfxImageClipHandle clip, OfxTime, const OfxRectD*, OfxPropertySetHandle* handle) {
    if (clip == nullptr || handle == nullptr) return kOfxStatErrBadHandle;
    if (clip->image == nullptr) return kOfxStatFailed;
    TestImage& image = *clip->image;
    // A new set for each call, so fetching the same clip twice takes two releases.
    auto props = std::make_unique<PropertySet>();
    props->Strings(kOfxPropType, {kOfxTypeImage});
    props->Strings(kOfxImageEffectPropPixelDepth, {image.depth});
    props->Strings(kOfxImageEffectPropComponents, {image.components});
    props->Strings(kOfxImageEffectPropPreMultiplication, {kOfxImageUnPreMultiplied});
    props->Doubles(kOfxImageEffectPropRenderScale, {1.0, 1.0});
    props->Doubles(kOfxImagePropPixelAspectRatio, {1.0});
    props->Pointer(kOfxImagePropData, image.origin);
    const OfxRectI& b = image.bounds;
    props->Ints(kOfxImagePropBounds, {b.x1, b.y1, b.x2, b.y2});
    props->Ints(kOfxImagePropRegionOfDefinition, {b.x1, b.y1, b.x2, b.y2});
    // Negative for a bottom-up image, where the next row up lies at a lower address; a plug-in has
    // to step by this signed value.
    props->Ints(kOfxImagePropRowBytes, {image.rowBytes});
    props->Strings(kOfxImagePropField, {kOfxImageFieldNone});
    props->Strings(kOfxImagePropUniqueIdentifier, {clip->name});
    *handle = props->handle();
    // Moving the pointer leaves the set itself where it is on the heap, so the handle given above
    // stays good.
    gState->images.push_back(std::move(props));
    return kOfxStatOK;
}

OfxStatus ClipReleaseImage(OfxPropertySetHandle handle) {
    auto& images = gState->images;
    // Images may be released in whatever order the plug-in likes. Erasing destroys the set, so a
    // second release of the same handle matches nothing and ends in the fault below.
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i]->handle() == handle) {
            images.erase(images.begin() + ptrdiff_t(i));
            return kOfxStatOK;
        }
    }
    Fault("clipReleaseImage of an image the host did not give");
    return kOfxStatErrBadHandle;
}

OfxStatus ClipGetRegionOfDefinition(OfxImageClipHandle clip, OfxTime, OfxRectD* bounds) {
    if (clip == nullptr || bounds == nullptr) return kOfxStatErrBadHandle;
    if (clip->image == nullptr) return kOfxStatFailed;
    // Pixel bounds serve as canonical coordinates unchanged because this host renders at scale 1
    // with square pixels.
    const OfxRectI& b = clip->image->bounds;
    *bounds = {double(b.x1), double(b.y1), double(b.x2), double(b.y2)};
    return kOfxStatOK;
}

// Rendering is never interrupted by this host.
int Abort(OfxImageEffectHandle) { return 0; }

// This host has no image memory of its own to lend.
OfxStatus MemoryAlloc(OfxImageEffectHandle, size_t, OfxImageMemoryHandle*) { return kOfxStatErrMemory; }
OfxStatus MemoryFree(OfxImageMemoryHandle) { return kOfxStatErrBadHandle; }
OfxStatus MemoryLock(OfxImageMemoryHandle, void**) { return kOfxStatErrBadHandle; }
OfxStatus MemoryUnlock(OfxImageMemoryHandle) { return kOfxStatErrBadHandle; }

// Filled by position, so the order has to follow the members of OfxImageEffectSuiteV1; functions
// of equal signature could be swapped without a compile error.
const OfxImageEffectSuiteV1 kEffectSuite = {
    GetPropertySet, GetParamSet,  ClipDefine,        ClipGetHandle, ClipGetPropertySet,
    ClipGetImage,   ClipReleaseImage, ClipGetRegionOfDefinition, Abort, MemoryAlloc,
    MemoryFree,     MemoryLock,   MemoryUnlock,
};

// --- The parameter suite ---------------------------------------------------------------

int DimensionOf(const std::string& type) {
    // Compares the text, not the pointer, since the plug-in's copy of the constant lives in
    // another binary. The result is the number of doubles a value holds, and 0 marks a type this
    // host refuses.
    if (type == kOfxParamTypeDouble) return 1;
    if (type == kOfxParamTypeRGB) return 3;
    return 0;
}

// Declares the properties with this host's defaults before the plug-in sees the set, so the
// plug-in only overrides what it needs. An unknown type is turned down before anything is added to
// the set.
OfxStatus ParamDefine(OfxParamSetHandle set, const char* type, const char* name, OfxPropertySetHandle* props) {
    if (set == nullptr || type == nullptr || name == nullptr) return kOfxStatErrBadHandle;
    const int dimension = DimensionOf(type);
    if (dimension == 0) return kOfxStatErrUnknown;  // this host knows only these types
    if (set->Find(name) != nullptr) return kOfxStatErrExists;
    auto param = std::make_unique<OfxParamStruct>();
    param->type = type;
    param->name = name;
    PropertySet& p = param->props;
    const std::vector<double> zeros(size_t(dimension), 0.0), ones(size_t(dimension), 1.0);
    p.Strings(kOfxPropType, {kOfxTypeParameter});
    p.Strings(kOfxPropName, {name});
    p.Strings(kOfxParamPropType, {type});
    p.Strings(kOfxPropLabel, {name});
    p.Ints(kOfxParamPropAnimates, {1});
    // The number of defaults fixes the number of values: CreateInstance copies them into the
    // parameter and WriteValues writes one double for each, three for an RGB colour.
    p.Doubles(kOfxParamPropDefault, zeros);
    // Bounds so wide that they amount to no limit until the plug-in sets its own.
    p.Doubles(kOfxParamPropMin, std::vector<double>(size_t(dimension), -1e300));
    p.Doubles(kOfxParamPropMax, std::vector<double>(size_t(dimension), 1e300));
    if (Full()) {
        p.Strings(kOfxPropShortLabel, {name});
        p.Strings(kOfxPropLongLabel, {name});
        p.Strings(kOfxParamPropHint, {""});
        p.Strings(kOfxParamPropScriptName, {name});
        p.Doubles(kOfxParamPropDisplayMin, zeros);
        p.Doubles(kOfxParamPropDisplayMax, ones);
        if (dimension == 1) p.Strings(kOfxParamPropDoubleType, {kOfxParamDoubleTypePlain});
    }
    if (props != nullptr) *props = p.handle();
    set->params.push_back(std::move(param));
    return kOfxStatOK;
}

OfxStatus ParamGetHandle(OfxParamSetHandle set, const char* name, OfxParamHandle* param, OfxPropertySetHandle* props) {
    if (set == nullptr || name == nullptr || param == nullptr) return kOfxStatErrBadHandle;
    OfxParamStruct* found = set->Find(name);
    if (found == nullptr) return kOfxStatErrUnknown;
    *param = found;
    if (props != nullptr) *props = found->props.handle();
    return kOfxStatOK;
}

OfxStatus ParamSetGetPropertySet(OfxParamSetHandle set, OfxPropertySetHandle* props) {
    if (set == nullptr || props == nullptr) return kOfxStatErrBadHandle;
    *props = set->props.handle();
    return kOfxStatOK;
}

OfxStatus ParamGetPropertySet(OfxParamHandle param, OfxPropertySetHandle* props) {
    if (param == nullptr || props == nullptr) return kOfxStatErrBadHandle;
    *props = param->props.handle();
    return kOfxStatOK;
}

// Writes the values at `time` through the variadic double pointers.
OfxStatus WriteValues(OfxParamHandle param, double time, va_list args) {
    // The number of pointers read comes from the parameter, as a variadic call carries no count: a
    // caller has to pass at least one double* for each value, so three for RGB.
    const std::vector<double> values = param->At(time);
    for (double v : values) {
        double* out = va_arg(args, double*);
        if (out == nullptr) return kOfxStatErrBadHandle;
        *out = v;
    }
    return kOfxStatOK;
}

OfxStatus ParamGetValue(OfxParamHandle param, ...) {
    if (param == nullptr) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, param);
    // There is no current time in this host, so a parameter with keys gives its value at time 0
    // here; one without keys gives its constant.
    const OfxStatus status = WriteValues(param, 0.0, args);
    va_end(args);
    return status;
}

OfxStatus ParamGetValueAtTime(OfxParamHandle param, OfxTime time, ...) {
    if (param == nullptr) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, time);
    const OfxStatus status = WriteValues(param, time, args);
    va_end(args);
    return status;
}

// What the plug-in has no use for: this host does not offer it.
OfxStatus ParamGetDerivative(OfxParamHandle, OfxTime, ...) { return kOfxStatErrUnsupported; }
OfxStatus ParamGetIntegral(OfxParamHandle, OfxTime, OfxTime, ...) { return kOfxStatErrUnsupported; }
OfxStatus ParamSetValue(OfxParamHandle, ...) { return kOfxStatErrUnsupported; }
OfxStatus ParamSetValueAtTime(OfxParamHandle, OfxTime, ...) { return kOfxStatErrUnsupported; }
// Keys are put on a parameter by the test, not through this suite; a count of 0 tells the plug-in
// that the value is constant.
OfxStatus ParamGetNumKeys(OfxParamHandle param, unsigned int* n) {
    if (param == nullptr || n == nullptr) return kOfxStatErrBadHandle;
    *n = unsigned(param->keys.size());
    return kOfxStatOK;
}
OfxStatus ParamGetKeyTime(OfxParamHandle param, unsigned int nth, OfxTime* time) {
    if (param == nullptr || time == nullptr) return kOfxStatErrBadHandle;
    // Keys are numbered from 0, so with 3 keys an index of 3 is already out of range.
    if (nth >= param->keys.size()) return kOfxStatErrBadIndex;
    *time = param->keys[nth].first;
    return kOfxStatOK;
}
OfxStatus ParamGetKeyIndex(OfxParamHandle, OfxTime, int, int*) { return kOfxStatErrUnsupported; }
OfxStatus ParamDeleteKey(OfxParamHandle, OfxTime) { return kOfxStatErrUnsupported; }
OfxStatus ParamDeleteAllKeys(OfxParamHandle) { return kOfxStatErrUnsupported; }
OfxStatus ParamCopy(OfxParamHandle, OfxParamHandle, OfxTime, const OfxRangeD*) { return kOfxStatErrUnsupported; }
// Accepted with no effect, as this host keeps no undo history to group edits in.
OfxStatus ParamEditBegin(OfxParamSetHandle, const char*) { return kOfxStatOK; }
OfxStatus ParamEditEnd(OfxParamSetHandle) { return kOfxStatOK; }

// Filled by position in the order of OfxParameterSuiteV1; the refused functions still need an
// entry, so that a call returns a status instead of going through a null pointer.
const OfxParameterSuiteV1 kParameterSuite = {
    ParamDefine,     ParamGetHandle,    ParamSetGetPropertySet, ParamGetPropertySet,
    ParamGetValue,   ParamGetValueAtTime, ParamGetDerivative,   ParamGetIntegral,
    ParamSetValue,   ParamSetValueAtTime, ParamGetNumKeys,      ParamGetKeyTime,
    ParamGetKeyIndex, ParamDeleteKey,   ParamDeleteAllKeys,     ParamCopy,
    ParamEditBegin,  ParamEditEnd,
};

// --- The multi-thread suite ------------------------------------------------------------

thread_local unsigned int tThreadIndex = 0;
// Separate from the index because index 0 is both the first spawned thread's and the default of a
// thread that was never spawned. Nothing sets it back to false, so it holds for the rest of the
// thread's life.
thread_local bool tSpawned = false;

struct ThreadCall {
    // OfxThreadFunctionV1 is a function type, hence the star here; as a parameter of MultiThread
    // the same type turns into a pointer by itself.
    OfxThreadFunctionV1* func;
    unsigned int n;
    void* arg;
};

// Sets the thread's own index and mark before the plug-in's function starts, so that
// multiThreadIndex and multiThreadIsSpawnedThread answer correctly from inside it.
void ThreadBody(unsigned int index, void* p) {
    const ThreadCall* call = static_cast<const ThreadCall*>(p);
    tThreadIndex = index;
    tSpawned = true;
    call->func(index, call->n, call->arg);
}

OfxStatus MultiThread(OfxThreadFunctionV1 func, unsigned int n, void* arg) {
    if (func == nullptr) return kOfxStatErrBadHandle;
    ++gState->multiThreadCalls;
    // Both 0 and 1 run the function once on the calling thread, as index 0 of 1, without marking
    // that thread as spawned.
    if (n <= 1) {
        func(0, 1, arg);
        return kOfxStatOK;
    }
    // The threads share this one record on the stack, so RunOnThreads must not return before the
    // last of them has finished. The number asked for is used as it is, not limited to the CPUs
    // reported.
    ThreadCall call = {func, n, arg};
    return RunOnThreads(n, ThreadBody, &call) ? kOfxStatOK : kOfxStatFailed;
}

OfxStatus MultiThreadNumCPUs(unsigned int* n) {
    if (n == nullptr) return kOfxStatErrBadHandle;
    *n = gState->options.cpus;
    return kOfxStatOK;
}

OfxStatus MultiThreadIndex(unsigned int* index) {
    if (index == nullptr) return kOfxStatErrBadHandle;
    *index = tThreadIndex;
    return kOfxStatOK;
}

int MultiThreadIsSpawnedThread() { return tSpawned ? 1 : 0; }

// This host offers no mutexes (the API lets a host refuse them).
OfxStatus MutexCreate(OfxMutexHandle*, int) { return kOfxStatErrUnsupported; }
// Stands in for destroy, lock, unlock and try-lock, which share one signature; as no mutex is ever
// created, no handle passed here can be good.
OfxStatus MutexOther(const OfxMutexHandle) { return kOfxStatErrBadHandle; }

const OfxMultiThreadSuiteV1 kMultiThreadSuite = {
    MultiThread, MultiThreadNumCPUs, MultiThreadIndex, MultiThreadIsSpawnedThread,
    MutexCreate, MutexOther,         MutexOther,       MutexOther,
    MutexOther,
};

// --- The host record -------------------------------------------------------------------

const void* FetchSuite(OfxPropertySetHandle host, const char* name, int version) {
    if (gState->inSetHost) Fault("fetchSuite called inside setHost");
    // The null check is needed here because the message is built before the test for a null name
    // below.
    if (!gState->loadSent) Fault(std::string("fetchSuite of ") + (name ? name : "(null)") + " before kOfxActionLoad");
    if (host != gState->hostProps.handle()) Fault("fetchSuite with another host handle");
    if (name == nullptr) return nullptr;
    if (version != 1) return nullptr;
    if (std::strcmp(name, kOfxPropertySuite) == 0) return PropertySuite();
    if (std::strcmp(name, kOfxImageEffectSuite) == 0) return &kEffectSuite;
    if (std::strcmp(name, kOfxParameterSuite) == 0) return &kParameterSuite;
    // Withheld when the options say so, which gives a plug-in the null it must expect from a host
    // without threads.
    if (std::strcmp(name, kOfxMultiThreadSuite) == 0 && gState->options.multiThread) return &kMultiThreadSuite;
    return nullptr;
}

// Runs before kOfxActionDescribe, so the plug-in finds its properties already declared and only
// has to fill them.
void DeclareEffect(PropertySet& p) {
    p.Strings(kOfxPropType, {kOfxTypeImageEffect});
    p.Strings(kOfxPropLabel, {""});
    if (Full()) {
        p.Strings(kOfxPropShortLabel, {""});
        p.Strings(kOfxPropLongLabel, {""});
        p.Strings(kOfxPropPluginDescription, {""});
        p.Strings(kOfxImageEffectPluginPropGrouping, {""});
        p.Ints(kOfxImageEffectPluginPropFieldRenderTwiceAlways, {1});
    }
    p.Strings(kOfxImageEffectPropSupportedContexts, {}, true);
    p.Strings(kOfxImageEffectPropSupportedPixelDepths, {}, true);
    p.Ints(kOfxImageEffectPropSupportsMultipleClipDepths, {0});
    p.Ints(kOfxImageEffectPropSupportsTiles, {1});
    p.Ints(kOfxImageEffectPluginPropSingleInstance, {0});
    p.Strings(kOfxImageEffectPluginRenderThreadSafety, {kOfxImageEffectRenderInstanceSafe});
    p.Ints(kOfxImageEffectPluginPropHostFrameThreading, {0});
}

// Makes new parameter and clip objects instead of sharing them, so each context and instance has
// handles of its own and adding a clip to one leaves the source's list alone. The flag says which
// stage the copy is for, and the clip functions check it.
std::unique_ptr<OfxImageEffectStruct> CopyEffect(const OfxImageEffectStruct& from, bool descriptor) {
    auto effect = std::make_unique<OfxImageEffectStruct>();
    effect->descriptor = descriptor;
    effect->context = from.context;
    effect->props = from.props;
    effect->params.props = from.params.props;
    for (const auto& param : from.params.params) effect->params.params.push_back(std::make_unique<OfxParamStruct>(*param));
    for (const auto& clip : from.clips) effect->clips.push_back(std::make_unique<OfxImageClipStruct>(*clip));
    return effect;
}

}  // namespace

// Lives outside State, so faults raised while ~Host unloads the plug-ins can still be read once
// the host is gone.
std::vector<std::string>& Faults() {
    static std::vector<std::string> faults;
    return faults;
}

// Rows are laid out with `pad` spare bytes after each, and everything starts as 0x5A, so a test
// can look for bytes changed outside the pixels. The origin points into the storage, which
// therefore must not be resized afterwards.
TestImage MakeImage(OfxRectI bounds, const char* depth, const char* components, bool bottomUp, int pad) {
    TestImage image;
    image.bounds = bounds;
    image.depth = depth;
    image.components = components;
    // Any depth other than byte and short is taken as float, 4 bytes a sample; below, components
    // other than RGBA and RGB count as one channel.
    const int sample = std::strcmp(depth, kOfxBitDepthByte) == 0 ? 1 : std::strcmp(depth, kOfxBitDepthShort) == 0 ? 2 : 4;
    const int channels = std::strcmp(components, kOfxImageComponentRGBA) == 0 ? 4
                         : std::strcmp(components, kOfxImageComponentRGB) == 0 ? 3 : 1;
    image.pixelBytes = sample * channels;
    const int width = bounds.x2 - bounds.x1, height = bounds.y2 - bounds.y1;
    const int stride = width * image.pixelBytes + pad;
    // Room for a guard row's worth of bytes before and after.
    image.storage.assign(size_t(stride) * size_t(height + 2) + 64, 0x5A);
    unsigned char* first = image.storage.data() + stride;
    // The origin is the row at y1 in both layouts. For 5 x 4 RGBA bytes with a pad of 12 the
    // stride is 32 and the storage 32 x 6 + 64 = 256 bytes, with the first row in memory at 32.
    // Bottom-up, the origin is at 32 + 3 x 32 = 128 and rowBytes is -32, so y1 + 3 comes back to
    // 32.
    if (bottomUp) {
        image.rowBytes = -stride;
        image.origin = first + ptrdiff_t(height - 1) * stride;
    } else {
        image.rowBytes = stride;
        image.origin = first;
    }
    return image;
}

Host::Host(HostOptions options) : options_(options) {
    gState = new State;
    gState->options = options;
    PropertySet& p = gState->hostProps;
    p.Strings(kOfxPropType, {kOfxTypeImageEffectHost});
    p.Strings(kOfxPropName, {"fx.zova.testhost"});
    p.Strings(kOfxPropLabel, {"ZOVA FX test host"});
    p.Ints(kOfxImageEffectHostPropIsBackground, {1});
    p.Ints(kOfxImageEffectPropSupportsMultipleClipDepths, {0});
    p.Ints(kOfxImageEffectPropSupportsTiles, {1});
    p.Strings(kOfxImageEffectPropSupportedContexts, {kOfxImageEffectContextTransition, kOfxImageEffectContextGeneral});
    p.Strings(kOfxImageEffectPropSupportedPixelDepths, {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat});
    p.Strings(kOfxImageEffectPropSupportedComponents, {kOfxImageComponentRGBA, kOfxImageComponentRGB});
    // Ties the handle and FetchSuite into the record that Load passes to setHost; it lies in
    // State, so the pointer a plug-in keeps is good until the host is destroyed.
    gState->record = {p.handle(), FetchSuite};
}

// The order matters: the unload action is code inside the library, so it runs before the library
// closes, and it may still call suites, so gState goes last. Instances have to be destroyed by the
// test before this.
Host::~Host() {
    for (size_t n = 0; n < plugins_.size(); ++n) {
        if (plugins_[n].loaded) Unload(int(n));
    }
    for (void* library : libraries_) CloseLibrary(library);
    delete gState;
    gState = nullptr;
}

bool Host::LoadBundles(std::string* error) {
    const char* path = std::getenv("OFX_PLUGIN_PATH");
    if (path == nullptr || *path == '\0') {
        *error = "OFX_PLUGIN_PATH is not set";
        return false;
    }
    std::string folders = path;
    size_t start = 0;
    // With ':' as separator, "/a:/b" has 5 characters and gives the pieces 0 to 2 and 3 to 5;
    // start then becomes 6 and ends the loop.
    while (start <= folders.size()) {
        size_t end = folders.find(kPathSeparator, start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        for (const std::string& entry : FolderEntries(folder)) {
            const std::string suffix = ".ofx.bundle";
            // The size test also skips a folder called just ".ofx.bundle" and keeps the
            // subtraction from wrapping below zero.
            if (entry.size() <= suffix.size() || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
            const std::string name = entry.substr(0, entry.size() - suffix.size());
            // The binary carries the bundle's name: Foo.ofx.bundle holds Contents, the
            // architecture's folder, then Foo.ofx.
            const std::string binary = folder + "/" + entry + "/Contents/" + kBundleArch + "/" + name + ".ofx";
            void* library = OpenLibrary(binary, error);
            if (library == nullptr) return false;
            // Kept before the symbols are looked up, so a library that fails the next check is
            // still closed by the destructor.
            libraries_.push_back(library);
            auto count = reinterpret_cast<OfxGetNumberOfPluginsFunction>(LibrarySymbol(library, "OfxGetNumberOfPlugins"));
            auto get = reinterpret_cast<OfxGetPluginFunction>(LibrarySymbol(library, "OfxGetPlugin"));
            if (count == nullptr || get == nullptr) {
                *error = binary + " lacks OfxGetNumberOfPlugins or OfxGetPlugin";
                return false;
            }
            const int n = count();
            for (int i = 0; i < n; ++i) {
                OfxPlugin* record = get(i);
                if (record == nullptr) {
                    *error = binary + ": OfxGetPlugin(" + std::to_string(i) + ") is null";
                    return false;
                }
                // The position in this list is the index n that the other methods take; it runs on
                // across bundles.
                plugins_.push_back({library, record, false, false, nullptr, {}});
            }
        }
    }
    if (plugins_.empty()) *error = std::string("no plug-in in the bundles of ") + path;
    return !plugins_.empty();
}

// Checks the API name and version first, as the rest of the record can only be relied on for an
// API this host speaks. Then setHost comes before the load action, which needs the host to fetch
// suites.
OfxStatus Host::Load(int n) {
    Loaded& p = plugins_[size_t(n)];
    if (std::strcmp(p.record->pluginApi, kOfxImageEffectPluginApi) != 0 || p.record->apiVersion != 1) {
        return kOfxStatErrUnsupported;
    }
    gState->inSetHost = true;
    p.record->setHost(&gState->record);
    gState->inSetHost = false;
    p.hostSet = true;
    gState->loadSent = true;
    const OfxStatus status = p.record->mainEntry(kOfxActionLoad, nullptr, nullptr, nullptr);
    // kOfxStatReplyDefault counts as success, since a plug-in may have nothing to do on load; only
    // a plug-in marked here is sent an unload.
    p.loaded = status == kOfxStatOK || status == kOfxStatReplyDefault;
    return status;
}

OfxStatus Host::Describe(int n) {
    Loaded& p = plugins_[size_t(n)];
    // A repeated call replaces the earlier descriptor. Its context stays empty, which is how
    // ClipDefine recognises this stage.
    p.descriptor = std::make_unique<OfxImageEffectStruct>();
    DeclareEffect(p.descriptor->props);
    return p.record->mainEntry(kOfxActionDescribe, p.descriptor.get(), nullptr, nullptr);
}

// Needs Describe first, whose descriptor it copies. The pointer handed back is not the caller's to
// delete: the plug-in's list of contexts owns the object, and keeps it even when the action fails.
OfxStatus Host::DescribeInContext(int n, const char* context, OfxImageEffectStruct** descriptor) {
    Loaded& p = plugins_[size_t(n)];
    auto effect = CopyEffect(*p.descriptor, true);
    effect->context = context;
    effect->props.Strings(kOfxImageEffectPropContext, {context});
    PropertySet in;
    in.Strings(kOfxImageEffectPropContext, {context});
    const OfxStatus status = p.record->mainEntry(kOfxImageEffectActionDescribeInContext, effect.get(), in.handle(), nullptr);
    *descriptor = effect.get();
    p.contexts.push_back(std::move(effect));
    return status;
}

// Takes a descriptor from DescribeInContext and gives the caller ownership of the instance, also
// when the action failed, so `status` has to be checked. The instance should go through
// DestroyInstance before it is dropped.
std::unique_ptr<OfxImageEffectStruct> Host::CreateInstance(int n, const OfxImageEffectStruct& context, OfxStatus* status) {
    auto instance = CopyEffect(context, false);
    instance->props.Strings(kOfxPropType, {kOfxTypeImageEffectInstance});
    for (auto& param : instance->params.params) {
        param->props.Strings(kOfxPropType, {kOfxTypeParameterInstance});
        // Starts from the default as the plug-in left it, not this host's zeros; the property is
        // always there to find because ParamDefine declares it for each parameter.
        param->value = param->props.Find(kOfxParamPropDefault)->doubles;
    }
    for (auto& clip : instance->clips) {
        // Reports each clip as connected whether or not an image is attached; a clip without one
        // fails only at clipGetImage.
        clip->props.Ints(kOfxImageClipPropConnected, {1});
    }
    *status = plugins_[size_t(n)].record->mainEntry(kOfxActionCreateInstance, instance.get(), nullptr, nullptr);
    return instance;
}

OfxStatus Host::Render(int n, OfxImageEffectStruct* instance, const RenderArgs& args) {
    PropertySet in;
    in.Doubles(kOfxPropTime, {args.time});
    in.Strings(kOfxImageEffectPropFieldToRender, {args.field});
    in.Ints(kOfxImageEffectPropRenderWindow, {args.window.x1, args.window.y1, args.window.x2, args.window.y2});
    in.Doubles(kOfxImageEffectPropRenderScale, {1.0, 1.0});
    in.Ints(kOfxImageEffectPropSequentialRenderStatus, {0});
    in.Ints(kOfxImageEffectPropInteractiveRenderStatus, {0});
    const OfxStatus status = plugins_[size_t(n)].record->mainEntry(kOfxImageEffectActionRender, instance, in.handle(), nullptr);
    // An image must be released before the render action returns. Leftovers are counted in one
    // fault and then dropped, so the next render is not blamed for them.
    if (!gState->images.empty()) {
        Fault("the render kept " + std::to_string(gState->images.size()) + " images unreleased");
        gState->images.clear();
    }
    return status;
}

OfxStatus Host::DestroyInstance(int n, OfxImageEffectStruct* instance) {
    return plugins_[size_t(n)].record->mainEntry(kOfxActionDestroyInstance, instance, nullptr, nullptr);
}

OfxStatus Host::Unload(int n) {
    Loaded& p = plugins_[size_t(n)];
    if (!p.loaded) return kOfxStatOK;
    // Cleared before the action is sent, so neither a second call nor the destructor sends unload
    // again, even if the plug-in reports a failure.
    p.loaded = false;
    return p.record->mainEntry(kOfxActionUnload, nullptr, nullptr, nullptr);
}

// Sends an action as it is, with none of the bookkeeping of the other methods: an unload sent this
// way leaves the plug-in marked as loaded.
OfxStatus Host::Action(int n, const char* action, void* handle, OfxPropertySetHandle in) {
    return plugins_[size_t(n)].record->mainEntry(action, handle, in, nullptr);
}

// Takes effect at the plug-in's next multiThreadNumCPUs, so it can change between renders of one
// instance.
void Host::SetCpus(unsigned int cpus) { gState->options.cpus = cpus; }

int Host::multiThreadCalls() const { return gState->multiThreadCalls; }
int Host::outstandingImages() const { return int(gState->images.size()); }

}  // namespace zova_ofx_host

// Linear between keys and held at the first and last value outside them; the keys have to be in
// ascending time. With keys 0 at time 0 and 1 at time 10, time 3 gives 0 + 3 x (1 - 0) / 10 = 0.3,
// and time 12 gives 1.
std::vector<double> OfxParamStruct::At(double time) const {
    if (keys.empty()) return value;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    for (size_t k = 1; k < keys.size(); ++k) {
        // Stops at the first key not before `time`. The time is then later than key k - 1, so t1 -
        // t0 is above zero even where two keys share a time.
        if (time > keys[k].first) continue;
        const auto& [t0, v0] = keys[k - 1];
        const auto& [t1, v1] = keys[k];
        std::vector<double> v(v0.size());
        for (size_t i = 0; i < v.size(); ++i) v[i] = v0[i] + (time - t0) * (v1[i] - v0[i]) / (t1 - t0);
        return v;
    }
    return keys.back().second;
}

// The pointer found doubles as the API's parameter handle; it stays good while the set grows,
// since the vector moves only the owning pointers.
OfxParamStruct* OfxParamSetStruct::Find(const std::string& name) const {
    for (const auto& p : params) {
        if (p->name == name) return p.get();
    }
    return nullptr;
}

// Names are unique within an effect because ClipDefine refuses a second clip of the same name, so
// the first match is the only one.
OfxImageClipStruct* OfxImageEffectStruct::Find(const std::string& name) const {
    for (const auto& c : clips) {
        if (c->name == name) return c.get();
    }
    return nullptr;
}
