// zova transition: renders a whole transition through the plug-in, frame by
// frame, as the host editor would, and writes every frame and a contact
// sheet.
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "contact_sheet.h"
#include "engine_options.h"
#include "engine_words.h"
#include "folders.h"
#include "frame_convert.h"
#include "frame_reading.h"
#include "frame_writers.h"
#include "host_record.h"
#include "keyframes.h"
#include "plugin_session.h"
#include "stand_in.h"
#include "values.h"
#include "zova32.h"

namespace zova_cli {

namespace {

enum class Fields { Progressive, Upper, Lower };

struct TransitionRequest {
    std::string name, inputA, inputB, folder;
    int32_t frames = 30;
    Keyframes keys;
    Fields fields = Fields::Progressive;
    uint32_t format = 0;
    EngineOptions engine;
};

bool ReadRequest(const Arguments& args, TransitionRequest* r, std::string* error) {
    if (args.positional.size() != 3) {
        *error = "expected NAME A.png B.png, got " + std::to_string(args.positional.size()) +
                 " argument(s)";
        return false;
    }
    r->name = args.positional[0];
    r->inputA = args.positional[1];
    r->inputB = args.positional[2];
    const std::string* folder = args.Value("--output");
    if (!folder || folder->empty()) {
        *error = "no output: give -o FOLDER";
        return false;
    }
    r->folder = *folder;
    int64_t value;
    if (const std::string* frames = args.Value("--frames")) {
        if (!ParseInteger(*frames, 1, 100000, &value, error)) {
            *error = "--frames: " + *error;
            return false;
        }
        r->frames = int32_t(value);
    }
    if (const std::string* keys = args.Value("--smoothing")) {
        if (!ParseSmoothingKeys(*keys, &r->keys.smoothing, error)) return false;
    }
    if (const std::string* keys = args.Value("--colour")) {
        if (!ParseColourKeys(*keys, r->keys.colour, error)) return false;
    }
    if (const std::string* fields = args.Value("--fields")) {
        if (SameName(*fields, "upper")) {
            r->fields = Fields::Upper;
        } else if (SameName(*fields, "lower")) {
            r->fields = Fields::Lower;
        } else if (!SameName(*fields, "progressive")) {
            *error = "--fields: \"" + *fields + "\" is none of upper, lower, progressive";
            return false;
        }
    }
    return ParseFormatOption(args, &r->format, error) &&
           ParseEngineOptions(args, &r->engine, error);
}

// Host flags for the field order the user asked for. Flag 8: the second
// field lies half a frame later. The plug-in takes the even lines as the
// later field for PAL sizes, the odd lines otherwise; flag 32 inverts that.
uint32_t FieldFlags(Fields fields, uint32_t width, uint32_t height) {
    if (fields == Fields::Progressive) return 0;
    const bool pal = VideoSystem(width, height) == 2;
    const bool evenLinesLater = fields == Fields::Lower;
    return zerivodur::kSecondFieldLater | (pal != evenLinesLater ? zerivodur::kInvertFieldOrder : 0);
}

// Rendered frames are counted on the threads that render them, written ones
// on the main thread: the counts and the bar are drawn under one lock.
struct Progress {
    const char* name;
    int32_t total;
    int32_t rendered;
    int32_t written;
    bool onTerminal;  // a bar redrawn in place makes sense on a terminal only
    CRITICAL_SECTION lock;
} g_progress;

// The bar fills as frames are written; the counts say how far rendering
// has gone ahead. Under g_progress.lock.
void DrawProgress() {
    constexpr int kBar = 30;
    if (!g_progress.onTerminal) return;
    const int filled = int(int64_t(g_progress.written) * kBar / g_progress.total);
    std::fprintf(stderr, "\r  %-22s [%.*s%*s] rendered %d/%d, written %d/%d", g_progress.name,
                 filled, "##############################", kBar - filled, "", g_progress.rendered,
                 g_progress.total, g_progress.written, g_progress.total);
    if (g_progress.written == g_progress.total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CountFrame(int32_t Progress::*count) {
    EnterCriticalSection(&g_progress.lock);
    ++(g_progress.*count);
    DrawProgress();
    LeaveCriticalSection(&g_progress.lock);
}

// Fed by the host's ProgressIndicate, once per rendered frame, on the
// thread that rendered it.
void __stdcall FrameRendered(int32_t, int32_t) { CountFrame(&Progress::rendered); }

void GiveKeyframes(const Keyframes& keys) {
    StandInReset();
    if (!keys.smoothing.empty()) {
        StandInSetKeyframes(1, int32_t(keys.smoothing.size() / 2), keys.smoothing.data());
    }
    for (int c = 0; c < 3; ++c) {
        if (!keys.colour[c].empty()) {
            StandInSetKeyframes(2 + c, int32_t(keys.colour[c].size() / 2), keys.colour[c].data());
        }
    }
    StandInSetProgressSink(FrameRendered);
}

std::string FramePath(const std::string& folder, int32_t position) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%03d.png", int(position));
    return folder + name;
}

int RunTransition(const Arguments& args) {
    TransitionRequest r;
    std::string error;
    if (!ReadRequest(args, &r, &error)) return Fail("transition: " + error);
    PluginSession session;
    if (!session.Open(&error)) return Fail(error);
    const TransitionEntry* transition = session.Find(r.name);
    if (!transition) {
        return Fail("no transition \"" + r.name + "\"; the transitions are " + session.Names());
    }
    zova_host::PluginHost& host = session.host();

    uint32_t format = r.format;
    if (format == ZOVA_FORMAT_YU10 && !host.RendersDirectly(transition->index, format)) {
        std::fprintf(stderr, "zova: %s renders BGRA frames only; rendering BGRA\n",
                     transition->name.c_str());
        format = 0;
    }
    Frame a, b;
    if (!ReadFramePair(r.inputA, r.inputB, format, &a, &b, &error)) return Fail(error);
    SheetLayout layout;
    if (!PlanContactSheet(a.width, a.height, uint32_t(r.frames), 6, ShrinkForWidth(a.width), &layout,
                          &error)) {
        return Fail("transition: " + error);
    }
    if (!MakeFolder(r.folder, &error)) return Fail(error);

    GiveKeyframes(r.keys);
    host.EditParameters(transition->index);
    g_progress.name = transition->name.c_str();
    g_progress.total = r.frames;
    g_progress.rendered = g_progress.written = 0;
    g_progress.onTerminal = _isatty(_fileno(stderr)) != 0;
    InitializeCriticalSection(&g_progress.lock);

    const uint32_t flags = FieldFlags(r.fields, a.width, a.height);
    // The sheet is had before anything is rendered, and each frame is shrunk
    // into it as soon as it is written: no frame is kept.
    ContactSheet sheet;
    if (!sheet.Start(layout, &error)) return Fail(error);
    // The plug-in renders through Render, which takes its path and worker
    // count from the shared words: --mmx and --workers set them for the run.
    EngineLibrary engine;
    if (!engine.Open(&error)) return Fail(error);
    const std::optional<uint32_t> mmx =
        r.engine.mmx ? std::optional<uint32_t>(*r.engine.mmx ? 1 : 0) : std::nullopt;
    SharedWordScope workersScope(engine.words().processors, r.engine.workers);
    SharedWordScope mmxScope(engine.words().mmx, mmx);
    // The pool renders each frame into a slot, several frames at once,
    // then shrinks it into the sheet and encodes it; slots come back in
    // order, and each frame's file is written then. The plug-in writes the
    // frame over the first source: the slot holds a copy of A.png's frame.
    const auto render = [&](uint64_t position, Frame& out) {
        host.Render(transition->index, {out.words.data(), b.words.data(), a.width, a.height, format,
                                        int32_t(position), r.frames, flags});
    };
    FrameWriters writers;
    const uint32_t threads = FrameWriters::ThreadsForThisMachine();
    if (!writers.Start(threads, threads + 2, a, render, &sheet, &error)) return Fail(error);
    const auto writeFrame = [&](int32_t position) {
        const FrameSlot& slot = writers.TakeBack(uint64_t(position));
        const std::string path = FramePath(r.folder, position);
        if (!slot.error.empty()) {
            error = "cannot write " + path + ": " + slot.error;
            return false;
        }
        if (!WriteWholeFile(path, slot.png, &error)) return false;
        CountFrame(&Progress::written);
        return true;
    };
    const int32_t inFlight = int32_t(writers.SlotCount());
    try {
        for (int32_t position = 0; position < r.frames; ++position) {
            if (position >= inFlight && !writeFrame(position - inFlight)) return Fail(error);
            writers.Queue();
        }
        for (int32_t position = std::max(0, r.frames - inFlight); position < r.frames; ++position) {
            if (!writeFrame(position)) return Fail(error);
        }
    } catch (const std::bad_alloc&) {
        return Fail("out of memory for the frames of " + r.folder);
    }
    const std::string sheetPath = r.folder + "/contact-sheet.png";
    if (!WritePng(sheetPath, sheet.picture(), &error)) return Fail(error);
    std::printf("%s: %d frames in %s, contact sheet %s\n", transition->name.c_str(),
                int(r.frames), r.folder.c_str(), sheetPath.c_str());
    return 0;
}

}  // namespace

Command TransitionCommand() {
    Command command;
    command.name = "transition";
    command.summary = "renders a whole transition through the plug-in";
    command.usage = "zova transition NAME A.png B.png -o FOLDER [options]";
    command.description =
        "Hosts Zerivodur.tra as the editor does: gives the keyframes to the host's\n"
        "parameter dialog, then renders frames 0 to N-1 of the transition NAME from\n"
        "A.png into B.png, writing FOLDER/frame-000.png ... and one contact sheet,\n"
        "FOLDER/contact-sheet.png. NAME is one of the names that \"zova\n"
        "transitions\" lists, in any case (quote names with spaces). The pictures\n"
        "must be the same size; frames are written opaque. The contact sheet shows\n"
        "every frame, shrunk by 4 from 640 pixels wide, by 2 from 160; a long\n"
        "transition gets smaller cells, so that the sheet stays within 16M pixels.\n";
    command.footer =
        "The plug-in renders through the engine's Render, whose worker count and\n"
        "path are the shared words Processors and MMX: one copy for every process\n"
        "on the machine. --workers and --mmx set them for the run, and concurrent\n"
        "runs and programs share them meanwhile; afterwards a word is put back\n"
        "only if it still holds what this run wrote.\n"
        "Exit code 0 when every frame is written, 1 on any error.";
    command.options = {
        {"--output", "-o", "FOLDER", "where the frames go (required)"},
        {"--frames", nullptr, "N", "length of the transition (default 30)"},
        {"--smoothing", nullptr, "T:V[,T:V...]",
         "Smoothing keyframes, V 0..100 at times T\n"
         "0..1000 (thousandths of the transition;\n"
         "default 50 throughout)"},
        {"--colour", nullptr, "T:R,G,B[/T:R,G,B...]",
         "colour keyframes of Color Zerivodur (default\n"
         "128,128,128 throughout)"},
        {"--fields", nullptr, "upper|lower|progressive",
         "interlaced with the upper (even) or lower (odd)\n"
         "field first, each field half a frame apart, or\n"
         "progressive (default)"},
        {"--format", nullptr, "bgra|yuv",
         "frame format; a transition that renders BGRA\n"
         "only gets BGRA frames"},
        {"--mmx", nullptr, "on|off",
         "the kernels' MMX path or their plain path: sets\n"
         "the shared word MMX for the run"},
        {"--workers", nullptr, "N",
         "worker threads of Render, clamped to 1..32: sets\n"
         "the shared word Processors for the run"},
    };
    command.run = RunTransition;
    return command;
}

}  // namespace zova_cli
