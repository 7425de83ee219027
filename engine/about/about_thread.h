// The About window's thread, and what About and that thread share about it.
//
// The thread holds a reference on ZOVA32 from the moment About starts it
// and leaves with FreeLibraryAndExitThread. So a host that frees the library
// while the window is open only drops its own reference: the library stays
// until the window has closed, and its last reference then goes with the
// thread, which runs none of the library's code after that. The library's
// detach therefore never waits for the thread.
#pragma once

#include <windows.h>

namespace zova {

// Guarded by the About lock (about_texts.h).
struct AboutSession {
    HMODULE module;  // ZOVA32 in this process: the class, resources, dialog
    HWND window;     // the About window, or null when none exists
    bool opening;    // a thread has been started whose window is not made yet
    HANDLE thread;   // the latest About thread, or null
};

extern AboutSession aboutSession;

// At process attach, before anything else of the About window: the lock
// and the module. At process detach: the thread's handle and the lock;
// nothing at all when the process is ending, whose other threads are gone.
void StartAboutSession(HMODULE module);
void EndAboutSession(bool processEnding);

// Brings the open window forward with the new texts, or starts the About
// thread when no window exists or is being made.
void ShowAboutWindow(HWND parent);

// The window procedure's records of its window: made (WM_CREATE) and gone
// (WM_NCDESTROY), so that the next About starts a new one.
void RecordAboutWindow(HWND window);
void ForgetAboutWindow();

// Creates the window and runs its message loop until WM_QUIT; a window that
// cannot be created ends the thread at once.
DWORD WINAPI AboutThread(void* parent);

}  // namespace zova
