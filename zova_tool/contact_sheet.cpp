#include "contact_sheet.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace zova_cli {

namespace {

constexpr uint32_t kGap = 4;
constexpr uint8_t kGapGrey = 64;

// The sheet's size for cells of one shrink.
SheetLayout LayoutAt(uint32_t frameWidth, uint32_t frameHeight, uint32_t count, uint32_t columns,
                     uint32_t shrink) {
    SheetLayout layout;
    layout.shrink = shrink;
    layout.cellWidth = frameWidth / shrink;
    layout.cellHeight = frameHeight / shrink;
    layout.columns = std::min(count, columns);
    layout.rows = uint32_t((uint64_t(count) + columns - 1) / columns);
    layout.width = kGap + layout.columns * (layout.cellWidth + kGap);
    layout.height = kGap + layout.rows * (layout.cellHeight + kGap);
    return layout;
}

uint64_t Pixels(const SheetLayout& layout) { return uint64_t(layout.width) * layout.height; }

}  // namespace

SheetLayout PlanContactSheet(uint32_t frameWidth, uint32_t frameHeight, uint32_t count,
                             uint32_t columns, uint32_t shrink) {
    if (columns == 0 || count == 0) return SheetLayout();
    shrink = std::max<uint32_t>(shrink, 1);
    // Past the larger side every cell is empty: shrinking further gains nothing.
    const uint32_t largest = std::max({frameWidth, frameHeight, shrink});
    SheetLayout layout = LayoutAt(frameWidth, frameHeight, count, columns, shrink);
    while (Pixels(layout) > kSheetPixelLimit && layout.shrink < largest) {
        layout = LayoutAt(frameWidth, frameHeight, count, columns, layout.shrink + 1);
    }
    return layout;
}

bool ContactSheet::Start(const SheetLayout& layout, std::string* error) {
    layout_ = SheetLayout();  // no cells until the sheet is had
    added_ = 0;
    sheet_ = Picture();
    const uint64_t bytes = uint64_t(layout.width) * layout.height * 4;
    bool had = bytes <= sheet_.rgba.max_size();
    if (had) {
        try {
            sheet_.rgba.resize(size_t(bytes));
        } catch (const std::bad_alloc&) {
            had = false;
        }
    }
    if (!had) {
        *error = "out of memory for the contact sheet (" + std::to_string(layout.width) + "x" +
                 std::to_string(layout.height) + ")";
        return false;
    }
    layout_ = layout;
    sheet_.width = layout.width;
    sheet_.height = layout.height;
    for (size_t i = 0; i < sheet_.rgba.size(); i += 4) {
        sheet_.rgba[i] = sheet_.rgba[i + 1] = sheet_.rgba[i + 2] = kGapGrey;
        sheet_.rgba[i + 3] = 255;
    }
    return true;
}

void ContactSheet::Add(const Picture& frame) {
    if (layout_.columns == 0 || added_ >= layout_.columns * layout_.rows) return;
    const uint32_t shrink = layout_.shrink;
    const uint32_t left = kGap + (added_ % layout_.columns) * (layout_.cellWidth + kGap);
    const uint32_t top = kGap + (added_ / layout_.columns) * (layout_.cellHeight + kGap);
    ++added_;
    const uint32_t width = std::min(layout_.cellWidth, frame.width / shrink);
    const uint32_t height = std::min(layout_.cellHeight, frame.height / shrink);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint64_t sum[3] = {0, 0, 0};
            for (uint32_t dy = 0; dy < shrink; ++dy) {
                const uint8_t* p = frame.Pixel(x * shrink, y * shrink + dy);
                for (uint32_t dx = 0; dx < shrink; ++dx, p += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            uint8_t* out = sheet_.Pixel(left + x, top + y);
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (uint64_t(shrink) * shrink));
            out[3] = 255;
        }
    }
}

}  // namespace zova_cli
