// The About window in a real window of this process, through ZOVA32.dll:
// found by its class, sent what a person would cause, and looked at pixel
// by pixel.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "link_log.h"
#include "plugin_host.h"
#include "tick_control.h"
#include "window_probe.h"
#include "zova32.h"

namespace about_test {

namespace {

// As ZOVA32 stores them: AboutTexts, the window's extra word 0.
struct StoredTexts {
    int32_t advancedOpen;
    wchar_t title[32];
    wchar_t description[64];
    wchar_t notice[64];
    wchar_t helpPage[64];
};

const StoredTexts& TextsOf(HWND window) {
    return *reinterpret_cast<const StoredTexts*>(GetWindowLongPtrW(window, 0));
}

const wchar_t kWebAddress[] = L"https://www.zovafx.example";
const RECT kFooter = {160, 292, 320, 306};

// Each test starts with no window and leaves none behind.
class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(nullptr, FindAboutWindow()) << "a window was left open"; }
    void TearDown() override {
        if (HWND window = FindAboutWindow()) PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitForNoAboutWindow());
    }

    HWND Open(const char* title, const char* helpPage = "Vi-Vuze/Varor/Zerivodur.html") {
        EXPECT_EQ(0, About(nullptr, title, "A description", "A notice", helpPage));
        HWND window = WaitForAboutWindow();
        EXPECT_NE(nullptr, window) << "no About window";
        return window;
    }
};

TEST_F(AboutWindow, ASecondCallBringsTheOneWindowForwardWithItsTitle) {
    HWND window = Open("First");
    Settle(window);
    EXPECT_EQ(0, About(nullptr, "Second", nullptr, nullptr, nullptr));
    Settle(window);
    EXPECT_EQ(1, CountAboutWindows());
    EXPECT_EQ(window, FindAboutWindow());
    EXPECT_STREQ(L"Second", TextsOf(window).title);
    EXPECT_EQ(window, GetForegroundWindow());

    // What the repaint shows: the title on black, its bottom centre at
    // (240, 144), in Arial 24.
    HFONT font = MakeArial(24, FW_NORMAL, false);
    const RECT cell = {140, 104, 340, 144};
    const Pixels shown = Capture(window, cell);
    EXPECT_TRUE(shown == DrawnText(L"Second", font, cell, UINT(-1))) << "the title drawn is not \"Second\"";
    EXPECT_FALSE(shown == DrawnText(L"First", font, cell, UINT(-1)));
    DeleteObject(font);
}

TEST_F(AboutWindow, TheHostsAboutCommandShowsTheTransitionsTexts) {
    const std::string directory = zova_host::ProgramDirectory();
    zova_host::PluginHost host(directory + "Zerivodur.tra", directory);
    ASSERT_TRUE(host.loaded()) << host.error();
    host.ShowAbout(4, nullptr);
    HWND window = WaitForAboutWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_STREQ(L"Color Zerivodur", TextsOf(window).title);
    EXPECT_STREQ(L"Color Zerivodur", TextsOf(window).description);
    EXPECT_STREQ(L"Zerivodur transitions (c) ZOVA FX. All rights reserved.", TextsOf(window).notice);
    EXPECT_STREQ(L"Vi-Vuze/Varor/Zerivodur.html", TextsOf(window).helpPage);
    // Row 0, the plug-in itself, has no description; no second window opens.
    host.ShowAbout(0, nullptr);
    Settle(window);
    EXPECT_EQ(1, CountAboutWindows());
    EXPECT_STREQ(L"Zerivodur", TextsOf(window).title);
    EXPECT_STREQ(L"", TextsOf(window).description);
}

TEST_F(AboutWindow, TextsAreCutToTheirFields) {
    const std::string forty(40, 'T');
    const std::string seventy(70, 'h');
    HWND window = Open(forty.c_str(), seventy.c_str());
    EXPECT_EQ(std::wstring(31, L'T'), TextsOf(window).title);
    EXPECT_EQ(std::wstring(63, L'h'), TextsOf(window).helpPage);
    EXPECT_STREQ(L"A description", TextsOf(window).description);
    EXPECT_STREQ(L"A notice", TextsOf(window).notice);
}

TEST_F(AboutWindow, TheFooterTurnsEveryFiftyTicksInStepWithTheLogo) {
    SwallowTicksOfNextThread();
    HWND window = Open("Footer");
    ASSERT_EQ(TickSwallowingThread(), GetWindowThreadProcessId(window, nullptr))
        << "the real ticks of the About thread are not held back";
    HFONT font = MakeArial(8, FW_NORMAL, false);
    const UINT format = DT_SINGLELINE | DT_BOTTOM | DT_CENTER;
    const Pixels web = DrawnText(kWebAddress, font, kFooter, format);
    const Pixels notice = DrawnText(L"Copyright (c) ZOVA FX", font, kFooter, format);
    const Pixels rights = DrawnText(L"All rights reserved", font, kFooter, format);
    DeleteObject(font);
    // A paint covers the footer with the background until its next change:
    // the first paint comes before the first tick here.
    Settle(window);
    struct Expected {
        int tick;
        const Pixels* line;
        const char* name;
    };
    const Expected expected[] = {{1, &web, "web address"},    {50, &web, "web address"},
                                 {51, &notice, "notice"},     {100, &notice, "notice"},
                                 {101, &rights, "rights"},    {150, &rights, "rights"},
                                 {151, &web, "web address"}};
    int tick = 0;
    for (const Expected& e : expected) {
        while (tick < e.tick) {
            SendMessageW(window, WM_TIMER, 7, 0);  // the timer's identifier is not looked at
            ++tick;
        }
        EXPECT_TRUE(Capture(window, kFooter) == *e.line) << "tick " << e.tick << ": not the " << e.name;
    }
}

TEST_F(AboutWindow, EachCursorBelongsToItsArea) {
    HWND window = Open("Cursors");
    const HCURSOR help = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HELP));
    const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    const HCURSOR hand = LoadCursorW(GetModuleHandleW(L"ZOVA32.dll"), L"Hand");
    ASSERT_NE(nullptr, hand);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    EXPECT_EQ(12u, info.xHotspot);
    EXPECT_EQ(1u, info.yHotspot);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    struct Case {
        int x, y;
        HCURSOR cursor;
        const char* where;
    };
    const Case cases[] = {
        {10, 110, help, "title, top left"},     {459, 139, help, "title, bottom right"},
        {100, 140, arrow, "information area"},  {160, 292, hand, "footer, top left"},
        {319, 305, hand, "footer, bottom right"}, {320, 300, arrow, "right of the footer"},
        {5, 5, arrow, "logo corner"},           {460, 120, arrow, "right of the title"},
    };
    // The display's own pointer starts in the middle of the screen, over the
    // window, and the cursor it asks for there would race with the moves
    // sent here: it goes to a corner that the window does not cover first.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    Settle(window);
    for (const Case& c : cases) {
        SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(c.cursor, CursorOf(window)) << c.where << " (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(AboutWindow, ClicksOpenTheHelpPageAndTheWebAddressThroughTheShell) {
    LinkLog log;
    HWND window = Open("Links");
    struct Case {
        UINT button;
        int x, y;
        bool opens;  // false: the point is in no link area
    };
    // Left, right and middle alike.
    const Case cases[] = {{WM_LBUTTONDOWN, 20, 120, true},  {WM_RBUTTONDOWN, 200, 300, true},
                          {WM_LBUTTONDOWN, 5, 5, false},    {WM_LBUTTONDOWN, 100, 300, false},
                          {WM_MBUTTONDOWN, 459, 139, true}, {WM_LBUTTONDOWN, 319, 305, true}};
    // Every address opened starts a recorder process of its own, and two of
    // them may write in either order: each click that opens one is waited
    // for before the next.
    int opened = 0;
    for (const Case& c : cases) {
        Press(window, c.button, c.x, c.y);
        if (c.opens) log.WaitForLines(++opened);
    }
    EXPECT_EQ("https://www.zovafx.example/Vi-Vuze/Varor/Zerivodur.html\n"
              "https://www.zovafx.example\n"
              "https://www.zovafx.example/Vi-Vuze/Varor/Zerivodur.html\n"
              "https://www.zovafx.example\n",
              log.WaitForLines(4));
    Settle(window);
    EXPECT_EQ(window, FindAboutWindow()) << "the window closed on a click";
}

TEST_F(AboutWindow, AnEmptyHelpPageOpensTheWebAddressAndASlash) {
    LinkLog log;
    HWND window = Open("Links", nullptr);
    Press(window, WM_LBUTTONDOWN, 240, 125);
    EXPECT_EQ("https://www.zovafx.example/\n", log.WaitForLines(1));
}

TEST_F(AboutWindow, TheWindowClosesOnACharacterALossOfFocusOrClose) {
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* what;
    };
    const Case cases[] = {{WM_CHAR, 'x', "a character"},   {WM_CHAR, VK_RETURN, "Enter"},
                          {WM_KILLFOCUS, 0, "a loss of focus"}, {WM_CLOSE, 0, "WM_CLOSE"}};
    for (const Case& c : cases) {
        HWND window = Open("Closing");
        PostMessageW(window, c.message, c.wParam, 0);
        EXPECT_TRUE(WaitForNoAboutWindow()) << c.what << " left the window open";
    }
    // The window is forgotten when it goes: the next call opens a new one.
    HWND window = Open("Again");
    EXPECT_STREQ(L"Again", TextsOf(window).title);
}

TEST_F(AboutWindow, TheAdvancedDialogKeepsTheWindowOpenUntilItCloses) {
    HWND window = Open("Advanced");
    EXPECT_EQ(nullptr, FindAdvancedDialog(window));
    Press(window, WM_RBUTTONDOWN, 100, 140);  // InfoArea, not TitleArea
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindAdvancedDialog(window)) != nullptr; }));
    Settle(window);
    EXPECT_EQ(1, TextsOf(window).advancedOpen);
    GUITHREADINFO input = {};
    input.cbSize = sizeof input;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &input));
    EXPECT_TRUE(input.hwndFocus == dialog || IsChild(dialog, input.hwndFocus)) << "the dialog has not the focus";

    SendMessageW(window, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(window, FindAboutWindow()) << "the window closed while the dialog was open";

    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(0, TextsOf(window).advancedOpen);
    SendMessageW(window, WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(WaitForNoAboutWindow()) << "the next loss of focus did not close the window";
}

TEST_F(AboutWindow, ClosingTheWindowTakesAnOpenDialogWithIt) {
    HWND window = Open("Advanced");
    Press(window, WM_LBUTTONDOWN, 50, 200);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindAdvancedDialog(window)) != nullptr; }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForNoAboutWindow());
    EXPECT_FALSE(IsWindow(dialog));
    // advancedOpen was cleared with the window: the next one closes on a
    // loss of focus.
    window = Open("Next");
    EXPECT_EQ(0, TextsOf(window).advancedOpen);
}

}  // namespace

}  // namespace about_test
