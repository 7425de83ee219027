// The line a crash report prints, made from plain facts so that it is tested
// without a crash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zova_crash {

// The 32-bit program's facts about one fault.
struct CrashFacts {
    const char* program;     // file name of the program
    uint32_t code;           // the exception code
    uint32_t address;        // where it happened
    const char* module;      // file name of the module holding address, or null
    uint32_t moduleOffset;   // address less the module's base
    bool accessKnown;        // an access violation or in-page error
    uint32_t accessKind;     // 0 read, 1 write, 8 execute
    uint32_t accessAddress;  // the address it tried to reach
    uint32_t thread;         // the faulting thread's id
    const char* activity;    // what was running: "test Suite.Name", "command ..."
};

// The name of an exception code ("access violation"), or null.
const char* ExceptionName(uint32_t code);

// Writes the report line into out, one line ending in "\n" with every other
// control character of it made a space, cut short to fit size (at least 2);
// returns its length.
size_t FormatCrashLine(const CrashFacts& facts, char* out, size_t size);

}  // namespace zova_crash
