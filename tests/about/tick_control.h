// Takes the About window's timer out of a test's way: the real ticks of the
// next thread this process starts are swallowed before they are dispatched,
// so the test counts ticks by sending WM_TIMER itself.
#pragma once

#include <windows.h>

namespace about_test {

// Arms the swallowing for the next thread the process starts (the About
// thread, when About is called next). Its hook is installed on that thread
// itself as it starts, before it can see a single tick.
void SwallowTicksOfNextThread();

// The thread that the last arming caught, 0 until one started.
DWORD TickSwallowingThread();

}  // namespace about_test
