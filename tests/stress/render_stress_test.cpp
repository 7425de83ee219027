// Render from eight threads in two processes at once, each thread on its own
// job, while a third process keeps changing MMX and Processors. Every frame
// must be the frame of its job rendered alone with the words as the call
// found them: a frame whose bands took different paths is a fault, however
// the words changed meanwhile.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "child_process.h"
#include "stress_board.h"
#include "zova32.h"

namespace {

using stress::kJobs;
using stress::kJobSpecs;

// Two render processes of four threads cover the eight jobs of kJobs. The ranges 0 4 and 4 4 in
// the command lines below spell out the same split, so a change here must be made there too.
constexpr int kThreadsPerProcess = 4;
constexpr long kFramesPerThread = 400;
constexpr DWORD kLimitMs = 100000;

// Keeps the machine's MMX and Processors words and puts them back.
class KeptWords {
public:
    KeptWords() : mmx_(MMX), processors_(Processors) {}
    ~KeptWords() {
        MMX = mmx_;
        Processors = processors_;
    }
    KeptWords(const KeptWords&) = delete;
    KeptWords& operator=(const KeptWords&) = delete;

private:
    uint32_t mmx_, processors_;
};

// A child process started now, ended on destruction if still running.
class Child {
public:
    explicit Child(const std::wstring& arguments) {
        // The quotes keep a path with spaces one argument. CreateProcessW may write into its
        // command line, so it gets a buffer of its own.
        std::wstring line =
            L"\"" + zova_test::BesideThisProgram(L"render_stress_child.exe") + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info_)) {
            // With both handles null, started() is false and the destructor has nothing to close.
            info_ = {};
        }
    }
    ~Child() {
        if (info_.hProcess == nullptr) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return info_.hProcess != nullptr; }
    HANDLE process() const { return info_.hProcess; }
    // Meaningful once the process has been waited for; while it runs, Windows reports STILL_ACTIVE
    // (259).
    DWORD exitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION info_ = {};
};

// Polls until value is wanted or more. The limit adds up the 5 ms sleeps, not the clock: 30000
// means 6000 sleeps, which can take longer on a busy machine.
bool WaitUntil(volatile LONG& value, LONG wanted, DWORD ms) {
    for (DWORD waited = 0; value < wanted; waited += 5) {
        if (waited >= ms) return false;
        Sleep(5);
    }
    return true;
}

TEST(RenderStress, EveryFrameIsItsJobRenderedAloneWhileAnotherProcessChangesTheWords) {
    ASSERT_NE(0u, MMX) << "the processor has no MMX, so the MMX word cannot be switched on";
    // Must come before the first write to MMX. Declared ahead of the children, it is destroyed
    // after them, so on an early ASSERT return the words are put back after the flipper's
    // destructor has run.
    KeptWords kept;
    const std::wstring name = L"Local\\zova-render-stress-" + std::to_wstring(GetCurrentProcessId());
    stress::StressBoard* board = stress::MapBoard(name, true);
    ASSERT_NE(nullptr, board);

    // Each job alone, with MMX off and on and with several worker counts:
    // the worker count changes nothing, the MMX word everything.
    for (int index = 0; index < kJobs; ++index) {
        SCOPED_TRACE(kJobSpecs[index].name);
        stress::JobFrames frames(index);
        for (const bool lanes : {false, true}) {
            MMX = lanes ? 1 : 0;
            uint8_t* expected = stress::ExpectedFrame(board, index, lanes);
            for (const uint32_t workers : {1u, 3u, 16u}) {
                Processors = workers;
                frames.Reset();
                ASSERT_EQ(0u, Render(frames.job(), frames.kernel()));
                // One worker's frame becomes the reference, written straight into the mapping
                // where the children will read it. Its own comparison below passes by
                // construction; those for 3 and 16 workers are the real check.
                if (workers == 1) std::memcpy(expected, frames.result(), frames.bytes());
                EXPECT_EQ(0, std::memcmp(expected, frames.result(), frames.bytes()))
                    << workers << " workers, MMX " << lanes;
            }
        }
        // A job whose two reference frames were equal could not reveal bands that took different
        // paths, so jobs marked readsMmx must differ here.
        const bool pathsDiffer = std::memcmp(stress::ExpectedFrame(board, index, false),
                                             stress::ExpectedFrame(board, index, true),
                                             stress::JobBytes(index)) != 0;
        EXPECT_EQ(kJobSpecs[index].readsMmx, pathsDiffer);
    }
    // EXPECT failures above do not end the test; this stops it before the children are measured
    // against references that failed.
    ASSERT_FALSE(HasFailure());

    const std::wstring frames = std::to_wstring(kFramesPerThread);
    Child flipper(L"flip " + name);
    Child first(L"render " + name + L" 0 4 " + frames);
    Child second(L"render " + name + L" 4 4 " + frames);
    ASSERT_TRUE(flipper.started() && first.started() && second.started());
    // 2 * 4 + 1 = 9: eight render threads and the flipper, which each add one to ready before they
    // wait for go.
    ASSERT_TRUE(WaitUntil(board->ready, 2 * kThreadsPerProcess + 1, 30000))
        << board->ready << " of the children's threads got ready";
    board->go = 1;
    const HANDLE renderers[] = {first.process(), second.process()};
    const DWORD waited = WaitForMultipleObjects(2, renderers, TRUE, kLimitMs);
    // Set before the result is asserted, so that the flipper is told to leave its loop even when
    // the renderers ran out of time.
    board->stop = 1;
    ASSERT_EQ(WAIT_OBJECT_0, waited) << "the render processes did not finish";
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(flipper.process(), 10000));
    EXPECT_EQ(0u, first.exitCode());
    EXPECT_EQ(0u, second.exitCode());
    EXPECT_EQ(0u, flipper.exitCode());

    long changing = 0;
    for (int index = 0; index < kJobs; ++index) {
        SCOPED_TRACE(kJobSpecs[index].name);
        const stress::ThreadTally& tally = board->tally[index];
        EXPECT_EQ(kFramesPerThread, tally.frames);
        EXPECT_EQ(0, tally.failedRenders);
        EXPECT_EQ(0, tally.mismatched) << "first at frame " << tally.firstMismatch;
        if (kJobSpecs[index].readsMmx) {
            EXPECT_GT(tally.plain, 0) << "no frame rendered with MMX off throughout";
            EXPECT_GT(tally.lanes, 0) << "no frame rendered with MMX on throughout";
        }
        changing += tally.either;
        std::printf("%-26s %4ld frames: %4ld plain, %4ld MMX, %4ld while the words changed\n",
                    kJobSpecs[index].name, tally.frames, tally.plain, tally.lanes, tally.either);
    }
    std::printf("%ld changes of the words\n", long(board->flips));
    // More than 8 * 400 / 10 = 320 of the 3200 frames must have matched while the words changed,
    // or the run hardly tested mixing.
    EXPECT_GT(changing, kJobs * kFramesPerThread / 10) << "the words changed during too few frames";
}

}  // namespace
