#include "tick_control.h"

namespace about_test {

namespace {

volatile LONG armed = 0;
volatile DWORD caughtThread = 0;

// Every tick the thread takes off its queue becomes a message that does
// nothing; the ticks the test sends never pass through here.
LRESULT CALLBACK SwallowTicks(int code, WPARAM removal, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_TIMER) message->message = WM_NULL;
    return CallNextHookEx(nullptr, code, removal, lParam);
}

// A TLS callback of the test program: called on every new thread before
// its start routine runs.
void NTAPI OnThreadStart(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_THREAD_ATTACH || InterlockedExchange(&armed, 0) == 0) return;
    caughtThread = GetCurrentThreadId();
    SetWindowsHookExW(WH_GETMESSAGE, SwallowTicks, nullptr, caughtThread);
}

}  // namespace

extern "C" {
// In the sections of the executable's TLS callback list.
__attribute__((section(".CRT$XLF"), used)) PIMAGE_TLS_CALLBACK about_test_thread_start = OnThreadStart;
}

void SwallowTicksOfNextThread() {
    caughtThread = 0;
    InterlockedExchange(&armed, 1);
}

DWORD TickSwallowingThread() { return caughtThread; }

}  // namespace about_test
