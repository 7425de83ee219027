// zova kernel: one engine kernel over one or two pictures, on the engine's
// worker threads with the worker count and path named here, not through
// the shared words. Each kernel is a variant of the command with the
// options of its row in kernel_table.cpp.
#include <algorithm>
#include <string>
#include <vector>

#include "command.h"
#include "engine_options.h"
#include "engine_words.h"
#include "files.h"
#include "frame_convert.h"
#include "frame_reading.h"
#include "kernel_list.h"
#include "kernel_options.h"
#include "kernel_table.h"
#include "render.h"
#include "values.h"
#include "zova32.h"

namespace zova_cli {

namespace {

// Offered by every kernel except those that write one frame per field, which take the two options
// below instead.
const OptionSpec kOutputOption = {"--output", "-o", "OUT.png", "the picture to write (required)"};

// Stop's two frames. fieldDest[0] rebuilds the even lines between the odd
// ones: the lower field's frame; fieldDest[1] the upper field's.
const char* const kFieldOutputNames[2] = {"--lower", "--upper"};
// Listed upper first for the help, while the names above are indexed lower first to match
// fieldDest. Only the names are used for indexing, so the order here affects nothing but the help.
const OptionSpec kFieldOutputOptions[] = {
    {"--upper", nullptr, "UPPER.png",
     "the upper field's frame: the even lines (0, 2,\n"
     "...) as they are, the odd lines rebuilt"},
    {"--lower", nullptr, "LOWER.png",
     "the lower field's frame: the odd lines as they\n"
     "are, the even lines rebuilt (one of the two or\n"
     "both are required)"},
};

// Taken by every kernel, after the outputs and the kernel's own options.
const OptionSpec kCommonOptions[] = {
    {"--format", nullptr, "bgra|yuv",
     "the frame format: BGRA (default) or YU10, packed\n"
     "4:2:2 with the chroma of each pixel pair\n"
     "averaged; a YU10 frame's width is rounded down\n"
     "to even, so OUT.png may lose the last column"},
    {"--mmx", nullptr, "on|off",
     "the kernel's MMX path or its plain path (default:\n"
     "as the MMX word says; a kernel with one path\n"
     "ignores it)"},
    {"--workers", nullptr, "N",
     "worker threads, clamped to 1..32 (default: the\n"
     "Processors word)"},
    {"--opaque", nullptr, nullptr,
     "write alpha 255; otherwise OUT.png has the\n"
     "alpha byte as the kernel left it (BGRA only:\n"
     "YU10 has no alpha)"},
};

// Groups whose values are given per field.
constexpr uint32_t kPerFieldGroups =
    kWeightOptions | kColourOption | kDuotoneColours | kToneWeights | kStretchOptions;

// Shown in the general help and in that of kernels with weight options. On this scale 4096 is
// 0.25.
const char kWeightsText[] = "Weights are fixed point, 16384 = 1.0.\n";
const char kFieldsText[] =
    "A value X/Y gives the even lines X and the odd lines Y; a single value\n"
    "serves both.\n";

const char kFooter[] =
    "Without --mmx and --workers the kernel takes its path and worker count\n"
    "from the engine's shared words MMX and Processors (see zova info); with\n"
    "them, the values given. The shared words are never written.\n"
    "Exit code 0 when the output is written, 1 on any error.";

// What the kernel reads and writes, for its help.
const char* FramesText(KernelFrames frames) {
    // A new KernelFrames value needs a case here, in PrepareFrames and in WriteResult. Without one
    // the help loses this paragraph, the job gets no destination, and WriteResult falls through to
    // writing dest.
    switch (frames) {
        case KernelFrames::MixIntoA:
            return "Mixes B.png into A.png on the engine's worker threads, a band of\n"
                   "lines each, and writes the result as OUT.png. The two pictures must\n"
                   "be the same size.\n";
        case KernelFrames::IntoDest:
            return "Reads A.png and writes the result as OUT.png, on the engine's\n"
                   "worker threads, a band of lines each. OUT.png starts as a copy of\n"
                   "A.png.\n";
        case KernelFrames::IntoBlankDest:
            return "Reads A.png and writes the result as OUT.png, on the engine's\n"
                   "worker threads, a band of lines each. OUT.png starts transparent\n"
                   "black (black with --opaque), and so stays what the kernel does not\n"
                   "write.\n";
        case KernelFrames::MixIntoDest:
            return "Mixes A.png and B.png, or A.png with itself when B.png is not given,\n"
                   "into OUT.png on the engine's worker threads, a band of lines each.\n"
                   "The two pictures must be the same size; OUT.png starts as a copy of\n"
                   "A.png.\n";
        case KernelFrames::IntoFields:
            return "Splits A.png into one whole frame per video field, on the engine's\n"
                   "worker threads, a band of lines each: UPPER.png keeps the even lines\n"
                   "(0, 2, ...) and rebuilds the odd ones from them, LOWER.png keeps the\n"
                   "odd lines and rebuilds the even ones. Both start as copies of A.png.\n";
    }
    return "";
}

bool ReadOutputs(const KernelEntry& kernel, const Arguments& args, KernelRequest* request,
                 std::string* error) {
    if (kernel.frames != KernelFrames::IntoFields) {
        const std::string* output = args.Value("--output");
        if (!output || output->empty()) {
            *error = "no output: give -o OUT.png";
            return false;
        }
        request->output = *output;
        return true;
    }
    // q is the index used for fieldOutputs, fieldDest and fields alike: 0 is the lower field, 1
    // the upper. An option not given leaves its path empty, and an empty path means from here on
    // that the field is not wanted.
    for (int q = 0; q < 2; ++q) {
        if (const std::string* path = args.Value(kFieldOutputNames[q])) request->fieldOutputs[q] = *path;
    }
    const std::string* fields = request->fieldOutputs;
    if (fields[0].empty() && fields[1].empty()) {
        *error = "no output: give --upper UPPER.png, --lower LOWER.png or both";
        return false;
    }
    // The two frames are written one after the other, so with one file for both the second would
    // replace the first. SameFile is asked only when both paths are there.
    if (!fields[0].empty() && !fields[1].empty() && SameFile(fields[0], fields[1])) {
        *error = "--upper and --lower name the same file";
        return false;
    }
    return true;
}

// Fills the request from the arguments alone; no picture has been read yet, so checks that need
// the frame size wait for ReadFrames and the groups' complete step.
bool ReadRequest(const KernelEntry& kernel, const Arguments& args, KernelRequest* request,
                 std::string* error) {
    request->kernel = &kernel;
    const PictureCount pictures = PicturesOf(kernel.frames);
    // The 1 added in the message counts the kernel's name, which is not among the positional
    // arguments here: a name with no picture is reported as 1 argument.
    if (args.positional.size() < pictures.least || args.positional.size() > pictures.most) {
        *error = "expected " + std::string(kernel.name) + " " + pictures.usage + ", got " +
                 std::to_string(args.positional.size() + 1) + " argument(s)";
        return false;
    }
    request->inputs = args.positional;
    if (!ReadOutputs(kernel, args, request, error)) return false;
    // Must come before the option groups: ReadColour packs its colour for job.format, and would
    // pack it for the wrong format if this were read later.
    if (!ParseFormatOption(args, &request->job.format, error)) return false;
    for (const KernelOptionGroup& group : KernelOptionGroups()) {
        // Only the groups whose bit is set in the kernel's row are read. The fields of the other
        // groups keep the defaults of KernelRequest.
        if ((kernel.optionGroups & group.bit) && !group.read(args, request, error)) return false;
    }
    request->opaque = args.Has("--opaque");
    return ParseEngineOptions(args, &request->engine, error);
}

// The frames of one run: the pictures, and those the kernel writes when it
// does not write over A.png.
struct RunFrames {
    // The job holds raw pointers into the words of these frames, so they must stay alive, and
    // their vectors must not be resized, from PrepareFrames until the render is over.
    Frame a, b, dest, fields[2];
};

// Expects the picture count to have been checked by ReadRequest: anything other than two inputs is
// read as one, from in[0].
bool ReadFrames(const KernelRequest& request, RunFrames* frames, std::string* error) {
    const std::vector<std::string>& in = request.inputs;
    const uint32_t format = request.job.format;
    const bool read = in.size() == 2 ? ReadFramePair(in[0], in[1], format, &frames->a, &frames->b, error)
                                     : ReadFrame(in[0], format, &frames->a, error);
    if (!read) return false;
    const Frame& a = frames->a;
    // Checked against the converted frame, whose width in YU10 may be one less than the picture's.
    // Doubling in 64 bits cannot wrap. On a frame of 100 lines, a margin of 51 is refused because
    // 102 is more than 100.
    if (uint64_t(request.job.marginX) * 2 > a.width || uint64_t(request.job.marginY) * 2 > a.height) {
        *error = "the margins leave nothing of a " + std::to_string(a.width) + "x" +
                 std::to_string(a.height) + " frame";
        return false;
    }
    return true;
}

// Makes the frames the kernel writes, as its row says they start, and
// points the job at all of them.
void PrepareFrames(const KernelRequest& request, RunFrames* f, RenderJob* job) {
    job->width = f->a.width;
    job->height = f->a.height;
    // The render reads A from here in every mode. MixIntoA sets no dest below, as the kernel
    // writes its result over these same words.
    job->source[0] = f->a.words.data();
    switch (request.kernel->frames) {
        case KernelFrames::MixIntoA:
            job->source[1] = f->b.words.data();
            break;
        case KernelFrames::MixIntoDest:
            // With one picture both sources point at the words of A. The kernel writes into a
            // separate copy, so its output does not disturb what it is still reading.
            job->source[1] = (request.inputs.size() == 2 ? f->b : f->a).words.data();
            f->dest = f->a;
            job->dest = f->dest.words.data();
            break;
        case KernelFrames::IntoDest:
            f->dest = f->a;
            job->dest = f->dest.words.data();
            break;
        case KernelFrames::IntoBlankDest: {
            // Transparent black in BGRA; black, with neutral chroma, in YU10.
            const uint32_t blank = job->format == ZOVA_FORMAT_YU10 ? ColourWord(0, 0, 0, job->format) : 0;
            // Copied for its size and format; the words are then all overwritten.
            f->dest = f->a;
            std::fill(f->dest.words.begin(), f->dest.words.end(), blank);
            job->dest = f->dest.words.data();
            break;
        }
        case KernelFrames::IntoFields:
            for (int q = 0; q < 2; ++q) {
                if (request.fieldOutputs[q].empty()) continue;  // fieldDest[q] stays null
                // Each wanted field gets its own full copy of A, so the two outputs share no
                // words.
                f->fields[q] = f->a;
                job->fieldDest[q] = f->fields[q].words.data();
            }
            break;
    }
}

bool WriteFrame(const Frame& frame, const std::string& path, bool opaque, std::string* error) {
    // A YU10 frame comes back with alpha 255 already, so the opaque option changes something only
    // for BGRA, where the kernel may have left any alpha byte.
    Picture out = ToPicture(frame);
    if (opaque) {
        for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    }
    return WritePng(path, out, error);
}

bool WriteResult(const KernelRequest& request, const RunFrames& f, std::string* error) {
    switch (request.kernel->frames) {
        case KernelFrames::MixIntoA:
            // The mix was done in place, so the result is in A's own frame.
            return WriteFrame(f.a, request.output, request.opaque, error);
        case KernelFrames::IntoFields:
            for (int q = 0; q < 2; ++q) {
                // The same test as in PrepareFrames: a field without a path has an empty frame
                // here, which must not be written.
                if (request.fieldOutputs[q].empty()) continue;
                // The lower field goes first. If it cannot be written, the upper one is not tried.
                if (!WriteFrame(f.fields[q], request.fieldOutputs[q], request.opaque, error)) {
                    return false;
                }
            }
            return true;
        case KernelFrames::IntoDest:
        case KernelFrames::IntoBlankDest:
        case KernelFrames::MixIntoDest:
            break;
    }
    return WriteFrame(f.dest, request.output, request.opaque, error);
}

// The worker count and the path: as given, or else the shared words' values
// as they are now. The words are only read.
bool ChooseRun(const EngineOptions& given, uint32_t* workers, bool* lanes, std::string* error) {
    // With both values given the engine library is not opened at all, so the run does not depend
    // on its shared words being reachable. With only one given, the other still has to come from
    // the words.
    if (given.workers && given.mmx) {
        *workers = *given.workers;
        *lanes = *given.mmx;
        return true;
    }
    // Lives only until the return, so the values are copied out through the pointers and no
    // pointer to a shared word is kept.
    EngineLibrary engine;
    if (!engine.Open(error)) return false;
    *workers = given.workers ? *given.workers : *engine.words().processors;
    *lanes = given.mmx ? *given.mmx : *engine.words().mmx != 0;
    return true;
}

// Runs one kernel from arguments to files. Everything that can be refused is checked before the
// render, and the output is written only after the render succeeds, so an earlier error leaves
// existing output files untouched.
int RunKernel(const KernelEntry& kernel, const Arguments& args) {
    // The table row and the engine's own list are matched by name alone, so a row whose name the
    // engine does not know can be shown in the help but fails here.
    const zova::KernelInfo* engineKernel = zova::FindKernel(kernel.name);
    if (!engineKernel) return Fail("kernel: the engine has no kernel " + std::string(kernel.name));
    KernelRequest request;
    std::string error;
    if (!ReadRequest(kernel, args, &request, &error)) return Fail("kernel: " + error);
    RunFrames frames;
    if (!ReadFrames(request, &frames, &error)) return Fail(error);
    // The job inside the request is completed in place: the options have already filled their
    // fields, and this adds the size and the frame pointers.
    PrepareFrames(request, &frames, &request.job);
    for (const KernelOptionGroup& group : KernelOptionGroups()) {
        // A second pass for groups that have a complete step. It runs after PrepareFrames, so such
        // a step can rely on the job's width, height and frame pointers, which were not yet known
        // when the options were read.
        if ((kernel.optionGroups & group.bit) && group.complete && !group.complete(&request, &error)) {
            return Fail(error);
        }
    }
    uint32_t workers;
    bool lanes;
    // Called last before the render, so that the shared words are read as late as possible.
    if (!ChooseRun(request.engine, &workers, &lanes, &error)) return Fail(error);

    // The arithmetic the MMX word would choose, on the widest instructions
    // the processor has: what the exported kernel runs.
    const zova::KernelPath path = {
        lanes && engineKernel->hasLanes ? zova::Arithmetic::Lanes : zova::Arithmetic::Plain,
        zova::BestIsa()};
    // Any result but 0 is a failure. The frames may then be only partly rendered, so nothing is
    // written.
    if (zova::RenderOnWorkers(&request.job, engineKernel->run, path, workers) != 0) {
        return Fail("the render failed (no workers, or a worker could not start)");
    }
    return WriteResult(request, frames, &error) ? 0 : Fail(error);
}

// Without a kernel's name: says what is missing or wrong.
int RunWithoutKernel(const Arguments& args) {
    // Two cases: no argument at all, or a first argument that is not the name of a kernel. The
    // second message lists the valid names.
    if (args.positional.empty()) {
        return Fail("kernel: expected KERNEL and its pictures, got 0 argument(s)");
    }
    return Fail("kernel: unknown kernel \"" + args.positional[0] + "\"; the kernels are " +
                KernelNames());
}

// Builds the subcommand of one table row. Usage, description and options all follow from the row's
// frames and optionGroups, the same fields that steer ReadRequest, so the help and the accepted
// options change together.
Command KernelVariant(const KernelEntry& kernel) {
    const bool fields = kernel.frames == KernelFrames::IntoFields;
    Command variant;
    variant.name = kernel.name;
    variant.summary = kernel.summary;
    variant.usage = "zova kernel " + variant.name + " " + PicturesOf(kernel.frames).usage +
                    (fields ? " [--upper UPPER.png] [--lower LOWER.png]" : " -o OUT.png") +
                    " [options]";
    // The two notes are added only where they apply: the fixed-point scale for kernels that take
    // weights, the X/Y form for those with a value per field. Otherwise an empty string is
    // appended.
    variant.description = variant.name + ": " + kernel.summary + ".\n" +
                          FramesText(kernel.frames) +
                          ((kernel.optionGroups & (kWeightOptions | kToneWeights)) ? kWeightsText : "") +
                          ((kernel.optionGroups & kPerFieldGroups) ? kFieldsText : "");
    variant.footer = kFooter;
    if (fields) {
        variant.options.assign(std::begin(kFieldOutputOptions), std::end(kFieldOutputOptions));
    } else {
        variant.options.push_back(kOutputOption);
    }
    // The options appear in the order of KernelOptionGroups, not in an order chosen by the row.
    // ReadRequest walks the same list.
    for (const KernelOptionGroup& group : KernelOptionGroups()) {
        if (kernel.optionGroups & group.bit) {
            variant.options.insert(variant.options.end(), group.options.begin(), group.options.end());
        }
    }
    variant.options.insert(variant.options.end(), std::begin(kCommonOptions), std::end(kCommonOptions));
    // The row is captured by reference, so it must outlive the command. KernelCommand passes
    // elements of the kKernels table; a temporary entry would leave this reference dangling.
    variant.run = [&kernel](const Arguments& args) { return RunKernel(kernel, args); };
    return variant;
}

}  // namespace

Command KernelCommand() {
    Command command;
    command.name = "kernel";
    command.summary = "runs one of the engine's kernels on pictures";
    command.usage = "zova kernel KERNEL A.png [B.png] -o OUT.png [options]";
    command.description =
        "Runs one of the engine's kernels on one or two pictures, on the engine's\n"
        "worker threads, a band of lines each, and writes what it makes as PNG\n"
        "pictures. KERNEL is one of those below, in any case; two pictures must\n"
        "be the same size. " +
        std::string(kWeightsText) + kFieldsText;
    command.footer = "\"zova kernel KERNEL --help\" lists what one kernel reads and writes and\n"
                     "its options.\n" +
                     std::string(kFooter);
    // Runs when no variant was chosen, so it does nothing but report the error.
    command.run = RunWithoutKernel;
    command.variantNoun = "kernel";
    // One variant per table row: a kernel added to the table becomes a subcommand without a change
    // here, provided that its frames mode and option groups are already handled.
    for (size_t k = 0; k < kKernelCount; ++k) command.variants.push_back(KernelVariant(kKernels[k]));
    return command;
}

}  // namespace zova_cli
