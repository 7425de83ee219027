// The engine's shared words as ZOVA32.dll holds them: one copy for every
// process on the machine. They are found by name in the DLL, because this
// program also links the engine's own code (zova kernel renders through it),
// and that code's copy of the words is this program's, not the machine's.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace zova_cli {

struct SharedWords {
    volatile long* processes;
    volatile long* threads;
    volatile uint32_t* processors;
    volatile uint32_t* mmx;
    volatile uint32_t* cmov;
    volatile uint32_t* tsc;
};

// ZOVA32.dll, loaded for as long as the object lives.
class EngineLibrary {
public:
    EngineLibrary() = default;
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    // Loads the DLL beside zova.exe and finds its words; false with a message
    // when either cannot be had.
    bool Open(std::string* error);
    const SharedWords& words() const { return words_; }

private:
    HMODULE module_ = nullptr;
    SharedWords words_ = {};
};

// Writes one shared word for the length of a run and then puts back what it
// held, but only if the word still holds what this run wrote: a value that
// another run or program set meanwhile is left as it is. Without a value,
// the word is neither written nor put back.
class SharedWordScope {
public:
    SharedWordScope(volatile uint32_t* word, std::optional<uint32_t> value);
    ~SharedWordScope();
    SharedWordScope(const SharedWordScope&) = delete;
    SharedWordScope& operator=(const SharedWordScope&) = delete;

private:
    volatile uint32_t* word_ = nullptr;  // null when nothing was written
    uint32_t held_ = 0;                  // what the word held before
    uint32_t written_ = 0;
};

}  // namespace zova_cli
