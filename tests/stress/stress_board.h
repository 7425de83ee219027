// The record that the render stress test shares with its child processes
// through a named mapping: the start and stop signals, the flipper's count
// of changes, each render thread's tally, and after it the frames each job
// must give with the MMX word off and on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "stress_jobs.h"

namespace stress {

// What a render thread saw of its frames.
struct ThreadTally {
    LONG frames;       // rendered
    LONG plain;        // MMX stayed 0 throughout: matched the plain frame
    LONG lanes;        // MMX stayed non-zero throughout: matched the MMX frame
    LONG either;       // MMX changed meanwhile: matched one of the two
    LONG mismatched;   // matched neither, or not the one the word held throughout
    LONG firstMismatch;  // frame number of the first mismatch, -1 if none
    LONG failedRenders;  // Render calls that did not return 0
};

struct StressBoard {
    volatile LONG ready;  // threads of the children waiting for go
    volatile LONG go;
    volatile LONG stop;   // set by the test when the renderers are done
    volatile LONG flips;  // changes of MMX made so far, counted after each write
    ThreadTally tally[kJobs];
};

// Bytes of the mapping: the board and two frames per job.
size_t BoardBytes();

// The frame that job `index` must give with MMX off (lanes false) or on.
uint8_t* ExpectedFrame(StressBoard* board, int index, bool lanes);

// A view of the mapping `name`, made by the test (create) or opened by a
// child; null when it cannot be. The view stays for the life of the process.
StressBoard* MapBoard(const std::wstring& name, bool create);

}  // namespace stress
