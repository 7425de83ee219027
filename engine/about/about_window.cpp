// The About window's class and procedure: a thin switch that hands each
// message to a function of its own.
#include "about_window.h"

#include <windowsx.h>
#include <shellapi.h>

#include "about_geometry.h"
#include "about_lines.h"
#include "about_thread.h"
#include "advanced_dialog.h"
#include "settings.h"

namespace zova {

const wchar_t kAboutClassName[] = L"ZOVA FX";
AboutResources aboutResources;

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
// The footer changes every 50 ticks, so a line stays for about 50 * 25 = 1250 ms.
constexpr UINT kAnimationPeriodMs = 25;

void OpenLink(const wchar_t* address) {
    // A failure (no browser, a bad address) is not reported.
    ShellExecuteW(nullptr, nullptr, address, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT OnCreate(HWND window, const CREATESTRUCTW* create) {
    // TextsOf reads this word, so it is set before any paint, click or loss of focus can ask for
    // the texts.
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    SetTimer(window, kAnimationTimer, kAnimationPeriodMs, nullptr);
    aboutResources = AboutResources{};
    HDC dc = GetDC(window);
    aboutResources.logo = LoadSequenceFrom(create->hInstance, dc);
    aboutResources.background = LoadImageResourceFrom(create->hInstance, dc, L"Frame");
    CreateAboutFonts(dc, aboutResources.fonts);
    ReleaseDC(window, dc);
    aboutResources.footerIndex = 0;
    // Comes last, once the resources are in place: from here a further About call finds this
    // window and brings it forward instead of starting a thread.
    RecordAboutWindow(window);
    return 1;  // creation goes on
}

// IDC_HELP and IDC_ARROW are integer resource identifiers, whichever the
// character width of their declaration.
HCURSOR SystemCursor(LPCSTR id) { return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(id)); }

// The class registers no cursor, so the shape is chosen anew on each move. LoadCursorW hands out
// shared cursors, so repeated loading leaves nothing to destroy.
void OnMouseMove(LPARAM lParam) {
    const AboutPart part = PartAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    HCURSOR cursor;
    if (part == AboutPart::Title) {
        cursor = SystemCursor(IDC_HELP);
    } else if (part == AboutPart::Footer) {
        cursor = LoadCursorW(aboutSession.module, L"Hand");
    } else {
        cursor = SystemCursor(IDC_ARROW);
    }
    SetCursor(cursor);
}

void OnButtonDown(HWND window, LPARAM lParam) {
    switch (PartAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
        case AboutPart::Title: {
            AboutTexts texts;
            // The help page is copied under the lock because About may be replacing it on another
            // thread. A click at (20, 120) lies in the title area and gets here.
            CopyAboutTexts(TextsOf(window), &texts);
            wchar_t link[kLinkChars];
            FormHelpLink(webAddress, texts.helpPage, link);
            OpenLink(link);
            break;
        }
        case AboutPart::Footer: OpenLink(webAddress); break;
        case AboutPart::Info: OpenAdvancedDialog(window, aboutSession.module); break;
        case AboutPart::Elsewhere: break;
    }
}

// Losing the focus closes the window, except while advancedOpen is nonzero; otherwise the Advanced
// dialog, on taking the focus, would destroy its own parent.
void OnKillFocus(HWND window) {
    if (TextsOf(window)->advancedOpen == 0) DestroyWindow(window);
}

// Runs after OnDestroy, as WM_NCDESTROY follows WM_DESTROY. Only now may About start another
// thread, so a new window can't fill aboutResources while this one is still releasing them. The
// flag is cleared because aboutTexts outlives the window and serves the next one.
void OnNcDestroy(HWND window) {
    TextsOf(window)->advancedOpen = 0;
    ForgetAboutWindow();
}

void OnDestroy(HWND window) {
    KillTimer(window, kAnimationTimer);
    ReleaseCapture();
    ReleaseImage(aboutResources.logo);
    ReleaseImage(aboutResources.background);
    DeleteAboutFonts(aboutResources.fonts);
    aboutResources = AboutResources{};
    // Makes GetMessageW return 0, which ends the thread's message loop and lets it give up its
    // hold on the library.
    PostQuitMessage(0);
}

}  // namespace

AboutTexts* TextsOf(HWND window) { return reinterpret_cast<AboutTexts*>(GetWindowLongPtrW(window, 0)); }

bool RegisterAboutClass(HMODULE module) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = AboutWindowProc;
    windowClass.cbWndExtra = sizeof(LONG_PTR);  // word 0: the AboutTexts
    windowClass.hInstance = module;
    windowClass.lpszClassName = kAboutClassName;
    // A class that is already registered counts as success, so registering twice does no harm.
    return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterAboutClass(HMODULE module) { UnregisterClassW(kAboutClassName, module); }

// Centres on the primary screen's full-screen client area: a width of 1920 gives x = (1920 - 480)
// / 2 = 720. The address of aboutTexts travels as the creation parameter and reaches OnCreate
// before this call returns.
HWND CreateAboutWindow(HMODULE module, HWND parent) {
    const int x = (GetSystemMetrics(SM_CXFULLSCREEN) - kAboutWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYFULLSCREEN) - kAboutHeight) / 2;
    return CreateWindowExW(WS_EX_TOPMOST, kAboutClassName, L"ZOVA FX", WS_POPUP | WS_VISIBLE, x, y,
                           kAboutWidth, kAboutHeight, parent, nullptr, module, &aboutTexts);
}

LRESULT CALLBACK AboutWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
        case WM_PAINT: PaintAboutWindow(window); return 0;
        case WM_TIMER: TickAboutWindow(window); return 0;
        case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: OnButtonDown(window, lParam); return 0;
        case WM_CHAR: DestroyWindow(window); return 0;  // any character, Enter included
        case WM_KILLFOCUS: OnKillFocus(window); return 0;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_SETFOCUS:
        case WM_ERASEBKGND: return 0;  // WM_PAINT covers the whole window
        case WM_DESTROY: OnDestroy(window); return 0;
        case WM_NCDESTROY: OnNcDestroy(window); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace zova
