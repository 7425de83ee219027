// The children of the render stress test.
//   render_stress_child render BOARD FIRST COUNT FRAMES
//     renders jobs FIRST .. FIRST + COUNT - 1, one thread each, FRAMES times
//     each, and tallies every frame against the board's expected frames;
//   render_stress_child flip BOARD
//     changes MMX and Processors until the board says stop.
// Both wait for the board's go, so all of them run at the same time.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "crash_report.h"
#include "stress_board.h"
#include "zova32.h"

namespace {

using stress::StressBoard;
using stress::ThreadTally;

StressBoard* board = nullptr;
LONG framesPerThread = 0;

void WaitForGo() {
    InterlockedIncrement(&board->ready);
    while (board->go == 0) Sleep(1);
}

DWORD WINAPI RenderThread(void* parameter) {
    const int index = int(reinterpret_cast<intptr_t>(parameter));
    stress::JobFrames frames(index);
    const uint8_t* plain = stress::ExpectedFrame(board, index, false);
    const uint8_t* lanes = stress::ExpectedFrame(board, index, true);
    ThreadTally& tally = board->tally[index];
    tally.firstMismatch = -1;
    WaitForGo();
    for (LONG frame = 0; frame < framesPerThread; ++frame) {
        frames.Reset();
        // The flipper counts a change after writing it. When the count and
        // the word read before Render match those read after it, no change
        // fell between, so Render read the word as it is now.
        const LONG flipsBefore = board->flips;
        const bool mmxBefore = MMX != 0;
        const uint32_t result = Render(frames.job(), frames.kernel());
        const bool mmxAfter = MMX != 0;
        const LONG flipsAfter = board->flips;
        ++tally.frames;
        if (result != 0) ++tally.failedRenders;
        const bool isPlain = std::memcmp(frames.result(), plain, frames.bytes()) == 0;
        const bool isLanes = std::memcmp(frames.result(), lanes, frames.bytes()) == 0;
        bool matched;
        if (flipsBefore == flipsAfter && mmxBefore == mmxAfter) {
            matched = mmxBefore ? isLanes : isPlain;
            if (matched) ++(mmxBefore ? tally.lanes : tally.plain);
        } else {
            matched = isPlain || isLanes;
            if (matched) ++tally.either;
        }
        if (!matched && tally.mismatched++ == 0) tally.firstMismatch = frame;
    }
    return 0;
}

int RenderJobs(int first, int count) {
    if (first < 0 || count < 1 || first + count > stress::kJobs) return 2;
    std::vector<HANDLE> threads;
    for (int i = first; i < first + count; ++i) {
        HANDLE thread = CreateThread(nullptr, 0, RenderThread,
                                     reinterpret_cast<void*>(intptr_t(i)), 0, nullptr);
        if (thread == nullptr) return 3;
        threads.push_back(thread);
    }
    WaitForMultipleObjects(DWORD(threads.size()), threads.data(), TRUE, INFINITE);
    for (HANDLE thread : threads) CloseHandle(thread);
    return 0;
}

int Flip() {
    // Worker counts from one to the most Render takes, with bursts of quick
    // changes (most frames see one) between pauses long enough for whole
    // frames on one word. A burst is an odd number of changes, so the
    // pauses hold MMX off and on in turn; each worker count holds for two
    // pauses, one with MMX off and one with it on. (Taken from the burst's
    // count, the pauses with MMX on would only ever have had 7 to 16
    // workers, frames too slow on a loaded machine of two processors to
    // complete within a pause.)
    const uint32_t workerCounts[] = {1, 16, 3, 8, 2, 13, 4, 7};
    WaitForGo();
    for (unsigned change = 0, pause = 0; board->stop == 0; ++change) {
        MMX = MMX != 0 ? 0 : 1;
        InterlockedIncrement(&board->flips);
        if (change % 31 == 30) {
            Processors = workerCounts[(pause++ / 2) % 8];
            Sleep(30);
        } else {
            Processors = workerCounts[change % 8];
            SwitchToThread();
        }
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    zova_crash::InstallCrashReport();
    if (argc < 3) return 2;
    board = stress::MapBoard(argv[2], false);
    if (board == nullptr) {
        std::fprintf(stderr, "cannot open the board\n");
        return 4;
    }
    if (std::wcscmp(argv[1], L"flip") == 0) return Flip();
    if (std::wcscmp(argv[1], L"render") == 0 && argc == 6) {
        framesPerThread = std::wcstol(argv[5], nullptr, 10);
        return RenderJobs(std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10));
    }
    return 2;
}
