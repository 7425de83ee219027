// What a person sees of the About window of this process: the window found
// by its class, its Advanced dialog, and their exact pixels. For the zova
// tool's screenshots and the window tests.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace zova_host {

// The About window of this process, or null; how many there are.
HWND FindAboutWindow();
int CountAboutWindows();
// The Advanced dialog owned by `aboutWindow`, or null.
HWND FindAdvancedDialog(HWND aboutWindow);

// Pixels as 0xRRGGBB words, lines top to bottom.
struct ScreenPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y) * width + x]; }
    bool operator==(const ScreenPixels& o) const {
        return width == o.width && height == o.height && rgb == o.rgb;
    }
};

// A 32-bit device-independent section of width x height, lines top to
// bottom, for `dc`; *bits its pixels. Null when it cannot be made.
HBITMAP TopDownSection(HDC dc, int width, int height, void** bits);

// The pixels of `rect` of the window's client area.
ScreenPixels CaptureWindow(HWND window, const RECT& rect);

// The About window as it looks on the screen: its client area with the
// Advanced dialog, when one is open, laid over it where it lies (the
// picture then grows to hold all of the dialog, black where neither is).
ScreenPixels CaptureAboutWindow(HWND aboutWindow);

}  // namespace zova_host
