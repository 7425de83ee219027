/*
 * Declares the option groups a kernel can have and reads their values into the request's render
 * job. Each group joins a bit, its help entries and a reader; the kernel command picks groups by
 * the bits in a kernel's row, lists their options and calls their readers. A reader leaves a
 * default where an option is absent and returns false with a reason for a bad value. The job's
 * format must be set before the readers run, because colours are packed for it. The helpers at the
 * end do the shared parsing.
 */
#include "kernel_options.h"

#include "field_weights.h"
#include "frame_convert.h"
#include "values.h"

namespace zova_cli {

namespace {

bool ReadWeights(const Arguments& args, KernelRequest* request, std::string* error) {
    FieldWeights fields[2];
    // Decides how a position becomes weights: straight from A to B, or by way of the colour. It
    // has no effect on weights given outright.
    const bool throughColour = request->kernel->timing == Timing::ThroughColour;
    if (!ReadFieldWeights(args, "--weights", ParseFieldWeights, "--position", throughColour, fields,
                          error)) {
        return false;
    }
    for (int f = 0; f < 2; ++f) {
        request->job.weightA[f] = fields[f].a;
        request->job.weightB[f] = fields[f].b;
        request->job.weightColour[f] = fields[f].colour;
    }
    return true;
}

bool ReadColour(const Arguments& args, KernelRequest* request, std::string* error) {
    // The default also goes through ColourWord below. In YU10 black is not simply a zero word, so
    // skipping the conversion when no colour is given would be wrong.
    Rgb colour[2] = {};  // black unless given
    const std::string* text = args.Value("--colour");
    if (text && !ParsePerField("--colour", *text, colour, ParseRgb, error)) return false;
    for (int f = 0; f < 2; ++f) {
        request->job.colour[f] =
            ColourWord(colour[f].red, colour[f].green, colour[f].blue, request->job.format);
    }
    return true;
}

// Serves both margin groups. An option that is not given leaves its field in the job unchanged.
bool ReadMargins(const Arguments& args, KernelRequest* request, std::string* error) {
    const struct {
        const char* option;
        uint32_t* field;
    } margins[] = {{"--margin-x", &request->job.marginX}, {"--margin-y", &request->job.marginY}};
    for (const auto& margin : margins) {
        const std::string* text = args.Value(margin.option);
        if (!text) continue;
        int64_t value;
        // The range keeps negative numbers out and fits in uint32_t, so the cast below loses
        // nothing.
        if (!ParseInteger(*text, 0, INT32_MAX, &value, error)) {
            *error = std::string(margin.option) + ": " + *error;
            return false;
        }
        *margin.field = uint32_t(value);
    }
    return true;
}

KernelOptionGroup WeightGroup() {
    // By the formula in the help, a position of 0.25 gives A 12288 and B 4096, which add up to
    // 16384.
    return {kWeightOptions,
            {
                {"--position", nullptr, "T[/T]",
                 "where the frame lies in the transition, 0..1\n"
                 "(default 0.5), with a straight-line timing:\n"
                 "weight of A = round(16384 (1 - T)), of B =\n"
                 "16384 minus that. ColorCrossfade goes through\n"
                 "the colour: A into the colour until 0.5, the\n"
                 "colour into B after it, all colour at 0.5."},
                {"--weights", nullptr, "A,B[,C][/A,B[,C]]",
                 "the weights of A.png, B.png and the colour\n"
                 "instead of --position; C defaults to\n"
                 "16384 - A - B (at least 0). Zerivodur reads only\n"
                 "B, the colour weight only ColorCrossfade."},
            },
            ReadWeights};
}

KernelOptionGroup ColourGroup() {
    return {kColourOption,
            {
                {"--colour", nullptr, "R,G,B[/R,G,B]",
                 "the colour of ColorCrossfade, 0..255 each\n"
                 "(default 0,0,0, black)"},
            },
            ReadColour};
}

// Every kernel but Edge works on whole lines: only the lines are trimmed.
KernelOptionGroup MarginGroup() {
    return {kMarginOptions,
            {
                {"--margin-y", nullptr, "N",
                 "lines left out at the top and the bottom; they\n"
                 "keep what the output starts as"},
            },
            ReadMargins};
}

KernelOptionGroup EdgeMarginGroup() {
    // Shares --margin-y with MarginGroup but gives it another meaning. A kernel's row should set
    // only one of the two bits, or the option would be listed twice in its help.
    return {kEdgeMargins,
            {
                {"--margin-x", nullptr, "N",
                 "columns left out at the left and the right;\n"
                 "the first and the last word of a line are\n"
                 "never written"},
                {"--margin-y", nullptr, "N",
                 "the line compared: N lines above (default 0,\n"
                 "none: a horizontal edge detector; 2: the line\n"
                 "above in the same field); also the lines left\n"
                 "out at the top and the bottom"},
            },
            ReadMargins};
}

}  // namespace

const std::vector<KernelOptionGroup>& KernelOptionGroups() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The order here is the order of the options in the help and also the order in which the
    // readers run.
    static const std::vector<KernelOptionGroup> groups = {
        WeightGroup(),  ColourGroup(), DuotoneColourGroup(), ToneWeightGroup(), StretchGroup(),
        MapGroup(),     FieldGroup(),  MarginGroup(),        EdgeMarginGroup(),
    };
    return groups;
}

// Fills both entries of out on success, from the weights or from a share between 0 and 1. The
// option names are parameters so that other options can use the same rules and get matching error
// messages.
bool ReadFieldWeights(const Arguments& args, const char* weightsOption, WeightsParser parseWeights,
                      const char* shareOption, bool throughColour, FieldWeights out[2],
                      std::string* error) {
    const std::string* weights = args.Value(weightsOption);
    const std::string* share = args.Value(shareOption);
    if (weights && share) {
        *error = std::string("give ") + weightsOption + " or " + shareOption + ", not both";
        return false;
    }
    if (weights) return ParsePerField(weightsOption, *weights, out, parseWeights, error);
    // Stays in force when neither option is given, so the default is the middle of the transition
    // for both fields.
    double t[2] = {0.5, 0.5};
    // Fixes the range 0 to 1 and so gives ParseNumber the three-parameter form that ParsePerField
    // calls for each value.
    const auto parseOne = [](const std::string& text, double* value, std::string* e) {
        return ParseNumber(text, 0.0, 1.0, value, e);
    };
    if (share && !ParsePerField(shareOption, *share, t, parseOne, error)) return false;
    for (int f = 0; f < 2; ++f) out[f] = WeightsAtPosition(t[f], throughColour);
    return true;
}

// An absent option counts as success and leaves out untouched, so the caller must put the default
// there first.
bool ReadNumberOption(const Arguments& args, const char* option, double min, double max,
                      double* out, std::string* error) {
    const std::string* text = args.Value(option);
    if (!text) return true;
    if (ParseNumber(*text, min, max, out, error)) return true;
    *error = std::string(option) + ": " + *error;
    return false;
}

bool ParseRgb(const std::string& text, Rgb* out, std::string* error) {
    std::vector<int64_t> values;
    // Exactly three values from 0 to 255 are accepted, so the three indices below exist and the
    // casts to uint8_t cut nothing off.
    if (!ParseIntegerList(text, 3, 3, 0, 255, &values, error)) return false;
    *out = {uint8_t(values[0]), uint8_t(values[1]), uint8_t(values[2])};
    return true;
}

}  // namespace zova_cli
