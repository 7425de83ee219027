/*
 * Finds top-level windows of the running process by class name and, if wanted, by owner, and
 * copies their client pixels into memory. The lookups share one enumeration, whose callback fills
 * a Search on the caller's stack. Pixels go from a window's DC through a 32-bit section into a
 * vector; the About picture joins two such captures on a canvas spanning both areas.
 */
#include "about_screen.h"

namespace zova_host {

namespace {

// Carries the criteria into the enumeration and the result out; a null owner accepts windows with
// any owner or none.
struct Search {
    DWORD process;
    const wchar_t* className;
    HWND owner;
    HWND found;
    int count;
};

// Returns TRUE even after a match, as FALSE would end the enumeration and leave `count` short;
// `found` keeps the first match.
BOOL CALLBACK Visit(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64];
    if (process != search->process || GetClassNameW(window, name, 64) == 0) return TRUE;
    if (lstrcmpW(name, search->className) != 0) return TRUE;
    if (search->owner != nullptr && GetWindow(window, GW_OWNER) != search->owner) return TRUE;
    if (search->found == nullptr) search->found = window;
    ++search->count;
    return TRUE;
}

Search SearchFor(const wchar_t* className, HWND owner) {
    Search search = {GetCurrentProcessId(), className, owner, nullptr, 0};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search;
}

}  // namespace

HWND FindAboutWindow() { return SearchFor(L"ZOVA FX", nullptr).found; }
int CountAboutWindows() { return SearchFor(L"ZOVA FX", nullptr).count; }
HWND FindAdvancedDialog(HWND aboutWindow) { return SearchFor(L"#32770", aboutWindow).found; }

HBITMAP TopDownSection(HDC dc, int width, int height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

ScreenPixels CaptureWindow(HWND window, const RECT& rect) {
    ScreenPixels pixels;
    pixels.width = rect.right - rect.left;
    pixels.height = rect.bottom - rect.top;
    if (pixels.width <= 0 || pixels.height <= 0) return ScreenPixels{};
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    void* bits = nullptr;
    HBITMAP bitmap = TopDownSection(windowDc, pixels.width, pixels.height, &bits);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, windowDc, rect.left, rect.top, SRCCOPY);
    // GDI may queue the copy, so it is flushed before the section's memory is read directly.
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    // 32-bit lines need no padding, so the section is one run of width * height words.
    pixels.rgb.assign(words, words + size_t(pixels.width) * pixels.height);
    // The top byte carries no colour; clearing it keeps it out of ScreenPixels comparisons.
    for (uint32_t& word : pixels.rgb) word &= 0xFFFFFF;
    // A bitmap cannot be deleted while selected into a DC.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return pixels;
}

namespace {

// Lays `over` into `shot` with its top left at (x, y).
void LayOver(ScreenPixels* shot, const ScreenPixels& over, int x0, int y0) {
    for (int y = 0; y < over.height; ++y) {
        for (int x = 0; x < over.width; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx >= 0 && ty >= 0 && tx < shot->width && ty < shot->height) {
                shot->rgb[size_t(ty) * shot->width + tx] = over.At(x, y);
            }
        }
    }
}

}  // namespace

ScreenPixels CaptureAboutWindow(HWND aboutWindow) {
    RECT client;
    GetClientRect(aboutWindow, &client);
    const ScreenPixels window = CaptureWindow(aboutWindow, client);
    HWND dialog = FindAdvancedDialog(aboutWindow);
    if (dialog == nullptr || !IsWindowVisible(dialog)) return window;
    // The dialog reaches below the window: the picture holds both.
    RECT face;
    GetClientRect(dialog, &face);
    const ScreenPixels over = CaptureWindow(dialog, face);
    POINT at = {0, 0};
    MapWindowPoints(dialog, aboutWindow, &at, 1);
    RECT both;
    const RECT dialogArea = {at.x, at.y, at.x + over.width, at.y + over.height};
    // A dialog at (-20, 200) measuring 300x200 over a 400x300 client gives left -20, right 400,
    // bottom 400: a 420x400 picture with the window laid at x 20 and the dialog at x 0.
    UnionRect(&both, &client, &dialogArea);
    ScreenPixels shot;
    shot.width = both.right - both.left;
    shot.height = both.bottom - both.top;
    shot.rgb.assign(size_t(shot.width) * shot.height, 0);
    LayOver(&shot, window, -both.left, -both.top);
    // Laid last, so the dialog covers the window where they overlap.
    LayOver(&shot, over, at.x - both.left, at.y - both.top);
    return shot;
}

}  // namespace zova_host
