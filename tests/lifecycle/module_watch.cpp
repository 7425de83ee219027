/*
 * Subscribes a ModuleWatch to the loader's DLL notifications and counts those that name its
 * library. The constructor passes the object's address as the context, OnModuleNotification turns
 * it back into the object, and Notice compares the name and raises a counter. The ntdll functions
 * are looked up at run time; without a subscription cookie_ stays null, which the destructor
 * heeds.
 */
#include "module_watch.h"

#include <cstddef>
#include <cwchar>

namespace zova_test {

namespace {

// The loader's notification records (ntdll), as the 32-bit system lays
// them out.
struct CountedString {
    // For the 11 characters of Tovel32.dll this is 22, which Notice halves again.
    USHORT length;  // bytes, without a terminating zero
    USHORT maximumLength;
    const wchar_t* buffer;
};
struct ModuleNotification {
    ULONG flags;
    const CountedString* fullName;
    const CountedString* baseName;
    void* base;
    ULONG imageSize;
};
static_assert(sizeof(void*) == 4, "the 32-bit loader records");
static_assert(offsetof(CountedString, buffer) == 4, "CountedString.buffer");
static_assert(sizeof(CountedString) == 8, "CountedString");
static_assert(offsetof(ModuleNotification, baseName) == 8, "ModuleNotification.baseName");
static_assert(sizeof(ModuleNotification) == 20, "ModuleNotification");

constexpr ULONG kModuleLoaded = 1;
constexpr ULONG kModuleUnloaded = 2;

using NotificationFn = void(NTAPI*)(ULONG reason, const ModuleNotification* data, void* context);
using RegisterFn = LONG(NTAPI*)(ULONG flags, NotificationFn callback, void* context, void** cookie);
using UnregisterFn = LONG(NTAPI*)(void* cookie);

FARPROC NtdllExport(const char* name) { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name); }

void NTAPI OnModuleNotification(ULONG reason, const ModuleNotification* data, void* context) {
    if (data == nullptr || data->baseName == nullptr) return;
    static_cast<ModuleWatch*>(context)->Notice(reason, data->baseName->buffer,
                                               data->baseName->length);
}

}  // namespace

ModuleWatch::ModuleWatch(const wchar_t* baseName) : baseName_(baseName) {
    auto subscribe = reinterpret_cast<RegisterFn>(
        reinterpret_cast<void*>(NtdllExport("LdrRegisterDllNotification")));
    // A status other than 0 means no subscription, so cookie_ is cleared and the destructor has
    // nothing to undo.
    if (subscribe == nullptr || subscribe(0, OnModuleNotification, this, &cookie_) != 0) {
        cookie_ = nullptr;
    }
}

ModuleWatch::~ModuleWatch() {
    auto unsubscribe = reinterpret_cast<UnregisterFn>(
        reinterpret_cast<void*>(NtdllExport("LdrUnregisterDllNotification")));
    // The loader holds this object's address until this call, so it must come before the object is
    // gone.
    if (cookie_ != nullptr && unsubscribe != nullptr) unsubscribe(cookie_);
}

void ModuleWatch::Notice(unsigned long reason, const wchar_t* name, unsigned nameBytes) {
    const size_t length = nameBytes / sizeof(wchar_t);
    // The lengths are compared first, since _wcsnicmp over a shorter name would accept a mere
    // prefix.
    if (name == nullptr || length != std::wcslen(baseName_) ||
        _wcsnicmp(name, baseName_, length) != 0) {
        return;
    }
    if (reason == kModuleLoaded) InterlockedIncrement(&loads_);
    if (reason == kModuleUnloaded) InterlockedIncrement(&unloads_);
}

}  // namespace zova_test
