/*
 * Lays out and maps the shared memory: the board first, then the plain and the MMX frame of one
 * job after another. FramesBefore(kJobs) is therefore also the total size.
 */
#include "stress_board.h"

namespace stress {

namespace {

size_t FramesBefore(int index) {
    size_t offset = sizeof(StressBoard);
    for (int i = 0; i < index; ++i) offset += 2 * JobBytes(i);
    return offset;
}

}  // namespace

size_t BoardBytes() { return FramesBefore(kJobs); }

uint8_t* ExpectedFrame(StressBoard* board, int index, bool lanes) {
    return reinterpret_cast<uint8_t*>(board) + FramesBefore(index) + (lanes ? JobBytes(index) : 0);
}

StressBoard* MapBoard(const std::wstring& name, bool create) {
    HANDLE mapping = create ? CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                 DWORD(BoardBytes()), name.c_str())
                            : OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    if (mapping == nullptr) return nullptr;
    // Zero offset and length map the whole section. Fresh pages start zeroed, so the signals and
    // tallies need no setup.
    return static_cast<StressBoard*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
}

}  // namespace stress
