// zova about: the window opened through the plug-in and saved as a PNG,
// with and without the Advanced dialog, and a name that is no transition.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "limited_child.h"
#include "picture.h"

namespace about_test {

namespace {

std::string Shot(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

TEST(AboutTool, ScreenshotsOfTheWindowAndOfTheAdvancedDialog) {
    const std::string plain = Shot("zova-about.png"), advanced = Shot("zova-about-advanced.png");
    const ChildRun first = RunWithin(L"zova.exe", L"about \"Black Zerivodur\" --screenshot \"" +
                                                      std::wstring(plain.begin(), plain.end()) + L"\"", 30000);
    ASSERT_TRUE(first.finished);
    ASSERT_EQ(0u, first.status) << first.output;
    const ChildRun second = RunWithin(L"zova.exe", L"about --advanced --screenshot \"" +
                                                       std::wstring(advanced.begin(), advanced.end()) + L"\"", 30000);
    ASSERT_TRUE(second.finished);
    ASSERT_EQ(0u, second.status) << second.output;

    zova_cli::Picture window, dialog;
    std::string error;
    ASSERT_TRUE(zova_cli::ReadPng(plain, &window, &error)) << error;
    ASSERT_TRUE(zova_cli::ReadPng(advanced, &dialog, &error)) << error;
    DeleteFileA(plain.c_str());
    DeleteFileA(advanced.c_str());
    EXPECT_EQ(480u, window.width);
    EXPECT_EQ(320u, window.height);
    // The footer has been drawn: the first tick shows the web address.
    int footer = 0;
    for (uint32_t y = 292; y < 306; ++y) {
        for (uint32_t x = 160; x < 320; ++x) footer += window.Pixel(x, y)[0] > 100;
    }
    EXPECT_GT(footer, 0) << "no footer line";
    // The dialog lies over the lower left part and reaches below the window;
    // its face is light grey.
    EXPECT_EQ(480u, dialog.width);
    EXPECT_GT(dialog.height, 320u);
    const uint8_t* face = dialog.Pixel(60, 220);
    EXPECT_EQ(192, face[0]);
    EXPECT_EQ(192, face[1]);
    EXPECT_EQ(192, face[2]);
}

TEST(AboutTool, ANameThatIsNoTransitionIsAnError) {
    const ChildRun run = RunWithin(L"zova.exe", L"about Nothing --screenshot x.png", 30000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(1u, run.status);
}

}  // namespace

}  // namespace about_test
