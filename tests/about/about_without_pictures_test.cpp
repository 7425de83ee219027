// An About window whose pictures cannot be loaded: the window of the static
// library, registered for this test program, which holds none of the
// engine's picture resources. It opens, paints, ticks and closes, with black
// where the background and the logo would be.
#include <windows.h>
#include <gtest/gtest.h>

#include "about_thread.h"
#include "about_window.h"
#include "tick_control.h"
#include "window_probe.h"
#include "zova32.h"

namespace about_test {

namespace {

bool AllBlack(const Pixels& pixels) {
    for (uint32_t rgb : pixels.rgb) {
        if (rgb != 0) return false;
    }
    return true;
}

TEST(AboutWithoutPictures, TheWindowOpensTicksAndClosesWithoutThem) {
    HMODULE self = GetModuleHandleW(nullptr);
    zova::StartAboutSession(self);
    ASSERT_TRUE(zova::RegisterAboutClass(self));
    SwallowTicksOfNextThread();
    ASSERT_EQ(0, About(nullptr, "No pictures", nullptr, nullptr, nullptr));
    HWND window = WaitForAboutWindow();
    ASSERT_NE(nullptr, window);
    Settle(window);

    const RECT corner = {0, 0, 20, 20}, logo = {35, 35, 99, 99}, title = {140, 104, 340, 144};
    const RECT footer = {160, 292, 320, 306};
    EXPECT_TRUE(AllBlack(Capture(window, corner))) << "no background: black, not the bevelled border";
    EXPECT_FALSE(AllBlack(Capture(window, title))) << "the title is drawn all the same";
    const Pixels before = Capture(window, footer);
    for (int tick = 1; tick <= 51; ++tick) {
        SendMessageW(window, WM_TIMER, 1, 0);
        EXPECT_TRUE(AllBlack(Capture(window, logo))) << "tick " << tick << ": no logo, nothing drawn";
        if (tick == 1) {
            EXPECT_FALSE(Capture(window, footer) == before) << "the footer's first line";
        }
    }
    // The footer still turns every 50 ticks without a logo to count them.
    HFONT font = MakeArial(8, FW_NORMAL, false);
    EXPECT_TRUE(Capture(window, footer) ==
                DrawnText(L"Copyright (c) ZOVA FX", font, footer, DT_SINGLELINE | DT_BOTTOM | DT_CENTER));
    DeleteObject(font);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForNoAboutWindow());
}

}  // namespace

}  // namespace about_test
