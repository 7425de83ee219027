// The About window opened and closed 1,000 times in one process, with the
// process's handles, GDI slots, TLS slots, modules and memory probed every
// 100 cycles, and then ZOVA32 freed while a window is open: the free
// returns, the window stays usable, and once it closes the library is gone
// and nothing of the cycles is left. All of it runs in about_stress_child
// under a time limit, so a hang is reported with the step it hung at.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "limited_child.h"

namespace {

constexpr unsigned long kLimitMs = 270000;

TEST(AboutStress, AThousandWindowsKeepNothingAndTheLibraryGoesWhenFreedUnderTheLast) {
    const about_test::ChildRun run = about_test::RunWithin(L"about_stress_child.exe", L"", kLimitMs);
    // The figures of the run, or its steps up to the failure or the hang.
    std::printf("%s", run.output.c_str());
    ASSERT_TRUE(run.finished) << "hung after the steps above";
    ASSERT_EQ(0u, run.status) << "failed as reported above";
    // The free returned and the window outlived it; the library went with
    // the window's thread.
    EXPECT_NE(std::string::npos, run.output.find("freeing\nfreed\nwindow-open\nclosed\nunloaded\n"));
}

}  // namespace
