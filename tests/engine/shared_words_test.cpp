// The shared words are one copy for every process: a second process sees
// and changes what the first one sees.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "child_process.h"
#include "zova32.h"

namespace {

using zova_test::BesideThisProgram;
using zova_test::RunChild;

// The starting processes = -1 cannot pass for a real count: the test expects at least 2 from a
// child, so a report that fails to parse shows.
struct Report {
    long processes = -1, threads = 0;
    unsigned processors = 0, mmx = 0, cmov = 0, tsc = 0;
};

// Checks with EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
// so need a void function.
Report ChildReport() {
    Report r;
    const zova_test::ChildRun run = RunChild(L"\"" + BesideThisProgram(L"shared_words_child.exe") + L"\" report");
    EXPECT_EQ(0u, run.status) << run.output;
    // The conversions follow the order of the child's printf; 6 means every field was filled.
    EXPECT_EQ(6, std::sscanf(run.output.c_str(), "%ld %ld %u %u %u %u", &r.processes, &r.threads,
                             &r.processors, &r.mmx, &r.cmov, &r.tsc))
        << run.output;
    return r;
}

void ChildSetsProcessors(unsigned n) {
    const zova_test::ChildRun run =
        RunChild(L"\"" + BesideThisProgram(L"shared_words_child.exe") + L"\" set-processors " + std::to_wstring(n));
    EXPECT_EQ(0u, run.status) << run.output;
}

// Outside programs rely on the order of the words in the section.
TEST(SharedWords, LieInTheirStatedOrder) {
    const uintptr_t addresses[] = {
        uintptr_t(&Processes), uintptr_t(&Threads), uintptr_t(&Processors),
        uintptr_t(&MMX),       uintptr_t(&CMOV),    uintptr_t(&TSC)};
    // Each word is 4 bytes with no gap, so TSC, at i = 5, lies 20 bytes after Processes.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(addresses[0] + 4 * i, addresses[i]) << "word " << i;
}

TEST(SharedWords, ASecondProcessSeesAndChangesTheSameWords) {
    const long processes = Processes;
    const uint32_t processors = Processors;
    ASSERT_GE(processes, 1);

    const Report first = ChildReport();
    // The child counts itself while it prints: with 1 process here it reports 2.
    EXPECT_EQ(processes + 1, first.processes);
    EXPECT_EQ(processors, first.processors);
    EXPECT_EQ(MMX, first.mmx);
    EXPECT_EQ(CMOV, first.cmov);
    EXPECT_EQ(TSC, first.tsc);

    Processors = 3;
    EXPECT_EQ(3u, ChildReport().processors);
    ChildSetsProcessors(5);
    EXPECT_EQ(5u, Processors);
    EXPECT_EQ(processes, Processes);  // the children have gone again

    // The word is shared, so the value 5 would otherwise stay visible to later tests and other
    // processes.
    Processors = processors;
}

DWORD WINAPI Idle(LPVOID) { return 0; }

struct Gate {
    HANDLE started, release;
};

DWORD WINAPI WaitAtGate(LPVOID p) {
    auto* gate = static_cast<Gate*>(p);
    SetEvent(gate->started);
    WaitForSingleObject(gate->release, INFINITE);
    return 0;
}

// Threads counts attach notifications minus detach notifications.
TEST(SharedWords, ThreadsCountsThreadNotifications) {
    const long before = Threads;
    HANDLE thread = CreateThread(nullptr, 0, Idle, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, thread);
    // Windows signals a thread's handle only after its detach notifications have run, so Threads
    // can be compared straight after the wait.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(before, Threads);

    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The thread reads this local through a pointer, so it must not go out of scope before the
    // thread has ended.
    Gate gate = {started, release};
    thread = CreateThread(nullptr, 0, WaitAtGate, &gate, 0, nullptr);
    // Attach notifications run before the thread's start function, so once started is set the new
    // thread is already counted, and it stays so until release is set.
    WaitForSingleObject(started, INFINITE);
    EXPECT_EQ(before + 1, Threads);
    SetEvent(release);
    WaitForSingleObject(thread, INFINITE);
    EXPECT_EQ(before, Threads);
    CloseHandle(thread);
    CloseHandle(started);
    CloseHandle(release);
}

}  // namespace
