// Where zova about can open its window. Under Wine a process takes its
// display driver from the first desktop it makes a window on, and a desktop
// keeps the X display of the program that made it: the default desktop of a
// prefix whose first program had no display gives every later program no
// driver at all, whatever their own DISPLAY says, and no window opens. A
// desktop of zova's own is made with the display zova has, so zova run
// again there gets that display's driver.
#pragma once

#include <string>

namespace zova_cli {

// Whether a window can be made on this thread's desktop (a hidden one is
// made and destroyed at once).
bool DesktopMakesWindows();

// Whether this process was started on a desktop that zova made for it.
bool OnOwnDesktop();

// Runs this process's command line again on a desktop of its own and waits
// for it: *exitCode is that run's. False, with the reason, if it cannot be
// started.
bool RunAgainOnOwnDesktop(unsigned long* exitCode, std::string* error);

// Moves this thread to the window station's default desktop. Wine starts
// every thread but the first there, the engine's About thread too, whatever
// desktop the process was started on; the driver the process has chosen
// serves it there, and the window is found there.
void ReturnToDefaultDesktop();

// Why no window can be made: the display this process has, or that it has
// none.
std::string NoWindowReason();

}  // namespace zova_cli
