// zova sheet: a contact sheet of pictures of one size, in the order given,
// as zova transition makes one of its frames. The demo shows every kernel
// on one sheet with it.
#include <string>
#include <vector>

#include "command.h"
#include "contact_sheet.h"
#include "picture.h"
#include "values.h"

namespace zova_cli {

namespace {

// Reads same-size PNG pictures one after another and shrinks them into the cells of a single
// output picture. ReadRequest checks the arguments before a file is opened, and the first picture
// then fixes the size that the layout is planned for and the rest are held to. The sheet is
// written after the last picture is in, so a failure on the way leaves no output written by this
// run.
struct SheetRequest {
    std::vector<std::string> pictures;
    std::string output;
    uint32_t columns = 4;
    uint32_t shrink = 0;  // 0: ShrinkForWidth of the first picture
};

bool ReadRequest(const Arguments& args, SheetRequest* r, std::string* error) {
    if (args.positional.empty()) {
        *error = "expected PICTURE.png ..., got no picture";
        return false;
    }
    r->pictures = args.positional;
    const std::string* output = args.Value("--output");
    if (!output || output->empty()) {
        *error = "no output: give -o SHEET.png";
        return false;
    }
    r->output = *output;
    // Pairs each option with the field it fills, so both share one range check. An absent option
    // leaves its field at the default.
    const struct {
        const char* option;
        uint32_t* field;
    } counts[] = {{"--columns", &r->columns}, {"--shrink", &r->shrink}};
    for (const auto& count : counts) {
        const std::string* text = args.Value(count.option);
        if (!text) continue;
        int64_t value;
        // The lower bound of 1 keeps 0 out of reach of the user, so a shrink of 0 can only mean
        // that none was given. The upper bound makes the cast to uint32_t lossless.
        if (!ParseInteger(*text, 1, 1000, &value, error)) {
            *error = std::string(count.option) + ": " + *error;
            return false;
        }
        *count.field = uint32_t(value);
    }
    return true;
}

std::string SizeOf(const Picture& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height);
}

int RunSheet(const Arguments& args) {
    SheetRequest r;
    std::string error;
    if (!ReadRequest(args, &r, &error)) return Fail("sheet: " + error);
    // Each picture is shrunk into its cell as it is read; none is kept.
    Picture first, picture;
    if (!ReadPng(r.pictures[0], &first, &error)) return Fail(error);
    // A picture 720 pixels wide with no --shrink gets 4 by the rule in the help text, while
    // --shrink 3 goes to the planner as 3.
    const uint32_t shrink = r.shrink ? r.shrink : ShrinkForWidth(first.width);
    SheetLayout layout;
    ContactSheet sheet;
    // Start needs the layout that PlanContactSheet fills in, and || skips it when planning has
    // failed.
    if (!PlanContactSheet(first.width, first.height, uint32_t(r.pictures.size()), r.columns, shrink,
                          &layout, &error) ||
        !sheet.Start(layout, &error)) {
        return Fail("sheet: " + error);
    }
    sheet.Add(first);
    // Starts at 1 because picture 0 is already in the sheet. The one Picture is reused for each
    // file, so memory doesn't grow with the number of full-size inputs.
    for (size_t i = 1; i < r.pictures.size(); ++i) {
        if (!ReadPng(r.pictures[i], &picture, &error)) return Fail(error);
        // The layout was planned from the first picture's size, so a different one is refused
        // before it reaches Add.
        if (picture.width != first.width || picture.height != first.height) {
            return Fail("the pictures differ in size: " + r.pictures[0] + " is " + SizeOf(first) +
                        ", " + r.pictures[i] + " is " + SizeOf(picture));
        }
        sheet.Add(picture);
    }
    return WritePng(r.output, sheet.picture(), &error) ? 0 : Fail(error);
}

}  // namespace

Command SheetCommand() {
    Command command;
    command.name = "sheet";
    command.summary = "puts pictures of one size side by side on one sheet";
    command.usage = "zova sheet PICTURE.png ... -o SHEET.png [options]";
    command.description =
        "Makes a contact sheet of the pictures, in the order given, in rows of\n"
        "--columns cells, each picture shrunk into its cell (the mean of each\n"
        "box of pixels) with a grey gap around it, and writes it as SHEET.png,\n"
        "opaque. The pictures must be the same size. A sheet that would pass\n"
        "16M pixels gets smaller cells.\n";
    command.footer = "Exit code 0 when SHEET.png is written, 1 on any error.";
    // The ranges and defaults in these texts repeat those in ReadRequest and SheetRequest, so
    // change them together.
    command.options = {
        {"--output", "-o", "SHEET.png", "the sheet to write (required)"},
        {"--columns", nullptr, "N", "cells in a row, 1..1000 (default 4)"},
        {"--shrink", nullptr, "N",
         "each picture shrunk by N, 1..1000 (default 4\n"
         "from 640 pixels wide, 2 from 160, else 1)"},
    };
    command.run = RunSheet;
    return command;
}

}  // namespace zova_cli
