#include "contact_sheet.h"

namespace zova_cli {

namespace {

constexpr uint32_t kGap = 4;
constexpr uint8_t kGapGrey = 64;

void PasteShrunk(const Picture& frame, uint32_t shrink, Picture* sheet, uint32_t left,
                 uint32_t top) {
    const uint32_t width = frame.width / shrink, height = frame.height / shrink;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (uint32_t dy = 0; dy < shrink; ++dy) {
                for (uint32_t dx = 0; dx < shrink; ++dx) {
                    const uint8_t* p = frame.Pixel(x * shrink + dx, y * shrink + dy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            uint8_t* out = sheet->Pixel(left + x, top + y);
            for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (shrink * shrink));
            out[3] = 255;
        }
    }
}

}  // namespace

Picture ContactSheet(const std::vector<Picture>& frames, uint32_t columns, uint32_t shrink) {
    if (frames.empty() || columns == 0 || shrink == 0) return MakePicture(0, 0);
    const uint32_t cellWidth = frames[0].width / shrink, cellHeight = frames[0].height / shrink;
    const uint32_t used = frames.size() < columns ? uint32_t(frames.size()) : columns;
    const uint32_t rows = uint32_t((frames.size() + columns - 1) / columns);
    Picture sheet = MakePicture(kGap + used * (cellWidth + kGap), kGap + rows * (cellHeight + kGap));
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) {
        sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = kGapGrey;
        sheet.rgba[i + 3] = 255;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        const uint32_t column = uint32_t(i % columns), row = uint32_t(i / columns);
        PasteShrunk(frames[i], shrink, &sheet, kGap + column * (cellWidth + kGap),
                    kGap + row * (cellHeight + kGap));
    }
    return sheet;
}

}  // namespace zova_cli
