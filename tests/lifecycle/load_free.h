// One library loaded by full path, used and freed 2,000 times in one
// process, as a host that opens and closes the plug-in (and the plug-in that
// opens and closes callback.dll for every command) does. A load or free that
// keeps a TLS slot, a handle or memory would run the process out of them.
// Each program instantiates LoadAndFree with the libraries it tests.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zova_test {

struct Library {
    const wchar_t* file;
    // Calls one harmless export, so that the load is really used; returns
    // whether the library answered as it should.
    bool (*use)(HMODULE library);
    const wchar_t* pulledIn[2];  // the libraries it loads with it, which must go with it
};

template <typename Fn>
Fn Export(HMODULE library, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The system's own libraries that ours import stay loaded, as in any host:
// otherwise each cycle would load and free them too, which is slow, and
// Wine's own keep a few hundred bytes at every unload.
class LoadAndFree : public ::testing::TestWithParam<Library> {
protected:
    static void SetUpTestSuite();
};

// A library in test names and messages: its file name.
void PrintTo(const Library& library, std::ostream* out);

// The test's name for a library: its file name without the dot.
std::string LibraryTestName(const ::testing::TestParamInfo<Library>& info);

}  // namespace zova_test
