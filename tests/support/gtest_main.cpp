// The main of every GoogleTest program of the build, in place of
// GoogleTest's own: it installs the crash report before anything else runs
// and keeps it told which test is running, so a fault in a test ends the
// program at once with a non-zero status and a line that names the test.
// (Under Wine a fault after any second thread has run would end the
// program with status 0, and CTest would count the test as passed.)
#include <gtest/gtest.h>

#include <cstdio>

#include "crash_report.h"

namespace {

class CrashActivity : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override { Name("test suite ", suite.name()); }
    void OnTestStart(const ::testing::TestInfo& test) override {
        char name[256];
        std::snprintf(name, sizeof name, "%s.%s", test.test_suite_name(), test.name());
        Name("test ", name);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override { Name("test suite ", test.test_suite_name()); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { zova_crash::SetCrashActivity(nullptr); }

    static void Name(const char* what, const char* name) {
        char activity[256];
        std::snprintf(activity, sizeof activity, "%s%s", what, name);
        zova_crash::SetCrashActivity(activity);
    }
};

}  // namespace

int main(int argc, char** argv) {
    zova_crash::InstallCrashReport();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CrashActivity);
    return RUN_ALL_TESTS();
}
