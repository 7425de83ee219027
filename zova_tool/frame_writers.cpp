/*
 * Renders, converts and encodes frames on a fixed pool of threads that share a ring of slots.
 * Queue raises a semaphore by one; a pool thread wakes on it, claims the next index, works in the
 * slot at index modulo the slot count and sets that slot's event, which TakeBack waits for. Start
 * must succeed before either call. The destructor ends the threads before it closes the handles
 * they wait on.
 */
#include "frame_writers.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zova_cli {

namespace {

constexpr uint32_t kMostThreads = 6;

// What the contact sheet and the PNG take: the frame with alpha 255.
void MakeOpaquePicture(FrameSlot* slot) {
    slot->picture = ToPicture(slot->frame);
    for (size_t i = 3; i < slot->picture.rgba.size(); i += 4) slot->picture.rgba[i] = 255;
}

}  // namespace

uint32_t FrameWriters::ThreadsForThisMachine() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const uint32_t processors = std::max<uint32_t>(info.dwNumberOfProcessors, 1);
    // One processor gives 0, raised to 1; four give 3; sixteen give 15, cut to 6. The count is at
    // least 1 here, so the unsigned subtraction cannot wrap.
    return std::clamp<uint32_t>(processors - 1, 1, kMostThreads);
}

// Far above what is ever handed over: Stop's release of every thread must
// not fail for frames handed over and not yet taken.
constexpr LONG kSemaphoreMost = 0x7FFFFFFF;

bool FrameWriters::Start(uint32_t threads, uint32_t slots, const Frame& blank,
                         RenderFrameFn render, ContactSheet* sheet, std::string* error) {
    sheet_ = sheet;
    blank_ = &blank;
    render_ = std::move(render);
    threads = std::max<uint32_t>(threads, 1);
    slots = std::max(slots, threads + 1);
    InitializeCriticalSection(&lock_);
    lockMade_ = true;
    slots_.resize(slots);
    for (FrameSlot& slot : slots_) {
        slot.frame = blank;
        // Auto-reset and initially unset: the wait in TakeBack consumes the signal, so the slot's
        // next frame needs a new one.
        slot.encoded = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    }
    queued_ = CreateSemaphoreW(nullptr, 0, kSemaphoreMost, nullptr);
    for (uint32_t t = 0; t < threads; ++t) {
        HANDLE thread = queued_ ? CreateThread(nullptr, 0, PoolThread, this, 0, nullptr) : nullptr;
        if (thread == nullptr) {
            *error = "cannot start the threads that write the frames";
            return false;
        }
        threads_.push_back(thread);
    }
    return true;
}

FrameWriters::~FrameWriters() { Stop(); }

void FrameWriters::Stop() {
    // Set before the semaphore is released, so that a thread woken by the release sees it and
    // returns. Frames still queued are then not rendered.
    InterlockedExchange(&stopping_, 1);
    if (queued_) ReleaseSemaphore(queued_, LONG(threads_.size()), nullptr);
    for (HANDLE thread : threads_) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    threads_.clear();
    for (FrameSlot& slot : slots_) {
        if (slot.encoded) CloseHandle(slot.encoded);
        slot.encoded = nullptr;
    }
    if (queued_) CloseHandle(queued_);
    queued_ = nullptr;
    if (lockMade_) DeleteCriticalSection(&lock_);
    lockMade_ = false;
}

void FrameWriters::Queue() { ReleaseSemaphore(queued_, 1, nullptr); }

FrameSlot& FrameWriters::TakeBack(uint64_t index) {
    FrameSlot& slot = Slot(index);
    WaitForSingleObject(slot.encoded, INFINITE);
    return slot;
}

DWORD WINAPI FrameWriters::PoolThread(void* self) {
    static_cast<FrameWriters*>(self)->FrameLoop();
    return 0;
}

void FrameWriters::FrameLoop() {
    for (;;) {
        WaitForSingleObject(queued_, INFINITE);
        if (stopping_) return;
        // Frames are taken in the order they were handed over.
        EnterCriticalSection(&lock_);
        // The semaphore only says that some frame is waiting; the counter says which. With 4
        // slots, index 5 lands in slot 1.
        const uint64_t index = nextToTake_++;
        LeaveCriticalSection(&lock_);
        FrameSlot& slot = Slot(index);
        slot.error.clear();
        try {
            render_(index, slot.frame);
            MakeOpaquePicture(&slot);
            sheet_->Place(index, slot.picture);
            EncodePng(slot.picture, &slot.png, &slot.error);
            // Ready for its next frame, off the rendering thread.
            std::copy(blank_->words.begin(), blank_->words.end(), slot.frame.words.begin());
        } catch (const std::bad_alloc&) {
            slot.error = "out of memory for encoding the frame";
        }
        SetEvent(slot.encoded);
    }
}

}  // namespace zova_cli
