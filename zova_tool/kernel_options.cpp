#include "kernel_options.h"

#include <array>

#include "field_weights.h"
#include "frame_convert.h"
#include "values.h"

namespace zova_cli {

namespace {

// Parses a per-field value: one part serves both fields.
template <typename T, typename ParseOne>
bool ParsePerField(const std::string& option, const std::string& text, T out[2],
                   ParseOne parseOne, std::string* error) {
    std::vector<std::string> parts;
    bool ok = SplitFields(text, &parts, error);
    for (size_t f = 0; ok && f < parts.size(); ++f) ok = parseOne(parts[f], &out[f], error);
    if (!ok) {
        *error = option + ": " + *error;
        return false;
    }
    if (parts.size() == 1) out[1] = out[0];
    return true;
}

bool ReadWeights(const Arguments& args, KernelRequest* request, std::string* error) {
    const std::string* weights = args.Value("--weights");
    const std::string* position = args.Value("--position");
    if (weights && position) {
        *error = "give --weights or --position, not both";
        return false;
    }
    FieldWeights fields[2];
    if (weights) {
        if (!ParsePerField("--weights", *weights, fields, ParseFieldWeights, error)) return false;
    } else {
        double t[2] = {0.5, 0.5};
        const auto parseOne = [](const std::string& text, double* out, std::string* e) {
            return ParseNumber(text, 0.0, 1.0, out, e);
        };
        if (position && !ParsePerField("--position", *position, t, parseOne, error)) return false;
        const bool throughColour = request->kernel->timing == Timing::ThroughColour;
        for (int f = 0; f < 2; ++f) fields[f] = WeightsAtPosition(t[f], throughColour);
    }
    for (int f = 0; f < 2; ++f) {
        request->job.weightA[f] = fields[f].a;
        request->job.weightB[f] = fields[f].b;
        request->job.weightColour[f] = fields[f].colour;
    }
    return true;
}

bool ParseColour(const std::string& text, std::array<uint8_t, 3>* rgb, std::string* error) {
    std::vector<int64_t> values;
    if (!ParseIntegerList(text, 3, 3, 0, 255, &values, error)) return false;
    for (int k = 0; k < 3; ++k) (*rgb)[k] = uint8_t(values[k]);
    return true;
}

bool ReadColour(const Arguments& args, KernelRequest* request, std::string* error) {
    std::array<uint8_t, 3> colour[2] = {};  // red, green, blue per field; black unless given
    const std::string* text = args.Value("--colour");
    if (text && !ParsePerField("--colour", *text, colour, ParseColour, error)) return false;
    for (int f = 0; f < 2; ++f) {
        request->job.colour[f] = ColourWord(colour[f][0], colour[f][1], colour[f][2], request->job.format);
    }
    return true;
}

}  // namespace

const std::vector<KernelOptionGroup>& KernelOptionGroups() {
    static const std::vector<KernelOptionGroup> groups = {
        {kWeightOptions,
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
         ReadWeights},
        {kColourOption,
         {
             {"--colour", nullptr, "R,G,B[/R,G,B]",
              "the colour of ColorCrossfade, 0..255 each\n"
              "(default 0,0,0, black)"},
         },
         ReadColour},
    };
    return groups;
}

}  // namespace zova_cli
