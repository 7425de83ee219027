// The stand-in for the host editor's callback.dll: hands out the parameter
// dialog, the progress report and the abort test by name, and records how
// the plug-in used them.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "host_record.h"
#include "stand_in.h"

// The plug-in loads and frees this library for every frame it renders, so
// it keeps nothing past its unload. It uses none of the C++ library's
// containers or strings: whatever can throw links the C++ library's
// emergency exception pool, whose lock (a semaphore) and arena are made when
// the library is loaded and never given back: one handle and tens of
// kilobytes of heap at every load.
//
// The plug-in may render several frames at once (the zova tool does), so
// what a render calls (the lookup, ProgressIndicate, TestAbort) counts with
// interlocked operations; the driving program's controls are for before and
// after rendering.

namespace {

constexpr int kParameters = 4;
constexpr int32_t kBlockHeader = 0x31304B50;  // "PK01", a version mark the plug-in does not read

// The keyframes the driving program gave for one parameter, in the process
// heap: `count` pairs of (time, value).
struct Channel {
    int32_t* pairs;
    int32_t count;
};

StandInLog g_log;
Channel g_keyframes[kParameters];
StandInProgressSink g_sink = nullptr;

// Adds one to a counter of the log and gives what it held before.
int32_t Count(int32_t* counter) {
    static_assert(sizeof(LONG) == sizeof(int32_t), "the log's counters are LONGs");
    return int32_t(InterlockedIncrement(reinterpret_cast<volatile LONG*>(counter))) - 1;
}

void Store(int32_t* word, int32_t value) {
    InterlockedExchange(reinterpret_cast<volatile LONG*>(word), LONG(value));
}

void ForgetKeyframes(Channel& channel) {
    if (channel.pairs != nullptr) HeapFree(GetProcessHeap(), 0, channel.pairs);
    channel = {nullptr, 0};
}

// Words of one channel in the parameter block: n, then n (time, value) pairs.
uint32_t ChannelWords(int parameter) {
    const int32_t n = g_keyframes[parameter].count;
    return 1 + 2 * uint32_t(n > 0 ? n : 2);
}

int32_t* WriteChannel(int32_t* out, int parameter, int32_t defaultValue) {
    const Channel& keys = g_keyframes[parameter];
    if (keys.count > 0) {
        *out++ = keys.count;
        std::memcpy(out, keys.pairs, sizeof(int32_t) * 2 * size_t(keys.count));
        return out + 2 * keys.count;
    }
    // The default over the whole transition, times 0 to 1000.
    const int32_t whole[] = {2, 0, defaultValue, 1000, defaultValue};
    std::memcpy(out, whole, sizeof whole);
    return out + 5;
}

// Stands in for the editor's dialog: the user's answer is the keyframes the
// driving program set, or the defaults. The block goes where the plug-in
// asked, in movable global memory, channels in the parameter table's order.
int32_t __stdcall SetParamsDialog(int32_t count, const int32_t* minimum, const int32_t* maximum,
                                  const int32_t* defaults, const int32_t* secondDefaults,
                                  const char* const* names, const uint32_t* flags,
                                  const char* notice, const char* transition,
                                  uint32_t* paramHandle) {
    ++g_log.dialogCalls;
    g_log.dialogCount = count;
    g_log.dialogMinimum = minimum;
    g_log.dialogMaximum = maximum;
    g_log.dialogDefaults = defaults;
    g_log.dialogSecondDefaults = secondDefaults;
    g_log.dialogNames = names;
    g_log.dialogFlags = flags;
    g_log.dialogNotice = notice;
    g_log.dialogTransition = transition;
    g_log.dialogHandleSlot = paramHandle;

    const int channels = count < 0 ? 0 : count > kParameters ? kParameters : count;
    uint32_t words = 2;
    for (int k = 0; k < channels; ++k) words += ChannelWords(k);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, words * sizeof(int32_t));
    if (block == nullptr) return 0;
    auto* out = static_cast<int32_t*>(GlobalLock(block));
    *out++ = kBlockHeader;
    *out++ = channels;
    for (int k = 0; k < channels; ++k) out = WriteChannel(out, k, defaults[k]);
    GlobalUnlock(block);
    *paramHandle = uint32_t(reinterpret_cast<uintptr_t>(block));
    return 1;
}

int32_t __stdcall ProgressIndicate(int32_t done, int32_t total) {
    Count(&g_log.progressCalls);
    Store(&g_log.progressDone, done);
    Store(&g_log.progressTotal, total);
    if (g_sink != nullptr) g_sink(done, total);
    return 0;
}

int32_t __stdcall TestAbort() {
    Count(&g_log.abortCalls);
    return 0;
}

// What GetCallBackProcAddress hands out, and whether the driving program
// has had it withheld.
struct Callback {
    const char* name;
    void* function;
    bool withheld;
};

Callback g_callbacks[] = {
    {"SetParamsDialog", reinterpret_cast<void*>(SetParamsDialog), false},
    {"ProgressIndicate", reinterpret_cast<void*>(ProgressIndicate), false},
    {"TestAbort", reinterpret_cast<void*>(TestAbort), false},
};

Callback* FindCallback(const char* name) {
    for (Callback& c : g_callbacks) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}

}  // namespace

extern "C" {

void* __stdcall GetCallBackProcAddress(const char* name) {
    const int32_t lookup = Count(&g_log.lookups);
    if (lookup < 4) std::strncpy(g_log.lastLookups[lookup], name, sizeof g_log.lastLookups[0] - 1);
    const Callback* callback = FindCallback(name);
    return callback != nullptr && !callback->withheld ? callback->function : nullptr;
}

void __stdcall StandInReset() {
    g_log = StandInLog{};
    for (Channel& channel : g_keyframes) ForgetKeyframes(channel);
    for (Callback& c : g_callbacks) c.withheld = false;
    g_sink = nullptr;
}

const StandInLog* __stdcall StandInGetLog() { return &g_log; }

void __stdcall StandInSetKeyframes(int32_t parameter, int32_t count, const int32_t* pairs) {
    if (parameter < 1 || parameter > kParameters || count < 0) return;
    Channel& channel = g_keyframes[parameter - 1];
    if (count == 0) {
        ForgetKeyframes(channel);
        return;
    }
    if (pairs == nullptr) return;
    // Pairs beyond what a 32-bit process can hold are refused, and a heap
    // that refuses keeps the keyframes given before.
    if (size_t(count) > SIZE_MAX / (2 * sizeof(int32_t))) return;
    const size_t bytes = 2 * sizeof(int32_t) * size_t(count);
    auto* copy = static_cast<int32_t*>(HeapAlloc(GetProcessHeap(), 0, bytes));
    if (copy == nullptr) return;
    std::memcpy(copy, pairs, bytes);
    ForgetKeyframes(channel);
    channel = {copy, count};
}

// Only the callbacks handed out can be withheld: any other name is answered
// null anyway.
void __stdcall StandInWithhold(const char* name) {
    if (Callback* callback = FindCallback(name)) callback->withheld = true;
}

void __stdcall StandInSetProgressSink(StandInProgressSink sink) { g_sink = sink; }

}  // extern "C"

// The keyframes go with the library.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_DETACH) StandInReset();
    return TRUE;
}
