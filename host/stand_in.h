// Controls of the stand-in callback.dll, for the programs that drive the
// plug-in as the host editor would: the zova tool and the tests. The plug-in
// itself sees only GetCallBackProcAddress and the callbacks it hands out.
#pragma once

#include <cstdint>

extern "C" {

// What the stand-in has been asked, since the last StandInReset.
struct StandInLog {
    int32_t lookups;                 // GetCallBackProcAddress calls
    char lastLookups[4][32];         // the first four names asked, in order
    int32_t dialogCalls;             // SetParamsDialog calls
    int32_t dialogCount;             // its arguments, as last passed
    const int32_t* dialogMinimum;
    const int32_t* dialogMaximum;
    const int32_t* dialogDefaults;
    const int32_t* dialogSecondDefaults;
    const char* const* dialogNames;
    const uint32_t* dialogFlags;
    const char* dialogNotice;
    const char* dialogTransition;
    uint32_t* dialogHandleSlot;
    int32_t progressCalls;           // ProgressIndicate calls
    int32_t progressDone, progressTotal;
    int32_t abortCalls;              // TestAbort calls
};

using StandInProgressSink = void(__stdcall*)(int32_t done, int32_t total);

// Forgets the log, the keyframes, the withheld callbacks and the sink.
void __stdcall StandInReset();
const StandInLog* __stdcall StandInGetLog();

// The user's keyframes for parameter 1..4 (Smoothing, Red, Green, Blue):
// `count` pairs of (time, value). Parameters without keyframes get their
// default at times 0 and 1000.
void __stdcall StandInSetKeyframes(int32_t parameter, int32_t count, const int32_t* pairs);

// GetCallBackProcAddress answers null for this callback name from now on.
void __stdcall StandInWithhold(const char* name);

// Called on every ProgressIndicate.
void __stdcall StandInSetProgressSink(StandInProgressSink sink);

}  // extern "C"
