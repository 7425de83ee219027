// One picture of a whole transition: its frames, shrunk, in rows. The sheet
// is filled as the frames are rendered, each shrunk into its cell on the
// way, so no frame has to be kept for it.
#pragma once

#include <cstdint>
#include <string>

#include "picture.h"

namespace zova_cli {

// The largest sheet made, in pixels (64 MiB of RGBA): a longer transition
// gets smaller cells instead of a sheet that outgrows the process.
constexpr uint64_t kSheetPixelLimit = uint64_t(16) << 20;

struct SheetLayout {
    uint32_t shrink = 1;                      // each frame is shrunk by this (box filter)
    uint32_t cellWidth = 0, cellHeight = 0;   // frame size / shrink, rounded down
    uint32_t columns = 0, rows = 0;           // cells in use
    uint32_t width = 0, height = 0;           // the sheet, a 4-pixel grey gap around every cell
};

// The shrink that makes cells of a useful size: by 4 from 640 pixels wide,
// by 2 from 160, else none.
inline uint32_t ShrinkForWidth(uint32_t frameWidth) {
    return frameWidth >= 640 ? 4 : frameWidth >= 160 ? 2 : 1;
}

// Cells for `count` frames of frameWidth x frameHeight, up to `columns` to a
// row, each frame shrunk by `shrink`, or by the least more that keeps the
// sheet within kSheetPixelLimit. False, with a message that says what does
// not fit, when no shrink does, or only one that leaves a cell no pixel.
bool PlanContactSheet(uint32_t frameWidth, uint32_t frameHeight, uint32_t count, uint32_t columns,
                      uint32_t shrink, SheetLayout* out, std::string* error);

class ContactSheet {
public:
    // Makes the sheet, all grey. False, with a message that says the memory
    // ran out, when it cannot be had, or that the layout's cells do not lie
    // within its size.
    bool Start(const SheetLayout& layout, std::string* error);
    // Shrinks the next frame into the next cell. A frame after the last cell
    // is left out; a frame smaller than the layout's fills only part of its cell.
    void Add(const Picture& frame);
    // Shrinks frame `index` into its cell, as Add does. Cells do not share
    // a pixel: threads may place different frames at once.
    void Place(uint64_t index, const Picture& frame);

    const Picture& picture() const { return sheet_; }

private:
    SheetLayout layout_;
    uint64_t added_ = 0;
    Picture sheet_;
};

}  // namespace zova_cli
