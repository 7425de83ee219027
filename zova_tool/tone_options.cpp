// Options of the tone kernels: the colours Duotone and Duotone2 build their
// tables from, and the weights Duotone2 mixes with.
#include "duotone_tables.h"
#include "field_weights.h"
#include "kernel_options.h"
#include "values.h"

namespace zova_cli {

namespace {

// Turns the tone options into the colour tables and mixing weights of a kernel job, with separate
// values for each of the two fields. Each group at the end pairs its help entries with the reader
// that fills the KernelRequest. The colour reader builds its tables for job.format, so the format
// must be set before it runs, and the job only points at tables that the request holds.
bool ReadDuotoneColours(const Arguments& args, KernelRequest* request, std::string* error) {
    DuotoneColours colours[2];
    using Setter = void (*)(DuotoneColours& colours, const Rgb& colour);
    const struct {
        const char* option;
        Setter set;
    } given[] = {
        {"--shadows", [](DuotoneColours& c, const Rgb& colour) { c.shadows = colour; }},
        {"--midtones", [](DuotoneColours& c, const Rgb& colour) { c.midtones = colour; }},
        {"--highlights", [](DuotoneColours& c, const Rgb& colour) { c.highlights = colour; }},
    };
    // Only options that were given overwrite a colour, and the others keep what DuotoneColours
    // starts with.
    for (const auto& g : given) {
        const std::string* text = args.Value(g.option);
        if (!text) continue;
        Rgb parsed[2];
        if (!ParsePerField(g.option, *text, parsed, ParseRgb, error)) return false;
        for (int f = 0; f < 2; ++f) g.set(colours[f], parsed[f]);
    }
    // Runs even when no colour option was given, so the job gets a table for both fields either
    // way.
    for (int f = 0; f < 2; ++f) {
        request->tables[f] = DuotoneTable(colours[f], request->job.format);
        // This pointer leads into request->tables[f], so that table must stay in place and
        // unchanged for as long as the job is used.
        request->job.table[f] = request->tables[f].data();
    }
    return true;
}

bool ParseToneWeights(const std::string& text, FieldWeights* out, std::string* error) {
    std::vector<int64_t> values;
    // Exactly two integers are wanted, and the int32 limits make the casts below lossless. For
    // example, "12288,4096" gives a = 12288 and b = 4096.
    if (!ParseIntegerList(text, 2, 2, INT32_MIN, INT32_MAX, &values, error)) return false;
    out->a = int32_t(values[0]);
    out->b = int32_t(values[1]);
    return true;
}

bool ReadToneWeights(const Arguments& args, KernelRequest* request, std::string* error) {
    FieldWeights fields[2];
    // ParseToneWeights handles one field's part of --weights, and --amount is the other way to
    // give the same pair. By the help text's formula, an amount of 0.25 means 12288 for the
    // picture and 4096 for the colour.
    if (!ReadFieldWeights(args, "--weights", ParseToneWeights, "--amount", false, fields, error)) {
        return false;
    }
    // The job is touched only after both fields have been read without error.
    for (int f = 0; f < 2; ++f) {
        request->job.weightA[f] = fields[f].a;
        request->job.weightB[f] = fields[f].b;
    }
    return true;
}

}  // namespace

KernelOptionGroup DuotoneColourGroup() {
    return {kDuotoneColours,
            {
                {"--shadows", nullptr, "R,G,B[/R,G,B]",
                 "the colour of black, 0..255 each (default\n"
                 "0,0,0)"},
                {"--midtones", nullptr, "R,G,B[/R,G,B]",
                 "the colour of mid-grey, if given; otherwise\n"
                 "half-way between the other two"},
                {"--highlights", nullptr, "R,G,B[/R,G,B]",
                 "the colour of white (default 255,255,255).\n"
                 "Brightnesses between take the colours on the\n"
                 "straight lines between these, rounded."},
            },
            ReadDuotoneColours};
}

KernelOptionGroup ToneWeightGroup() {
    // The option names here must match those ReadToneWeights asks for.
    return {kToneWeights,
            {
                {"--amount", nullptr, "T[/T]",
                 "how much of the duotone colour, 0..1 (default\n"
                 "0.5): weight of the picture = round(16384\n"
                 "(1 - T)), of the colour 16384 minus that"},
                {"--weights", nullptr, "A,B[/A,B]",
                 "the weights of the picture and of its duotone\n"
                 "colour instead of --amount"},
            },
            ReadToneWeights};
}

}  // namespace zova_cli
