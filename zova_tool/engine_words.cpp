/*
 * Reaches the shared words through the DLL's exports and changes one for the length of a run.
 * EngineLibrary finds the words by name and keeps the DLL loaded; SharedWordScope swaps a value in
 * and its destructor puts the old one back. The pointers lead into the DLL, so a scope must end
 * before the EngineLibrary does.
 */
#include "engine_words.h"

namespace zova_cli {

namespace {

// The interlocked functions take LONG: the words are 32-bit either way.
static_assert(sizeof(LONG) == sizeof(uint32_t), "shared words are 32-bit");

volatile LONG* AsLong(volatile uint32_t* word) { return reinterpret_cast<volatile LONG*>(word); }

}  // namespace

EngineLibrary::~EngineLibrary() {
    if (module_) FreeLibrary(module_);
}

bool EngineLibrary::Open(std::string* error) {
    module_ = LoadLibraryA("ZOVA32.dll");
    if (!module_) {
        *error = "cannot load ZOVA32.dll (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    const auto find = [this](const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
    };
    // GetProcAddress gives null for a name the DLL does not export; all six are checked together
    // below.
    words_.processes = static_cast<volatile long*>(find("Processes"));
    words_.threads = static_cast<volatile long*>(find("Threads"));
    words_.processors = static_cast<volatile uint32_t*>(find("Processors"));
    words_.mmx = static_cast<volatile uint32_t*>(find("MMX"));
    words_.cmov = static_cast<volatile uint32_t*>(find("CMOV"));
    words_.tsc = static_cast<volatile uint32_t*>(find("TSC"));
    if (!words_.processes || !words_.threads || !words_.processors || !words_.mmx ||
        !words_.cmov || !words_.tsc) {
        *error = "ZOVA32.dll lacks some of its shared words";
        return false;
    }
    return true;
}

SharedWordScope::SharedWordScope(volatile uint32_t* word, std::optional<uint32_t> value) {
    if (!word || !value) return;
    word_ = word;
    written_ = *value;
    // Writes and fetches the old value in one step, so no other process's write can fall between
    // the two and be lost.
    held_ = uint32_t(InterlockedExchange(AsLong(word), LONG(written_)));
}

SharedWordScope::~SharedWordScope() {
    if (word_) InterlockedCompareExchange(AsLong(word_), LONG(held_), LONG(written_));
}

}  // namespace zova_cli
