// The contact sheet of zova transition: where its cells lie, what each cell
// holds, and that a sheet too large to have is refused with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "contact_sheet.h"

namespace {

using zova_cli::ContactSheet;
using zova_cli::MakePicture;
using zova_cli::Picture;
using zova_cli::PlanContactSheet;
using zova_cli::SheetLayout;

// The layout of a sheet that fits (a test failure if it does not).
SheetLayout Plan(uint32_t frameWidth, uint32_t frameHeight, uint32_t count, uint32_t columns,
                 uint32_t shrink) {
    SheetLayout layout;
    std::string error;
    EXPECT_TRUE(PlanContactSheet(frameWidth, frameHeight, count, columns, shrink, &layout, &error))
        << error;
    return layout;
}

TEST(ContactSheetLayout, CellsRowsAndGaps) {
    const struct {
        uint32_t frameWidth, frameHeight, count, columns, shrink;
        SheetLayout expected;  // shrink, cell width, height, columns, rows, sheet width, height
    } cases[] = {
        {8, 4, 7, 3, 2, {2, 4, 2, 3, 3, 28, 22}},
        // Fewer frames than columns: the sheet is only as wide as they need.
        {8, 4, 2, 6, 1, {1, 8, 4, 2, 1, 28, 12}},
        // Sizes that the shrink does not divide lose their last columns and lines.
        {161, 5, 13, 6, 2, {2, 80, 2, 6, 3, 508, 22}},
        // 100 frames of 1920x1080 by 4: 2908 x 4662, within the limit.
        {1920, 1080, 100, 6, 4, {4, 480, 270, 6, 17, 2908, 4662}},
        // 400 of them would be 2908 x 18362 by 4 and 1672 x 10590 by 7; by 8
        // the sheet is 1468 x 9317, 13.7M pixels.
        {1920, 1080, 400, 6, 4, {8, 240, 135, 6, 67, 1468, 9317}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        const SheetLayout got = Plan(c.frameWidth, c.frameHeight, c.count, c.columns, c.shrink);
        EXPECT_EQ(c.expected.shrink, got.shrink) << "case " << i;
        EXPECT_EQ(c.expected.cellWidth, got.cellWidth) << "case " << i;
        EXPECT_EQ(c.expected.cellHeight, got.cellHeight) << "case " << i;
        EXPECT_EQ(c.expected.columns, got.columns) << "case " << i;
        EXPECT_EQ(c.expected.rows, got.rows) << "case " << i;
        EXPECT_EQ(c.expected.width, got.width) << "case " << i;
        EXPECT_EQ(c.expected.height, got.height) << "case " << i;
    }
}

// However long the transition, the sheet stays within its limit and has a
// cell for every frame.
TEST(ContactSheetLayout, LongTransitionsStayWithinTheLimit) {
    for (uint32_t count : {1000u, 20000u, 100000u}) {
        const SheetLayout layout = Plan(3840, 2160, count, 6, 4);
        EXPECT_LE(uint64_t(layout.width) * layout.height, zova_cli::kSheetPixelLimit) << count;
        EXPECT_GE(layout.columns * layout.rows, count) << count;
    }
}

// Sheets whose sizes pass 32 bits: a row of 1000 pictures 4294964 wide is
// 2^32 + 708 pixels wide, and 16667 rows of frames 257689 high are 2^32 +
// 1939 lines high. Shrunk to fit, their cells would be empty.
TEST(ContactSheetLayout, SheetsThatCannotFitAreRefused) {
    const struct {
        uint32_t frameWidth, frameHeight, count, columns, shrink;
        const char* size;  // the sheet at the shrink asked for
    } cases[] = {
        {4294964, 1, 1000, 1000, 1, "4294968004x9"},
        {1, 257689, 99999, 6, 1, "34x4294969235"},
        // Too many cells even for frames of one pixel.
        {1, 1, 1000000, 1, 1, "9x5000004"},
    };
    for (const auto& c : cases) {
        SheetLayout layout;
        layout.columns = 7;
        std::string error;
        EXPECT_FALSE(PlanContactSheet(c.frameWidth, c.frameHeight, c.count, c.columns, c.shrink,
                                      &layout, &error))
            << c.size;
        EXPECT_NE(std::string::npos, error.find(std::string("make a sheet of ") + c.size)) << error;
        EXPECT_NE(std::string::npos, error.find("no shrink keeps a pixel of each within 16M pixels"))
            << error;
        EXPECT_EQ(0u, layout.columns) << c.size;
    }
    // Cells that the shrink asked for leaves empty are that caller's choice.
    const SheetLayout asked = Plan(1, 5, 3, 3, 2);
    EXPECT_EQ(0u, asked.cellWidth);
    EXPECT_EQ(16u, asked.width);
}

// A layout whose cells reach past its size is refused, not trusted.
TEST(ContactSheetBuilder, LayoutWhoseCellsPassItsSizeIsRefused) {
    SheetLayout layout = Plan(8, 4, 7, 3, 2);
    layout.width -= 1;
    ContactSheet sheet;
    std::string error;
    EXPECT_FALSE(sheet.Start(layout, &error));
    EXPECT_EQ("the contact sheet's cells do not fit in its 27x22", error);
    sheet.Add(MakePicture(8, 4));
    EXPECT_TRUE(sheet.picture().rgba.empty());
}

// Two frames of 4x2, shrunk by 2 into cells of 2x1, one to a row: each cell
// pixel is the truncated mean of its 2x2 box, opaque, the rest gap grey.
TEST(ContactSheetBuilder, ShrinksEachFrameIntoItsCell) {
    const SheetLayout layout = Plan(4, 2, 2, 1, 2);
    ASSERT_EQ(10u, layout.width);
    ASSERT_EQ(14u, layout.height);
    ContactSheet sheet;
    std::string error;
    ASSERT_TRUE(sheet.Start(layout, &error)) << error;

    Picture first = MakePicture(4, 2);
    // Left box: red 10, 11, 11, 11 (mean 10.75), green 255 x3 and 254
    // (254.75), blue 0 x3 and 3 (0.75), alpha 0. Right box: all 200.
    const uint8_t left[4][4] = {{10, 255, 0, 0}, {11, 255, 0, 0}, {11, 255, 0, 0}, {11, 254, 3, 0}};
    const uint32_t box[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        std::copy_n(left[k], 4, first.Pixel(box[k][0], box[k][1]));
        uint8_t* right = first.Pixel(box[k][0] + 2, box[k][1]);
        right[0] = right[1] = right[2] = right[3] = 200;
    }
    Picture second = MakePicture(4, 2);
    for (size_t i = 0; i < second.rgba.size(); ++i) second.rgba[i] = uint8_t(i % 4 == 1 ? 99 : 7);
    sheet.Add(first);
    sheet.Add(second);
    sheet.Add(first);  // past the last cell: left out

    const Picture& out = sheet.picture();
    ASSERT_EQ(10u, out.width);
    ASSERT_EQ(14u, out.height);
    const struct {
        uint32_t x, y;
        uint8_t rgba[4];
    } pixels[] = {
        {4, 4, {10, 254, 0, 255}},   // first frame, left box
        {5, 4, {200, 200, 200, 255}},
        {4, 9, {7, 99, 7, 255}},     // second frame, one cell and one gap lower
        {5, 9, {7, 99, 7, 255}},
        {0, 0, {64, 64, 64, 255}},   // gaps around and between the cells
        {3, 4, {64, 64, 64, 255}},
        {6, 4, {64, 64, 64, 255}},
        {4, 5, {64, 64, 64, 255}},
        {4, 8, {64, 64, 64, 255}},
        {9, 13, {64, 64, 64, 255}},
    };
    for (const auto& p : pixels) {
        const uint8_t* got = out.Pixel(p.x, p.y);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(p.rgba[c], got[c]) << "pixel " << p.x << "," << p.y << " byte " << c;
        }
    }
}

// A frame smaller than the layout's fills what it covers of its cell and
// reads nothing beyond itself.
TEST(ContactSheetBuilder, SmallerFrameFillsPartOfItsCell) {
    ContactSheet sheet;
    std::string error;
    ASSERT_TRUE(sheet.Start(Plan(4, 4, 1, 1, 1), &error)) << error;
    Picture small = MakePicture(2, 1);
    for (uint8_t& byte : small.rgba) byte = 9;
    sheet.Add(small);
    const Picture& out = sheet.picture();
    EXPECT_EQ(9, out.Pixel(5, 4)[0]);
    EXPECT_EQ(64, out.Pixel(6, 4)[0]);
    EXPECT_EQ(64, out.Pixel(4, 5)[0]);
}

// Sheets that a 32-bit process cannot hold: one larger than the address
// space, one that fits in it but not in what is free of it.
TEST(ContactSheetBuilder, SheetThatCannotBeHadSaysOutOfMemory) {
    for (uint32_t side : {60000u, 22000u}) {
        SheetLayout layout;
        layout.columns = layout.rows = 1;
        layout.cellWidth = layout.cellHeight = side - 8;
        layout.width = layout.height = side;
        ContactSheet sheet;
        std::string error;
        EXPECT_FALSE(sheet.Start(layout, &error)) << side;
        const std::string expected = "out of memory for the contact sheet (" +
                                     std::to_string(side) + "x" + std::to_string(side) + ")";
        EXPECT_EQ(expected, error) << side;
        sheet.Add(MakePicture(4, 4));  // no sheet: nothing written
        EXPECT_TRUE(sheet.picture().rgba.empty()) << side;
    }
}

}  // namespace
