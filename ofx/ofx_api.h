// The part of the OpenFX image effect API (version 1) that the plug-in and
// its test host use, declared from the API reference: the names, values and
// layouts are the API's, so a host built against the reference's own files
// and this plug-in agree on every byte. Only what the code uses is here.
#pragma once

#include <cstddef>

extern "C" {

// --- Core -------------------------------------------------------------------

typedef struct OfxPropertySetStruct* OfxPropertySetHandle;
// Each handle points to its own struct type that is never defined, so the compiler rejects a clip
// passed as a parameter, and the plug-in can only hand handles back to the host. An image has no
// handle type here: clipGetImage returns it as a property set.
typedef struct OfxImageEffectStruct* OfxImageEffectHandle;
typedef struct OfxImageClipStruct* OfxImageClipHandle;
typedef struct OfxParamStruct* OfxParamHandle;
typedef struct OfxParamSetStruct* OfxParamSetHandle;
typedef struct OfxImageMemoryStruct* OfxImageMemoryHandle;
typedef struct OfxMutex* OfxMutexHandle;
// A plain int, so the compiler does not tell a status from any other number. Compare with
// kOfxStatOK by name: success is 0, which reads as false in a bare condition.
typedef int OfxStatus;
// Time is counted in frames and may fall between two of them, such as 10.5.
typedef double OfxTime;

// The upper edges are exclusive: {0, 0, 1920, 1080} is 1920 by 1080 pixels, and its last pixel is
// (1919, 1079). Width is x2 - x1, and rows count upwards from the bottom.
struct OfxRectI {
    int x1, y1, x2, y2;
};
// The same corners in doubles, for regions that need not end on whole pixels, as in clipGetImage
// and clipGetRegionOfDefinition.
struct OfxRectD {
    double x1, y1, x2, y2;
};
struct OfxRangeD {
    double min, max;
};

// The host hands this over through OfxPlugin::setHost. Its `host` member is the property set to
// pass back as the first argument of fetchSuite.
typedef struct OfxHost {
    OfxPropertySetHandle host;
    // Returns an untyped pointer, so the caller must cast it to the struct that matches both the
    // name and the version asked for. The V1 structs below go with version 1. Null means the host
    // does not offer that suite.
    const void* (*fetchSuite)(OfxPropertySetHandle host, const char* suiteName, int suiteVersion);
} OfxHost;

// A function type, not a pointer, which is why mainEntry below is declared with a star. One entry
// serves every action: `action` is text to compare, and what `handle` points to depends on it.
typedef OfxStatus(OfxPluginEntryPoint)(const char* action, const void* handle,
                                       OfxPropertySetHandle inArgs, OfxPropertySetHandle outArgs);

// The host reads this struct straight from the plug-in's memory, so the object and its strings
// must outlive the call that returned it. After apiVersion come 4 bytes of padding that put
// pluginIdentifier at offset 16.
typedef struct OfxPlugin {
    const char* pluginApi;
    int apiVersion;
    const char* pluginIdentifier;
    unsigned int pluginVersionMajor;
    unsigned int pluginVersionMinor;
    // The host calls this before the first action, so mainEntry can rely on the stored pointer
    // when it loads the suites.
    void (*setHost)(OfxHost* host);
    OfxPluginEntryPoint* mainEntry;
} OfxPlugin;

// The two functions every plug-in binary exports.
typedef int (*OfxGetNumberOfPluginsFunction)(void);
// nth runs from 0 to one less than the number the other function returned.
typedef OfxPlugin* (*OfxGetPluginFunction)(int nth);

// --- Property suite -----------------------------------------------------------

typedef struct OfxPropertySuiteV1 {
    // `index` picks one value of a property that can hold several; a single value sits at 0. In
    // this suite the order of the members is the binary interface: the host fills in the table by
    // position, so none may be moved, added or dropped.
    OfxStatus (*propSetPointer)(OfxPropertySetHandle properties, const char* property, int index,
                                void* value);
    OfxStatus (*propSetString)(OfxPropertySetHandle properties, const char* property, int index,
                               const char* value);
    OfxStatus (*propSetDouble)(OfxPropertySetHandle properties, const char* property, int index,
                               double value);
    OfxStatus (*propSetInt)(OfxPropertySetHandle properties, const char* property, int index,
                            int value);
    // The N forms write values 0 to count - 1 in one call. Describe sets its three depths this
    // way, so `value` must hold at least `count` entries.
    OfxStatus (*propSetPointerN)(OfxPropertySetHandle properties, const char* property, int count,
                                 void* const* value);
    OfxStatus (*propSetStringN)(OfxPropertySetHandle properties, const char* property, int count,
                                const char* const* value);
    OfxStatus (*propSetDoubleN)(OfxPropertySetHandle properties, const char* property, int count,
                                const double* value);
    OfxStatus (*propSetIntN)(OfxPropertySetHandle properties, const char* property, int count,
                             const int* value);
    OfxStatus (*propGetPointer)(OfxPropertySetHandle properties, const char* property, int index,
                                void** value);
    // The string still belongs to the host although its type is not const: do not change or free
    // it, and copy it if it is needed later.
    OfxStatus (*propGetString)(OfxPropertySetHandle properties, const char* property, int index,
                               char** value);
    OfxStatus (*propGetDouble)(OfxPropertySetHandle properties, const char* property, int index,
                               double* value);
    OfxStatus (*propGetInt)(OfxPropertySetHandle properties, const char* property, int index,
                            int* value);
    OfxStatus (*propGetPointerN)(OfxPropertySetHandle properties, const char* property, int count,
                                 void** value);
    OfxStatus (*propGetStringN)(OfxPropertySetHandle properties, const char* property, int count,
                                char** value);
    OfxStatus (*propGetDoubleN)(OfxPropertySetHandle properties, const char* property, int count,
                                double* value);
    OfxStatus (*propGetIntN)(OfxPropertySetHandle properties, const char* property, int count,
                             int* value);
    OfxStatus (*propReset)(OfxPropertySetHandle properties, const char* property);
    // Gives the number of values a property holds, which sizes the array for an N getter.
    OfxStatus (*propGetDimension)(OfxPropertySetHandle properties, const char* property,
                                  int* count);
} OfxPropertySuiteV1;

// --- Image effect suite ---------------------------------------------------------

typedef struct OfxImageEffectSuiteV1 {
    OfxStatus (*getPropertySet)(OfxImageEffectHandle imageEffect, OfxPropertySetHandle* propHandle);
    OfxStatus (*getParamSet)(OfxImageEffectHandle imageEffect, OfxParamSetHandle* paramSet);
    // For describing only: it creates the clip's description and returns the property set to fill
    // in. clipGetHandle below finds the real clip of an instance by the same name.
    OfxStatus (*clipDefine)(OfxImageEffectHandle imageEffect, const char* name,
                            OfxPropertySetHandle* propertySet);
    OfxStatus (*clipGetHandle)(OfxImageEffectHandle imageEffect, const char* name,
                               OfxImageClipHandle* clip, OfxPropertySetHandle* propertySet);
    OfxStatus (*clipGetPropertySet)(OfxImageClipHandle clip, OfxPropertySetHandle* propHandle);
    // Each image fetched must be given back with clipReleaseImage, on error paths too. The
    // returned set carries the pixel pointer, bounds and row bytes, and none of them may be used
    // after the release. A null region leaves the choice of area to the host.
    OfxStatus (*clipGetImage)(OfxImageClipHandle clip, OfxTime time, const OfxRectD* region,
                              OfxPropertySetHandle* imageHandle);
    OfxStatus (*clipReleaseImage)(OfxPropertySetHandle imageHandle);
    OfxStatus (*clipGetRegionOfDefinition)(OfxImageClipHandle clip, OfxTime time,
                                           OfxRectD* bounds);
    // Not a status: nonzero means stop rendering, 0 means carry on. Comparing it with kOfxStatOK
    // would happen to test for "carry on".
    int (*abort)(OfxImageEffectHandle imageEffect);
    // The handle is not an address. Lock it to get a pointer, unlock it when done with the
    // pointer, and free it at the end.
    OfxStatus (*imageMemoryAlloc)(OfxImageEffectHandle instanceHandle, size_t nBytes,
                                  OfxImageMemoryHandle* memoryHandle);
    OfxStatus (*imageMemoryFree)(OfxImageMemoryHandle memoryHandle);
    OfxStatus (*imageMemoryLock)(OfxImageMemoryHandle memoryHandle, void** returnedPtr);
    OfxStatus (*imageMemoryUnlock)(OfxImageMemoryHandle memoryHandle);
} OfxImageEffectSuiteV1;

// --- Parameter suite --------------------------------------------------------------

typedef struct OfxParameterSuiteV1 {
    // Describing a parameter works like clipDefine: the type and name go in, and the property set
    // to fill in comes out.
    OfxStatus (*paramDefine)(OfxParamSetHandle paramSet, const char* paramType, const char* name,
                             OfxPropertySetHandle* propertySet);
    OfxStatus (*paramGetHandle)(OfxParamSetHandle paramSet, const char* name, OfxParamHandle* param,
                                OfxPropertySetHandle* propertySet);
    OfxStatus (*paramSetGetPropertySet)(OfxParamSetHandle paramSet,
                                        OfxPropertySetHandle* propHandle);
    OfxStatus (*paramGetPropertySet)(OfxParamHandle param, OfxPropertySetHandle* propHandle);
    // The compiler cannot check the variable arguments. They must be pointers that match the
    // parameter's type: one double* for a Double, three for an RGB. A float* here would write past
    // its target.
    OfxStatus (*paramGetValue)(OfxParamHandle paramHandle, ...);
    // The form for an animated parameter during a render: it asks for the value at the frame being
    // rendered, not at the host's current time.
    OfxStatus (*paramGetValueAtTime)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetDerivative)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetIntegral)(OfxParamHandle paramHandle, OfxTime time1, OfxTime time2, ...);
    // Takes values, not pointers. A float argument is promoted to double, but an int is not, so
    // write 1.0 rather than 1 for a Double.
    OfxStatus (*paramSetValue)(OfxParamHandle paramHandle, ...);
    OfxStatus (*paramSetValueAtTime)(OfxParamHandle paramHandle, OfxTime time, ...);
    OfxStatus (*paramGetNumKeys)(OfxParamHandle paramHandle, unsigned int* numberOfKeys);
    // nthKey counts from 0 and must be below the number paramGetNumKeys gives.
    OfxStatus (*paramGetKeyTime)(OfxParamHandle paramHandle, unsigned int nthKey, OfxTime* time);
    // The sign of `direction` picks the search: negative for a key before `time`, 0 for one at it,
    // positive for one after.
    OfxStatus (*paramGetKeyIndex)(OfxParamHandle paramHandle, OfxTime time, int direction,
                                  int* index);
    OfxStatus (*paramDeleteKey)(OfxParamHandle paramHandle, OfxTime time);
    OfxStatus (*paramDeleteAllKeys)(OfxParamHandle paramHandle);
    OfxStatus (*paramCopy)(OfxParamHandle paramTo, OfxParamHandle paramFrom, OfxTime dstOffset,
                           const OfxRangeD* frameRange);
    // Changes between paramEditBegin and paramEditEnd form one step to undo, so each begin needs
    // its end.
    OfxStatus (*paramEditBegin)(OfxParamSetHandle paramSet, const char* name);
    OfxStatus (*paramEditEnd)(OfxParamSetHandle paramSet);
} OfxParameterSuiteV1;

// --- Multi-thread suite ------------------------------------------------------------

typedef void(OfxThreadFunctionV1)(unsigned int threadIndex, unsigned int threadMax,
                                  void* customArg);

// The plug-in borrows the host's threads through this suite instead of starting its own.
typedef struct OfxMultiThreadSuiteV1 {
    // Runs func on up to nThreads threads and returns when they have all finished, so customArg
    // may point to the caller's stack. Work must be divided by the threadMax that func receives,
    // not by nThreads: with 1080 rows and a threadMax of 4, index 1 takes rows 270 to 539.
    OfxStatus (*multiThread)(OfxThreadFunctionV1 func, unsigned int nThreads, void* customArg);
    OfxStatus (*multiThreadNumCPUs)(unsigned int* nCPUs);
    OfxStatus (*multiThreadIndex)(unsigned int* threadIndex);
    // Like abort, this returns a truth value and not an OfxStatus.
    int (*multiThreadIsSpawnedThread)(void);
    // lockCount is the number of locks the new mutex starts with, so 0 creates it unlocked.
    OfxStatus (*mutexCreate)(OfxMutexHandle* mutex, int lockCount);
    OfxStatus (*mutexDestroy)(const OfxMutexHandle mutex);
    OfxStatus (*mutexLock)(const OfxMutexHandle mutex);
    OfxStatus (*mutexUnLock)(const OfxMutexHandle mutex);
    // Does not wait: a mutex held elsewhere gives a status other than kOfxStatOK, and then there
    // is nothing to unlock.
    OfxStatus (*mutexTryLock)(const OfxMutexHandle mutex);
} OfxMultiThreadSuiteV1;

}  // extern "C"

// The layouts, on the 64-bit systems the plug-in is built for (x86-64 Linux
// and 64-bit Windows: pointers of 8 bytes, int of 4).
static_assert(sizeof(void*) == 8 && sizeof(int) == 4, "an LP64 or LLP64 system");
// Four ints make 16 bytes and four doubles 32, which leaves no room for padding.
static_assert(sizeof(OfxRectI) == 16 && sizeof(OfxRectD) == 32, "the rectangles");
static_assert(sizeof(OfxHost) == 16 && offsetof(OfxHost, fetchSuite) == 8, "OfxHost");
// The offsets show the padding: apiVersion ends at 12, yet pluginIdentifier starts at 16. The two
// version numbers then share the 8 bytes from 24 to 31.
static_assert(offsetof(OfxPlugin, apiVersion) == 8 && offsetof(OfxPlugin, pluginIdentifier) == 16 &&
                  offsetof(OfxPlugin, pluginVersionMajor) == 24 &&
                  offsetof(OfxPlugin, pluginVersionMinor) == 28 &&
                  offsetof(OfxPlugin, setHost) == 32 && offsetof(OfxPlugin, mainEntry) == 40 &&
                  sizeof(OfxPlugin) == 48,
              "OfxPlugin");
// The size catches a missing or extra function, and the offsets catch one that moved across a
// checked point. Eight setters come first, so propGetPointer stands at byte 64.
static_assert(sizeof(OfxPropertySuiteV1) == 18 * 8 &&
                  offsetof(OfxPropertySuiteV1, propGetPointer) == 8 * 8 &&
                  offsetof(OfxPropertySuiteV1, propGetDimension) == 17 * 8,
              "OfxPropertySuiteV1: 18 functions");
// clipGetImage at byte 40 and abort at 64 pin the middle of the table; the last function at 96
// ends it at 104.
static_assert(sizeof(OfxImageEffectSuiteV1) == 13 * 8 &&
                  offsetof(OfxImageEffectSuiteV1, clipGetImage) == 5 * 8 &&
                  offsetof(OfxImageEffectSuiteV1, abort) == 8 * 8 &&
                  offsetof(OfxImageEffectSuiteV1, imageMemoryUnlock) == 12 * 8,
              "OfxImageEffectSuiteV1: 13 functions");
static_assert(sizeof(OfxParameterSuiteV1) == 18 * 8 &&
                  offsetof(OfxParameterSuiteV1, paramGetValueAtTime) == 5 * 8 &&
                  offsetof(OfxParameterSuiteV1, paramEditEnd) == 17 * 8,
              "OfxParameterSuiteV1: 18 functions");
// Nine pointers take 72 bytes, with the last one at 64.
static_assert(sizeof(OfxMultiThreadSuiteV1) == 9 * 8 &&
                  offsetof(OfxMultiThreadSuiteV1, multiThreadIsSpawnedThread) == 3 * 8 &&
                  offsetof(OfxMultiThreadSuiteV1, mutexTryLock) == 8 * 8,
              "OfxMultiThreadSuiteV1: 9 functions");

// --- Status codes -------------------------------------------------------------------

constexpr OfxStatus kOfxStatOK = 0;
// A general failure, used in describe.cpp when a call reports success but returns no property set.
constexpr OfxStatus kOfxStatFailed = 1;
constexpr OfxStatus kOfxStatErrFatal = 2;
constexpr OfxStatus kOfxStatErrUnknown = 3;
// Describe and DescribeInContext answer with this when the suites are not loaded.
constexpr OfxStatus kOfxStatErrMissingHostFeature = 4;
// DescribeInContext returns this for a context other than Transition and General.
constexpr OfxStatus kOfxStatErrUnsupported = 5;
constexpr OfxStatus kOfxStatErrExists = 6;
constexpr OfxStatus kOfxStatErrFormat = 7;
constexpr OfxStatus kOfxStatErrMemory = 8;
constexpr OfxStatus kOfxStatErrBadHandle = 9;
constexpr OfxStatus kOfxStatErrBadIndex = 10;
constexpr OfxStatus kOfxStatErrValue = 11;
constexpr OfxStatus kOfxStatReplyYes = 12;
constexpr OfxStatus kOfxStatReplyNo = 13;
// Tells the host that the plug-in did not handle the action and the host's default applies. It is
// not an error, though it is not kOfxStatOK either.
constexpr OfxStatus kOfxStatReplyDefault = 14;
// Far outside the run from 0 to 14, so a status must not be used as an index into a table.
constexpr OfxStatus kOfxStatErrImageFormat = 1000;

// --- Names -----------------------------------------------------------------------------

#define kOfxImageEffectPluginApi "OfxImageEffectPluginAPI"
// Goes into OfxPlugin::apiVersion next to the API name. Suite versions are separate numbers,
// passed to fetchSuite.
constexpr int kOfxImageEffectPluginApiVersion = 1;

// The suite names carry no version; the V1 of the struct names is given as fetchSuite's
// suiteVersion.
#define kOfxPropertySuite "OfxPropertySuite"
#define kOfxImageEffectSuite "OfxImageEffectSuite"
#define kOfxParameterSuite "OfxParameterSuite"
#define kOfxMultiThreadSuite "OfxMultiThreadSuite"

// Actions.
#define kOfxActionLoad "OfxActionLoad"
// Describe comes after Load and before any DescribeInContext, and instances are created only after
// both.
#define kOfxActionDescribe "OfxActionDescribe"
#define kOfxActionUnload "OfxActionUnload"
#define kOfxActionCreateInstance "OfxActionCreateInstance"
#define kOfxActionDestroyInstance "OfxActionDestroyInstance"
#define kOfxImageEffectActionDescribeInContext "OfxImageEffectActionDescribeInContext"
#define kOfxImageEffectActionRender "OfxImageEffectActionRender"
#define kOfxImageEffectActionBeginSequenceRender "OfxImageEffectActionBeginSequenceRender"
#define kOfxImageEffectActionEndSequenceRender "OfxImageEffectActionEndSequenceRender"
#define kOfxImageEffectActionGetRegionOfDefinition "OfxImageEffectActionGetRegionOfDefinition"
#define kOfxImageEffectActionGetClipPreferences "OfxImageEffectActionGetClipPreferences"

// Properties of every object.
#define kOfxPropType "OfxPropType"
#define kOfxPropName "OfxPropName"
#define kOfxPropLabel "OfxPropLabel"
#define kOfxPropShortLabel "OfxPropShortLabel"
#define kOfxPropLongLabel "OfxPropLongLabel"
#define kOfxPropTime "OfxPropTime"
#define kOfxPropPluginDescription "OfxPropPluginDescription"

// Properties of the effect.
#define kOfxImageEffectPluginPropGrouping "OfxImageEffectPluginPropGrouping"
#define kOfxImageEffectPropSupportedContexts "OfxImageEffectPropSupportedContexts"
#define kOfxImageEffectPropSupportedPixelDepths "OfxImageEffectPropSupportedPixelDepths"
#define kOfxImageEffectPropSupportedComponents "OfxImageEffectPropSupportedComponents"
// The text lacks the "Supports" of the macro's name. Hosts match the text, so it must not be made
// to agree with the name.
#define kOfxImageEffectPropSupportsMultipleClipDepths "OfxImageEffectPropMultipleClipDepths"
#define kOfxImageEffectPropSupportsTiles "OfxImageEffectPropSupportsTiles"
#define kOfxImageEffectPluginPropFieldRenderTwiceAlways "OfxImageEffectPluginPropFieldRenderTwiceAlways"
#define kOfxImageEffectPluginRenderThreadSafety "OfxImageEffectPluginRenderThreadSafety"
#define kOfxImageEffectPluginPropHostFrameThreading "OfxImageEffectPluginPropHostFrameThreading"
#define kOfxImageEffectPluginPropSingleInstance "OfxImageEffectPluginPropSingleInstance"
#define kOfxImageEffectPropContext "OfxImageEffectPropContext"
#define kOfxImageEffectRenderFullySafe "OfxImageEffectRenderFullySafe"

#define kOfxImageEffectContextGeneral "OfxImageEffectContextGeneral"
#define kOfxImageEffectContextTransition "OfxImageEffectContextTransition"

// Clips and images.
#define kOfxImageEffectOutputClipName "Output"
// The clip names are fixed by the Transition context, so the host finds the two sources by exactly
// these texts. Labels can change freely, these cannot.
#define kOfxImageEffectTransitionSourceFromClipName "SourceFrom"
#define kOfxImageEffectTransitionSourceToClipName "SourceTo"
#define kOfxImageEffectTransitionParamName "Transition"
#define kOfxImageClipPropOptional "OfxImageClipPropOptional"
#define kOfxImageClipPropFieldExtraction "OfxImageClipPropFieldExtraction"
#define kOfxImageEffectPropPixelDepth "OfxImageEffectPropPixelDepth"
#define kOfxImageEffectPropComponents "OfxImageEffectPropComponents"
#define kOfxImagePropData "OfxImagePropData"
#define kOfxImagePropBounds "OfxImagePropBounds"
// The step in bytes from one row to the next. It can exceed width times pixel size, and it can be
// negative, so keep it signed. Row y starts at data + (y - y1) * rowBytes, with y1 taken from the
// bounds.
#define kOfxImagePropRowBytes "OfxImagePropRowBytes"
#define kOfxImagePropField "OfxImagePropField"
#define kOfxBitDepthByte "OfxBitDepthByte"
// Unsigned 16-bit samples where 65535 is full intensity; byte uses 255 and float 1.0.
#define kOfxBitDepthShort "OfxBitDepthShort"
#define kOfxBitDepthFloat "OfxBitDepthFloat"
#define kOfxImageComponentRGBA "OfxImageComponentRGBA"
#define kOfxImageComponentRGB "OfxImageComponentRGB"

// Rendering.
#define kOfxImageEffectPropRenderWindow "OfxImageEffectPropRenderWindow"
#define kOfxImageEffectPropFieldToRender "OfxImageEffectPropFieldToRender"
#define kOfxImageEffectPropRegionOfDefinition "OfxImageEffectPropRegionOfDefinition"
// The field macros say "ImageField" but their texts say only "Field", so a text built from the
// macro's name would not match.
#define kOfxImageFieldNone "OfxFieldNone"
#define kOfxImageFieldLower "OfxFieldLower"
#define kOfxImageFieldUpper "OfxFieldUpper"
#define kOfxImageFieldBoth "OfxFieldBoth"

// Parameters.
#define kOfxParamTypeDouble "OfxParamTypeDouble"
#define kOfxParamTypeRGB "OfxParamTypeRGB"
// Default, minimum and maximum take as many values as the parameter has: one for a Double, three
// for an RGB.
#define kOfxParamPropDefault "OfxParamPropDefault"
#define kOfxParamPropMin "OfxParamPropMin"
#define kOfxParamPropMax "OfxParamPropMax"
// The display limits only shape the control; kOfxParamPropMin and kOfxParamPropMax bound the value
// itself.
#define kOfxParamPropDisplayMin "OfxParamPropDisplayMin"
#define kOfxParamPropDisplayMax "OfxParamPropDisplayMax"
#define kOfxParamPropAnimates "OfxParamPropAnimates"
#define kOfxParamPropHint "OfxParamPropHint"
#define kOfxParamPropScriptName "OfxParamPropScriptName"

// What a host sets (the project's test host uses them).
#define kOfxTypeImageEffectHost "OfxTypeImageEffectHost"
#define kOfxTypeImageEffect "OfxTypeImageEffect"
#define kOfxTypeImageEffectInstance "OfxTypeImageEffectInstance"
#define kOfxTypeClip "OfxTypeClip"
#define kOfxTypeImage "OfxTypeImage"
#define kOfxTypeParameter "OfxTypeParameter"
#define kOfxTypeParameterInstance "OfxTypeParameterInstance"
#define kOfxParamPropType "OfxParamPropType"
#define kOfxParamPropDoubleType "OfxParamPropDoubleType"
#define kOfxParamDoubleTypePlain "OfxParamDoubleTypePlain"
#define kOfxImageClipPropIsMask "OfxImageClipPropIsMask"
#define kOfxImageClipPropConnected "OfxImageClipPropConnected"
#define kOfxImageEffectPropTemporalClipAccess "OfxImageEffectPropTemporalClipAccess"
#define kOfxImageEffectPropRenderScale "OfxImageEffectPropRenderScale"
#define kOfxImageEffectPropSequentialRenderStatus "OfxImageEffectPropSequentialRenderStatus"
#define kOfxImageEffectPropInteractiveRenderStatus "OfxImageEffectPropInteractiveRenderStatus"
#define kOfxImageEffectPropPreMultiplication "OfxImageEffectPropPreMultiplication"
// Here too the text differs from the macro: it has "Alpha", and a small m in "Premultiplied".
#define kOfxImageUnPreMultiplied "OfxImageAlphaUnPremultiplied"
#define kOfxImagePropPixelAspectRatio "OfxImagePropPixelAspectRatio"
#define kOfxImagePropRegionOfDefinition "OfxImagePropRegionOfDefinition"
#define kOfxImagePropUniqueIdentifier "OfxImagePropUniqueIdentifier"
#define kOfxImageComponentAlpha "OfxImageComponentAlpha"
#define kOfxImageFieldDoubled "OfxFieldDoubled"
#define kOfxImageEffectHostPropIsBackground "OfxImageEffectHostPropIsBackground"
#define kOfxImageEffectRenderInstanceSafe "OfxImageEffectRenderInstanceSafe"
