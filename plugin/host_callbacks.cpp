/*
 * Builds the callback library's path, loads it and looks up callbacks through the one export it
 * resolves. A failed step leaves null pointers that Fetch and CloseHostCallbacks accept, so
 * callers need no check in between. Fetched pointers must not be used after the close, which may
 * unload the library.
 */
#include "host_callbacks.h"

#include <cstring>

namespace zerivodur {

namespace {
const char kCallbackLibrary[] = "callback.dll";
}

bool CallbackLibraryPath(const char* hostDirectory, char (&path)[MAX_PATH]) {
    if (hostDirectory == nullptr) return false;
    const size_t length = std::strlen(hostDirectory);
    // sizeof includes the terminating zero, 13 bytes in all, so a directory of up to 247
    // characters fits.
    if (length + sizeof kCallbackLibrary > MAX_PATH) return false;
    std::memcpy(path, hostDirectory, length);
    std::memcpy(path + length, kCallbackLibrary, sizeof kCallbackLibrary);
    return true;
}

void* HostCallbacks::Fetch(const char* name) const {
    return getProc != nullptr ? getProc(name) : nullptr;
}

HostCallbacks OpenHostCallbacks(const HostRecord& record) {
    HostCallbacks callbacks = {nullptr, nullptr};
    char path[MAX_PATH];
    if (!CallbackLibraryPath(record.hostDirectory, path)) return callbacks;
    callbacks.library = LoadLibraryA(path);
    if (callbacks.library != nullptr) {
        callbacks.getProc = reinterpret_cast<GetCallBackProcAddressFn>(
            reinterpret_cast<void*>(GetProcAddress(callbacks.library, "GetCallBackProcAddress")));
    }
    return callbacks;
}

void CloseHostCallbacks(HostCallbacks& callbacks) {
    if (callbacks.library != nullptr) FreeLibrary(callbacks.library);
    callbacks = {nullptr, nullptr};
}

}  // namespace zerivodur
