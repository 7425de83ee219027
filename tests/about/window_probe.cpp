/*
 * Helpers that run on the test's thread and watch a window living on another one. The waits poll a
 * condition through WaitFor, which keeps this thread's messages moving meanwhile; Settle uses sent
 * messages to get in step with the window's thread. DrawnText renders a text into a bitmap of its
 * own, giving pixels to compare with captured ones.
 */
#include "window_probe.h"

namespace about_test {

bool WaitFor(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // The unsigned difference stays right when the tick count wraps around. The condition is
        // tested before the time, so it is checked at least once, even with a limit of 0.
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
    // The window is found while it is still being created; a sent message
    // comes back once its thread has made it and entered its loop.
    if (window != nullptr) SendMessageW(window, WM_NULL, 0, 0);
    return window;
}

bool WaitForNoAboutWindow() {
    return WaitFor([] { return FindAboutWindow() == nullptr; });
}

void Settle(HWND window) {
    // A message sent to another thread is taken only between two of its
    // messages, so each round trip waits for the one being handled; the
    // paint is sent in between.
    SendMessageW(window, WM_NULL, 0, 0);
    UpdateWindow(window);
    SendMessageW(window, WM_NULL, 0, 0);
}

HFONT MakeArial(int points, int weight, bool italic) {
    HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without the internal leading: 12 points at
    // 96 dots per inch give -16.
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
    void* bits = nullptr;
    HBITMAP bitmap = zova_host::TopDownSection(screen, pixels.width, pixels.height, &bits);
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
    // GDI may still hold drawing calls in its batch; they must be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    pixels.rgb.assign(words, words + size_t(pixels.width) * pixels.height);
    for (uint32_t& word : pixels.rgb) word &= 0xFFFFFF;
    // The bitmap must be out of the context before it can be deleted. The font stays the caller's
    // to delete.
    SelectObject(memory, previousFont);
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

HCURSOR CursorOf(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    // GetCursor answers for the calling thread's input state, so the two threads share one state
    // for the moment of the call.
    AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
    HCURSOR cursor = GetCursor();
    AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    return cursor;
}

void Press(HWND window, UINT button, int x, int y) {
    const WPARAM keys = button == WM_LBUTTONDOWN ? MK_LBUTTON : button == WM_RBUTTONDOWN ? MK_RBUTTON : MK_MBUTTON;
    // Returns before the press is handled, so the caller has to wait for its effect.
    PostMessageW(window, button, keys, MAKELPARAM(x, y));
}

}  // namespace about_test
