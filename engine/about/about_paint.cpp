// What the About window draws: the background and the texts on WM_PAINT;
// the logo's next frame, and every 50 ticks the next footer line, on
// WM_TIMER. Its fonts are made with the window and deleted with it.
#include <cwchar>

#include "about_geometry.h"
#include "about_lines.h"
#include "about_window.h"
#include "settings.h"
#include "system_info.h"

namespace zova {

namespace {

constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct FontSpec {
    int points;
    int weight;
    BOOL italic;
};

// By AboutFont: TitleFont, HeadingFont, InfoFont, DialogTitleFont.
constexpr FontSpec kFontSpecs[kAboutFontCount] = {
    {24, FW_NORMAL, FALSE},
    {12, FW_BOLD, FALSE},
    {8, FW_NORMAL, FALSE},
    {24, FW_NORMAL, TRUE},
};

RECT ToRect(const Area& area) { return RECT{area.left, area.top, area.right, area.bottom}; }

// The logo's step before this tick's draw: 0 when its first frame is next.
uint32_t LogoStep() {
    return aboutResources.logo != nullptr ? aboutResources.logo->currentFrame : aboutResources.stepsWithoutLogo;
}

void DrawFooterLine(HDC dc) {
    const HGDIOBJ previous = SelectObject(dc, aboutResources.fonts[InfoFont]);
    SetTextColor(dc, kSilver);
    SetBkColor(dc, kBlack);
    RECT footer = ToRect(kFooterArea);
    FillRect(dc, &footer, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawTextW(dc, FooterLine(aboutResources.footerIndex, webAddress), -1, &footer,
              DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
    if (previous != nullptr) SelectObject(dc, previous);
    aboutResources.footerIndex = NextFooterIndex(aboutResources.footerIndex);
}

}  // namespace

void CreateAboutFonts(HDC dc, HFONT (&fonts)[kAboutFontCount]) {
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    for (int i = 0; i < kAboutFontCount; ++i) {
        const FontSpec& spec = kFontSpecs[i];
        fonts[i] = CreateFontW(-MulDiv(spec.points, pixelsPerInch, 72), 0, 0, 0, spec.weight, spec.italic,
                               FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               PROOF_QUALITY, VARIABLE_PITCH, L"Arial");
    }
}

void DeleteAboutFonts(HFONT (&fonts)[kAboutFontCount]) {
    for (HFONT& font : fonts) {
        if (font != nullptr) DeleteObject(font);
        font = nullptr;
    }
}

void PaintAboutWindow(HWND window) {
    // A copy taken under the lock: About may be replacing the texts now.
    AboutTexts texts;
    CopyAboutTexts(TextsOf(window), &texts);

    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    if (aboutResources.background != nullptr) {
        DrawImage(aboutResources.background, dc, 0, 0);
    } else {
        const RECT whole = {0, 0, kAboutWidth, kAboutHeight};
        FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    SetBkColor(dc, kBlack);  // the mode stays opaque: each text on black

    SelectObject(dc, aboutResources.fonts[TitleFont]);
    SetTextColor(dc, kSilver);
    SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    TextOutW(dc, kTitleX, kTitleY, texts.title, int(std::wcslen(texts.title)));

    SelectObject(dc, aboutResources.fonts[HeadingFont]);
    SetTextColor(dc, kWhite);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOutW(dc, kHeadingX, kHeadingY, systemInfo.infoHeading, int(std::wcslen(systemInfo.infoHeading)));

    SelectObject(dc, aboutResources.fonts[InfoFont]);
    SetTextColor(dc, kSilver);
    RECT block = ToRect(kInfoBlockArea);
    DrawTextW(dc, systemInfo.infoBlock, -1, &block, DT_EXTERNALLEADING);

    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

void TickAboutWindow(HWND window) {
    HDC dc = GetDC(window);
    if (LogoStep() == 0) DrawFooterLine(dc);
    if (aboutResources.logo != nullptr) {
        DrawSequenceFrame(aboutResources.logo, dc, kLogoX, kLogoY);
    } else {
        aboutResources.stepsWithoutLogo = (aboutResources.stepsWithoutLogo + 1) % kLogoFrameCount;
    }
    ReleaseDC(window, dc);
}

}  // namespace zova
