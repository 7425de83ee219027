#include "window_probe.h"

namespace about_test {

namespace {

struct Search {
    DWORD process;
    const wchar_t* className;
    HWND owner;
    HWND found;
    int count;
};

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
HWND FindAdvancedDialog(HWND window) { return SearchFor(L"#32770", window).found; }

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(2);
    }
    return true;
}

HWND WaitForAboutWindow() {
    HWND window = nullptr;
    WaitFor([&] { return (window = FindAboutWindow()) != nullptr; });
    return window;
}

bool WaitForNoAboutWindow() {
    return WaitFor([] { return FindAboutWindow() == nullptr; });
}

void Settle(HWND window) {
    // Messages are handled in order: a sent message comes back after the
    // posted ones before it only once the queue is empty of them, which a
    // paint and two round trips make sure of.
    SendMessageW(window, WM_NULL, 0, 0);
    UpdateWindow(window);
    SendMessageW(window, WM_NULL, 0, 0);
}

Pixels Capture(HWND window, const RECT& rect) {
    Pixels pixels;
    pixels.width = rect.right - rect.left;
    pixels.height = rect.bottom - rect.top;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, windowDc, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    pixels.rgb.assign(words, words + size_t(pixels.width) * pixels.height);
    for (uint32_t& word : pixels.rgb) word &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return pixels;
}

HFONT MakeArial(int points, int weight, bool italic) {
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, L"Arial");
}

Pixels DrawnText(const wchar_t* text, HFONT font, const RECT& rect, UINT format) {
    Pixels pixels;
    pixels.width = rect.right - rect.left;
    pixels.height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    RECT local = {0, 0, pixels.width, pixels.height};
    FillRect(memory, &local, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ previousFont = SelectObject(memory, font);
    SetTextColor(memory, RGB(192, 192, 192));
    SetBkColor(memory, RGB(0, 0, 0));
    if (format == UINT(-1)) {
        SetTextAlign(memory, TA_BOTTOM | TA_CENTER);
        TextOutW(memory, local.right / 2, local.bottom, text, lstrlenW(text));
    } else {
        DrawTextW(memory, text, -1, &local, format);
    }
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    pixels.rgb.assign(words, words + size_t(pixels.width) * pixels.height);
    for (uint32_t& word : pixels.rgb) word &= 0xFFFFFF;
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

HCURSOR CursorOf(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
    HCURSOR cursor = GetCursor();
    AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    return cursor;
}

void Press(HWND window, UINT button, int x, int y) {
    const WPARAM keys = button == WM_LBUTTONDOWN ? MK_LBUTTON : button == WM_RBUTTONDOWN ? MK_RBUTTON : MK_MBUTTON;
    PostMessageW(window, button, keys, MAKELPARAM(x, y));
}

}  // namespace about_test
