// zova kernel: one engine kernel over two pictures, on the engine's worker
// threads with the worker count and path named here, not through the
// shared words. Each kernel is a variant of the command with the options of
// its row in kernel_table.cpp.
#include <string>
#include <vector>

#include "command.h"
#include "engine_options.h"
#include "engine_words.h"
#include "frame_convert.h"
#include "kernel_list.h"
#include "kernel_options.h"
#include "kernel_table.h"
#include "render.h"
#include "values.h"
#include "zova32.h"

namespace zova_cli {

namespace {

const OptionSpec kOutputOption = {"--output", "-o", "OUT.png", "the picture to write (required)"};

// Taken by every kernel, after the output and the kernel's own options.
const OptionSpec kCommonOptions[] = {
    {"--format", nullptr, "bgra|yuv",
     "the frame format: BGRA (default) or YU10, packed\n"
     "4:2:2 with the chroma of each pixel pair\n"
     "averaged; a YU10 frame's width is rounded down\n"
     "to even, so OUT.png may lose the last column"},
    {"--mmx", nullptr, "on|off",
     "the kernel's MMX path or its plain path (default:\n"
     "as the MMX word says)"},
    {"--workers", nullptr, "N",
     "worker threads, clamped to 1..32 (default: the\n"
     "Processors word)"},
    {"--margin-x", nullptr, "N",
     "columns left out at each side of every band\n"
     "(kernels that work on whole lines ignore it)"},
    {"--margin-y", nullptr, "N",
     "lines left out at the top and the bottom; they\n"
     "keep A.png's pixels"},
    {"--opaque", nullptr, nullptr,
     "write alpha 255; otherwise OUT.png has the\n"
     "alpha byte as the kernel left it (BGRA only:\n"
     "YU10 has no alpha)"},
};

const char kWeightsText[] =
    "Weights are fixed point, 16384 = 1.0; a value A/B gives the even\n"
    "lines A and the odd lines B, a single value serves both.\n";

const char kFooter[] =
    "Without --mmx and --workers the kernel takes its path and worker count\n"
    "from the engine's shared words MMX and Processors (see zova info); with\n"
    "them, the values given. The shared words are never written.\n"
    "Exit code 0 when OUT.png is written, 1 on any error.";

bool ReadMargins(const Arguments& args, RenderJob* job, std::string* error) {
    const struct {
        const char* option;
        uint32_t* field;
    } margins[] = {{"--margin-x", &job->marginX}, {"--margin-y", &job->marginY}};
    for (const auto& margin : margins) {
        const std::string* text = args.Value(margin.option);
        if (!text) continue;
        int64_t value;
        if (!ParseInteger(*text, 0, INT32_MAX, &value, error)) {
            *error = std::string(margin.option) + ": " + *error;
            return false;
        }
        *margin.field = uint32_t(value);
    }
    return true;
}

bool ReadRequest(const KernelEntry& kernel, const Arguments& args, KernelRequest* request,
                 std::string* error) {
    request->kernel = &kernel;
    if (args.positional.size() != 2) {
        *error = "expected KERNEL A.png B.png, got " + std::to_string(args.positional.size() + 1) +
                 " argument(s)";
        return false;
    }
    request->inputA = args.positional[0];
    request->inputB = args.positional[1];
    const std::string* output = args.Value("--output");
    if (!output || output->empty()) {
        *error = "no output: give -o OUT.png";
        return false;
    }
    request->output = *output;
    if (!ParseFormatOption(args, &request->job.format, error)) return false;
    for (const KernelOptionGroup& group : KernelOptionGroups()) {
        if ((kernel.optionGroups & group.bit) && !group.read(args, request, error)) return false;
    }
    request->opaque = args.Has("--opaque");
    return ParseEngineOptions(args, &request->engine, error) &&
           ReadMargins(args, &request->job, error);
}

bool ReadFrames(const KernelRequest& request, Frame* a, Frame* b, std::string* error) {
    if (!ReadFramePair(request.inputA, request.inputB, request.job.format, a, b, error)) {
        return false;
    }
    if (uint64_t(request.job.marginX) * 2 > a->width || uint64_t(request.job.marginY) * 2 > a->height) {
        *error = "the margins leave nothing of a " + std::to_string(a->width) + "x" +
                 std::to_string(a->height) + " frame";
        return false;
    }
    return true;
}

// The worker count and the path: as given, or else the shared words' values
// as they are now. The words are only read.
bool ChooseRun(const EngineOptions& given, uint32_t* workers, bool* lanes, std::string* error) {
    if (given.workers && given.mmx) {
        *workers = *given.workers;
        *lanes = *given.mmx;
        return true;
    }
    EngineLibrary engine;
    if (!engine.Open(error)) return false;
    *workers = given.workers ? *given.workers : *engine.words().processors;
    *lanes = given.mmx ? *given.mmx : *engine.words().mmx != 0;
    return true;
}

int RunKernel(const KernelEntry& kernel, const Arguments& args) {
    const zova::KernelInfo* engineKernel = zova::FindKernel(kernel.name);
    if (!engineKernel) return Fail("kernel: the engine has no kernel " + std::string(kernel.name));
    KernelRequest request;
    std::string error;
    if (!ReadRequest(kernel, args, &request, &error)) return Fail("kernel: " + error);
    Frame a, b;
    if (!ReadFrames(request, &a, &b, &error)) return Fail(error);
    uint32_t workers;
    bool lanes;
    if (!ChooseRun(request.engine, &workers, &lanes, &error)) return Fail(error);

    RenderJob job = request.job;
    job.width = a.width;
    job.height = a.height;
    job.source[0] = a.words.data();
    job.source[1] = b.words.data();
    // The arithmetic the MMX word would choose, on the widest instructions
    // the processor has: what the exported kernel runs.
    const zova::KernelPath path = {
        lanes && engineKernel->hasLanes ? zova::Arithmetic::Lanes : zova::Arithmetic::Plain,
        zova::BestIsa()};
    if (zova::RenderOnWorkers(&job, engineKernel->run, path, workers) != 0) {
        return Fail("the render failed (no workers, or a worker could not start)");
    }

    Picture out = ToPicture(a);  // the kernels write over source[0]
    if (request.opaque) {
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    }
    return WritePng(request.output, out, &error) ? 0 : Fail(error);
}

// Without a kernel's name: says what is missing or wrong.
int RunWithoutKernel(const Arguments& args) {
    if (args.positional.empty()) return Fail("kernel: expected KERNEL A.png B.png, got 0 argument(s)");
    return Fail("kernel: unknown kernel \"" + args.positional[0] + "\"; the kernels are " +
                KernelNames());
}

Command KernelVariant(const KernelEntry& kernel) {
    Command variant;
    variant.name = kernel.name;
    variant.summary = kernel.summary;
    variant.usage = "zova kernel " + variant.name + " A.png B.png -o OUT.png [options]";
    variant.description = variant.name + ": " + kernel.summary +
                          ".\n"
                          "Mixes B.png into A.png on the engine's worker threads, a band of\n"
                          "lines each, and writes the result as OUT.png. The two pictures must\n"
                          "be the same size.\n" +
                          ((kernel.optionGroups & kWeightOptions) ? kWeightsText : "");
    variant.footer = kFooter;
    variant.options.push_back(kOutputOption);
    for (const KernelOptionGroup& group : KernelOptionGroups()) {
        if (kernel.optionGroups & group.bit) {
            variant.options.insert(variant.options.end(), group.options.begin(), group.options.end());
        }
    }
    variant.options.insert(variant.options.end(), std::begin(kCommonOptions), std::end(kCommonOptions));
    variant.run = [&kernel](const Arguments& args) { return RunKernel(kernel, args); };
    return variant;
}

}  // namespace

Command KernelCommand() {
    Command command;
    command.name = "kernel";
    command.summary = "mixes two pictures with one of the engine's kernels";
    command.usage = "zova kernel KERNEL A.png B.png -o OUT.png [options]";
    command.description =
        "Mixes B.png into A.png with one of the engine's kernels on the engine's\n"
        "worker threads, a band of lines each, and writes the result as OUT.png.\n"
        "KERNEL is one of those below, in any case; the two pictures must be the\n"
        "same size. " +
        std::string(kWeightsText);
    command.footer = "\"zova kernel KERNEL --help\" lists the options of one kernel.\n" +
                     std::string(kFooter);
    command.run = RunWithoutKernel;
    command.variantNoun = "kernel";
    for (size_t k = 0; k < kKernelCount; ++k) command.variants.push_back(KernelVariant(kKernels[k]));
    return command;
}

}  // namespace zova_cli
