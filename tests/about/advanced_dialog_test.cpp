// The Advanced dialog on this test's own thread: its template read from
// ZOVA32.dll's resources (loaded as data, so the library's entry point never
// runs), driven by the engine's dialog procedure from the static library,
// whose ProcessorId and shared words are this program's own and can be set
// to any machine.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about_texts.h"
#include "advanced_dialog.h"
#include "child_process.h"
#include "processor.h"
#include "window_probe.h"
#include "zova32.h"

namespace about_test {

namespace {

// Holds one dialog at a time. Open replaces dialog_ without closing the previous window, so a test
// that opens in a loop has to close each dialog before the next round; the looping tests do so
// through OK, Cancel or Esc.
class AdvancedDialog : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = LoadLibraryExW(zova_test::BesideThisProgram(L"ZOVA32.dll").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, engine_);
        texts_ = zova::AboutTexts{};
    }
    void TearDown() override {
        // After a test that closed its dialog the handle is stale and DestroyWindow merely fails.
        // The painting test leaves its dialog open, and that window has to go before the library
        // is freed.
        if (dialog_ != nullptr) DestroyWindow(dialog_);
        FreeLibrary(engine_);
    }

    // The machine the dialog believes in, then the dialog.
    void Open(uint32_t features, uint32_t processors, uint32_t mmx, uint32_t cmov) {
        // The record and the three words are set before the window is made, because WM_INITDIALOG
        // arrives inside CreateDialogParamW.
        zova::ProcessorId = zova::ProcessorIdRecord{};
        zova::ProcessorId.features = features;
        Processors = processors;
        MMX = mmx;
        CMOV = cmov;
        // The address of texts_ reaches the dialog procedure as the lParam of WM_INITDIALOG. The
        // record is a member of the fixture, so it outlives the window, which TearDown destroys at
        // the latest.
        dialog_ = CreateDialogParamW(engine_, L"Advanced", nullptr, zova::AdvancedDialogProc,
                                     reinterpret_cast<LPARAM>(&texts_));
        ASSERT_NE(nullptr, dialog_);
        Pump();
    }

    // Empties the thread's queue without blocking. IsDialogMessageW has to see each message first:
    // it turns Esc into the IDCANCEL command and Enter into that of the default button, which the
    // keyboard tests depend on. What it does not take is dispatched in the usual way.
    void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (dialog_ != nullptr && IsDialogMessageW(dialog_, &message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    bool Closed() const { return !IsWindow(dialog_); }

    // Sends the command a click would cause, without any mouse input. SendMessageW returns after
    // the dialog procedure has handled it, and Pump then clears whatever was posted meanwhile.
    void Press(int id) {
        SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
        Pump();
    }

    HMODULE engine_ = nullptr;
    HWND dialog_ = nullptr;
    zova::AboutTexts texts_;
};

// Bit positions as CPUID reports them in its feature word: MMX is bit 23, CMOV bit 15.
constexpr uint32_t kMmxBit = 1u << 23;
constexpr uint32_t kCmovBit = 1u << 15;

// The template as its resource holds it: a DLGTEMPLATE and its items.
struct TemplateItem {
    uint32_t style;
    int16_t x, y, cx, cy;
    int id;
    std::wstring className;  // "#128" for a predefined class by atom
    std::wstring text;
};

struct Template {
    uint32_t style, extendedStyle;
    int16_t x, y, cx, cy;
    std::wstring menu, className, title, fontName;
    uint16_t points;
    std::vector<TemplateItem> items;
};

// Rounds p up to a multiple of four bytes, counted from the start of the resource: offset 30
// becomes (30 + 3) & ~3 = 32, and 32 stays 32.
const uint16_t* Align4(const uint16_t* p, const uint8_t* base) {
    const size_t offset = reinterpret_cast<const uint8_t*>(p) - base;
    return reinterpret_cast<const uint16_t*>(base + ((offset + 3) & ~size_t(3)));
}

// A name or ordinal field: 0 none, 0xFFFF and an atom, or a text.
const uint16_t* ReadName(const uint16_t* p, std::wstring* out) {
    // The words 0xFFFF, 0x0080 give "#128" and take two words. An empty field is a single zero
    // word: the loop does not run and the final step passes just that word.
    if (*p == 0xFFFF) {
        *out = L"#" + std::to_wstring(p[1]);
        return p + 2;
    }
    out->clear();
    while (*p != 0) out->push_back(wchar_t(*p++));
    return p + 1;
}

// Walks the resource from front to back. The names vary in length, so each read yields the place
// of the next and no field can be left out. A missing resource gives an empty Template, which the
// comparison of the style then reports.
Template ReadTemplate(HMODULE module) {
    Template t = {};
    HRSRC found = FindResourceW(module, L"Advanced", MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (found == nullptr) return t;
    const auto* base = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    const auto* header = reinterpret_cast<const DLGTEMPLATE*>(base);
    t.style = header->style;
    t.extendedStyle = header->dwExtendedStyle;
    t.x = header->x, t.y = header->y, t.cx = header->cx, t.cy = header->cy;
    const uint16_t* p = reinterpret_cast<const uint16_t*>(header + 1);
    p = ReadName(p, &t.menu);
    p = ReadName(p, &t.className);
    p = ReadName(p, &t.title);
    // The point size and the face name are present only with DS_SETFONT. Reading them without it
    // would swallow the start of the first item.
    if (t.style & DS_SETFONT) {
        t.points = *p++;
        p = ReadName(p, &t.fontName);
    }
    for (int i = 0; i < header->cdit; ++i) {
        // The item before may end on any even offset, since its texts vary in length, but an item
        // header starts on a four-byte boundary.
        p = Align4(p, base);
        const auto* item = reinterpret_cast<const DLGITEMTEMPLATE*>(p);
        // The id goes through a signed 16-bit type, so that the 0xFFFF of a label without an id of
        // its own compares as -1.
        TemplateItem entry = {item->style, item->x, item->y, item->cx, item->cy, int(int16_t(item->id)), {}, {}};
        p = reinterpret_cast<const uint16_t*>(item + 1);
        p = ReadName(p, &entry.className);
        p = ReadName(p, &entry.text);
        p += 1 + *p / 2;  // creation data: its size, then the data
        t.items.push_back(entry);
    }
    return t;
}

TEST_F(AdvancedDialog, TheTemplateIsTheTableOfTheDialog) {
    const Template t = ReadTemplate(engine_);
    EXPECT_EQ(0x90000040u, t.style);
    EXPECT_EQ(0u, t.extendedStyle);
    EXPECT_EQ(0, t.x);
    EXPECT_EQ(80, t.y);
    EXPECT_EQ(240, t.cx);
    EXPECT_EQ(150, t.cy);
    EXPECT_EQ(L"", t.menu);
    EXPECT_EQ(L"", t.className);
    EXPECT_EQ(L"", t.title);
    EXPECT_EQ(8, t.points);
    EXPECT_EQ(L"MS Sans Serif", t.fontName);
    // Classes by atom: 0x80 button, 0x81 edit, 0x82 static.
    const TemplateItem expected[] = {
        {0x50020000, 10, 5, 220, 40, 1001, L"#130", L"Advanced Settings"},
        {0x50030001, 197, 133, 40, 14, 1, L"#128", L"OK"},
        {0x50010000, 155, 133, 40, 14, 2, L"#128", L"Cancel"},
        {0x50020002, 110, 72, 40, 10, -1, L"#130", L"&Processors:"},
        {0x50810000, 155, 70, 40, 12, 1020, L"#129", L""},
        {0x58010006, 155, 90, 75, 12, 1021, L"#128", L"&MMX:"},
        {0x58010003, 155, 110, 75, 12, 1022, L"#128", L"&CMOV"},
    };
    // The loop indexes both tables by the number of items read, so a different count has to end
    // the test here.
    ASSERT_EQ(std::size(expected), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const TemplateItem& got = t.items[i];
        const TemplateItem& want = expected[i];
        EXPECT_EQ(want.style, got.style) << "item " << i;
        EXPECT_EQ(want.x, got.x) << "item " << i;
        EXPECT_EQ(want.y, got.y) << "item " << i;
        EXPECT_EQ(want.cx, got.cx) << "item " << i;
        EXPECT_EQ(want.cy, got.cy) << "item " << i;
        EXPECT_EQ(want.id, got.id) << "item " << i;
        EXPECT_EQ(want.className, got.className) << "item " << i;
        EXPECT_EQ(want.text, got.text) << "item " << i;
    }
}

TEST_F(AdvancedDialog, TheBoxesAreOfferedOnlyForFeaturesTheProcessorHas) {
    struct Case {
        uint32_t features, mmx, cmov;
        bool mmxEnabled, mmxChecked, cmovEnabled, cmovChecked;
    };
    // The words given to Open differ from the feature bits on purpose. In the first case both
    // words are 1 without either feature, so the boxes stay clear and OK turns both words into 0;
    // in the last, MMX starts as 5 and comes back as 1, since OK stores the state of the box and
    // not the old word.
    const Case cases[] = {
        {0, 1, 1, false, false, false, false},                        // neither: words ignored
        {kMmxBit, 1, 1, true, true, false, false},                    // MMX only
        {kCmovBit, 0, 1, false, false, true, true},                   // CMOV only
        {kMmxBit | kCmovBit, 0, 0, true, false, true, false},         // switched off by the settings
        {kMmxBit | kCmovBit | 0x10, 5, 1, true, true, true, true},    // any nonzero word checks
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Open(c.features, 4, c.mmx, c.cmov);
        EXPECT_EQ(c.mmxEnabled, IsWindowEnabled(Item(1021)) != FALSE) << "case " << i;
        EXPECT_EQ(c.mmxChecked, IsDlgButtonChecked(dialog_, 1021) == BST_CHECKED) << "case " << i;
        EXPECT_EQ(c.cmovEnabled, IsWindowEnabled(Item(1022)) != FALSE) << "case " << i;
        EXPECT_EQ(c.cmovChecked, IsDlgButtonChecked(dialog_, 1022) == BST_CHECKED) << "case " << i;
        EXPECT_EQ(4u, GetDlgItemInt(dialog_, 1020, nullptr, FALSE)) << "case " << i;
        EXPECT_EQ(1, texts_.advancedOpen) << "case " << i;
        // On a processor without the feature OK stores 0 for it.
        Press(IDOK);
        EXPECT_EQ(c.mmxChecked ? 1u : 0u, MMX) << "case " << i;
        EXPECT_EQ(c.cmovChecked ? 1u : 0u, CMOV) << "case " << i;
        EXPECT_TRUE(Closed()) << "case " << i;
        EXPECT_EQ(0, texts_.advancedOpen) << "case " << i;
    }
}

TEST_F(AdvancedDialog, OkStoresTheWorkerCountClampedToOneToThirtyTwo) {
    struct Case {
        const wchar_t* entry;
        uint32_t stored;
    };
    // Text that is no number counts as 0 and is raised to 1; 33 and 1000 are lowered to 32; the
    // leading blank of the last entry is skipped.
    const Case cases[] = {{L"", 1},     {L"abc", 1},  {L"0", 1},   {L"1", 1},      {L"8", 8},
                          {L"32", 32},  {L"33", 32},  {L"1000", 32}, {L" 7", 7}};
    for (const Case& c : cases) {
        Open(kMmxBit | kCmovBit, 2, 1, 1);
        SetDlgItemTextW(dialog_, 1020, c.entry);
        Press(IDOK);
        // The entries are plain ASCII, so narrowing them character by character keeps the text.
        EXPECT_EQ(c.stored, Processors) << "entry \"" << std::string(c.entry, c.entry + lstrlenW(c.entry)) << "\"";
    }
}

// BST_INDETERMINATE is 2, so storing the raw button state would leave 2, and testing it for
// nonzero would leave 1. Both words start at 1, so the zeros show that OK wrote them.
TEST_F(AdvancedDialog, TheIndeterminateMmxBoxStoresZero) {
    Open(kMmxBit | kCmovBit, 2, 1, 1);
    CheckDlgButton(dialog_, 1021, BST_INDETERMINATE);
    CheckDlgButton(dialog_, 1022, BST_UNCHECKED);
    Press(IDOK);
    EXPECT_EQ(0u, MMX);
    EXPECT_EQ(0u, CMOV);
}

// Each control is changed to something other than the value it was opened with: 17 against 3,
// clear against 1, checked against 0. Storing even one of them would show.
TEST_F(AdvancedDialog, CancelAndEscapeStoreNothing) {
    for (bool escape : {false, true}) {
        Open(kMmxBit | kCmovBit, 3, 1, 0);
        SetDlgItemTextW(dialog_, 1020, L"17");
        CheckDlgButton(dialog_, 1021, BST_UNCHECKED);
        CheckDlgButton(dialog_, 1022, BST_CHECKED);
        if (escape) {
            SetFocus(Item(1020));
            // Posted rather than sent, because IsDialogMessageW only sees messages that Pump takes
            // from the queue.
            PostMessageW(Item(1020), WM_KEYDOWN, VK_ESCAPE, 0);
            Pump();
        } else {
            Press(IDCANCEL);
        }
        EXPECT_TRUE(Closed()) << (escape ? "Esc" : "Cancel");
        EXPECT_EQ(0, texts_.advancedOpen);
        EXPECT_EQ(3u, Processors);
        EXPECT_EQ(1u, MMX);
        EXPECT_EQ(0u, CMOV);
    }
}

TEST_F(AdvancedDialog, EnterPressesOk) {
    Open(kMmxBit | kCmovBit, 3, 1, 1);
    SetDlgItemTextW(dialog_, 1020, L"12");
    SetFocus(Item(1020));
    PostMessageW(Item(1020), WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(12u, Processors);
}

TEST_F(AdvancedDialog, ItPaintsARaisedFrameAndAGrooveAboveTheButtons) {
    Open(0, 2, 0, 0);
    // Forces the pending WM_PAINT now, so that the capture finds a painted face.
    UpdateWindow(dialog_);
    Pump();
    RECT client;
    GetClientRect(dialog_, &client);
    const Pixels face = Capture(dialog_, client);
    const int r = client.right, b = client.bottom;
    // 15 eighths of the base unit height. With a height of 16 this is 16 * 15 / 8 = 30, which puts
    // the shadow line of the groove at b - 32 and its light line at b - 30.
    const int d = HIWORD(GetDialogBaseUnits()) * 15 / 8;
    const uint32_t white = 0xFFFFFF, black = 0, grey = 0x808080, light = 0xC0C0C0;
    struct Point {
        int x, y;
        uint32_t colour;
        const char* what;
    };
    // x = 5 and y = 5 lie clear of every control.
    const Point points[] = {
        {0, 0, light, "top left corner"},         {1, 1, white, "top and left edge"},
        {r - 3, 1, white, "top edge"},            {r - 2, 1, grey, "inner right edge, top"},
        {1, 5, white, "left edge"},               {1, b - 3, white, "left edge, bottom"},
        {r - 1, 0, black, "outer right edge"},    {r - 1, b - 1, black, "outer corner"},
        {0, b - 1, black, "outer bottom edge"},   {r - 2, 5, grey, "inner right edge"},
        {5, b - 2, grey, "inner bottom edge"},    {r - 2, b - 2, grey, "inner corner"},
        {5, b - d - 2, grey, "groove, shadow"},   {5, b - d - 1, light, "groove, between"},
        {5, b - d, white, "groove, light"},       {5, b - d + 1, light, "below the groove"},
        {5, 5, light, "face"},                    {r - 2, b - d - 1, light, "right edge, gap of the groove"},
    };
    for (const Point& p : points) {
        EXPECT_EQ(p.colour, face.At(p.x, p.y)) << p.what << " (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace

}  // namespace about_test
