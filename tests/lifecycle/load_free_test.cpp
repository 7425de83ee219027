/*
 * Repeats load, use and free of each library that a test program instantiates, and checks that
 * nothing stays behind. The suite set-up first loads four system libraries for good. The test then
 * runs one cycle unmeasured, starts a ModuleWatch and lets RunCycles repeat the cycle while it
 * compares process probes. The watch's counts must end equal to the number of cycles.
 */
#include "load_free.h"

#include "child_process.h"
#include "module_watch.h"
#include "process_probes.h"

namespace zova_test {

namespace {

constexpr int kCycles = 2000;

bool LoadUseFree(const std::wstring& path, const Library& library) {
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr) return false;
    const bool used = library.use(module);
    // FreeLibrary stands first, so the module is freed even when its use failed.
    return FreeLibrary(module) != FALSE && used;
}

}  // namespace

void LoadAndFree::SetUpTestSuite() {
    for (const wchar_t* system : {L"advapi32.dll", L"user32.dll", L"gdi32.dll", L"shell32.dll"}) {
        LoadLibraryW(system);
    }
}

void PrintTo(const Library& library, std::ostream* out) {
    for (const wchar_t* c = library.file; *c != 0; ++c) *out << char(*c);
}

std::string LibraryTestName(const ::testing::TestParamInfo<Library>& info) {
    std::string name;
    for (const wchar_t* c = info.param.file; *c != 0; ++c) {
        // Tovel32.dll becomes Tovel32dll, since gtest takes no dot in a parameter name.
        if (*c != L'.') name += char(*c);
    }
    return name;
}

TEST_P(LoadAndFree, TwoThousandTimesInOneProcessLeavesNothingBehind) {
    const Library& library = GetParam();
    const std::wstring path = BesideThisProgram(library.file);
    ASSERT_FALSE(IsLoaded(library.file)) << "the test program must not hold the library";
    // One cycle before the probes: what the loader sets up once for the
    // whole process is no leak.
    ASSERT_TRUE(LoadUseFree(path, library));

    ModuleWatch watch(library.file);
    ASSERT_TRUE(watch.watching());
    EXPECT_TRUE(RunCycles(kCycles, [&](int) { return LoadUseFree(path, library); }));
    EXPECT_EQ(kCycles, watch.loads()) << "every load mapped the library afresh";
    EXPECT_EQ(kCycles, watch.unloads()) << "every free unmapped it";
    EXPECT_FALSE(IsLoaded(library.file));
    for (const wchar_t* other : library.pulledIn) {
        if (other == nullptr) continue;
        EXPECT_FALSE(IsLoaded(other)) << other << ", which it pulled in, stayed";
    }
}

}  // namespace zova_test
