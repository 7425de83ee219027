// The library entry point: counts processes and threads in the shared words
// and lets the first process on the machine run the one-time set-up.
#include <windows.h>

#include "about_thread.h"
#include "about_window.h"
#include "library.h"
#include "processor.h"
#include "settings.h"
#include "system_info.h"
#include "zova32.h"

namespace zova {

HINSTANCE engineInstance = nullptr;

void RunFirstProcessSetup() {
    RegisterAboutClass(engineInstance);
    DetectProcessor();
    // Before the settings, so that the texts describe the machine itself.
    GatherSystemInfo();
    ReadSettings();
}

namespace {

// A later process runs no detection, but its window class, processor
// record, system texts and web address are its own (classes belong to a
// process; the rest is ordinary static storage), so it makes them itself.
void RunLaterProcessSetup() {
    RegisterAboutClass(engineInstance);
    IdentifyProcessor();
    GatherSystemInfo();
    ReadWebAddressSetting();
}

void OnProcessAttach(HINSTANCE instance) {
    engineInstance = instance;
    StartAboutSession(instance);
    if (Processes == 0) {
        RunFirstProcessSetup();
    } else {
        RunLaterProcessSetup();
    }
    InterlockedIncrement(&Processes);
}

// Waits for nothing: the About thread holds the library while its window is
// open, so when the library is freed that thread has left its code (or is
// leaving it on this very thread), and when the process ends it is gone.
void OnProcessDetach(bool processEnding) {
    if (!processEnding) UnregisterAboutClass(engineInstance);
    EndAboutSession(processEnding);
    InterlockedDecrement(&Processes);
}

}  // namespace
}  // namespace zova

// `reserved` is non-null at process detach when the process is ending.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH: zova::OnProcessAttach(instance); break;
        case DLL_PROCESS_DETACH: zova::OnProcessDetach(reserved != nullptr); break;
        case DLL_THREAD_ATTACH: InterlockedIncrement(&Threads); break;
        case DLL_THREAD_DETACH: InterlockedDecrement(&Threads); break;
    }
    return TRUE;
}
