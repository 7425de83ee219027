// zova kernel: one crossfade kernel over two pictures, through Render.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "engine_options.h"
#include "engine_words.h"
#include "field_weights.h"
#include "frame_convert.h"
#include "kernel_table.h"
#include "values.h"
#include "zova32.h"

namespace zova_cli {

namespace {

struct KernelRequest {
    const KernelEntry* kernel = nullptr;
    std::string inputA, inputB, output;
    uint32_t format = 0;
    FieldWeights weights[2];
    std::array<uint8_t, 3> colour[2] = {};  // red, green, blue per field
    EngineOptions engine;
    uint32_t marginX = 0, marginY = 0;
    bool opaque = false;
};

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

bool ParseColour(const std::string& text, std::array<uint8_t, 3>* rgb, std::string* error) {
    std::vector<int64_t> values;
    if (!ParseIntegerList(text, 3, 3, 0, 255, &values, error)) return false;
    for (int k = 0; k < 3; ++k) (*rgb)[k] = uint8_t(values[k]);
    return true;
}

bool ParseWeightsOrPosition(const Arguments& args, KernelRequest* request, std::string* error) {
    const std::string* weights = args.Value("--weights");
    const std::string* position = args.Value("--position");
    if (weights && position) {
        *error = "give --weights or --position, not both";
        return false;
    }
    if (weights) return ParsePerField("--weights", *weights, request->weights, ParseFieldWeights, error);
    double t[2] = {0.5, 0.5};
    if (position) {
        const auto parseOne = [](const std::string& text, double* out, std::string* e) {
            return ParseNumber(text, 0.0, 1.0, out, e);
        };
        if (!ParsePerField("--position", *position, t, parseOne, error)) return false;
    }
    for (int f = 0; f < 2; ++f) request->weights[f] = WeightsAtPosition(t[f], request->kernel->mixesColour);
    return true;
}

bool ParseEngineSettings(const Arguments& args, KernelRequest* request, std::string* error) {
    if (!ParseEngineOptions(args, &request->engine, error)) return false;
    int64_t value;
    const struct {
        const char* option;
        uint32_t* field;
    } margins[] = {{"--margin-x", &request->marginX}, {"--margin-y", &request->marginY}};
    for (const auto& margin : margins) {
        const std::string* text = args.Value(margin.option);
        if (!text) continue;
        if (!ParseInteger(*text, 0, INT32_MAX, &value, error)) {
            *error = std::string(margin.option) + ": " + *error;
            return false;
        }
        *margin.field = uint32_t(value);
    }
    return true;
}

bool ReadRequest(const Arguments& args, KernelRequest* request, std::string* error) {
    if (args.positional.size() != 3) {
        *error = "expected KERNEL A.png B.png, got " + std::to_string(args.positional.size()) +
                 " argument(s)";
        return false;
    }
    request->kernel = FindKernel(args.positional[0]);
    if (!request->kernel) {
        *error = "unknown kernel \"" + args.positional[0] + "\"; the kernels are " + KernelNames();
        return false;
    }
    request->inputA = args.positional[1];
    request->inputB = args.positional[2];
    const std::string* output = args.Value("--output");
    if (!output || output->empty()) {
        *error = "no output: give -o OUT.png";
        return false;
    }
    request->output = *output;
    if (!ParseFormatOption(args, &request->format, error)) return false;
    if (const std::string* colour = args.Value("--colour")) {
        if (!ParsePerField("--colour", *colour, request->colour, ParseColour, error)) return false;
    }
    request->opaque = args.Has("--opaque");
    return ParseWeightsOrPosition(args, request, error) &&
           ParseEngineSettings(args, request, error);
}

bool ReadFrames(const KernelRequest& request, Frame* a, Frame* b, std::string* error) {
    if (!ReadFramePair(request.inputA, request.inputB, request.format, a, b, error)) return false;
    if (uint64_t(request.marginX) * 2 > a->width || uint64_t(request.marginY) * 2 > a->height) {
        *error = "the margins leave nothing of a " + std::to_string(a->width) + "x" +
                 std::to_string(a->height) + " frame";
        return false;
    }
    return true;
}

RenderJob MakeJob(const KernelRequest& request, Frame* a, Frame* b) {
    RenderJob job = {};
    job.width = a->width;
    job.height = a->height;
    job.format = request.format;
    job.source[0] = a->words.data();
    job.source[1] = b->words.data();
    for (int f = 0; f < 2; ++f) {
        const std::array<uint8_t, 3>& rgb = request.colour[f];
        job.colour[f] = ColourWord(rgb[0], rgb[1], rgb[2], request.format);
        job.weightA[f] = request.weights[f].a;
        job.weightB[f] = request.weights[f].b;
        job.weightColour[f] = request.weights[f].colour;
    }
    job.marginX = request.marginX;
    job.marginY = request.marginY;
    return job;
}

int RunKernel(const Arguments& args) {
    KernelRequest request;
    std::string error;
    if (!ReadRequest(args, &request, &error)) return Fail("kernel: " + error);
    Frame a, b;
    if (!ReadFrames(request, &a, &b, &error)) return Fail(error);

    const RenderJob job = MakeJob(request, &a, &b);
    uint32_t result;
    {
        EngineWordsScope scope(request.engine.workers, request.engine.mmx);
        result = Render(&job, request.kernel->proc);
    }
    if (result != 0) return Fail("Render failed (no workers, or a worker could not start)");

    Picture out = ToPicture(a);  // the kernels write over source[0]
    if (request.opaque) {
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    }
    return WritePng(request.output, out, &error) ? 0 : Fail(error);
}

}  // namespace

const Command kKernelCommand = {
    "kernel",
    "mixes two pictures with one crossfade kernel",
    "usage: zova kernel KERNEL A.png B.png -o OUT.png [options]\n"
    "\n"
    "Mixes B.png into A.png with one of the engine's crossfade kernels, run\n"
    "through Render over the engine's worker threads, and writes the mixed\n"
    "frame as OUT.png. KERNEL is Zerivodur, ColorCrossfade, DifferenceCrossfade\n"
    "or MaximumCrossfade, in any case. The two pictures must be the same size.\n"
    "Weights are fixed point, 16384 = 1.0; a value A/B gives the even lines A\n"
    "and the odd lines B, a single value serves both.\n"
    "\n"
    "  -o, --output OUT.png     the picture to write (required)\n"
    "  --position T[/T]         where the frame lies in the transition, 0..1\n"
    "                           (default 0.5), with a straight-line timing:\n"
    "                           weight of A = round(16384 (1 - T)), of B =\n"
    "                           16384 minus that. ColorCrossfade goes through\n"
    "                           the colour: A into the colour until 0.5, the\n"
    "                           colour into B after it, all colour at 0.5.\n"
    "  --weights A,B[,C][/A,B[,C]]\n"
    "                           the weights of A.png, B.png and the colour\n"
    "                           instead of --position; C defaults to\n"
    "                           16384 - A - B (at least 0). Zerivodur reads only\n"
    "                           B, the colour weight only ColorCrossfade.\n"
    "  --colour R,G,B[/R,G,B]   the colour of ColorCrossfade, 0..255 each\n"
    "                           (default 0,0,0, black)\n"
    "  --format bgra|yuv        the frame format: BGRA (default) or YU10, packed\n"
    "                           4:2:2 with the chroma of each pixel pair\n"
    "                           averaged; a YU10 frame's width is rounded down\n"
    "                           to even, so OUT.png may lose the last column\n"
    "  --mmx on|off             the kernels' MMX path or their plain path\n"
    "  --workers N              worker threads of Render, clamped to 1..32\n"
    "  --margin-x N             columns Render leaves out at each side of every\n"
    "                           band (the crossfade kernels mix whole lines)\n"
    "  --margin-y N             lines Render leaves out at the top and the\n"
    "                           bottom; they keep A.png's pixels\n"
    "  --opaque                 write alpha 255; otherwise OUT.png has the\n"
    "                           alpha byte as the kernel left it (BGRA only:\n"
    "                           YU10 has no alpha)\n"
    "\n"
    "Without --mmx and --workers the engine's settings apply (see zova info).\n"
    "With them the shared words MMX and Processors are set for the render and\n"
    "put back afterwards; every program using the engine sees them meanwhile.\n"
    "Exit code 0 when OUT.png is written, 1 on any error.\n",
    {
        {"--output", "-o", true},
        {"--position", nullptr, true},
        {"--weights", nullptr, true},
        {"--colour", nullptr, true},
        {"--format", nullptr, true},
        {"--mmx", nullptr, true},
        {"--workers", nullptr, true},
        {"--margin-x", nullptr, true},
        {"--margin-y", nullptr, true},
        {"--opaque", nullptr, false},
    },
    RunKernel,
};

}  // namespace zova_cli
