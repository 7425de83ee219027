// The stand-in for the host editor's callback.dll: hands out the parameter
// dialog, the progress report and the abort test by name, and records how
// the plug-in used them.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "host_record.h"
#include "stand_in.h"

namespace {

constexpr int kParameters = 4;
constexpr int32_t kBlockHeader = 0x31304B50;  // "PK01", a version mark the plug-in does not read

StandInLog g_log;
std::vector<int32_t> g_keyframes[kParameters];
std::vector<std::string> g_withheld;
StandInProgressSink g_sink = nullptr;

void AppendChannel(std::vector<int32_t>& words, int parameter, int32_t defaultValue) {
    const std::vector<int32_t>& keys = g_keyframes[parameter];
    if (!keys.empty()) {
        words.push_back(int32_t(keys.size() / 2));
        words.insert(words.end(), keys.begin(), keys.end());
    } else {
        // The default over the whole transition, times 0 to 1000.
        words.insert(words.end(), {2, 0, defaultValue, 1000, defaultValue});
    }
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
    std::vector<int32_t> words = {kBlockHeader, channels};
    for (int k = 0; k < channels; ++k) AppendChannel(words, k, defaults[k]);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, words.size() * sizeof(int32_t));
    if (block == nullptr) return 0;
    std::memcpy(GlobalLock(block), words.data(), words.size() * sizeof(int32_t));
    GlobalUnlock(block);
    *paramHandle = uint32_t(reinterpret_cast<uintptr_t>(block));
    return 1;
}

int32_t __stdcall ProgressIndicate(int32_t done, int32_t total) {
    ++g_log.progressCalls;
    g_log.progressDone = done;
    g_log.progressTotal = total;
    if (g_sink != nullptr) g_sink(done, total);
    return 0;
}

int32_t __stdcall TestAbort() {
    ++g_log.abortCalls;
    return 0;
}

bool Withheld(const char* name) {
    for (const std::string& w : g_withheld) {
        if (w == name) return true;
    }
    return false;
}

}  // namespace

extern "C" {

void* __stdcall GetCallBackProcAddress(const char* name) {
    if (g_log.lookups < 4) {
        std::strncpy(g_log.lastLookups[g_log.lookups], name, sizeof g_log.lastLookups[0] - 1);
    }
    ++g_log.lookups;
    if (Withheld(name)) return nullptr;
    if (std::strcmp(name, "SetParamsDialog") == 0) return reinterpret_cast<void*>(SetParamsDialog);
    if (std::strcmp(name, "ProgressIndicate") == 0) return reinterpret_cast<void*>(ProgressIndicate);
    if (std::strcmp(name, "TestAbort") == 0) return reinterpret_cast<void*>(TestAbort);
    return nullptr;
}

void __stdcall StandInReset() {
    g_log = StandInLog{};
    for (auto& k : g_keyframes) k.clear();
    g_withheld.clear();
    g_sink = nullptr;
}

const StandInLog* __stdcall StandInGetLog() { return &g_log; }

void __stdcall StandInSetKeyframes(int32_t parameter, int32_t count, const int32_t* pairs) {
    if (parameter < 1 || parameter > kParameters || count < 0) return;
    g_keyframes[parameter - 1].assign(pairs, pairs + 2 * count);
}

void __stdcall StandInWithhold(const char* name) { g_withheld.emplace_back(name); }

void __stdcall StandInSetProgressSink(StandInProgressSink sink) { g_sink = sink; }

}  // extern "C"
