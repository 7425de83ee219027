// Load and free of the libraries that do without the engine: the memory
// manager and the stand-in host's callback.dll.
#include "host_record.h"
#include "load_free.h"
#include "tovel32.h"

namespace zova_test {

namespace {

bool UseMemoryManager(HMODULE library) {
    auto allocate = Export<decltype(&Allocate)>(library, "Allocate");
    auto release = Export<decltype(&Free)>(library, "Free");
    if (allocate == nullptr || release == nullptr) return false;
    auto* block = static_cast<uint8_t*>(allocate(16, L"lifecycle"));
    const bool zeroed = block != nullptr && block[0] == 0 && block[15] == 0;
    release(block);
    return zeroed;
}

bool UseHostCallbacks(HMODULE library) {
    auto getProc = Export<zerivodur::GetCallBackProcAddressFn>(library, "GetCallBackProcAddress");
    return getProc != nullptr && getProc("ProgressIndicate") != nullptr;
}

const Library kOtherLibraries[] = {
    {L"Tovel32.dll", UseMemoryManager, {nullptr, nullptr}},
    {L"callback.dll", UseHostCallbacks, {nullptr, nullptr}},
};

INSTANTIATE_TEST_SUITE_P(OtherLibraries, LoadAndFree, ::testing::ValuesIn(kOtherLibraries),
                         LibraryTestName);

}  // namespace

}  // namespace zova_test
