/*
 * Turns the facts of a crash into one line of text ended by a newline. FormatCrashLine first
 * builds what happened and where in two fixed stack buffers, then joins them with the program,
 * thread and activity in the caller's buffer. Text too long for a buffer is cut.
 */
#include "crash_line.h"

#include <cstdio>

namespace zova_crash {

namespace {

struct NamedCode {
    uint32_t code;
    const char* name;
};

constexpr NamedCode kNames[] = {
    {0xC0000005u, "access violation"},
    {0xC0000006u, "in-page error"},
    {0xC000001Du, "illegal instruction"},
    {0xC0000025u, "noncontinuable exception"},
    {0xC0000026u, "invalid disposition"},
    {0xC000008Cu, "array bounds exceeded"},
    {0xC000008Du, "floating-point denormal operand"},
    {0xC000008Eu, "floating-point division by zero"},
    {0xC000008Fu, "floating-point inexact result"},
    {0xC0000090u, "floating-point invalid operation"},
    {0xC0000091u, "floating-point overflow"},
    {0xC0000092u, "floating-point stack check"},
    {0xC0000093u, "floating-point underflow"},
    {0xC0000094u, "integer division by zero"},
    {0xC0000095u, "integer overflow"},
    {0xC0000096u, "privileged instruction"},
    {0xC00000FDu, "stack overflow"},
    {0xC0000374u, "heap corruption"},
    {0xC0000409u, "stack buffer overrun"},
    {0x80000002u, "datatype misalignment"},
    {0x80000003u, "breakpoint"},
    {0x80000004u, "single step"},
};

const char* AccessVerb(uint32_t kind) {
    switch (kind) {
        case 0: return "reading";
        case 1: return "writing";
        case 8: return "executing";
        default: return "reaching";
    }
}

}  // namespace

// Null for a code outside the table; FormatCrashLine then puts "fault" or "unknown exception" in
// its place.
const char* ExceptionName(uint32_t code) {
    for (const NamedCode& named : kNames) {
        if (named.code == code) return named.name;
    }
    return nullptr;
}

size_t FormatCrashLine(const CrashFacts& facts, char* out, size_t size) {
    const char* name = ExceptionName(facts.code);
    char what[96];
    if (facts.accessKnown) {
        // Code 0xC0000005 with kind 1 at address 0x10 gives "access violation writing 0x00000010".
        std::snprintf(what, sizeof what, "%s %s 0x%08lX", name ? name : "fault",
                      AccessVerb(facts.accessKind), static_cast<unsigned long>(facts.accessAddress));
    } else {
        std::snprintf(what, sizeof what, "%s", name ? name : "unknown exception");
    }
    char where[320];
    if (facts.module) {
        // The offset within the module stays the same wherever the module is loaded.
        std::snprintf(where, sizeof where, "%s+0x%lX", facts.module,
                      static_cast<unsigned long>(facts.moduleOffset));
    } else {
        std::snprintf(where, sizeof where, "0x%08lX (in no module)",
                      static_cast<unsigned long>(facts.address));
    }
    // One byte kept for the line end.
    int n = std::snprintf(out, size - 1, "%s crashed: exception 0x%08lX (%s) at %s on thread %lu, during %s",
                          facts.program, static_cast<unsigned long>(facts.code), what, where,
                          static_cast<unsigned long>(facts.thread), facts.activity);
    size_t length = n < 0 ? 0 : static_cast<size_t>(n);
    // snprintf returns the length the full text would have had, so it is capped here. A size of
    // 100 leaves 98 characters, the newline and the terminator; size must be at least 2, or the
    // subtraction wraps.
    if (length > size - 2) length = size - 2;
    for (size_t i = 0; i < length; ++i) {
        // A control character in a name would break the single line. The cast keeps bytes from
        // 0x80 up from comparing as negative, so they pass unchanged.
        if (static_cast<unsigned char>(out[i]) < 0x20 || out[i] == 0x7F) out[i] = ' ';
    }
    out[length] = '\n';
    out[length + 1] = '\0';
    // Counts the newline but not the terminator.
    return length + 1;
}

}  // namespace zova_crash
