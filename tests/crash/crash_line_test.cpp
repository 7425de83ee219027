// The crash report's line, from the facts of a fault.
#include <gtest/gtest.h>

#include <string>

#include "crash_line.h"

namespace {

using zova_crash::CrashFacts;
using zova_crash::FormatCrashLine;

// The address less the module offset is 0x6A800000, so both name the same place. Each case changes
// only what it is about; the rest, such as kind 1 at address 0 giving "writing 0x00000000", comes
// from here.
CrashFacts AccessViolation() {
    CrashFacts facts = {};
    facts.program = "tone_test.exe";
    facts.code = 0xC0000005u;
    facts.address = 0x6A801A2Bu;
    facts.module = "ZOVA32.dll";
    facts.moduleOffset = 0x1A2Bu;
    facts.accessKnown = true;
    facts.accessKind = 1;
    facts.accessAddress = 0;
    facts.thread = 300;
    facts.activity = "test Tone.BW";
    return facts;
}

// The buffer starts full of '#', so for a length below size the zero found there was written by
// FormatCrashLine. The length leaves that zero out but counts the newline.
std::string Line(const CrashFacts& facts, size_t size = 512) {
    std::string out(size, '#');
    const size_t length = FormatCrashLine(facts, &out[0], size);
    EXPECT_EQ(out[length], '\0');
    return out.substr(0, length);
}

TEST(CrashLine, NamesTheFaultItsPlaceAndWhatRan) {
    struct Case {
        const char* name;
        void (*change)(CrashFacts&);
        const char* line;
    };
    // Access kind 0 reads, 1 writes and 8 executes, but it is worded only when accessKnown is set:
    // the stack overflow case still holds kind 1. With no module the bare address replaces name
    // and offset. Each control character, 0x7F too, becomes one space, so the only newline is the
    // last byte.
    const Case cases[] = {
        {"write", [](CrashFacts&) {},
         "tone_test.exe crashed: exception 0xC0000005 (access violation writing 0x00000000) "
         "at ZOVA32.dll+0x1A2B on thread 300, during test Tone.BW\n"},
        {"read", [](CrashFacts& f) { f.accessKind = 0, f.accessAddress = 0x10; },
         "tone_test.exe crashed: exception 0xC0000005 (access violation reading 0x00000010) "
         "at ZOVA32.dll+0x1A2B on thread 300, during test Tone.BW\n"},
        {"execute", [](CrashFacts& f) { f.accessKind = 8, f.accessAddress = 0x6A801A2B; },
         "tone_test.exe crashed: exception 0xC0000005 (access violation executing 0x6A801A2B) "
         "at ZOVA32.dll+0x1A2B on thread 300, during test Tone.BW\n"},
        {"stack overflow", [](CrashFacts& f) { f.code = 0xC00000FDu, f.accessKnown = false; },
         "tone_test.exe crashed: exception 0xC00000FD (stack overflow) "
         "at ZOVA32.dll+0x1A2B on thread 300, during test Tone.BW\n"},
        {"unknown code", [](CrashFacts& f) { f.code = 0xE0000001u, f.accessKnown = false; },
         "tone_test.exe crashed: exception 0xE0000001 (unknown exception) "
         "at ZOVA32.dll+0x1A2B on thread 300, during test Tone.BW\n"},
        {"in no module", [](CrashFacts& f) { f.module = nullptr, f.address = 0, f.accessKind = 8; },
         "tone_test.exe crashed: exception 0xC0000005 (access violation executing 0x00000000) "
         "at 0x00000000 (in no module) on thread 300, during test Tone.BW\n"},
        {"command", [](CrashFacts& f) { f.activity = "command zova.exe kernel BW \"a b.png\" -o c.png"; },
         "tone_test.exe crashed: exception 0xC0000005 (access violation writing 0x00000000) "
         "at ZOVA32.dll+0x1A2B on thread 300, during command zova.exe kernel BW \"a b.png\" -o c.png\n"},
        {"control characters", [](CrashFacts& f) { f.activity = "command zova.exe\r\n\tsheet\x7f"; },
         "tone_test.exe crashed: exception 0xC0000005 (access violation writing 0x00000000) "
         "at ZOVA32.dll+0x1A2B on thread 300, during command zova.exe   sheet \n"},
    };
    for (const Case& c : cases) {
        CrashFacts facts = AccessViolation();
        c.change(facts);
        EXPECT_EQ(Line(facts), c.line) << c.name;
    }
}

TEST(CrashLine, IsCutShortToFitAndStillEndsTheLine) {
    // The facts hold only a pointer into this string, so it must outlive the calls of Line below.
    const std::string activity = "command " + std::string(3000, 'x');
    CrashFacts facts = AccessViolation();
    facts.activity = activity.c_str();
    const std::string whole = Line(facts, 4096);
    // The 3134 bytes fit in 4096; a line already cut here would make the prefixes compared below
    // meaningless.
    ASSERT_EQ(whole.size(), 134 + 3000u);  // all of it: 134 bytes beside the x
    for (size_t size : {2u, 3u, 64u, 1536u}) {
        // Two bytes go to the newline and the zero: size 64 leaves 62 bytes of text, size 2 the
        // newline alone.
        EXPECT_EQ(Line(facts, size), whole.substr(0, size - 2) + "\n") << size;
    }
}

}  // namespace
