// The host's callback library, loaded from the host's directory for the
// length of one edit or render command.
#pragma once

#include <windows.h>

#include "host_record.h"

namespace zerivodur {

struct HostCallbacks {
    HMODULE library;                     // null when it could not be loaded
    GetCallBackProcAddressFn getProc;    // null when the library lacks it

    // A callback by name; null when the library or the callback is missing.
    void* Fetch(const char* name) const;
};

// The path of callback.dll: the host directory with the name appended as it
// stands (no separator is added). False when there is no directory or the
// path does not fit in MAX_PATH characters with its terminating zero.
bool CallbackLibraryPath(const char* hostDirectory, char (&path)[MAX_PATH]);

HostCallbacks OpenHostCallbacks(const HostRecord& record);
void CloseHostCallbacks(HostCallbacks& callbacks);

}  // namespace zerivodur
