// The About window: its class, its window procedure and what the handlers
// of its messages share. Everything here runs on the About thread, except
// the class's registration.
#pragma once

#include <windows.h>

#include <cstdint>

#include "about_texts.h"
#include "pictures.h"

namespace zova {

extern const wchar_t kAboutClassName[];

enum AboutFont { TitleFont, HeadingFont, InfoFont, DialogTitleFont, kAboutFontCount };

// What the window makes when it is created and frees when it is destroyed.
struct AboutResources {
    Sequence* logo;      // null when it could not be loaded: not drawn
    Image* background;   // null when it could not be loaded: black instead
    HFONT fonts[kAboutFontCount];
    uint32_t footerIndex;       // the footer line shown next, 0 to 2
    uint32_t stepsWithoutLogo;  // the logo's step when there is no logo
    HWND dialog;                // the latest Advanced dialog, or null
};

extern AboutResources aboutResources;

// The class "ZOVA FX" of the module; false when it could not be registered.
// Unregistered again when the library is freed from a process that goes on.
bool RegisterAboutClass(HMODULE module);
void UnregisterAboutClass(HMODULE module);

// The topmost 480 x 320 popup, centred, owned by `parent`; null on failure.
HWND CreateAboutWindow(HMODULE module, HWND parent);

LRESULT CALLBACK AboutWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The texts of the window, from its extra word 0.
AboutTexts* TextsOf(HWND window);

// The handlers of about_paint.cpp.
void CreateAboutFonts(HDC dc, HFONT (&fonts)[kAboutFontCount]);
void DeleteAboutFonts(HFONT (&fonts)[kAboutFontCount]);
void PaintAboutWindow(HWND window);
void TickAboutWindow(HWND window);

}  // namespace zova
