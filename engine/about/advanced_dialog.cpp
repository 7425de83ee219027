// The Advanced dialog's procedure: fills its controls from the shared words
// on WM_INITDIALOG, stores them back clamped on OK, stores nothing on
// Cancel, and paints its own light-grey face with a raised frame and a
// groove above the buttons.
#include "advanced_dialog.h"

#include "../resources/about_window_ids.h"
#include "about_texts.h"
#include "about_window.h"
#include "processor.h"
#include "zova32.h"

namespace zova {

namespace {

constexpr COLORREF kFaceGrey = RGB(192, 192, 192);
constexpr COLORREF kShadowGrey = RGB(128, 128, 128);

AboutTexts* DialogTexts(HWND dialog) { return reinterpret_cast<AboutTexts*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

// Enables the box only when the processor has the feature; then checks it
// when the word is on.
void OfferFeature(HWND dialog, int box, uint32_t featureBit, uint32_t word) {
    if ((ProcessorId.features & featureBit) == 0) return;
    EnableWindow(GetDlgItem(dialog, box), TRUE);
    CheckDlgButton(dialog, box, word != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void OnInitDialog(HWND dialog, AboutTexts* texts) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(texts));
    if (texts != nullptr) texts->advancedOpen = 1;
    SendDlgItemMessageW(dialog, IDC_ADVANCED_HEADING, WM_SETFONT,
                        reinterpret_cast<WPARAM>(aboutResources.fonts[DialogTitleFont]), FALSE);
    SetDlgItemInt(dialog, IDC_ADVANCED_PROCESSORS, Processors, FALSE);
    OfferFeature(dialog, IDC_ADVANCED_MMX, kFeatureMmx, MMX);
    OfferFeature(dialog, IDC_ADVANCED_CMOV, kFeatureCmov, CMOV);
}

void Close(HWND dialog) {
    if (AboutTexts* texts = DialogTexts(dialog)) texts->advancedOpen = 0;
    DestroyWindow(dialog);
}

void OnOk(HWND dialog) {
    // No number gives 0, which the clamp makes 1. The indeterminate state of
    // the three-state box is not "checked".
    const UINT entry = GetDlgItemInt(dialog, IDC_ADVANCED_PROCESSORS, nullptr, FALSE);
    Processors = ClampProcessorsEntry(entry);
    MMX = IsDlgButtonChecked(dialog, IDC_ADVANCED_MMX) == BST_CHECKED ? 1 : 0;
    CMOV = IsDlgButtonChecked(dialog, IDC_ADVANCED_CMOV) == BST_CHECKED ? 1 : 0;
    Close(dialog);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void Polyline3(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// A line includes its start point and stops short of its end point. d is
// 15 vertical dialog units of the system font: the groove lies d pixels
// above the bottom edge.
void OnPaint(HWND dialog) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    RECT client;
    GetClientRect(dialog, &client);
    const int r = client.right, b = client.bottom;
    const int d = (HIWORD(GetDialogBaseUnits()) * 15) / 8;
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));

    const HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_PEN));
    Polyline3(dc, r - 2, 1, 1, 1, 1, b - 2);
    Line(dc, r - 2, b - d, 1, b - d);

    SelectObject(dc, GetStockObject(BLACK_PEN));
    Polyline3(dc, r - 1, 0, r - 1, b - 1, -1, b - 1);

    HPEN grey = CreatePen(PS_SOLID, 1, kShadowGrey);
    SelectObject(dc, grey);
    Line(dc, r - 2, 1, r - 2, b - d - 2);
    Line(dc, r - 2, b - d - 2, 1, b - d - 2);
    Polyline3(dc, r - 2, b - d, r - 2, b - 2, 1, b - 2);

    SelectObject(dc, previous);
    DeleteObject(grey);
    EndPaint(dialog, &paint);
}

INT_PTR ColourControl(WPARAM controlDc, int stockBrush) {
    SetBkColor(reinterpret_cast<HDC>(controlDc), kFaceGrey);
    return reinterpret_cast<INT_PTR>(GetStockObject(stockBrush));
}

}  // namespace

void OpenAdvancedDialog(HWND aboutWindow, HMODULE module) {
    AboutTexts* texts = TextsOf(aboutWindow);
    texts->advancedOpen = 1;
    aboutResources.dialog = CreateDialogParamW(module, L"Advanced", aboutWindow, AdvancedDialogProc,
                                               reinterpret_cast<LPARAM>(texts));
}

INT_PTR CALLBACK AdvancedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(dialog, reinterpret_cast<AboutTexts*>(lParam));
            return TRUE;  // the dialog manager focuses the first tab stop
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) OnOk(dialog);
            if (LOWORD(wParam) == IDCANCEL) Close(dialog);
            return TRUE;
        case WM_PAINT: OnPaint(dialog); return TRUE;
        case WM_ERASEBKGND:
        case WM_ACTIVATE: return TRUE;  // WM_PAINT fills; activation changes nothing
        case WM_CTLCOLORBTN: return ColourControl(wParam, LTGRAY_BRUSH);
        case WM_CTLCOLORSTATIC: return ColourControl(wParam, NULL_BRUSH);
        default: return FALSE;
    }
}

}  // namespace zova
