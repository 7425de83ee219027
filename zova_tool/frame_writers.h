// The frames of zova transition encoded as PNG by a few threads of the tool
// while the next frames render. The caller renders each frame into a slot
// and hands it over; an encoder makes its picture, shrinks it into its cell
// of the contact sheet and encodes it; the caller takes the slots back in
// the order it handed them over and writes each file then, so frames are
// written in order and the first write error stops the run there. At most
// `slots` frames are in flight.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "frame_convert.h"
#include "picture.h"

namespace zova_cli {

struct FrameSlot {
    Frame frame;                // rendered by the caller over a copy of the blank frame
    Picture picture;            // the frame as a picture, opaque
    std::vector<uint8_t> png;   // its PNG bytes
    std::string error;          // why it could not be encoded, or empty
    HANDLE encoded = nullptr;   // set once picture and png are made
};

class FrameWriters {
public:
    FrameWriters() = default;
    ~FrameWriters();
    FrameWriters(const FrameWriters&) = delete;
    FrameWriters& operator=(const FrameWriters&) = delete;

    // Starts `threads` encoders (at least 1) and makes `slots` slots (at
    // least threads + 1), each frame a copy of `blank`, and made so again
    // once it is encoded; `blank` must outlive the writers. The frames go
    // into `sheet`. False, with the reason, if a thread cannot be started.
    bool Start(uint32_t threads, uint32_t slots, const Frame& blank, ContactSheet* sheet,
               std::string* error);

    // The slot for frame `index` (indices run 0, 1, 2, ...): free once frame
    // index - slots has been taken back.
    FrameSlot& Slot(uint64_t index) { return slots_[size_t(index % slots_.size())]; }
    uint32_t SlotCount() const { return uint32_t(slots_.size()); }

    // Hands the next frame's slot to the encoders.
    void Encode();
    // Waits until frame `index` is encoded and gives its slot back.
    FrameSlot& TakeBack(uint64_t index);

    // The number of encoder threads for this machine: a small pool, one
    // processor left to the rendering.
    static uint32_t ThreadsForThisMachine();

private:
    static DWORD WINAPI EncoderThread(void* self);
    void EncodeLoop();
    void Stop();

    std::vector<FrameSlot> slots_;
    ContactSheet* sheet_ = nullptr;
    const Frame* blank_ = nullptr;
    std::vector<HANDLE> threads_;
    HANDLE queued_ = nullptr;      // a semaphore: frames handed over, not yet taken by an encoder
    CRITICAL_SECTION lock_;
    bool lockMade_ = false;
    uint64_t nextToEncode_ = 0;    // under lock_
    volatile LONG stopping_ = 0;
};

}  // namespace zova_cli
