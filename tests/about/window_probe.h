// What a test sees of the About window of its own process: finding it by
// its class, waiting for things to happen on its thread, its exact pixels,
// the cursor it set, and texts drawn apart for comparison.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "about_screen.h"

namespace about_test {

using zova_host::CountAboutWindows;
using zova_host::FindAboutWindow;
using zova_host::FindAdvancedDialog;
using Pixels = zova_host::ScreenPixels;

// Waits up to `ms` for `done`, pumping this thread's sent messages.
bool WaitFor(const std::function<bool()>& done, DWORD ms = 5000);
// The About window of this process once it is made (null after 5 s).
HWND WaitForAboutWindow();
// Waits until the About window of this process is gone.
bool WaitForNoAboutWindow();
// Returns once the window's thread has finished the message it was handling
// and has painted what was invalid. (Posted messages still queued may come
// after: wait for what they cause.)
void Settle(HWND window);

// The pixels of rect of the window's client area.
inline Pixels Capture(HWND window, const RECT& rect) { return zova_host::CaptureWindow(window, rect); }

// A font like the About window's: "Arial", size in points on the screen.
HFONT MakeArial(int points, int weight, bool italic);

// `text` drawn with DrawText (format) or TextOut (when format is -1: at the
// bottom centre) in silver on black into a black picture of the rectangle's
// size: what the window should show there.
Pixels DrawnText(const wchar_t* text, HFONT font, const RECT& rect, UINT format);

// The cursor the window's thread has set, read through its input state.
HCURSOR CursorOf(HWND window);

// A press of `button` (WM_LBUTTONDOWN, ...) at the point, as the mouse
// posts it.
void Press(HWND window, UINT button, int x, int y);

}  // namespace about_test
