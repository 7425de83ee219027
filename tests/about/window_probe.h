// What a test sees of the About window of its own process: finding it by
// its class, waiting for things to happen on its thread, its exact pixels,
// the cursor it set, and texts drawn apart for comparison.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace about_test {

// The About window of this process, or null.
HWND FindAboutWindow();
// Waits up to `ms` for `done`, pumping this thread's sent messages.
bool WaitFor(const std::function<bool()>& done, DWORD ms = 5000);
// The About window of this process once it exists (null after 5 s).
HWND WaitForAboutWindow();
// Waits until the About window of this process is gone.
bool WaitForNoAboutWindow();
// Every About window of this process.
int CountAboutWindows();
// The Advanced dialog owned by `window`, or null.
HWND FindAdvancedDialog(HWND window);

// Returns once the window's thread has handled everything sent or posted to
// it before (a message sent after them has come back).
void Settle(HWND window);

// The pixels of rect of the window's client area as 0xRRGGBB words, lines
// top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
    bool operator==(const Pixels& o) const { return width == o.width && height == o.height && rgb == o.rgb; }
};
Pixels Capture(HWND window, const RECT& rect);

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
