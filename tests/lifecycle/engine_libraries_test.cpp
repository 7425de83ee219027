// Load and free of the libraries that bring in the engine, and with it the
// shared words: ZOVA32.dll and the plug-in.
#include <cstring>

#include "host_record.h"
#include "load_free.h"
#include "zova32.h"

namespace zova_test {

namespace {

bool UseEngine(HMODULE library) {
    auto videoSystem = Export<decltype(&VideoSystem)>(library, "VideoSystem");
    return videoSystem != nullptr && videoSystem(720, 576) == 2;
}

bool UsePlugin(HMODULE library) {
    auto entry = Export<zerivodur::EntryPointFn>(library, "ENTRYPOINT");
    if (entry == nullptr) return false;
    zerivodur::HostRecord record;
    std::memset(&record, 0, sizeof record);
    return entry(0, zerivodur::kCount, &record) == 6;
}

const Library kEngineLibraries[] = {
    {L"ZOVA32.dll", UseEngine, {L"Tovel32.dll", nullptr}},
    {L"Zerivodur.tra", UsePlugin, {L"ZOVA32.dll", L"Tovel32.dll"}},
};

INSTANTIATE_TEST_SUITE_P(EngineLibraries, LoadAndFree, ::testing::ValuesIn(kEngineLibraries),
                         LibraryTestName);

}  // namespace

}  // namespace zova_test
