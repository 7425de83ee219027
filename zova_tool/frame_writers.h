// The frames of zova transition rendered and encoded as PNG by a few threads
// of the tool, several frames at once. The caller hands over the slot of
// each frame in turn; a thread of the pool renders the frame into it, makes
// its picture, shrinks it into its cell of the contact sheet and encodes it;
// the caller takes the slots back in the order it handed them over and
// writes each file then, so frames are written in order and the first write
// error stops the run there. At most `slots` frames are in flight, and at
// most `threads` render at once: the engine's Render starts its workers on
// every call, and frames rendered side by side hide part of that (under
// Wine the process starts its threads one at a time, so not all of it).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "frame_convert.h"
#include "picture.h"

namespace zova_cli {

struct FrameSlot {
    Frame frame;                // rendered over a copy of the blank frame
    Picture picture;            // the frame as a picture, opaque
    std::vector<uint8_t> png;   // its PNG bytes
    std::string error;          // why it could not be encoded, or empty
    HANDLE encoded = nullptr;   // set once picture and png are made
};

// Renders frame `index` over `frame`, which holds a copy of the blank frame;
// called on the pool's threads, several at once.
using RenderFrameFn = std::function<void(uint64_t index, Frame& frame)>;

class FrameWriters {
public:
    FrameWriters() = default;
    ~FrameWriters();
    FrameWriters(const FrameWriters&) = delete;
    FrameWriters& operator=(const FrameWriters&) = delete;

    // Starts `threads` threads (at least 1) and makes `slots` slots (at
    // least threads + 1), each frame a copy of `blank`, and made so again
    // once it is encoded; `blank` and what `render` uses must outlive the
    // writers. The frames go into `sheet`. False, with the reason, if a
    // thread cannot be started.
    bool Start(uint32_t threads, uint32_t slots, const Frame& blank, RenderFrameFn render,
               ContactSheet* sheet, std::string* error);

    uint32_t SlotCount() const { return uint32_t(slots_.size()); }

    // Hands the next frame (indices run 0, 1, 2, ...) to the pool; its slot
    // must be free: frame index - slots taken back.
    void Queue();
    // Waits until frame `index` is encoded and gives its slot back.
    FrameSlot& TakeBack(uint64_t index);

    // The number of threads for this machine: a small pool, one processor
    // left to the writing of the files.
    static uint32_t ThreadsForThisMachine();

private:
    static DWORD WINAPI PoolThread(void* self);
    void FrameLoop();
    void Stop();
    FrameSlot& Slot(uint64_t index) { return slots_[size_t(index % slots_.size())]; }

    std::vector<FrameSlot> slots_;
    ContactSheet* sheet_ = nullptr;
    const Frame* blank_ = nullptr;
    RenderFrameFn render_;
    std::vector<HANDLE> threads_;
    HANDLE queued_ = nullptr;      // a semaphore: frames handed over, not yet taken by a thread
    CRITICAL_SECTION lock_;
    bool lockMade_ = false;
    uint64_t nextToTake_ = 0;      // under lock_
    volatile LONG stopping_ = 0;
};

}  // namespace zova_cli
