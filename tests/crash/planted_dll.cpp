// A DLL whose DllMain faults on the call that the environment variable
// ZOVA_PLANTED_DLLMAIN names ("process attach", "process detach", "thread
// attach" or "thread detach"), for the planted faults; otherwise it does
// nothing.
#include <windows.h>

namespace {

bool Planted(const char* call) {
    char wanted[32];
    const DWORD n = GetEnvironmentVariableA("ZOVA_PLANTED_DLLMAIN", wanted, sizeof wanted);
    return n > 0 && n < sizeof wanted && lstrcmpA(wanted, call) == 0;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    // By the value of `reason`: DLL_PROCESS_DETACH 0 ... DLL_THREAD_DETACH 3.
    static const char* const kCalls[] = {"process detach", "process attach", "thread attach", "thread detach"};
    if (reason < 4 && Planted(kCalls[reason])) *static_cast<volatile int*>(nullptr) = 1;
    return TRUE;
}
