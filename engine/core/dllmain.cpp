// The library entry point: counts processes and threads in the shared words
// and lets the first process on the machine run the one-time set-up.
#include <windows.h>

#include "library.h"
#include "processor.h"
#include "settings.h"
#include "system_info.h"
#include "zova32.h"

namespace zova {

HINSTANCE engineInstance = nullptr;

void RunFirstProcessSetup() {
    DetectProcessor();
    // Before the settings, so that the texts describe the machine itself.
    GatherSystemInfo();
    ReadSettings();
}

namespace {

// A later process runs no detection, but its processor record and system
// texts are its own (ordinary static storage), so it makes them itself.
void RunLaterProcessSetup() {
    IdentifyProcessor();
    GatherSystemInfo();
}

void OnProcessAttach(HINSTANCE instance) {
    engineInstance = instance;
    if (Processes == 0) {
        RunFirstProcessSetup();
    } else {
        RunLaterProcessSetup();
    }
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
