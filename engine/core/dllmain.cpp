// The library entry point: counts processes and threads in the shared words
// and lets the first process on the machine run the one-time set-up.
#include <windows.h>

#include "library.h"
#include "processor.h"
#include "settings.h"
#include "zova32.h"

namespace zova {

HINSTANCE engineInstance = nullptr;

void RunFirstProcessSetup() {
    DetectProcessor();
    ReadSettings();
}

namespace {

void OnProcessAttach(HINSTANCE instance) {
    engineInstance = instance;
    if (Processes == 0) RunFirstProcessSetup();
    InterlockedIncrement(&Processes);
}

void OnProcessDetach() { InterlockedDecrement(&Processes); }

}  // namespace
}  // namespace zova

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH: zova::OnProcessAttach(instance); break;
        case DLL_PROCESS_DETACH: zova::OnProcessDetach(); break;
        case DLL_THREAD_ATTACH: InterlockedIncrement(&Threads); break;
        case DLL_THREAD_DETACH: InterlockedDecrement(&Threads); break;
    }
    return TRUE;
}
