// The About window across processes, each case in a child process with a
// time limit: the title taken from the executable's name, freeing the
// library or ending the process with the window open, and a window that
// cannot be created.
#include <windows.h>
#include <gtest/gtest.h>

#include "child_process.h"
#include "limited_child.h"

namespace about_test {

namespace {

constexpr unsigned long kLimitMs = 20000;

TEST(AboutProcess, WithNoTitleTheWindowTakesTheHostApplicationsName) {
    struct Case {
        const wchar_t* executable;
        const char* title;
    };
    const Case cases[] = {
        {L"VAROR40.EXE", "Speed Varor 4.0"},
        {L"varor35.exe", "Speed Varor 3.5"},
        {L"Varor40.Exe", "Speed Varor 4.0"},
        {L"varor40.exe.exe", "varor40.exe.exe"},
        {L"Some Other Host.exe", "Some Other Host.exe"},
        {L"A host whose name is long.exe", "A host whose name is long.exe"},
        {L"A host whose name is much too long.exe", "A host whose name is much too l"},
    };
    const std::wstring child = zova_test::BesideThisProgram(L"about_child.exe");
    for (const Case& c : cases) {
        const std::wstring copy = zova_test::BesideThisProgram(c.executable);
        ASSERT_TRUE(CopyFileW(child.c_str(), copy.c_str(), FALSE)) << "cannot copy the child";
        const ChildRun run = RunWithin(c.executable, L"title", kLimitMs);
        DeleteFileW(copy.c_str());
        EXPECT_TRUE(run.finished) << "hung";
        EXPECT_EQ(0u, run.status);
        EXPECT_EQ(std::string(c.title) + "\n", run.output);
    }
}

TEST(AboutProcess, FreeingTheLibraryWithTheWindowOpenNeitherHangsNorCrashes) {
    const ChildRun run = RunWithin(L"about_child.exe", L"free-open", kLimitMs);
    EXPECT_TRUE(run.finished) << "hung after: " << run.output;
    EXPECT_EQ(0u, run.status);
    // The free returns at once; the library stays until the window closes.
    EXPECT_EQ("freed\nwindow-open\nclosed\nunloaded\n", run.output);
}

TEST(AboutProcess, EndingTheProcessWithTheWindowOpenEndsCleanly) {
    const ChildRun run = RunWithin(L"about_child.exe", L"exit-open", kLimitMs);
    EXPECT_TRUE(run.finished) << "hung after: " << run.output;
    EXPECT_EQ(0u, run.status);
    EXPECT_EQ("exiting\n", run.output);
}

TEST(AboutProcess, AWindowThatCannotBeCreatedEndsItsThread) {
    const ChildRun run = RunWithin(L"about_child.exe", L"bad-parent", kLimitMs);
    EXPECT_TRUE(run.finished) << "hung after: " << run.output;
    EXPECT_EQ(0u, run.status);
    EXPECT_EQ("thread-ended\n", run.output);
}

}  // namespace

}  // namespace about_test
