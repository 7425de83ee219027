/*
 * Plans a sheet of shrunken frames, allocates it and fills its cells. PlanContactSheet settles the
 * shrink and the sizes, Start takes that layout and paints the sheet grey, and Add or Place then
 * averages blocks of frame pixels into one cell. Start must succeed before a frame can land: until
 * then the layout held has no cells.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace zova_cli {

namespace {

constexpr uint32_t kGap = 4;
constexpr uint8_t kGapGrey = 64;

// The sheet's size for cells of one shrink, in 64 bits: a row of large
// frames passes 2^32 pixels.
struct Extent {
    uint64_t cellWidth, cellHeight, columns, rows, width, height;
    uint64_t Pixels() const { return width * height; }
};

Extent ExtentAt(uint32_t frameWidth, uint32_t frameHeight, uint32_t count, uint32_t columns,
                uint32_t shrink) {
    Extent e;
    e.cellWidth = frameWidth / shrink;
    e.cellHeight = frameHeight / shrink;
    // Fewer frames than a full row make the sheet narrower, not padded with empty cells.
    e.columns = std::min(count, columns);
    // Rounds up, so a part-filled last row counts: 10 frames, 4 to a row, give (10 + 3) / 4 = 3
    // rows.
    e.rows = (uint64_t(count) + columns - 1) / columns;
    // One gap at the left, then one after each cell: 3 cells of 160 make 4 + 3 * 164 = 496.
    e.width = kGap + e.columns * (e.cellWidth + kGap);
    e.height = kGap + e.rows * (e.cellHeight + kGap);
    return e;
}

std::string SizeText(uint64_t width, uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

bool PlanContactSheet(uint32_t frameWidth, uint32_t frameHeight, uint32_t count, uint32_t columns,
                      uint32_t shrink, SheetLayout* out, std::string* error) {
    *out = SheetLayout();
    // Leaves the empty layout, for which Place draws nothing.
    if (columns == 0 || count == 0) return true;
    // ExtentAt divides by the shrink, so 0 counts as 1.
    shrink = std::max<uint32_t>(shrink, 1);
    // The sheet only shrinks as the shrink grows: the least shrink that fits,
    // searched up to the larger side, past which every cell is empty.
    uint32_t low = shrink, high = std::max({frameWidth, frameHeight, shrink});
    // The search relies on its upper end fitting. If even that is too large, it is skipped and the
    // check below reports the failure.
    if (ExtentAt(frameWidth, frameHeight, count, columns, high).Pixels() > kSheetPixelLimit) low = high;
    while (low < high) {
        // Rounds down, so middle stays below high and both branches narrow the range.
        const uint32_t middle = low + (high - low) / 2;
        if (ExtentAt(frameWidth, frameHeight, count, columns, middle).Pixels() > kSheetPixelLimit) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const Extent e = ExtentAt(frameWidth, frameHeight, count, columns, low);
    // Cells the caller's own shrink leaves empty are the caller's choice;
    // a shrink grown that far shows nothing of the frames.
    const bool empty = low > shrink && (e.cellWidth == 0 || e.cellHeight == 0);
    if (e.Pixels() > kSheetPixelLimit || empty) {
        // The message gives the size at the shrink asked for, not at the one the search ended on.
        const Extent asked = ExtentAt(frameWidth, frameHeight, count, columns, shrink);
        *error = "the contact sheet does not fit: " + std::to_string(count) + " pictures of " +
                 SizeText(frameWidth, frameHeight) + ", " + std::to_string(columns) +
                 " to a row, shrunk by " + std::to_string(shrink) + " make a sheet of " +
                 SizeText(asked.width, asked.height) +
                 ", and no shrink keeps a pixel of each within 16M pixels";
        return false;
    }
    // Within 16M pixels every figure fits in 32 bits.
    out->shrink = low;
    out->cellWidth = uint32_t(e.cellWidth);
    out->cellHeight = uint32_t(e.cellHeight);
    out->columns = uint32_t(e.columns);
    out->rows = uint32_t(e.rows);
    out->width = uint32_t(e.width);
    out->height = uint32_t(e.height);
    return true;
}

bool ContactSheet::Start(const SheetLayout& layout, std::string* error) {
    layout_ = SheetLayout();  // no cells until the sheet is had
    added_ = 0;
    sheet_ = Picture();
    // Add trusts the layout: every cell must lie within the sheet.
    if (layout.columns != 0 &&
        (kGap + uint64_t(layout.columns) * (uint64_t(layout.cellWidth) + kGap) > layout.width ||
         kGap + uint64_t(layout.rows) * (uint64_t(layout.cellHeight) + kGap) > layout.height)) {
        *error = "the contact sheet's cells do not fit in its " + SizeText(layout.width, layout.height);
        return false;
    }
    const uint64_t bytes = uint64_t(layout.width) * layout.height * 4;
    // Tested before the cast to size_t, which could cut the count short in a 32-bit process.
    bool had = bytes <= sheet_.rgba.max_size();
    if (had) {
        try {
            sheet_.rgba.resize(size_t(bytes));
        } catch (const std::bad_alloc&) {
            had = false;
        }
    }
    if (!had) {
        *error = "out of memory for the contact sheet (" + SizeText(layout.width, layout.height) + ")";
        return false;
    }
    // Kept only now, so that after a failed Start, Place still sees no columns and returns.
    layout_ = layout;
    sheet_.width = layout.width;
    sheet_.height = layout.height;
    for (size_t i = 0; i < sheet_.rgba.size(); i += 4) {
        sheet_.rgba[i] = sheet_.rgba[i + 1] = sheet_.rgba[i + 2] = kGapGrey;
        sheet_.rgba[i + 3] = 255;
    }
    return true;
}

// The counter is a plain integer: threads that share a sheet must call Place with their own
// indexes.
void ContactSheet::Add(const Picture& frame) { Place(added_++, frame); }

void ContactSheet::Place(uint64_t index, const Picture& frame) {
    // The test for no columns also guards the divisions by columns below.
    if (layout_.columns == 0 || index >= uint64_t(layout_.columns) * layout_.rows) return;
    const uint32_t shrink = layout_.shrink;
    // With 3 columns of 160-pixel cells, index 4 falls in column 1 of row 1, so left is 4 + 1 *
    // 164 = 168.
    const uint32_t left = kGap + uint32_t(index % layout_.columns) * (layout_.cellWidth + kGap);
    const uint32_t top = kGap + uint32_t(index / layout_.columns) * (layout_.cellHeight + kGap);
    // The smaller of the two keeps a small frame from being read past its edge and a large one
    // from spilling out of its cell.
    const uint32_t width = std::min(layout_.cellWidth, frame.width / shrink);
    const uint32_t height = std::min(layout_.cellHeight, frame.height / shrink);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // 64 bits, because 255 * shrink * shrink passes 32 bits once the shrink is above 4104.
            uint64_t sum[3] = {0, 0, 0};
            for (uint32_t dy = 0; dy < shrink; ++dy) {
                const uint8_t* p = frame.Pixel(x * shrink, y * shrink + dy);
                for (uint32_t dx = 0; dx < shrink; ++dx, p += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            uint8_t* out = sheet_.Pixel(left + x, top + y);
            // The mean is rounded down: bytes 10, 11, 11, 11 at shrink 2 sum to 43 and give 10.
            // The frame's alpha is ignored.
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (uint64_t(shrink) * shrink));
            out[3] = 255;
        }
    }
}

}  // namespace zova_cli
