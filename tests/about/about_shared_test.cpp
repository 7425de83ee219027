// The About window and the machine's shared state, through ZOVA32.dll: the
// Advanced dialog's OK writes the shared words for every process, and a
// process that is not the first gets its own window class, texts and web
// address. Run ALONE: the words are its wineserver's, the settings key its
// prefix's.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "child_process.h"
#include "limited_child.h"
#include "link_log.h"
#include "window_probe.h"
#include "zova32.h"

namespace about_test {

namespace {

// Puts the three words back however the test ends.
class SavedWords {
public:
    SavedWords() : processors_(Processors), mmx_(MMX), cmov_(CMOV) {}
    ~SavedWords() {
        Processors = processors_;
        MMX = mmx_;
        CMOV = cmov_;
    }

private:
    uint32_t processors_, mmx_, cmov_;
};

// Processors, MMX and CMOV as another process reads them.
std::string WordsSeenElsewhere() {
    const zova_test::ChildRun run =
        zova_test::RunChild(zova_test::BesideThisProgram(L"shared_words_child.exe") + L" report");
    if (run.status != 0) return "status " + std::to_string(run.status) + ": " + run.output;
    const std::string& report = run.output;
    long processes, threads;
    unsigned processors, mmx, cmov, tsc;
    if (std::sscanf(report.c_str(), "%ld %ld %u %u %u %u", &processes, &threads, &processors, &mmx, &cmov, &tsc) != 6) {
        return "no report: " + report;
    }
    return std::to_string(processors) + " " + std::to_string(mmx) + " " + std::to_string(cmov);
}

HWND OpenDialog(HWND window) {
    Press(window, WM_LBUTTONDOWN, 120, 250);
    HWND dialog = nullptr;
    WaitFor([&] { return (dialog = FindAdvancedDialog(window)) != nullptr; });
    Settle(window);  // the dialog has been filled
    return dialog;
}

TEST(AboutShared, OkStoresTheClampedValuesForEveryProcessAndCancelNothing) {
    SavedWords saved;
    ASSERT_EQ(0, About(nullptr, "Advanced", nullptr, nullptr, nullptr));
    HWND window = WaitForAboutWindow();
    ASSERT_NE(nullptr, window);

    HWND dialog = OpenDialog(window);
    ASSERT_NE(nullptr, dialog);
    SetDlgItemTextW(dialog, 1020, L"1000");
    SendDlgItemMessageW(dialog, 1021, BM_SETCHECK, BST_UNCHECKED, 0);
    SendDlgItemMessageW(dialog, 1022, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(32u, Processors);
    EXPECT_EQ(0u, MMX);
    EXPECT_EQ(0u, CMOV);
    EXPECT_EQ("32 0 0", WordsSeenElsewhere());

    dialog = OpenDialog(window);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(32u, GetDlgItemInt(dialog, 1020, nullptr, FALSE)) << "the dialog shows the word as it is now";
    SetDlgItemTextW(dialog, 1020, L"5");
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ("32 0 0", WordsSeenElsewhere());

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForNoAboutWindow());
}

TEST(AboutShared, ALaterProcessGetsItsOwnClassTextsAndWebAddress) {
    // This program holds the library, so the child is not the first process
    // and runs none of the first process's set-up.
    ASSERT_GE(Processes, 1);
    const wchar_t key[] = L"Software\\ZOVA\\ZOVA FX";
    const wchar_t url[] = L"https://later.zovafx.example";
    HKEY settings;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr,
                                             &settings, nullptr));
    RegSetValueExW(settings, L"URL", 0, REG_SZ, reinterpret_cast<const BYTE*>(url), sizeof url);
    RegCloseKey(settings);

    LinkLog log;
    const ChildRun run = RunWithin(L"about_child.exe", L"footer-link", 20000);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, key);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(0u, run.status) << "no window of its own class: " << run.output;
    int heading = 0;
    EXPECT_EQ(1, std::sscanf(run.output.c_str(), "heading %d", &heading)) << run.output;
    EXPECT_GT(heading, 0) << "the processor heading is empty";
    EXPECT_EQ("https://later.zovafx.example\n", log.WaitForLines(1));
}

}  // namespace

}  // namespace about_test
